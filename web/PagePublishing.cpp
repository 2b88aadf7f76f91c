/*
 * Carries the page's UTF-8 text into the import and turns what comes out back into UTF-8. One
 * function converts inward; the others convert outward. An import result keeps its Windows-1252
 * text in between, so its week table goes to the writer as it is, and converting it earlier would
 * convert it twice. Nothing is kept here between calls.
 */
#include "PagePublishing.h"

#include "ColourName.h"
#include "ImportAbsences.h"
#include "OutcomeTexts.h"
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
    const PublishedTable published = WritePublishedTable(weekTable, PublishedColours(cellColour));
    return {Windows1252ToUtf8(published.documentHtml), Windows1252ToUtf8(published.clipboardHtml),
            Windows1252ToUtf8(published.plainText)};
}

PageOutcomeTexts OutcomeTextsForPage(const ImportResult &import)
{
    // The values follow the field order of PageOutcomeTexts: moving a field there would shift the
    // texts here.
    PageOutcomeTexts said{{},
                          {},
                          Windows1252ToUtf8(PublishedText()),
                          Windows1252ToUtf8(EmptyClipboardText()),
                          Windows1252ToUtf8(ListAlreadyTakenText(true))};
    if (import.status == ImportStatus::Imported) {
        // headingRows has one entry for each week, so its size is the week count.
        said.listTaken = Windows1252ToUtf8(
                ListTakenText(import.absenceCount, static_cast<int>(import.headingRows.size())));
        said.saturdayLeftOut =
                Windows1252ToUtf8(SaturdayLeftOutText(import.saturdayAbsencesLeftOut));
    }
    return said;
}

std::string ColourInWordsForPage(Rgb colour)
{
    return Windows1252ToUtf8(ColourInWords(colour));
}
