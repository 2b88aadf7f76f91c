// The whole work with the keyboard alone, in-process on the offscreen platform: Tab from control
// to control in the order of the screen, the focus drawn, the options with the space bar, Return
// and Enter on the buttons, Ctrl+V takes the copied list and the mnemonics press the buttons; the
// context menu everywhere; and the name, role and value by which assistive tools read each part.

#include "ColourDialogAnswer.h"
#include "MainWindow.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTimer>

#include <algorithm>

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

// The texts of the popup menu that an action opens, and its entry under the keyboard; the menu
// closed again.
struct OpenedMenu
{
    QStringList texts{QStringLiteral("(no menu)")};
    QString active;
};
template<typename Action>
OpenedMenu MenuOpenedBy(Action action)
{
    OpenedMenu opened;
    // Once the menu is open and its first turn of events is out.
    QTimer::singleShot(50, [&opened] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            opened.texts.clear();
            for (const QAction *entry : menu->actions())
                opened.texts << entry->text();
            opened.active = menu->activeAction() ? menu->activeAction()->text() : QString();
            menu->close();
        }
    });
    action();
    return opened;
}

// The texts of the context menu that a right click on control opens, the menu closed again.
QStringList ContextMenuAt(QWidget *control)
{
    QStringList texts{QStringLiteral("(no menu)")};
    QTimer::singleShot(0, [&texts] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            texts.clear();
            for (const QAction *action : menu->actions())
                texts << action->text();
            menu->close();
        }
    });
    const QPoint middle = control->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, middle, control->mapToGlobal(middle));
    // Sent as the platform sends it: to the control, then to its parents while none takes it.
    QApplication::sendEvent(control, &click);
    return texts;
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
    void tabOrderFollowsTheScreen_data();
    void tabOrderFollowsTheScreen();
    void returnAndEnter_data();
    void returnAndEnter();
    void focusDrawn_data();
    void focusDrawn();
    void aboutInEveryContextMenu_data();
    void aboutInEveryContextMenu();
    void wholeWorkWithKeys();
    void colourWithItsMnemonic();
    void accessibleNames_data();
    void accessibleNames();
    void accessibleRoles_data();
    void accessibleRoles();
    void swatchSaysItsColour_data();
    void swatchSaysItsColour();
    void everyOutcomeIsSaid();
    void shiftF10OpensTheMenu_data();
    void shiftF10OpensTheMenu();

private:
    // The list copied and taken with Ctrl+V: the window in its Imported state.
    void Import();
};

void WindowKeyboardTest::Import()
{
    QGuiApplication::clipboard()->setText(SampleList());
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Control("publishButton")->isEnabled(), true);
}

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

    QTest::newRow("waiting, Tab from the start: couleur first, the disabled button passed by")
            << false << int(Qt::Key_Tab)
            << QStringList{"colourButton", "saturdayCheckBox", "keepGroupsCheckBox",
                           "copyFromEdtButton", "colourButton"};
    QTest::newRow("waiting, Shift+Tab from the start: from right to left")
            << false << int(Qt::Key_Backtab)
            << QStringList{"colourButton", "copyFromEdtButton", "keepGroupsCheckBox",
                           "saturdayCheckBox", "colourButton"};
    QTest::newRow("imported, Tab from the next step: the options are frozen")
            << true << int(Qt::Key_Tab)
            << QStringList{"publishButton", "tableView", "colourButton", "publishButton"};
}

void WindowKeyboardTest::tabOrder()
{
    QFETCH(bool, imported);
    QFETCH(int, key);
    QFETCH(QStringList, focus);
    if (imported)
        Import();
    QStringList seen{FocusName()};
    for (qsizetype i = 1; i < focus.size(); ++i) {
        Press(key);
        seen << FocusName();
    }
    QCOMPARE(seen, focus);
}

void WindowKeyboardTest::tabOrderFollowsTheScreen_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("waiting") << 0;
    QTest::newRow("imported") << 1;
    QTest::newRow("published") << 2;
}

