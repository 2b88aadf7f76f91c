/*
 * Checks the conversions between Windows-1252 bytes, Unicode code points and UTF-8, from single
 * characters up to whole text files. The two readers differ in what they do with malformed input:
 * Utf8ToWindows1252 writes a '?' for each bad byte, while TextFileToWindows1252 keeps the byte as
 * the Windows-1252 character it may already be, and also reads UTF-16 after a byte order mark.
 * Named cases pin these rules down, and loops then slide short pieces along a text of plain
 * letters. The way back to UTF-8 is tested last, partly by converting its output again with the
 * first reader.
 */
#include "Windows1252.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Windows1252, CodePoints)
{
    // 0xE9 has the same number in Unicode, but 0x80, 0x92 and 0x9C lie in the range 0x80 to 0x9F,
    // where the code page has its own characters and a plain cast would give control codes.
    EXPECT_EQ(Windows1252ToUnicode(0xE9), U'\u00E9');
    EXPECT_EQ(Windows1252ToUnicode(0x80), U'\u20AC');
    EXPECT_EQ(Windows1252ToUnicode(0x92), U'\u2019');
    EXPECT_EQ(Windows1252ToUnicode(0x9C), U'\u0153');
    // The code page assigns no character to 0x81, so it maps to the control code of the same
    // number. Without such a fallback the loop below could not bring all 256 bytes back.
    EXPECT_EQ(Windows1252ToUnicode(0x81), U'\u0081');
    // Every byte goes there and back.
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(UnicodeToWindows1252(Windows1252ToUnicode(byte)), byte) << byte;
    // A code point without a byte gives nullopt, not a '?'; the second one also lies beyond 16
    // bits, so cutting it down to a smaller type would show.
    EXPECT_EQ(UnicodeToWindows1252(U'\u0100'), std::nullopt);
    EXPECT_EQ(UnicodeToWindows1252(U'\U0001F600'), std::nullopt);
}

struct Utf8Case
{
    const char *name;
    // High bytes that stand before a letter such as 'c' are written in octal, which ends after
    // three digits. A hex escape would take the 'c' as one more digit.
    std::string utf8;
    std::string windows1252;
};

void PrintTo(const Utf8Case &c, std::ostream *os)
{
    *os << c.name;
}

class Utf8Cases : public testing::TestWithParam<Utf8Case>
{
};

TEST_P(Utf8Cases, Conversion)
{
    EXPECT_EQ(Utf8ToWindows1252(GetParam().utf8), GetParam().windows1252);
}

INSTANTIATE_TEST_SUITE_P(
        Cases, Utf8Cases,
        testing::Values(Utf8Case{"Ascii", "4A\t101", "4A\t101"},
                        Utf8Case{"Accents", "d\303\251cembre \303\240", "d\351cembre \xE0"},
                        Utf8Case{"EuroAndQuote", "\xE2\x82\xAC\xE2\x80\x99", "\x80\x92"},
                        Utf8Case{"NotInCodePage", "\xC4\x80\xF0\x9F\x98\x80", "??"},
                        Utf8Case{"Windows1252Bytes", "d\351cembre", "d?cembre"},
                        Utf8Case{"Overlong", "\xC0\xAF", "??"},
                        Utf8Case{"Surrogate", "\xED\xA0\x80", "???"},
                        Utf8Case{"LowSurrogate", "\xED\xB0\x80", "???"},
                        Utf8Case{"OverlongThreeBytes", "\xE0\x83\xA9", "???"},
                        Utf8Case{"Truncated", "a\xC3", "a?"},
                        Utf8Case{"ReplacementCharacter", "\xEF\xBF\xBD", "?"}),
        [](const auto &info) { return std::string(info.param.name); });

struct TextFileCase
{
    const char *name;
    // Cases with NUL bytes pass an explicit length, since a string made from the bare literal
    // would end at the first NUL. Two bytes of mark and five UTF-16 units make the 12 of the first
    // UTF-16 case.
    std::string bytes;
    std::string windows1252;
};

void PrintTo(const TextFileCase &c, std::ostream *os)
{
    *os << c.name;
}

class TextFileCases : public testing::TestWithParam<TextFileCase>
{
};

