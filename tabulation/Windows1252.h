#pragma once

#include <optional>
#include <string>
#include <string_view>

// Windows-1252, the code page of every text inside the core. Conversions happen once, at the
// edges: the clipboard, the command line's input and output.

// The Unicode code point of one byte. The five bytes that the code page leaves undefined map to
// the C1 controls of the same value, as Windows does.
char32_t Windows1252ToUnicode(unsigned char byte);
// The byte of one code point, or nothing when the code page cannot hold it.
std::optional<unsigned char> UnicodeToWindows1252(char32_t codePoint);

// Invalid sequences are not expected; each of their bytes becomes U+FFFD, and then '?'.
std::string Utf8ToWindows1252(std::string_view utf8);
// A text file as users hand one over, whatever wrote it: UTF-16, little or big endian, when it
// starts with its byte-order mark; otherwise each valid UTF-8 sequence is read as UTF-8 (a leading
// byte-order mark dropped) and each other byte as Windows-1252, so that a stray byte in a UTF-8
// file spoils nothing else and a Windows-1252 file is read as it is. A character that the code
// page cannot hold, a lone surrogate or an odd last byte of UTF-16 becomes '?'.
std::string TextFileToWindows1252(std::string_view bytes);
std::string Windows1252ToUtf8(std::string_view text);
// The same conversion, appended to utf8: a long text converted piece by piece needs no copy.
void AppendWindows1252AsUtf8(std::string &utf8, std::string_view text);
