// The WebAssembly module of the page: the import and the publishing behind a few C functions.
// The page keeps no table of its own: the module holds the last import's week table, as the
// window does, and each publishing writes it again with the colour of the moment.

#include "PagePublishing.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

enum PageText {
    Message = 0,
    DocumentHtml = 1,
    ClipboardHtml = 2,
    PlainText = 3,
    ListTaken = 4,
    SaturdayLeftOut = 5,
    Published = 6,
    EmptyClipboard = 7,
    ListAlreadyTaken = 8,
    ColourInWords = 9,
    TextCount = 10
};

ImportResult lastImport;
// Indexed by PageText.
std::array<std::string, TextCount> texts;

void SetOutcomeTexts()
{
    PageOutcomeTexts said = OutcomeTextsForPage(lastImport);
    texts[ListTaken] = std::move(said.listTaken);
    texts[SaturdayLeftOut] = std::move(said.saturdayLeftOut);
    texts[Published] = std::move(said.published);
    texts[EmptyClipboard] = std::move(said.emptyClipboard);
    texts[ListAlreadyTaken] = std::move(said.listAlreadyTaken);
}

// The outcome texts that no list changes are there before the first import.
const bool outcomeTextsSet = (SetOutcomeTexts(), true);

// The options and the colour cross as small structures that the page fills field by field, by
// name (page.js: ModuleFields): each field a 32-bit integer at the place pinned here, so that no
// call depends on the order of its arguments.
struct PageImportOptions
{
    std::int32_t keepSaturday; // "Samedi": 0 or 1
    std::int32_t keepGroups; // "Garder Groupes": 0 or 1
};
static_assert(sizeof(PageImportOptions) == 8 && offsetof(PageImportOptions, keepSaturday) == 0 &&
              offsetof(PageImportOptions, keepGroups) == 4);

struct PageColour
{
    std::int32_t red; // 0 to 255
    std::int32_t green;
    std::int32_t blue;
};
static_assert(sizeof(PageColour) == 12 && offsetof(PageColour, red) == 0 &&
              offsetof(PageColour, green) == 4 && offsetof(PageColour, blue) == 8);

// The page fills these before each call that reads them.
PageImportOptions importOptions{};
PageColour colour{};

ImportOptions ToImportOptions(const PageImportOptions &options)
{
    return {options.keepSaturday != 0, options.keepGroups != 0};
}

Rgb ToRgb(const PageColour &given)
{
    return {static_cast<unsigned char>(given.red), static_cast<unsigned char>(given.green),
            static_cast<unsigned char>(given.blue)};
}

// The page reads the status as a number.
static_assert(static_cast<int>(ImportStatus::Imported) == 0);
static_assert(static_cast<int>(ImportStatus::MissingColumn) == 1);
static_assert(static_cast<int>(ImportStatus::ConversionError) == 2);

} // namespace

extern "C" {

// Where the page writes the options of an import and the colour of a publishing.
EMSCRIPTEN_KEEPALIVE PageImportOptions *TableauImportOptions()
{
    return &importOptions;
}
EMSCRIPTEN_KEEPALIVE PageColour *TableauColour()
{
    return &colour;
}

// The copied list as UTF-8 bytes (length given: the bytes may hold a NUL), with these options.
// Returns the import's status: 0 imported, 1 a column is missing, 2 a date cannot be read; the
// box's text is then text 0. After a good list, texts 4 and 5 say what it holds and what
// "Samedi" left out.
EMSCRIPTEN_KEEPALIVE int TableauImport(const char *utf8, int length,
                                       const PageImportOptions *options)
{
    lastImport = ImportCopiedText(std::string_view(utf8, static_cast<std::size_t>(length)),
                                  ToImportOptions(*options));
    texts[Message] = BoxText(lastImport);
    texts[DocumentHtml].clear();
    texts[ClipboardHtml].clear();
    texts[PlainText].clear();
    SetOutcomeTexts();
    return static_cast<int>(lastImport.status);
}

// The last import's weeks, and the row of the document's table that opens each with its day
// headings, as the week layout gave them.
EMSCRIPTEN_KEEPALIVE int TableauWeekCount()
{
    return static_cast<int>(lastImport.headingRows.size());
}
EMSCRIPTEN_KEEPALIVE int TableauHeadingRow(int week)
{
    return lastImport.headingRows.at(static_cast<std::size_t>(week));
}

// Writes the last imported week table with this cell colour: texts 1, 2 and 3.
EMSCRIPTEN_KEEPALIVE void TableauPublish(const PageColour *cellColour)
{
    PageTexts published = PublishForPage(lastImport.weekTable, ToRgb(*cellColour));
    texts[DocumentHtml] = std::move(published.documentHtml);
    texts[ClipboardHtml] = std::move(published.clipboardHtml);
    texts[PlainText] = std::move(published.plainText);
}

// The colour in words into text 9: "jaune (#FFFF00)".
EMSCRIPTEN_KEEPALIVE void TableauNameColour(const PageColour *named)
{
    texts[ColourInWords] = ColourInWordsForPage(ToRgb(*named));
}

// Text number `which` (UTF-8 bytes, valid until the next call): its start and its length.
EMSCRIPTEN_KEEPALIVE const char *TableauText(int which)
{
    return texts.at(static_cast<std::size_t>(which)).data();
}
EMSCRIPTEN_KEEPALIVE int TableauTextLength(int which)
{
    return static_cast<int>(texts.at(static_cast<std::size_t>(which)).size());
}
}
