// tableau-absences: the window that turns the list of absences copied from EDT into a table
// ready to paste.

#include "ClipboardKeeper.h"
#include "CommandLine.h"
#include "MainWindow.h"
#include "PublishedClipboard.h"
#include "Translations.h"

#include <QApplication>
#include <QIcon>
#include <QTranslator>

#include <cstring>
#include <optional>
#include <utility>

namespace {

// Gives the program's windows their icon once the window has first been painted: decoding its
// three sizes and sending them to the desktop cost about a twentieth of the time to the first
// paint, and the icon is not seen before the window anyway.
class IconAfterFirstPaint : public QObject
{
public:
    IconAfterFirstPaint(QWidget &window, QIcon icon) : icon(std::move(icon))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                    this, [this] { QApplication::setWindowIcon(icon); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QIcon icon;
};

} // namespace

int main(int argc, char *argv[])
{
    // The program started again by itself to keep its table on the clipboard: no window.
    if (argc == 2 && std::strcmp(argv[1], ClipboardKeeperArgument) == 0)
        return RunClipboardKeeper(argc, argv);

    // The class of the window for the desktop (X11 WM_CLASS, the desktop entry's StartupWMClass)
    // and the desktop entry's name (Wayland's application id), whatever the program file is
    // called.
    QApplication::setApplicationName(QStringLiteral("tableau-absences"));
    QApplication::setApplicationVersion(QStringLiteral(TABLEAU_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("fr.tableauabsences.TableauAbsences"));
    if (const std::optional<int> status = AnswerCommandLine(argc, argv))
        return *status;
    QApplication application(argc, argv);
    QIcon icon;
    for (const int size : {48, 128, 256})
        icon.addFile(QStringLiteral(":/icons/tableau-absences-%1.png").arg(size),
                     QSize(size, size));
    QTranslator translator;
    InstallFrenchTranslations(translator);

    PublishedClipboard published;
    MainWindow form;
    const IconAfterFirstPaint iconLater(form, icon);
    QObject::connect(&form, &MainWindow::TablePublished, &published, &PublishedClipboard::Remember);
    form.showMaximized();
    const int status = QApplication::exec();
    KeepPublishedTable(published, status);
    return status;
}
