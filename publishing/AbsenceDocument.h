#pragma once

#include "ImportAbsences.h"
#include "WriteHtmlTable.h"

#include <string>
#include <string_view>

// The whole road from a copied list to the HTML document, for callers without a window.
struct AbsenceDocument
{
    ImportResult import;
    std::string documentHtml; // empty unless the import succeeded
};

AbsenceDocument MakeAbsenceDocument(std::string_view copiedText, const ImportOptions &options,
                                    const HtmlColours &colours);