TEST_P(TextFileCases, ReadAsTheUserMeantIt)
{
    // In UTF-16 a surrogate pair is one character and a surrogate without its partner is one '?'.
    // After FF FE, the bytes 3D D8 00 DE are the units D83D and DE00, together U+1F600, hence a
    // single '?'. High, high, low therefore gives two: one for the first unit alone, one for the
    // pair. An odd byte at the end also becomes '?'.
    EXPECT_EQ(TextFileToWindows1252(GetParam().bytes), GetParam().windows1252);
}

// "d\xE9c \x80" in every form a user may hand it over.
INSTANTIATE_TEST_SUITE_P(
        Cases, TextFileCases,
        testing::Values(
                TextFileCase{"Utf8", "d\303\251c \342\202\254", "d\351c \x80"},
                TextFileCase{"Utf8WithByteOrderMark",
                             "\xEF\xBB\xBF"
                             "d\303\251c \342\202\254",
                             "d\351c \x80"},
                TextFileCase{"Windows1252", "d\351c \x80", "d\351c \x80"},
                TextFileCase{"Windows1252WithEveryHighByteAlone",
                             "\x80|\x81|\xA0|\xC3|\xE9|\xEF|\xF0|\xFF",
                             "\x80|\x81|\xA0|\xC3|\xE9|\xEF|\xF0|\xFF"},
                TextFileCase{"Utf8WithOneStrayWindows1252Byte",
                             "d\303\251c \xE9t\303\251 \342\202\254", "d\351c \351t\351 \x80"},
                TextFileCase{"Utf8CutShortAtTheEnd", "d\303\251c \342\202", "d\351c \xE2\x82"},
                TextFileCase{"OverlongPairsStayTwoBytes", "a\xC0\x80z\xC1\xBF",
                             "a\xC0\x80z\xC1\xBF"},
                TextFileCase{"LowSurrogateStaysThreeBytes", "a\xED\xB0\x80z", "a\xED\xB0\x80z"},
                TextFileCase{"OverlongTripleStaysThreeBytes", "a\xE0\x83\xA9z", "a\xE0\x83\xA9z"},
                TextFileCase{"Utf8NotInCodePage", "\xC4\x80\xF0\x9F\x98\x80", "??"},
                TextFileCase{"Utf16LittleEndian",
                             std::string("\xFF\xFE"
                                         "d\0\xE9\0c\0 \0\xAC\x20",
                                         12),
                             "d\351c \x80"},
                TextFileCase{"Utf16BigEndian", std::string("\xFE\xFF\0d\0\xE9\0c\0 \x20\xAC", 12),
                             "d\351c \x80"},
                TextFileCase{"Utf16TabsAndLineEnds",
                             std::string("\xFF\xFE"
                                         "a\0\t\0b\0\r\0\n\0",
                                         12),
                             "a\tb\r\n"},
                TextFileCase{"Utf16SurrogatePairIsOneCharacter",
                             std::string("\xFF\xFE"
                                         "a\0\x3D\xD8\x00\xDE"
                                         "b\0",
                                         10),
                             "a?b"},
                TextFileCase{"Utf16SurrogatePairLastLittleEndian",
                             std::string("\xFF\xFE"
                                         "a\0\x3D\xD8\x00\xDE",
                                         8),
                             "a?"},
                TextFileCase{"Utf16SurrogatePairLastBigEndian",
                             std::string("\xFE\xFF\0a\xD8\x3D\xDE\x00", 8), "a?"},
                TextFileCase{"Utf16LoneSurrogate",
                             std::string("\xFF\xFE\x00\xD8"
                                         "a\0\x00\xDC",
                                         8),
                             "?a?"},
                TextFileCase{"Utf16TwoHighSurrogatesInARow",
                             std::string("\xFF\xFE\x00\xD8\x00\xD8"
                                         "a\0",
                                         8),
                             "??a"},
                TextFileCase{"Utf16LoneHighSurrogateThenAPair",
                             std::string("\xFE\xFF\xD8\x00\xD8\x00\xDC\x00\0a", 10), "??a"},
                TextFileCase{"Utf16OddLastByte",
                             std::string("\xFF\xFE"
                                         "a\0b",
                                         5),
                             "a?"},
                TextFileCase{"Utf16ByteOrderMarkAlone", "\xFF\xFE", ""},
                TextFileCase{"Utf16TwoLowSurrogatesInARow",
                             std::string("\xFF\xFE\x00\xDC\x00\xDC"
                                         "A\0",
                                         8),
                             "??A"}),
        [](const auto &info) { return std::string(info.param.name); });

