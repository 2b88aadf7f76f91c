/*
 * Cuts the folder and then everything from the first dot off a path, and recases what is left.
 */
#include "ProgramTitle.h"

#include <algorithm>

QString ProgramTitle(const QString &programFilePath)
{
    // Both separators: a Windows path may come with either.
    const qsizetype folderEnd =
            std::max(programFilePath.lastIndexOf(u'/'), programFilePath.lastIndexOf(u'\\'));
    // Without a separator both searches give -1, so mid(0) keeps the whole path.
    QString name = programFilePath.mid(folderEnd + 1);
    const qsizetype fullStop = name.indexOf(u'.');
    if (fullStop >= 0)
        name.truncate(fullStop);
    if (name.isEmpty())
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}
