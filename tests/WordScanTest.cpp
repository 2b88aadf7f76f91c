#include "WordScan.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using WordScan::Word;

// A word's bytes are the memory's bytes, the first the lowest, whatever the build's load.
TEST(WordScan, WordsHoldTheirFirstByteLowest)
{
    const std::string bytes = "\x01\x80\xFF\x00\x7F\t\"<>&\n\xE9\x10 ab";
    for (std::size_t offset = 0; offset + WordScan::WordBytes <= bytes.size(); ++offset) {
        const char *at = bytes.data() + offset;
        const Word word = WordScan::LoadWord(at);
        for (std::size_t k = 0; k < WordScan::WordBytes; ++k)
            EXPECT_EQ((word >> (8 * k)) & 0xFF, static_cast<unsigned char>(at[k]))
                    << "offset " << offset << ", byte " << k;
        for (std::size_t count = 0; count < WordScan::WordBytes; ++count) {
            const Word partial = WordScan::LoadPartialWord(at, count);
            for (std::size_t k = 0; k < WordScan::WordBytes; ++k)
                EXPECT_EQ((partial >> (8 * k)) & 0xFF,
                          k < count ? static_cast<unsigned char>(at[k]) : 0u)
                        << "offset " << offset << ", " << count << " bytes, byte " << k;
        }
        char stored[WordScan::WordBytes];
        WordScan::StoreWord(stored, word);
        EXPECT_EQ(std::string_view(stored, sizeof stored), std::string_view(at, sizeof stored));
    }
}

// What one scan looks for, and the bytes around what it looks for: each byte next to a marked
// value, as a borrow from a marked byte would reach it.
struct ScanCase
{
    const char *name;
    std::function<Word(Word)> marks;
    std::function<bool(unsigned char)> isLookedFor;
    std::string lookedFor;
    std::string others;
};

void PrintTo(const ScanCase &c, std::ostream *os)
{
    *os << c.name;
}

class FindFirstMarked : public testing::TestWithParam<ScanCase>
{
};

// The first byte looked for, at every place of texts of every length that start at every offset
// from a word's start, with a second one after it and other bytes around it: the scan finds what
// a plain byte-by-byte search finds.
TEST_P(FindFirstMarked, FindsWhatAPlainSearchFinds)
{
    const ScanCase &scan = GetParam();
    constexpr std::size_t LongestText = 3 * WordScan::WordBytes + 3;
    std::string buffer(LongestText + 2 * WordScan::WordBytes, '\0');
    for (std::size_t offset = 0; offset < WordScan::WordBytes; ++offset) {
        for (std::size_t length = 0; length <= LongestText; ++length) {
            for (const char other : scan.others) {
                for (const char found : scan.lookedFor) {
                    // first == length: nothing looked for in the text.
                    for (std::size_t first = 0; first <= length; ++first) {
                        // Bytes looked for just outside the text are not its own.
                        buffer.assign(buffer.size(), found);
                        std::string_view text(buffer.data() + offset, length);
                        std::fill(buffer.begin() + offset, buffer.begin() + offset + length, other);
                        if (first < length)
                            buffer[offset + first] = found;
                        if (first + 2 < length)
                            buffer[offset + first + 2] = found;
                        for (std::size_t from = 0; from <= length; ++from) {
                            std::size_t expected = from;
                            while (expected < length &&
                                   !scan.isLookedFor(static_cast<unsigned char>(text[expected])))
                                ++expected;
                            ASSERT_EQ(WordScan::FindFirstMarked(text, from, scan.marks), expected)
                                    << "offset " << offset << ", length " << length << ", first "
                                    << first << ", from " << from << ", byte "
                                    << int(static_cast<unsigned char>(found)) << " among "
                                    << int(static_cast<unsigned char>(other));
                        }
                    }
                }
            }
        }
    }
}

bool IsFieldMark(unsigned char byte)
{
    return byte == '\t' || byte == '"';
}

INSTANTIATE_TEST_SUITE_P(
        Scans, FindFirstMarked,
        testing::Values(ScanCase{"HighBytes", WordScan::MarkHighBytes,
                                 [](unsigned char byte) { return byte > 127; }, "\x80\xE9\xFF",
                                 std::string("a\x7F\x00\x01", 4)},
                        ScanCase{"OneValue",
                                 [](Word word) { return WordScan::MarkBytesEqual(word, '&'); },
                                 [](unsigned char byte) { return byte == '&'; }, "&",
                                 std::string("%'\x00\xA6\xFF", 5)},
                        ScanCase{"NulBytes",
                                 [](Word word) { return WordScan::MarkBytesEqual(word, 0); },
                                 [](unsigned char byte) { return byte == 0; }, std::string(1, '\0'),
                                 "\x01\x80\xFF"},
                        ScanCase{"TwoValues",
                                 [](Word word) {
                                     return WordScan::MarkBytesEqual(word, '\t') |
                                             WordScan::MarkBytesEqual(word, '"');
                                 },
                                 IsFieldMark, "\t\"", "\x08\n!#\x89"},
                        ScanCase{"ByteAbove127",
                                 [](Word word) { return WordScan::MarkBytesEqual(word, 0xE9); },
                                 [](unsigned char byte) { return byte == 0xE9; }, "\xE9",
                                 "\xE8\xEA\x69\x00"}),
        [](const auto &info) { return std::string(info.param.name); });

} // namespace
