#pragma once

#include "Rgb.h"

#include <string>

// The everyday French name of a colour (Windows-1252): one of a few hues ("rouge", "orange",
// "jaune", "vert", "turquoise", "bleu", "violet", "magenta"), "clair" or "fonc\xE9" after it when
// it is light or dark, and "noir", "blanc", "gris", "marron", "rose" where those are the words one
// uses. The window's swatch and the page's colour control say it, for whoever cannot see the
// colour.
std::string ColourName(Rgb colour);

// The name, then the exact value: "jaune (#FFFF00)".
std::string ColourInWords(Rgb colour);
