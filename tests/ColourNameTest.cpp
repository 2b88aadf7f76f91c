// The colour's everyday name, as the window's swatch and the page's colour control say it: a case
// per word, and the edges where one word gives way to another.

#include "ColourName.h"
#include "Windows1252.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct NameCase
{
    // Shown when the case fails; it plays no part in the comparison.
    const char *what;
    Rgb colour;
    const char *words; // UTF-8
};

// Puts the label in GoogleTest's messages in place of the struct's bytes. It has to stay in the
// same namespace as NameCase to be found.
void PrintTo(const NameCase &named, std::ostream *out)
{
    *out << named.what;
}

class ColourNameTest : public testing::TestWithParam<NameCase>
{
};

TEST_P(ColourNameTest, SaysTheColourInWords)
{
    const NameCase &named = GetParam();
    // ColourInWords answers in Windows-1252, where the é of "foncé" is one byte, while the
    // expected words hold two. Without the conversion the accented cases would fail.
    EXPECT_EQ(Windows1252ToUtf8(ColourInWords(named.colour)), named.words) << named.what;
}

// The last four cases sit on either side of an edge. For #D5FF00 the hue is 120 - 60 * 213 / 255 =
// 69.9, for #D4FF00 it is 70.1. The lightness of #3C0000 is 60 / 2 / 255 = 11.8 %, that of #3E0000
// is 12.2 %. Rounding to the nearest whole number would give 70 and 12 on both sides and lose the
// difference.
INSTANTIATE_TEST_SUITE_P(
        Words, ColourNameTest,
        testing::Values(
                NameCase{"yellow, the colour at start", {255, 255, 0}, "jaune (#FFFF00)"},
                NameCase{"light blue", {0x99, 0xCC, 0xFF}, "bleu clair (#99CCFF)"},
                NameCase{"pure green", {0, 255, 0}, "vert (#00FF00)"},
                NameCase{"dark red", {0x80, 0, 0}, "rouge foncé (#800000)"},
                NameCase{"orange", {0xFF, 0x80, 0}, "orange (#FF8000)"},
                NameCase{"brown, a dark orange", {0x99, 0x66, 0x33}, "marron (#996633)"},
                NameCase{"pink, a light red", {0xFF, 0xCC, 0xCC}, "rose (#FFCCCC)"},
                NameCase{"silver, a light grey", {0xC0, 0xC0, 0xC0}, "gris clair (#C0C0C0)"},
                NameCase{"dark grey", {0x40, 0x40, 0x40}, "gris foncé (#404040)"},
                NameCase{"white", {255, 255, 255}, "blanc (#FFFFFF)"},
                NameCase{"black", {0, 0, 0}, "noir (#000000)"},
                NameCase{"lavender, a light violet", {0xCC, 0x99, 0xFF}, "violet clair (#CC99FF)"},
                NameCase{"turquoise", {0, 0xCC, 0xCC}, "turquoise (#00CCCC)"},
                NameCase{"magenta", {0xFF, 0, 0xFF}, "magenta (#FF00FF)"},
                // Hue 69 is still yellow, 70 green; lightness 11 % is black, 12 % not.
                NameCase{"hue 69 degrees", {0xD5, 0xFF, 0}, "jaune (#D5FF00)"},
                NameCase{"hue 70 degrees", {0xD4, 0xFF, 0}, "vert (#D4FF00)"},
                NameCase{"lightness 11 %", {0x3C, 0, 0}, "noir (#3C0000)"},
                NameCase{"lightness 12 %", {0x3E, 0, 0}, "rouge foncé (#3E0000)"}));

} // namespace
