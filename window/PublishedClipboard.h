#pragma once

#include <QObject>
#include <QPointer>

class QMimeData;

// What the program last published on the clipboard, for as long as the clipboard holds it.
class PublishedClipboard : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Right after a publishing: remembers the clipboard's data.
    void Remember();
    // The data remembered, while the clipboard still holds it; nullptr once anything else, from
    // this program or another, is on the clipboard.
    const QMimeData *OnClipboard() const;

private:
    // Qt deletes the data it owns when the clipboard changes: the pointer then becomes null, and
    // a later data at the same address is never taken for it.
    QPointer<const QMimeData> published;
};

// True when a clipboard manager runs: on X11, a client owns the selection CLIPBOARD_MANAGER,
// and Qt hands it the clipboard itself when the program ends.
bool ClipboardManagerRuns();

// At the end of the program, while the window's event loop is over but the application is not
// yet destroyed: where the clipboard would lose the published table with the program, hands it
// to a keeper (see ClipboardKeeper.h), true when a keeper now holds it; on Wayland, serves it
// from this program until another program copies, then ends the program with status.
bool KeepPublishedTable(const PublishedClipboard &published, int status);
