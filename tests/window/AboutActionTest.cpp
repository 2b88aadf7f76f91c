// "À propos" in the window's context menu: the version the application was given, in a box.

#include "AboutAction.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QtTest>

// Triggers the action on a bare widget while a callback queued beforehand reads and closes the
// modal box, so no user is needed. The captured strings are compared once the box has gone.
class AboutActionTest : public QObject
{
    Q_OBJECT

private slots:
    void ShowsTheApplicationsVersion();
};

void AboutActionTest::ShowsTheApplicationsVersion()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    QWidget window;
    AddAboutAction(window);
    QCOMPARE(window.contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(window.actions().size(), 1);
    QAction *about = window.actions().first();
    QCOMPARE(about->text(), QStringLiteral("À propos de Tableau des absences"));

    window.show();
    QString title, text;
    // Queued before trigger(), which returns only after the modal box closes: the timer fires
    // inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Without a box both strings stay empty, and the title comparison below fails.
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        box->accept();
    });
    about->trigger();
    QCOMPARE(title, QStringLiteral("À propos de Tableau des absences"));
    QVERIFY2(text.contains(QStringLiteral("version 9.8.7")), qPrintable(text));
}

QTEST_MAIN(AboutActionTest)
#include "AboutActionTest.moc"
