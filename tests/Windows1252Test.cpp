#include "Windows1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, CodePoints)
{
    EXPECT_EQ(Windows1252ToUnicode(0xE9), U'\u00E9');
    EXPECT_EQ(Windows1252ToUnicode(0x80), U'\u20AC');
    EXPECT_EQ(Windows1252ToUnicode(0x92), U'\u2019');
    EXPECT_EQ(Windows1252ToUnicode(0x9C), U'\u0153');
    EXPECT_EQ(Windows1252ToUnicode(0x81), U'\u0081');
    // Every byte goes there and back.
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(UnicodeToWindows1252(Windows1252ToUnicode(byte)), byte) << byte;
    EXPECT_EQ(UnicodeToWindows1252(U'\u0100'), std::nullopt);
    EXPECT_EQ(UnicodeToWindows1252(U'\U0001F600'), std::nullopt);
}

struct Utf8Case
{
    const char *name;
    std::string utf8;
    bool valid;
    std::string windows1252;
};

void PrintTo(const Utf8Case &c, std::ostream *os)
{
    *os << c.name;
}

class Utf8Cases : public testing::TestWithParam<Utf8Case>
{
};

TEST_P(Utf8Cases, ValidityAndConversion)
{
    EXPECT_EQ(IsValidUtf8(GetParam().utf8), GetParam().valid);
    EXPECT_EQ(Utf8ToWindows1252(GetParam().utf8), GetParam().windows1252);
}

INSTANTIATE_TEST_SUITE_P(
        Cases, Utf8Cases,
        testing::Values(Utf8Case{"Ascii", "4A\t101", true, "4A\t101"},
                        Utf8Case{"Accents", "d\303\251cembre \303\240", true, "d\351cembre \xE0"},
                        Utf8Case{"EuroAndQuote", "\xE2\x82\xAC\xE2\x80\x99", true, "\x80\x92"},
                        Utf8Case{"NotInCodePage", "\xC4\x80\xF0\x9F\x98\x80", true, "??"},
                        Utf8Case{"Windows1252Bytes", "d\351cembre", false, "d?cembre"},
                        Utf8Case{"Overlong", "\xC0\xAF", false, "??"},
                        Utf8Case{"Surrogate", "\xED\xA0\x80", false, "???"},
                        Utf8Case{"Truncated", "a\xC3", false, "a?"},
                        Utf8Case{"ReplacementCharacter", "\xEF\xBF\xBD", true, "?"}),
        [](const auto &info) { return std::string(info.param.name); });

TEST(Windows1252, ToUtf8)
{
    EXPECT_EQ(Windows1252ToUtf8("d\351cembre \200"), "d\303\251cembre \342\202\254");
    EXPECT_EQ(Windows1252ToUtf8(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

} // namespace
