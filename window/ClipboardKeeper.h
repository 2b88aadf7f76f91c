#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QMimeData;

// The keeper of the published table: the program started again without a window, holding the
// clipboard's formats and bytes after the window has ended, until another program copies
// something. Qt Gui only.

// The argument that starts the program as the keeper; internal, passed by the program itself.
inline constexpr char ClipboardKeeperArgument[] = "--clipboard-keeper";

// The keeper's exit statuses other than 0, as <sysexits.h> names them: EX_DATAERR, the message
// read is not whole; EX_UNAVAILABLE, the clipboard could not be taken, or no keeper exists on
// this platform.
inline constexpr int KeeperIncompleteMessageStatus = 65;
inline constexpr int KeeperNoClipboardStatus = 69;

// The mime data's formats and their bytes, as read from data, in one message.
QByteArray EncodeMimeData(const QMimeData &data);
// The mime data of a whole message; nullptr when the message is cut short, is longer than one
// message, or is none.
std::unique_ptr<QMimeData> DecodeMimeData(const QByteArray &message);

// Starts program as the keeper of data on the platform of that name: the keeper reads the
// message on its standard input, takes the clipboard and says so on its standard output. True
// once the keeper owns the clipboard; false when it could not start or take the clipboard within
// a few seconds. The keeper runs in a session of its own, so that the end of this program, or of
// its terminal, does not end it.
bool HandClipboardToKeeper(const QString &program, const QMimeData &data,
                           const QString &platformName);

// Where no other process can take the clipboard from this one (on Wayland only a window with the
// keyboard focus may set it), the program itself, its windows closed, goes on serving what it
// owns on the clipboard, asleep in its event loop, and ends with status as soon as another
// program copies something. Returns at once when this program does not own the clipboard.
void ServeClipboardUntilReplaced(int status);

// The keeper's whole run (main, when the first argument is ClipboardKeeperArgument): reads the
// message to its end, and exits with KeeperIncompleteMessageStatus without touching the clipboard
// when it is not complete; otherwise puts it on the clipboard, writes "1" to its standard output
// once it owns the clipboard, and ends with status 0 when another program takes the clipboard.
int RunClipboardKeeper(int argc, char *argv[]);