// Tab from the focus at start, or from where it is after each step, visits every control that
// takes the focus once, in the order a reader of the screen meets them: by rows from the top,
// each row from left to right.
void WindowKeyboardTest::tabOrderFollowsTheScreen()
{
    QFETCH(int, state);
    if (state >= 1)
        Import();
    if (state == 2) {
        AndWaitForTable([this] { Window().PublishClick(); });
        QCOMPARE(Control<PublishedTableView>("tableView")->ShowsTable(), true);
        Control("colourButton")->setFocus(Qt::OtherFocusReason);
    }
    QList<QWidget *> onScreen;
    for (QWidget *widget : Window().findChildren<QWidget *>()) {
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
            onScreen << widget;
    }
    const auto place = [this](const QWidget *widget) { return widget->mapTo(&Window(), QPoint()); };
    // Controls of one row of the screen share their vertical middle within a control's height.
    std::sort(onScreen.begin(), onScreen.end(), [&](const QWidget *a, const QWidget *b) {
        const int middleA = place(a).y() + a->height() / 2;
        const int middleB = place(b).y() + b->height() / 2;
        if (std::abs(middleA - middleB) > std::min(a->height(), b->height()) / 2)
            return middleA < middleB;
        return place(a).x() < place(b).x();
    });
    QStringList expected;
    for (const QWidget *widget : onScreen)
        expected << widget->objectName();
    QVERIFY(expected.size() >= 2);
    // Where the focus is at start; after the import it goes to the next step, further on.
    if (state == 0)
        QCOMPARE(FocusName(), expected.first());
    else
        onScreen.first()->setFocus(Qt::TabFocusReason);
    QStringList seen{FocusName()};
    for (qsizetype i = 1; i < expected.size(); ++i) {
        Press(Qt::Key_Tab);
        seen << FocusName();
    }
    QCOMPARE(seen, expected);
}

void WindowKeyboardTest::returnAndEnter_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("imported");
    // Whether the key clicks it; a check box is not clicked by Return or Enter on any desktop
    // where Qt runs (Space toggles it), so they leave it as it was.
    QTest::addColumn<bool>("clicks");

    const int enter = int(Qt::Key_Enter);
    const int ret = int(Qt::Key_Return);
    QTest::newRow("Return on couleur opens the colour dialog")
            << "colourButton" << ret << false << true;
    QTest::newRow("Enter on couleur opens the colour dialog")
            << "colourButton" << enter << false << true;
    QTest::newRow("Return on Copier depuis EDT takes the list")
            << "copyFromEdtButton" << ret << false << true;
    QTest::newRow("Enter on Copier depuis EDT takes the list")
            << "copyFromEdtButton" << enter << false << true;
    QTest::newRow("Return on Coller dans le presse papiers publishes")
            << "publishButton" << ret << true << true;
    QTest::newRow("Enter on Coller dans le presse papiers publishes")
            << "publishButton" << enter << true << true;
    QTest::newRow("Return on Samedi leaves it unchecked")
            << "saturdayCheckBox" << ret << false << false;
    QTest::newRow("Enter on Garder Groupes leaves it checked")
            << "keepGroupsCheckBox" << enter << false << false;
}

