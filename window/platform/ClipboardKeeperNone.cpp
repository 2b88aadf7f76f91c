// Windows and macOS: the system keeps the clipboard after the program's end, no keeper is
// needed.

#include "ClipboardKeeper.h"

bool HandClipboardToKeeper(const QString &, const QMimeData &, const QString &)
{
    return false;
}

int RunClipboardKeeper(int, char *[])
{
    return KeeperNoClipboardStatus;
}
