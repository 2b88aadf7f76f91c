#pragma once

#include "ImportAbsences.h"
#include "StringTable.h"
#include "WriteHtmlTable.h"

#include <string>
#include <string_view>

// The web page's side of the core. The browser holds Unicode strings, so its texts cross into the
// core as UTF-8 bytes and leave it as UTF-8 bytes: each is converted from or to Windows-1252 once,
// here, as the window does at the clipboard.

// The copied list (UTF-8, as the browser's clipboard gives it) through the whole import; a
// character that Windows-1252 cannot hold becomes '?'.
ImportResult ImportCopiedText(std::string_view utf8Text, const ImportOptions &options);

// What the page's box shows after a failed import (UTF-8): the message of a missing column as it
// is, the conversion error as the error box shows it. Empty after a successful import.
std::string BoxText(const ImportResult &import);

// What one press of "Coller dans le presse papiers" gives, every text UTF-8.
struct PageTexts
{
    std::string documentHtml; // the document as the writer wrote it, shown in the page
    std::string clipboardHtml; // the clipboard's text/html
    std::string plainText; // the clipboard's text/plain
};

// What the page says of each outcome (UTF-8), in the window's words (OutcomeTexts.h). Those of a
// list are empty unless it was taken; saturdayLeftOut is empty when "Samedi" left nothing out.
struct PageOutcomeTexts
{
    std::string listTaken;
    std::string saturdayLeftOut;
    std::string published;
    std::string emptyClipboard;
    std::string listAlreadyTaken;
};
PageOutcomeTexts OutcomeTextsForPage(const ImportResult &import);

// The colour in words, then its value (UTF-8): "jaune (#FFFF00)".
std::string ColourInWordsForPage(Rgb colour);

// The table on cells of cellColour, its text in the colour that reads best on them, as the
// window and the converter write it.
PageTexts PublishForPage(const StringTable &weekTable, Rgb cellColour);
