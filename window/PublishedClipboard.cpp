#include "PublishedClipboard.h"

#include "ClipboardKeeper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#if QT_CONFIG(xcb) && defined(TABLEAU_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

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
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    xcb_connection_t *connection = x11->connection();
    static constexpr char Name[] = "CLIPBOARD_MANAGER";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, true, sizeof Name - 1, Name), nullptr);
    if (!atom || atom->atom == XCB_ATOM_NONE) { // no client ever named the selection
        std::free(atom);
        return false;
    }
    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    const bool runs = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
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
    // X11: Qt hands it to a clipboard manager when one runs; otherwise a keeper process serves
    // it until another program copies.
    if (platform != QLatin1String("xcb") || ClipboardManagerRuns())
        return false;
    return HandClipboardToKeeper(QCoreApplication::applicationFilePath(), *table, platform);
}
