/*
 * Decodes the table's Windows-1252 HTML and plain text into one QMimeData, which the caller owns.
 */
#include "ClipboardPublishing.h"

#include "Windows1252Text.h"

std::unique_ptr<QMimeData> MakeTableMimeData(const PublishedTable &table)
{
    auto data = std::make_unique<QMimeData>();
    data->setHtml(FromWindows1252(table.clipboardHtml));
    data->setText(FromWindows1252(table.plainText));
    return data;
}
