#include "PagePublishing.h"

#include "ImportAbsences.h"
#include "Windows1252.h"
#include "WriteHtmlTable.h"

ImportResult ImportCopiedText(std::string_view utf8Text, const ImportOptions &options)
{
    return ImportAbsences(Utf8ToWindows1252(utf8Text), options);
}

std::string BoxText(const ImportResult &import)
{
    switch (import.status) {
    case ImportStatus::MissingColumn:
        return Windows1252ToUtf8(import.message);
    case ImportStatus::ConversionError:
        return Windows1252ToUtf8(ErrorBoxText(import.message));
    case ImportStatus::Imported:
        break;
    }
    return {};
}

PageTexts PublishForPage(const StringTable &weekTable, Rgb cellColour)
{
    const PublishedTable published =
            WritePublishedTable(weekTable, TableBorder, PublishedColours(cellColour));
    return {Windows1252ToUtf8(published.htmlText), Windows1252ToUtf8(published.clipboardHtml),
            Windows1252ToUtf8(published.plainText)};
}
