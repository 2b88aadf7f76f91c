#include "Windows1252Text.h"

#include "Windows1252.h"

QString FromWindows1252(std::string_view text)
{
    // Windows-1252 is Latin-1 but for the 32 bytes 80 to 9F: Qt's vectorised Latin-1 conversion
    // first, then those few characters mended. A call per byte was most of the time a long table
    // took to reach the clipboard.
    QString result = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    for (QChar &ch : result) {
        if (ch.unicode() - 0x80u < 0x20u)
            ch = QChar(static_cast<char16_t>(
                    Windows1252ToUnicode(static_cast<unsigned char>(ch.unicode()))));
    }
    return result;
}

std::string ToWindows1252(QStringView text)
{
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (text[i].isSurrogate()) {
            codePoint = 0xFFFD;
        }
        result += static_cast<char>(UnicodeToWindows1252(codePoint).value_or('?'));
    }
    return result;
}
