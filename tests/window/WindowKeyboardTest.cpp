// The whole work with the keyboard alone, in-process on the offscreen platform: Tab from control
// to control, the options with the space bar, Ctrl+V takes the copied list and the mnemonics
// press the buttons; and the name by which assistive tools read each control.

#include "ColourDialogAnswer.h"
#include "MainWindow.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

namespace {

// A key pressed and released where the keyboard focus is, as the user presses it.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
}

QString FocusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

} // namespace

class WindowKeyboardTest : public QObject, WindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { Stop(); }
    void tabOrder_data();
    void tabOrder();
    void wholeWorkWithKeys();
    void colourWithItsMnemonic();
    void accessibleNames_data();
    void accessibleNames();
};

void WindowKeyboardTest::init()
{
    Start();
    // Shortcuts and mnemonics act in the active window only.
    QApplication::setActiveWindow(&Window());
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
}

void WindowKeyboardTest::tabOrder_data()
{
    QTest::addColumn<bool>("imported");
    QTest::addColumn<int>("key");
    // Where the focus is at first, then after each key.
    QTest::addColumn<QStringList>("focus");

    QTest::newRow("waiting, Tab from Samedi: the disabled button is passed by")
            << false << int(Qt::Key_Tab)
            << QStringList{"saturdayCheckBox", "keepGroupsCheckBox", "copyFromEdtButton",
                           "colourButton", "saturdayCheckBox"};
    QTest::newRow("waiting, Shift+Tab from Samedi")
            << false << int(Qt::Key_Backtab)
            << QStringList{"saturdayCheckBox", "colourButton", "copyFromEdtButton",
                           "keepGroupsCheckBox", "saturdayCheckBox"};
    QTest::newRow("imported, Tab from the next step: the options are frozen")
            << true << int(Qt::Key_Tab)
            << QStringList{"publishButton", "tableView", "colourButton", "publishButton"};
}

void WindowKeyboardTest::tabOrder()
{
    QFETCH(bool, imported);
    QFETCH(int, key);
    QFETCH(QStringList, focus);
    if (imported) {
        QGuiApplication::clipboard()->setText(SampleList());
        Press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Control("publishButton")->isEnabled(), true);
    }
    QStringList seen{FocusName()};
    for (qsizetype i = 1; i < focus.size(); ++i) {
        Press(key);
        seen << FocusName();
    }
    QCOMPARE(seen, focus);
}

// The options with the space bar, the list with Ctrl+V, the table with the button's mnemonic.
void WindowKeyboardTest::wholeWorkWithKeys()
{
    QGuiApplication::clipboard()->setText(SampleList());
    QCOMPARE(FocusName(), QStringLiteral("saturdayCheckBox"));
    Press(Qt::Key_Space);
    QCOMPARE(Control<QCheckBox>("saturdayCheckBox")->isChecked(), true);
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Control("copyFromEdtButton")->isVisible(), false);
    QCOMPARE(Window().WeekTable().ColCount(), 7);
    // Taken once: Ctrl+V again, with another list copied, changes nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("Professeurs\tClasse\r\n"));
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Boxes(), QList<BoxShown>());
    QCOMPARE(Window().WeekTable().ColCount(), 7);

    QSignalSpy published(&Window(), &MainWindow::TablePublished);
    Press(Qt::Key_P, Qt::AltModifier);
    // A mnemonic shows the button pressed, then clicks it.
    QVERIFY(published.wait());
    QCOMPARE(published.count(), 1);
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(clipboard->hasHtml(), true);
    QCOMPARE(clipboard->text().section(u'\n', 0, 0),
             QString::fromUtf16(u"Lundi_07_d\u00E9cembre\tMardi_08_d\u00E9cembre\tMercredi\t"
                                u"Jeudi_10_d\u00E9cembre\tVendredi_11_d\u00E9cembre\t"
                                u"Samedi_12_d\u00E9cembre"));
}

void WindowKeyboardTest::colourWithItsMnemonic()
{
    QSignalSpy clicked(Control<QAbstractButton>("colourButton"), &QAbstractButton::clicked);
    AnswerNextColourDialog(QColor(0x99, 0xCC, 0xFF));
    Press(Qt::Key_U, Qt::AltModifier);
    // Recorded once the click, the dialog in it, is over.
    QVERIFY(clicked.wait());
    QCOMPARE(Window().CellColour(), (Rgb{0x99, 0xCC, 0xFF}));
}

void WindowKeyboardTest::accessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("swatch") << "colourSwatch"
                            << "Couleur des cases";
    QTest::newRow("couleur") << "colourButton"
                             << "couleur";
    QTest::newRow("Samedi") << "saturdayCheckBox"
                            << "Samedi";
    QTest::newRow("Garder Groupes") << "keepGroupsCheckBox"
                                    << "Garder Groupes";
    QTest::newRow("Copier depuis EDT") << "copyFromEdtButton"
                                       << "Copier depuis EDT";
    QTest::newRow("Coller dans le presse papiers") << "publishButton"
                                                   << "Coller dans le presse papiers";
    QTest::newRow("picture") << "instructionPicture"
                             << QString::fromUtf16(
                                        u"O\u00F9 copier la liste des absences dans EDT");
    QTest::newRow("view") << "tableView"
                          << "Tableau des absences";
}

void WindowKeyboardTest::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QAccessibleInterface *accessible =
            QAccessible::queryAccessibleInterface(Control(control.toLatin1().constData()));
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

QTEST_MAIN(WindowKeyboardTest)
#include "WindowKeyboardTest.moc"
