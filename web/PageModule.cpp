// The WebAssembly module of the page: the import and the publishing behind a few C functions.
// The page keeps no table of its own: the module holds the last import's week table, as the
// window does, and each publishing writes it again with the colour of the moment.

#include "PagePublishing.h"

#include <emscripten/emscripten.h>

#include <array>
#include <string>

namespace {

ImportResult lastImport;
// Indexed by PageText.
std::array<std::string, 4> texts;

enum PageText { Message = 0, DocumentHtml = 1, ClipboardHtml = 2, PlainText = 3 };

// The page reads the status as a number.
static_assert(static_cast<int>(ImportStatus::Imported) == 0);
static_assert(static_cast<int>(ImportStatus::MissingColumn) == 1);
static_assert(static_cast<int>(ImportStatus::ConversionError) == 2);

} // namespace

extern "C" {

// The copied list as UTF-8 bytes (length given: the bytes may hold a NUL). Returns the import's
// status: 0 imported, 1 a column is missing, 2 a date cannot be read; the box's text is then
// text 0.
EMSCRIPTEN_KEEPALIVE int TableauImport(const char *utf8, int length, int keepSaturday,
                                       int keepGroups)
{
    lastImport = ImportCopiedText(std::string_view(utf8, static_cast<std::size_t>(length)),
                                  {keepSaturday != 0, keepGroups != 0});
    texts = {BoxText(lastImport), {}, {}, {}};
    return static_cast<int>(lastImport.status);
}

// Writes the last imported week table with this cell colour: texts 1, 2 and 3.
EMSCRIPTEN_KEEPALIVE void TableauPublish(int red, int green, int blue)
{
    PageTexts published =
            PublishForPage(lastImport.weekTable,
                           {static_cast<unsigned char>(red), static_cast<unsigned char>(green),
                            static_cast<unsigned char>(blue)});
    texts[DocumentHtml] = std::move(published.documentHtml);
    texts[ClipboardHtml] = std::move(published.clipboardHtml);
    texts[PlainText] = std::move(published.plainText);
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
