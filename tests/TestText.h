#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Builds copied lists for the tests: lines joined by CR LF, '|' standing for TAB so that rows stay
// readable in a table of cases.
inline std::string CopiedList(std::initializer_list<std::string_view> lines,
                              std::string_view lineEnd = "\r\n")
{
    std::string text;
    for (const std::string_view line : lines) {
        for (const char ch : line)
            text += ch == '|' ? '\t' : ch;
        text += lineEnd;
    }
    return text;
}

// The heading and total lines of the usual list: Date at index 6, as the timetable program
// writes it.
inline constexpr std::string_view UsualHeading =
        "Professeurs|Mati\xE8re|Motif|Classe|Salle|Dur\351e|Date|";
inline constexpr std::string_view TotalLine = "Total : absences|||||||";
