#pragma once

#include "TableStyle.h"

// The published table's text colour on cells of the colour cell: black or white, whichever
// contrasts more with it (relative luminance and contrast ratio as WCAG measures them), black
// when both contrast alike. Never the desktop's colours: the document is read on other people's
// screens, whatever theme its author's desktop has.
Rgb TextColourOn(Rgb cell);

// The colours of a table published on cells of the colour cell, its text in the colour that
// reads best on them: the window, the converter and the page all publish these.
inline HtmlColours PublishedColours(Rgb cell)
{
    return {cell, TextColourOn(cell)};
}