// ASCII is read eight bytes at a time: each high byte alone, each kind of UTF-8 sequence and a
// sequence cut short reads the same at every place around and across those steps.
TEST(Windows1252, TextFileEveryPieceAtEveryPlace)
{
    struct Piece
    {
        std::string bytes;
        std::string windows1252;
    };
    // The fourth piece is a euro sign without its last byte, so both bytes stay as they are. The
    // fifth has a stray byte right after a valid sequence, which must not be drawn into it.
    std::vector<Piece> pieces = {{"\xC3\xA9", "\xE9"},
                                 {"\xE2\x82\xAC", "\x80"},
                                 {"\xC4\x80", "?"},
                                 {"\xE2\x82", "\xE2\x82"},
                                 {"\xC3\xA9\xE9", "\xE9\xE9"}};
    // A letter or the end of the text follows each of these bytes, so none can begin a valid UTF-8
    // sequence, and 0xFF or 0xFE at place 0 cannot pass for a byte order mark.
    for (int byte = 0x80; byte < 0x100; ++byte)
        pieces.push_back(
                {std::string(1, static_cast<char>(byte)), std::string(1, static_cast<char>(byte))});
    const std::string filler = "abcdefghijklmnopqrstuvwxyz";
    for (const Piece &piece : pieces) {
        // Places 0 to 20 reach past two steps of eight. A three-byte piece at place 6, for
        // example, fills bytes 6 to 8 and so crosses the first boundary.
        for (std::size_t place = 0; place <= 20; ++place) {
            // The piece inside the text, then at its very end.
            for (const std::size_t after : {std::size_t(5), std::size_t(0)}) {
                const std::string bytes =
                        filler.substr(0, place) + piece.bytes + filler.substr(0, after);
                const std::string expected =
                        filler.substr(0, place) + piece.windows1252 + filler.substr(0, after);
                EXPECT_EQ(TextFileToWindows1252(bytes), expected)
                        << "piece of " << piece.bytes.size() << " bytes from "
                        << int(static_cast<unsigned char>(piece.bytes[0])) << " at " << place
                        << ", " << after << " after";
            }
        }
    }
}

TEST(Windows1252, ToUtf8)
{
    EXPECT_EQ(Windows1252ToUtf8("d\351cembre \200"), "d\303\251cembre \342\202\254");
    // The length is given on both sides, so a conversion that stopped at the NUL would return "a"
    // and fail.
    EXPECT_EQ(Windows1252ToUtf8(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

// ASCII is skipped eight bytes at a time: every byte, at every place around and across those
// steps, comes out once and in its place.
TEST(Windows1252, ToUtf8EveryByteAtEveryPlace)
{
    for (int byte = 0; byte < 256; ++byte) {
        for (std::size_t place = 0; place < 20; ++place) {
            // Twenty letters make two steps of eight and a rest of four, so the changed byte also
            // lands in the part too short for a full step.
            std::string text = "abcdefghijklmnopqrst";
            text[place] = static_cast<char>(byte);
            const std::string utf8 = Windows1252ToUtf8(text);
            EXPECT_EQ(Utf8ToWindows1252(utf8), text) << byte << " at " << place;
            // The letters before the changed byte are ASCII and have the same bytes in UTF-8.
            // Comparing them directly catches a shift that the round trip above might undo.
            EXPECT_EQ(utf8.substr(0, place), text.substr(0, place)) << byte << " at " << place;
        }
    }
    // The text already there is UTF-8 and must stay untouched: encoding it a second time would
    // turn its C3 A9 into four bytes.
    std::string appended = "d\303\251j\303\240 ";
    AppendWindows1252AsUtf8(appended, "\351t\351 2013");
    EXPECT_EQ(appended, "d\303\251j\303\240 \303\251t\303\251 2013");
}

} // namespace
