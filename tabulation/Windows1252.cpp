#include "Windows1252.h"

#include "WordScan.h"

#include <array>
#include <cstdint>

namespace {

// Bytes 0x80 .. 0x9F; the others are their own code points.
constexpr std::array<char32_t, 32> HighControls = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes one UTF-8 sequence at text[i]; advances i. Returns U+FFFD for an invalid sequence,
// consuming one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t &i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += length;
    return codePoint;
}

char ToWindows1252OrQuestionMark(char32_t codePoint)
{
    return static_cast<char>(UnicodeToWindows1252(codePoint).value_or('?'));
}

std::string Utf16ToWindows1252(std::string_view bytes, bool bigEndian)
{
    const auto unit = [&](std::size_t k) {
        const auto first = static_cast<unsigned char>(bytes[k]);
        const auto second = static_cast<unsigned char>(bytes[k + 1]);
        return bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
    };
    std::string text;
    text.reserve(bytes.size() / 2 + 1);
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t codePoint = unit(i);
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // A lone surrogate is no character of the code page either.
        text += ToWindows1252OrQuestionMark(codePoint);
    }
    if (i < bytes.size())
        text += '?';
    return text;
}

// Where the run of ASCII bytes that starts at i ends. Runs are most of any text: they are
// crossed a word at a time.
std::size_t AsciiRunEnd(std::string_view text, std::size_t i)
{
    return WordScan::FindFirstMarked(text, i, WordScan::MarkHighBytes);
}

void AppendUtf8(std::string &out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

char32_t Windows1252ToUnicode(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? HighControls[byte - 0x80] : char32_t(byte);
}

std::optional<unsigned char> UnicodeToWindows1252(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    for (std::size_t k = 0; k < HighControls.size(); ++k) {
        if (HighControls[k] == codePoint)
            return static_cast<unsigned char>(0x80 + k);
    }
    return std::nullopt;
}

std::string Utf8ToWindows1252(std::string_view utf8)
{
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        text += ToWindows1252OrQuestionMark(DecodeUtf8(utf8, i));
    return text;
}

std::string TextFileToWindows1252(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE"))
        return Utf16ToWindows1252(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF"))
        return Utf16ToWindows1252(bytes.substr(2), true);
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // Each byte or sequence gives one character: the text is never longer than its bytes. Eight
    // bytes more, as ASCII is stored a whole word at a time.
    std::string text(bytes.size() + 8, '\0');
    char *out = text.data();
    const auto byte = [&bytes](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    for (std::size_t i = 0; i < bytes.size();) {
        // Runs of ASCII, most of a list, are copied as they are, a word at a time.
        if (bytes.size() - i >= WordScan::WordBytes) {
            const WordScan::Word word = WordScan::LoadWord(bytes.data() + i);
            WordScan::StoreWord(out, word);
            const std::size_t ascii = WordScan::FirstMark(WordScan::MarkHighBytes(word));
            out += ascii;
            i += ascii;
            if (ascii == WordScan::WordBytes)
                continue;
        } else if (byte(i) < 0x80) {
            *out++ = bytes[i++];
            continue;
        }
        // A byte not followed by a continuation byte begins no UTF-8 sequence: it is a
        // Windows-1252 character, as an accent of a Windows-1252 list is.
        const unsigned char lead = byte(i);
        if (i + 1 == bytes.size() || (byte(i + 1) & 0xC0) != 0x80) {
            *out++ = static_cast<char>(lead);
            ++i;
            continue;
        }
        // Two-byte sequences, the accented letters of French, are read at once.
        if (lead >= 0xC2 && lead <= 0xDF) {
            *out++ = ToWindows1252OrQuestionMark(char32_t(lead & 0x1F) << 6 | (byte(i + 1) & 0x3F));
            i += 2;
            continue;
        }
        const std::size_t start = i;
        const char32_t codePoint = DecodeUtf8(bytes, i);
        // One byte read as U+FFFD begins no UTF-8 sequence: it is a Windows-1252 character.
        if (codePoint == 0xFFFD && i - start == 1)
            *out++ = bytes[start];
        else
            *out++ = ToWindows1252OrQuestionMark(codePoint);
    }
    text.resize(out - text.data());
    return text;
}

void AppendWindows1252AsUtf8(std::string &utf8, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t ascii = i;
        i = AsciiRunEnd(text, i);
        utf8.append(text.substr(ascii, i - ascii));
        if (i < text.size())
            AppendUtf8(utf8, Windows1252ToUnicode(static_cast<unsigned char>(text[i])));
    }
}

std::string Windows1252ToUtf8(std::string_view text)
{
    std::string utf8;
    utf8.reserve(text.size() + text.size() / 8);
    AppendWindows1252AsUtf8(utf8, text);
    return utf8;
}
