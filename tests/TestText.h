#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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

// An absence line of the usual list.
inline std::string Absence(std::string_view classe, std::string_view salle, std::string_view date)
{
    return "M. X|Maths|Stage|" + std::string(classe) + "|" + std::string(salle) + "|1h|" +
            std::string(date) + "|";
}

// Four absences of one week: two on Monday, a group on Tuesday, one on Thursday.
inline std::string WorkedExample()
{
    return CopiedList({UsualHeading, TotalLine,
                       Absence("4A", "101", "07/01/13 de 08h00 \xE0 09h00"),
                       Absence("3B", "102", "07/01/13 de 10h00 \xE0 11h00"),
                       Absence("<3 G 7>", "701 Fr", "08/01/13 de 14h25 \xE0 15h25"),
                       Absence("5C", "203", "10/01/13 de 09h00 \xE0 10h00")});
}

// A document's lines, each of which ends with CR LF; text after the last CR LF comes as a last
// line of its own marked "(no CR LF)", so that a missing line end shows in a comparison.
inline std::vector<std::string> DocumentLines(std::string_view document)
{
    std::vector<std::string> lines;
    for (std::size_t end; (end = document.find("\r\n")) != std::string_view::npos;) {
        lines.emplace_back(document.substr(0, end));
        document.remove_prefix(end + 2);
    }
    if (!document.empty())
        lines.push_back(std::string(document) + "(no CR LF)");
    return lines;
}
