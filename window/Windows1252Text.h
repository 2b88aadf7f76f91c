#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// The conversions between the core's Windows-1252 texts and Qt's Unicode strings, done once at
// the edge where a text enters or leaves the core.

// Each byte becomes its code point; every byte has one.
QString FromWindows1252(std::string_view text);
// Walks the string by code points (a surrogate pair is one character); a character that the code
// page cannot hold, or a lone surrogate, becomes '?'.
std::string ToWindows1252(QStringView text);
