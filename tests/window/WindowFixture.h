#pragma once

#include "MainWindow.h"
#include "RecordingBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The sample list of two weeks, as EDT copies it.
inline QString SampleList()
{
    QFile file(QStringLiteral(TABLEAU_SOURCE_DIR "/samples/absences-deux-semaines.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("sample list unreadable");
    return QString::fromUtf8(file.readAll());
}

// The window as a test drives it: made afresh and shown for each test function, its boxes
// recorded instead of shown, the clipboard cleared before and after. A test class derives from
// it and calls Start in init() and Stop in cleanup().
class WindowFixture
{
protected:
    void Start()
    {
        QGuiApplication::clipboard()->clear();
        boxes = std::make_shared<QList<BoxShown>>();
        window = std::make_unique<MainWindow>(std::make_unique<RecordingBoxes>(boxes));
        window->show();
    }

    void Stop()
    {
        window.reset();
        QGuiApplication::clipboard()->clear();
    }

    MainWindow &Window() { return *window; }
    // The boxes the window asked for, in order.
    const QList<BoxShown> &Boxes() const { return *boxes; }

    // The control of this object name; the test ends at once without it.
    template<class T = QWidget>
    T *Control(const char *name)
    {
        auto *control = window->findChild<T *>(QLatin1String(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }

    void Click(const char *name) { QTest::mouseClick(Control(name), Qt::LeftButton); }

    // Does what publishes (a click, a key) and waits until the table is on the clipboard: the
    // texts are written away from the window's thread, and arrive through the event loop.
    template<class Action>
    void AndWaitForTable(Action action)
    {
        QSignalSpy published(window.get(), &MainWindow::TablePublished);
        action();
        QTRY_COMPARE(published.count(), 1);
    }

    // "Coller dans le presse papiers" pressed, and the table on the clipboard.
    void ClickPublish()
    {
        AndWaitForTable([this] { Click("publishButton"); });
    }

    // The window's picture, in the build folder, for a person to look at.
    void SavePicture(const QString &name)
    {
        QCOMPARE(window->grab().save(QStringLiteral(TABLEAU_PICTURE_DIR "/") + name), true);
    }

    // The list copied, taken with "Copier depuis EDT" and published.
    void Publish(const QString &list)
    {
        QGuiApplication::clipboard()->setText(list);
        Click("copyFromEdtButton");
        ClickPublish();
        QCoreApplication::sendPostedEvents();
    }

private:
    std::shared_ptr<QList<BoxShown>> boxes;
    std::unique_ptr<MainWindow> window;
};
