#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Texts crossed eight bytes at a time: a word is loaded, the bytes looked for are marked, and the
// first mark tells where the first of them is. Words hold their first byte in memory as their
// lowest, whatever the machine: the first mark is then always the lowest.
namespace WordScan {

using Word = std::uint64_t;
inline constexpr std::size_t WordBytes = sizeof(Word);
inline constexpr Word Ones = 0x0101010101010101u;
inline constexpr Word HighBits = 0x8080808080808080u;

// Whether a word is the machine's own load: on a little-endian machine, unless the build asks for
// the portable load (TABLEAU_PORTABLE_WORD_SCAN, so that the path of a big-endian machine is
// built and tested here too).
#ifdef TABLEAU_PORTABLE_WORD_SCAN
inline constexpr bool NativeWords = false;
#else
inline constexpr bool NativeWords = std::endian::native == std::endian::little;
#endif

// The eight bytes at `at`.
inline Word LoadWord(const char *at)
{
    Word word = 0;
    if constexpr (NativeWords) {
        std::memcpy(&word, at, WordBytes);
    } else {
        for (std::size_t k = 0; k < WordBytes; ++k)
            word |= Word(static_cast<unsigned char>(at[k])) << (8 * k);
    }
    return word;
}

// The count bytes at `at` (fewer than eight), the bytes after them 0.
inline Word LoadPartialWord(const char *at, std::size_t count)
{
    Word word = 0;
    for (std::size_t k = 0; k < count; ++k)
        word |= Word(static_cast<unsigned char>(at[k])) << (8 * k);
    return word;
}

// Writes the word's eight bytes at `to`, as LoadWord reads them.
inline void StoreWord(char *to, Word word)
{
    if constexpr (NativeWords) {
        std::memcpy(to, &word, WordBytes);
    } else {
        for (std::size_t k = 0; k < WordBytes; ++k)
            to[k] = static_cast<char>(word >> (8 * k));
    }
}

// The high bit of each byte equal to value. The lowest mark is exact; marks above it may be
// false, as a borrow runs up from a marked byte.
inline Word MarkBytesEqual(Word word, unsigned char value)
{
    const Word zeroWhereEqual = word ^ (Ones * value);
    return (zeroWhereEqual - Ones) & ~zeroWhereEqual & HighBits;
}

// The high bit of each byte above 127.
inline Word MarkHighBytes(Word word)
{
    return word & HighBits;
}

// Where the first marked byte of a word is, from 0; WordBytes when none is.
inline std::size_t FirstMark(Word marks)
{
    return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

// Where the first byte that marks() marks is in text from `from` on (from <= text.size()), or
// text.size(). marks takes a Word and returns its marks, the lowest exact; the bytes after the
// text's end are 0 and never found.
template<typename Marks>
std::size_t FindFirstMarked(std::string_view text, std::size_t from, Marks marks)
{
    for (; text.size() - from >= WordBytes; from += WordBytes) {
        if (const Word found = marks(LoadWord(text.data() + from)); found != 0)
            return from + FirstMark(found);
    }
    if (from == text.size())
        return from;
    const Word found = marks(LoadPartialWord(text.data() + from, text.size() - from));
    const std::size_t at = from + FirstMark(found);
    return at < text.size() ? at : text.size();
}

} // namespace WordScan
