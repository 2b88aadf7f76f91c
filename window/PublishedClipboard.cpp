#include "PublishedClipboard.h"

#include "ClipboardKeeper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

#if QT_CONFIG(xcb) && defined(TABLEAU_HAVE_XCB)
#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#endif

namespace {

// A copy of data's formats and bytes, which the clipboard does not own.
std::unique_ptr<QMimeData> CopyOf(const QMimeData &data)
{
    auto copy = std::make_unique<QMimeData>();
    for (const QString &format : data.formats())
        copy->setData(format, data.data(format));
    return copy;
}

#if QT_CONFIG(xcb) && defined(TABLEAU_HAVE_XCB)

// The time a clipboard manager has to take the table when the program ends: beyond it the
// keeper takes the clipboard, as it does without a manager.
constexpr int ManagerHandOverMilliseconds = 3000;

xcb_connection_t *X11Connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The atom of that name; XCB_ATOM_NONE when only existing atoms are asked for and no client
// ever named it.
xcb_atom_t Atom(xcb_connection_t *connection, const char *name, bool onlyIfExists)
{
    xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(connection,
                                  xcb_intern_atom(connection, onlyIfExists,
                                                  static_cast<uint16_t>(std::strlen(name)), name),
                                  nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The clipboard manager's answer to SAVE_TARGETS on our window, caught among the events that Qt
// reads from the X server: Qt's event loop must run meanwhile, since it serves the manager's
// requests for the clipboard's formats.
class SaveTargetsAnswer : public QAbstractNativeEventFilter
{
public:
    SaveTargetsAnswer(xcb_window_t requestor, xcb_atom_t saveTargets, QEventLoop &loop)
        : requestor(requestor), saveTargets(saveTargets), loop(loop)
    {
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_selection_notify_event_t *>(event);
        if (notify->requestor != requestor || notify->target != saveTargets)
            return false;
        // The manager names the property it was given when it has saved, none when it refuses.
        saved = notify->property != XCB_ATOM_NONE;
        loop.quit();
        return true;
    }

    bool saved = false;

private:
    xcb_window_t requestor;
    xcb_atom_t saveTargets;
    QEventLoop &loop;
};

// Runs the event loop until done or the deadline.
template<class Done>
void RunUntil(const Done &done, const QDeadlineTimer &deadline)
{
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// Asks the clipboard manager to save the clipboard (SAVE_TARGETS, as Qt does at its end), and
// tells whether it now serves the table whole: every format of table with its bytes. False when
// it refuses, does not answer in time, or keeps only some formats (a manager of texts only).
bool ManagerKeepsWhole(const QMimeData &table)
{
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return false;
    const QDeadlineTimer deadline(ManagerHandOverMilliseconds);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t requestor = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, requestor, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    const xcb_atom_t saveTargets = Atom(connection, "SAVE_TARGETS", false);
    xcb_convert_selection(connection, requestor, Atom(connection, "CLIPBOARD_MANAGER", false),
                          saveTargets, Atom(connection, "TABLEAU_SAVED", false), XCB_CURRENT_TIME);
    xcb_flush(connection);

    QEventLoop waiting;
    SaveTargetsAnswer answer(requestor, saveTargets, waiting);
    qGuiApp->installNativeEventFilter(&answer);
    QTimer::singleShot(std::max<qint64>(deadline.remainingTime(), 0), &waiting, &QEventLoop::quit);
    waiting.exec();
    qGuiApp->removeNativeEventFilter(&answer);
    xcb_destroy_window(connection, requestor);
    xcb_flush(connection);
    if (!answer.saved)
        return false;

    // The manager has taken the clipboard once Qt has seen it go: then what it serves is read
    // back, format by format.
    QClipboard *clipboard = QGuiApplication::clipboard();
    RunUntil([clipboard] { return !clipboard->ownsClipboard(); }, deadline);
    if (clipboard->ownsClipboard())
        return false;
    const QMimeData *kept = clipboard->mimeData();
    if (!kept)
        return false;
    for (const QString &format : table.formats()) {
        if (!kept->hasFormat(format) || kept->data(format) != table.data(format))
            return false;
    }
    return true;
}

#endif

} // namespace

void PublishedClipboard::Remember()
{
    published = QGuiApplication::clipboard()->mimeData();
}

const QMimeData *PublishedClipboard::OnClipboard() const
{
    if (!published || QGuiApplication::clipboard()->mimeData() != published)
        return nullptr;
    return published;
}

bool ClipboardManagerRuns()
{
#if QT_CONFIG(xcb) && defined(TABLEAU_HAVE_XCB)
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return false;
    const xcb_atom_t manager = Atom(connection, "CLIPBOARD_MANAGER", true);
    if (manager == XCB_ATOM_NONE) // no client ever named the selection
        return false;
    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, manager), nullptr);
    const bool runs = owner && owner->owner != XCB_NONE;
    std::free(owner);
    return runs;
#else
    return false;
#endif
}

bool KeepPublishedTable(const PublishedClipboard &published, int status)
{
    // WORKAROUND: on X11 and Wayland the clipboard is served by the program that copied, so the
    // table would end with the program (on Windows and macOS the system keeps it).
    const QString platform = QGuiApplication::platformName();
    const QMimeData *table = published.OnClipboard();
    if (!table)
        return false;
    // Wayland: GNOME's compositor keeps only the plain text of a program that has ended, the
    // wlroots compositors nothing, and no other process may take the clipboard without a
    // focused window: this program serves it on.
    if (platform.startsWith(QLatin1String("wayland"))) {
        ServeClipboardUntilReplaced(status);
        return false;
    }
    if (platform != QLatin1String("xcb"))
        return false;
    // X11: a clipboard manager, when one runs, is asked to keep the table (Qt would ask it at
    // the application's end, and wait up to 5 s); when it does not keep it whole in time (some
    // keep only the text), or none runs, a keeper process serves it until another program
    // copies. The clipboard's data goes when the manager takes the clipboard: a copy is handed.
    const std::unique_ptr<QMimeData> copy = CopyOf(*table);
#if QT_CONFIG(xcb) && defined(TABLEAU_HAVE_XCB)
    const bool manager = ClipboardManagerRuns();
    if (manager && ManagerKeepsWhole(*copy))
        return false;
#endif
    const bool kept =
            HandClipboardToKeeper(QCoreApplication::applicationFilePath(), *copy, platform);
#if QT_CONFIG(xcb) && defined(TABLEAU_HAVE_XCB)
    // Qt asks the manager again at the application's end while it believes that the clipboard is
    // still ours, and waits for an answer that did not come the first time: it is told that the
    // keeper has taken the clipboard first.
    if (kept && manager) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        RunUntil([clipboard] { return !clipboard->ownsClipboard(); }, QDeadlineTimer(1000));
    }
#endif
    return kept;
}
