/*
 * Imports the copied text first, then renders the resulting week table as HTML; any status but
 * Imported skips the rendering.
 */
#include "AbsenceDocument.h"

AbsenceDocument MakeAbsenceDocument(std::string_view copiedText, const ImportOptions &options,
                                    const HtmlColours &colours)
{
    AbsenceDocument document{ImportAbsences(copiedText, options), {}};
    if (document.import.status == ImportStatus::Imported)
        document.documentHtml = WriteHtmlTable(document.import.weekTable, colours);
    return document;
}
