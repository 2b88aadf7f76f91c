// Fuzz target over the converter's reading of a text file: TextFileToWindows1252, which crosses
// ASCII a word at a time and reads the accents of French at once, against a plain reading of one
// byte or one sequence at a time written here from the rules alone: UTF-16 after its byte-order
// mark, otherwise each well-formed UTF-8 sequence as its character and each other byte as itself.
// The only thing shared with the core is the code page's table, read the other way round.

#include "Windows1252.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Code point -> byte for the code page, from its table of byte -> code point.
char ToCodePage(char32_t codePoint)
{
    static const std::array<char32_t, 256> table = [] {
        std::array<char32_t, 256> codePoints{};
        for (int byte = 0; byte < 256; ++byte)
            codePoints[byte] = Windows1252ToUnicode(static_cast<unsigned char>(byte));
        return codePoints;
    }();
    for (int byte = 0; byte < 256; ++byte) {
        if (table[byte] == codePoint)
            return static_cast<char>(byte);
    }
    return '?';
}

std::string PlainUtf16(std::string_view bytes, bool bigEndian)
{
    const auto unit = [&](std::size_t k) -> char32_t {
        const unsigned first = static_cast<unsigned char>(bytes[k]);
        const unsigned second = static_cast<unsigned char>(bytes[k + 1]);
        return bigEndian ? first * 256 + second : second * 256 + first;
    };
    const auto isHigh = [](char32_t u) { return u >= 0xD800 && u < 0xDC00; };
    const auto isLow = [](char32_t u) { return u >= 0xDC00 && u < 0xE000; };
    std::string text;
    std::size_t k = 0;
    while (k + 2 <= bytes.size()) {
        const char32_t u = unit(k);
        if (isHigh(u) && k + 4 <= bytes.size() && isLow(unit(k + 2))) {
            text += ToCodePage(0x10000 + (u - 0xD800) * 0x400 + (unit(k + 2) - 0xDC00));
            k += 4;
        } else {
            // A lone surrogate is no character: the table has no byte for it.
            text += ToCodePage(u);
            k += 2;
        }
    }
    if (k < bytes.size())
        text += '?';
    return text;
}

// The well-formed UTF-8 sequences, as the Unicode standard tables them: a lead byte's range and
// the range of each byte after it.
struct SequenceForm
{
    unsigned char leadLow, leadHigh;
    int length;
    unsigned char secondLow, secondHigh; // the later bytes are 80 .. BF
};
constexpr SequenceForm SequenceForms[] = {
        {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
        {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
        {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

// The length of the well-formed sequence at k, or 0.
int SequenceLength(std::string_view bytes, std::size_t k)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (const SequenceForm &form : SequenceForms) {
        if (at(k) < form.leadLow || at(k) > form.leadHigh)
            continue;
        if (k + form.length > bytes.size() || at(k + 1) < form.secondLow ||
            at(k + 1) > form.secondHigh)
            return 0;
        for (int i = 2; i < form.length; ++i) {
            if (at(k + i) < 0x80 || at(k + i) > 0xBF)
                return 0;
        }
        return form.length;
    }
    return 0;
}

std::string PlainUtf8OrCodePage(std::string_view bytes)
{
    std::string text;
    std::size_t k = 0;
    while (k < bytes.size()) {
        const int length = SequenceLength(bytes, k);
        if (length == 0) {
            text += bytes[k++];
            continue;
        }
        // The lead byte's own bits, then six bits from each byte after it.
        char32_t codePoint = static_cast<unsigned char>(bytes[k]) & (0x7F >> length);
        for (int i = 1; i < length; ++i)
            codePoint = codePoint * 64 + (static_cast<unsigned char>(bytes[k + i]) & 0x3F);
        text += ToCodePage(codePoint);
        k += length;
    }
    return text;
}

std::string PlainTextFileToWindows1252(std::string_view bytes)
{
    if (bytes.substr(0, 2) == "\xFF\xFE")
        return PlainUtf16(bytes.substr(2), false);
    if (bytes.substr(0, 2) == "\xFE\xFF")
        return PlainUtf16(bytes.substr(2), true);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    return PlainUtf8OrCodePage(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::string expected = PlainTextFileToWindows1252(bytes);
    const std::string actual = TextFileToWindows1252(bytes);
    if (actual != expected) {
        std::size_t at = 0;
        while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
            ++at;
        std::fprintf(stderr,
                     "decoding differs from the plain reading at character %zu of %zu (%zu "
                     "expected)\n",
                     at, actual.size(), expected.size());
        std::abort();
    }
    return 0;
}