// The focused control, reached with Tab, and the key pressed there.
void WindowKeyboardTest::returnAndEnter()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(bool, imported);
    QFETCH(bool, clicks);
    QGuiApplication::clipboard()->setText(SampleList());
    if (imported)
        Import();
    for (int tabs = 0; FocusName() != control && tabs < 10; ++tabs)
        Press(Qt::Key_Tab);
    QCOMPARE(FocusName(), control);
    auto *button = Control<QAbstractButton>(control.toLatin1().constData());
    const bool wasChecked = button->isChecked();
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QSignalSpy published(&Window(), &MainWindow::TablePublished);
    // The dialog, if the key opens it, answered once open; asked once only, so that a key that
    // opens nothing leaves no answer waiting for a later dialog.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget())) {
            dialog->setCurrentColor(QColor(0x99, 0xCC, 0xFF));
            dialog->accept();
        }
    });
    // The keypad's Enter comes with the keypad modifier, as the platform sends it.
    Press(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(clicked.count(), clicks ? 1 : 0);
    QCOMPARE(button->isChecked(), wasChecked);
    if (control == u"colourButton")
        QCOMPARE(Window().CellColour(), (Rgb{0x99, 0xCC, 0xFF}));
    if (control == u"copyFromEdtButton")
        QCOMPARE(Window().WeekTable().ColCount(), 6);
    // The table is written away from the window's thread and arrives through the event loop.
    if (control == u"publishButton")
        QTRY_COMPARE(published.count(), 1);
    else
        QCOMPARE(published.count(), 0);
}

void WindowKeyboardTest::focusDrawn_data()
{
    QTest::addColumn<QString>("control");
    // How the control got the focus: none (at start), Tab, or a click of the mouse.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("imported");
    QTest::newRow("couleur at start, before any key") << "colourButton"
                                                      << "start" << false;
    QTest::newRow("Samedi after Tab") << "saturdayCheckBox"
                                      << "Tab" << false;
    QTest::newRow("Garder Groupes after a click") << "keepGroupsCheckBox"
                                                  << "click" << false;
    QTest::newRow("Copier depuis EDT after Tab") << "copyFromEdtButton"
                                                 << "Tab" << false;
    QTest::newRow("Coller dans le presse papiers after the import") << "publishButton"
                                                                    << "start" << true;
    QTest::newRow("Copier depuis EDT after a click, nothing copied") << "copyFromEdtButton"
                                                                     << "click" << false;
}

// The control with the focus is drawn otherwise than without it, and the style is told so.
void WindowKeyboardTest::focusDrawn()
{
    QFETCH(QString, control);
    QFETCH(QString, how);
    QFETCH(bool, imported);
    if (imported)
        Import();
    auto *widget = Control(control.toLatin1().constData());
    if (how == u"Tab") {
        for (int tabs = 0; FocusName() != control && tabs < 10; ++tabs)
            Press(Qt::Key_Tab);
    } else if (how == u"click") {
        QTest::mouseClick(widget, Qt::LeftButton);
        QCOMPARE(widget->hasFocus(), true);
        // The click drew the control pressed and hovered: drawn again as it rests.
        QTest::mouseMove(&Window(), QPoint(Window().width() - 2, Window().height() - 2));
    }
    QCOMPARE(FocusName(), control);
    QStyleOption option;
    option.initFrom(widget);
    QVERIFY(option.state.testFlag(QStyle::State_HasFocus));
    QVERIFY(option.state.testFlag(QStyle::State_KeyboardFocusChange));
    const QImage focused = widget->grab().toImage();
    // The focus moved to the window itself, which draws none.
    Window().setFocusPolicy(Qt::ClickFocus);
    Window().setFocus(Qt::OtherFocusReason);
    QCOMPARE(widget->hasFocus(), false);
    QVERIFY(focused != widget->grab().toImage());
}

void WindowKeyboardTest::aboutInEveryContextMenu_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("published");
    for (const char *name : {"topBar", "colourSwatch", "colourButton", "saturdayCheckBox",
                             "keepGroupsCheckBox", "copyFromEdtButton", "publishButton",
                             "instructionArea", "instructionCopyLabel", "instructionPicture"})
        QTest::newRow(name) << name << false;
    for (const char *name : {"publishButton", "saturdayCheckBox", "resultArea", "hintStrip",
                             "hintIntroLabel", "hintOfficeLabel"})
        QTest::newRow(qPrintable(QStringLiteral("%1, published").arg(name))) << name << true;
}

