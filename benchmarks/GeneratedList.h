#pragma once

#include <chrono>
#include <string>

// A list of absences as the timetable program copies it (Windows-1252, CR LF): the usual
// heading, a total line, then the absences of one teacher after another, each teacher opened by a
// grouping line. School days only, from the first Monday of September 2026 on, about 150
// absences a week, so that 150 absences make a week, 2,000 a term and 10,000 a year.
inline std::string GeneratedList(int absences)
{
    using namespace std::chrono;
    std::string text =
            "Professeurs\tMati\xE8re\tMotif\tClasse\tSalle\tDur\351e\tDate\t\r\nTotal : " +
            std::to_string(absences) + " absences\t\t\t\t\t\t\t\r\n";
    constexpr int perDay = 30;
    constexpr int perTeacher = 12;
    const sys_days firstMonday = sys_days(2026y / September / 7);
    auto two = [](unsigned value) {
        return std::string(1, char('0' + value / 10)) + char('0' + value % 10);
    };
    for (int i = 0; i < absences; ++i) {
        const std::string teacher = "M. PROF" + std::to_string(i / perTeacher) + " \xC9tienne";
        if (i % perTeacher == 0)
            text += teacher + "\t\t\t\t\t\t\t\r\n";
        const int schoolDay = i / perDay;
        const sys_days day = firstMonday + days(schoolDay / 5 * 7 + schoolDay % 5);
        const year_month_day date(day);
        const unsigned hour = 8 + static_cast<unsigned>(i * 7 % 9);
        const std::string classe = i % 10 == 3
                ? "<" + std::to_string(3 + i % 4) + " G " + std::to_string(i % 9) + ">"
                : std::to_string(3 + i % 4) + char('A' + i % 5);
        text += teacher + "\tFran\347ais\tStage\t\"" + classe + "\"\t" +
                std::to_string(100 + i % 60) + "\t1h00\t" + two(static_cast<unsigned>(date.day())) +
                "/" + two(static_cast<unsigned>(date.month())) + "/" +
                two(static_cast<unsigned>(static_cast<int>(date.year()) % 100)) + " de " +
                two(hour) + "h00 \xE0 " + two(hour + 1) + "h00\t\r\n";
    }
    return text;
}