// "À propos" in the menu of a right click anywhere: on a control, disabled or not, a label, the
// picture or a panel between them.
void WindowKeyboardTest::aboutInEveryContextMenu()
{
    QFETCH(QString, control);
    QFETCH(bool, published);
    if (published)
        Publish(SampleList());
    QCOMPARE(ContextMenuAt(Control(control.toLatin1().constData())),
             QStringList{QString::fromUtf16(u"À propos de Tableau des absences")});
}

// The options with the space bar, the list with Ctrl+V, the table with the button's mnemonic.
void WindowKeyboardTest::wholeWorkWithKeys()
{
    QGuiApplication::clipboard()->setText(SampleList());
    Press(Qt::Key_Tab);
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

void WindowKeyboardTest::accessibleRoles_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::newRow("the window is a window") << "mainWindow" << QAccessible::Window;
    QTest::newRow("the picture is a picture") << "instructionPicture" << QAccessible::Graphic;
    QTest::newRow("the top bar is a panel") << "topBar" << QAccessible::Pane;
    QTest::newRow("the swatch is a panel") << "colourSwatch" << QAccessible::Pane;
    QTest::newRow("the instruction area is a panel") << "instructionArea" << QAccessible::Pane;
    QTest::newRow("couleur is a button") << "colourButton" << QAccessible::Button;
    QTest::newRow("Samedi is a check box") << "saturdayCheckBox" << QAccessible::CheckBox;
    QTest::newRow("a line of instructions is a text")
            << "instructionCopyLabel" << QAccessible::StaticText;
}

void WindowKeyboardTest::accessibleRoles()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QWidget *widget = control == u"mainWindow" ? &Window() : Control(control.toLatin1().data());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), role);
    if (role == QAccessible::Window) {
        QCOMPARE(accessible->text(QAccessible::Name), Window().windowTitle());
        QCOMPARE(accessible->parent()->role(), QAccessible::Application);
    }
}

void WindowKeyboardTest::swatchSaysItsColour_data()
{
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<QString>("words");
    // An invalid colour: the one at start, not chosen.
    QTest::newRow("yellow at start") << QColor() << "jaune (#FFFF00)";
    QTest::newRow("light blue") << QColor(0x99, 0xCC, 0xFF) << "bleu clair (#99CCFF)";
    QTest::newRow("pure green") << QColor(0x00, 0xFF, 0x00) << "vert (#00FF00)";
    QTest::newRow("dark red") << QColor(0x80, 0x00, 0x00)
                              << QString::fromUtf16(u"rouge foncé (#800000)");
    QTest::newRow("orange") << QColor(0xFF, 0x80, 0x00) << "orange (#FF8000)";
    QTest::newRow("brown, a dark orange") << QColor(0x99, 0x66, 0x33) << "marron (#996633)";
    QTest::newRow("pink, a light red") << QColor(0xFF, 0xCC, 0xCC) << "rose (#FFCCCC)";
    QTest::newRow("silver, a light grey") << QColor(0xC0, 0xC0, 0xC0) << "gris clair (#C0C0C0)";
    QTest::newRow("white") << QColor(0xFF, 0xFF, 0xFF) << "blanc (#FFFFFF)";
    QTest::newRow("black") << QColor(0x00, 0x00, 0x00) << "noir (#000000)";
    QTest::newRow("lavender, a light violet")
            << QColor(0xCC, 0x99, 0xFF) << "violet clair (#CC99FF)";
}

// The colour of the cells, read in words from the swatch: its value, and its description, which
// is what screen readers on Linux read.
void WindowKeyboardTest::swatchSaysItsColour()
{
    QFETCH(QColor, chosen);
    QFETCH(QString, words);
    if (chosen.isValid()) {
        AnswerNextColourDialog(chosen);
        Window().ColourClick();
    }
    QAccessibleInterface *swatch = QAccessible::queryAccessibleInterface(Control("colourSwatch"));
    QVERIFY(swatch != nullptr);
    QCOMPARE(swatch->text(QAccessible::Value), words);
    QCOMPARE(swatch->text(QAccessible::Description), words);
    QCOMPARE(swatch->text(QAccessible::Name), QStringLiteral("Couleur des cases"));
}

// Each outcome is said on the status line, in French, in the words the page says too: an empty
// clipboard, the list taken with its absences, its weeks and the Saturday absence left out, a
// second list (which changes nothing: the first stays the one published), the table published
// and where to paste it. The colour's name is in the description of "couleur".
void WindowKeyboardTest::everyOutcomeIsSaid()
{
    const auto status = [this] { return Window().StatusText(); };
    QCOMPARE(Control("colourButton")->accessibleDescription(),
             QStringLiteral("Couleur des cases : jaune"));
    QGuiApplication::clipboard()->clear();
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(status(),
             QString::fromUtf16(u"Le presse-papiers ne contient pas de texte : copiez la liste des "
                                u"absences dans EDT, puis cliquez de nouveau sur \u00AB Copier "
                                u"depuis EDT \u00BB."));
    Import();
    QCOMPARE(status(),
             QString::fromUtf16(u"Liste prise : 12 absences sur 2 semaines. Cliquez sur \u00AB "
                                u"Coller dans le presse papiers \u00BB. 1 absence du samedi "
                                u"laiss\u00E9e de c\u00F4t\u00E9 : \u00AB Samedi \u00BB "
                                u"n'\u00E9tait pas coch\u00E9."));
    const StringTable taken = Window().WeekTable();
    QGuiApplication::clipboard()->setText(QStringLiteral("Professeurs\tClasse\tSalle\tDate\t\r\n"
                                                         "Total\t\t\t\t\r\n"
                                                         "A\t4A\t1\t07/01/13\t\r\n"));
    Press(Qt::Key_V, Qt::ControlModifier);
    const QString again = QString::fromUtf16(u"Une liste est d\u00E9j\u00E0 prise. Pour en prendre "
                                             u"une autre, fermez puis relancez le programme.");
    QCOMPARE(status(), again);
    Window().CopyFromEdtClick();
    QCOMPARE(status(), again);
    QCOMPARE(Window().WeekTable(), taken);
    AndWaitForTable([this] { Window().PublishClick(); });
    QCOMPARE(status(),
             QString::fromUtf16(u"Tableau copi\u00E9 dans le presse-papiers. Collez-le (Ctrl+V) "
                                u"dans l'ENT, un tableur ou un traitement de texte."));
    QCOMPARE(Window().WeekTable(), taken);
}

void WindowKeyboardTest::shiftF10OpensTheMenu_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("active");
    const QString about = QString::fromUtf16(u"\u00C0 propos de Tableau des absences");
    QTest::newRow("on couleur: the window's menu")
            << "colourButton" << QStringList{about} << QString();
    QTest::newRow("in the table: its own, on its first entry")
            << "tableView" << QStringList{QStringLiteral("Copier"), about}
            << QStringLiteral("Copier");
}

// Shift+F10 opens the menu that a right click opens, where the keyboard focus is; in the table,
// its first entry is under the keyboard at once, so that a screen reader says it. (The Menu key
// comes from the platform's key events, which QTest does not send: window-orca presses it.)
void WindowKeyboardTest::shiftF10OpensTheMenu()
{
    QFETCH(QString, control);
    QFETCH(QStringList, texts);
    QFETCH(QString, active);
    if (control == u"tableView") {
        Import();
        AndWaitForTable([this] { Window().PublishClick(); });
    }
    Control(control.toLatin1().constData())->setFocus(Qt::TabFocusReason);
    QCOMPARE(FocusName(), control);
    const OpenedMenu opened = MenuOpenedBy([] { Press(Qt::Key_F10, Qt::ShiftModifier); });
    QCOMPARE(opened.texts, texts);
    if (!active.isEmpty())
        QCOMPARE(opened.active, active);
}

QTEST_MAIN(WindowKeyboardTest)
#include "WindowKeyboardTest.moc"
