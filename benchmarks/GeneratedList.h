#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// The orders in which a list can come: the timetable program copies it grouped by teacher, each
// teacher's absences in date order; the other three bound the sorts' work.
enum class ListOrder { ByDate, GroupedByTeacher, Random, Reversed };

inline constexpr ListOrder ListOrders[] = {ListOrder::ByDate, ListOrder::GroupedByTeacher,
                                           ListOrder::Random, ListOrder::Reversed};

inline const char *ListOrderName(ListOrder order)
{
    switch (order) {
    case ListOrder::ByDate:
        return "date";
    case ListOrder::GroupedByTeacher:
        return "teacher";
    case ListOrder::Random:
        return "random";
    case ListOrder::Reversed:
        return "reversed";
    }
    return "?";
}

namespace generated_list_detail {

// The same lines on every machine: a Fisher-Yates shuffle of its own over a seeded mt19937 (the
// standard library's shuffle is not the same everywhere).
template<typename Item>
void Shuffle(std::vector<Item> &items)
{
    std::mt19937 random(20260907);
    for (std::size_t k = items.size(); k > 1; --k)
        std::swap(items[k - 1], items[random() % k]);
}

template<typename Item>
void Arrange(std::vector<Item> &items, ListOrder order)
{
    if (order == ListOrder::Random)
        Shuffle(items);
    else if (order == ListOrder::Reversed)
        std::reverse(items.begin(), items.end());
}

} // namespace generated_list_detail

// A list of absences as the timetable program copies it (Windows-1252, CR LF): the usual heading
// and a total line, then the absences. School days only, from the first Monday of September 2026
// on, 30 absences a day over 80 teachers, so that 150 absences make a week, 2,000 a term and
// 10,000 a year. Grouped by teacher, each teacher's absences are opened by a grouping line.
inline std::string GeneratedList(int absences, ListOrder order = ListOrder::GroupedByTeacher)
{
    using namespace std::chrono;
    constexpr int perDay = 30;
    constexpr int teachers = 80;
    struct Absence
    {
        int teacher;
        int index; // in date order
    };
    std::vector<Absence> list(absences);
    for (int i = 0; i < absences; ++i)
        list[i] = {(i * 37 + i / perDay * 11) % teachers, i};
    if (order == ListOrder::GroupedByTeacher) {
        std::stable_sort(list.begin(), list.end(),
                         [](const Absence &a, const Absence &b) { return a.teacher < b.teacher; });
    }
    generated_list_detail::Arrange(list, order);

    std::string text =
            "Professeurs\tMati\xE8re\tMotif\tClasse\tSalle\tDur\351e\tDate\t\r\nTotal : " +
            std::to_string(absences) + " absences\t\t\t\t\t\t\t\r\n";
    text.reserve(absences * 90);
    const sys_days firstMonday = sys_days(2026y / September / 7);
    char line[160];
    for (std::size_t k = 0; k < list.size(); ++k) {
        const int i = list[k].index;
        const int teacher = list[k].teacher;
        if (order == ListOrder::GroupedByTeacher && (k == 0 || list[k - 1].teacher != teacher)) {
            std::snprintf(line, sizeof line, "M. PROF%d \xC9tienne\t\t\t\t\t\t\t\r\n", teacher);
            text += line;
        }
        const int schoolDay = i / perDay;
        const year_month_day date(firstMonday + days(schoolDay / 5 * 7 + schoolDay % 5));
        const int hour = 8 + i * 7 % 9;
        char classe[16];
        if (i % 10 == 3)
            std::snprintf(classe, sizeof classe, "<%d G %d>", 3 + i % 4, i % 9);
        else
            std::snprintf(classe, sizeof classe, "%d%c", 3 + i % 4, 'A' + i % 5);
        std::snprintf(line, sizeof line,
                      "M. PROF%d \xC9tienne\tFran\347ais\tStage\t\"%s\"\t%d\t1h00\t"
                      "%02u/%02u/%02d de %02dh00 \xE0 %02dh00\t\r\n",
                      teacher, classe, 100 + i % 60, static_cast<unsigned>(date.day()),
                      static_cast<unsigned>(date.month()), static_cast<int>(date.year()) % 100,
                      hour, hour + 1);
        text += line;
    }
    return text;
}

// The long list of benchmarks/measure-limits.sh (260,000 absences, 8.7 MB), the same bytes as its
// perl program writes in date-cycling order: the absences of one line each over the 15 school
// days of January 2013, the days taken in turn. Grouped by teacher is that order (one teacher);
// in date order the lines are ordered by day.
inline std::string LongList(ListOrder order = ListOrder::GroupedByTeacher, int absences = 260000)
{
    constexpr int days[] = {7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25};
    std::vector<int> list(absences);
    for (int i = 0; i < absences; ++i)
        list[i] = i;
    if (order != ListOrder::GroupedByTeacher) {
        std::stable_sort(list.begin(), list.end(), [](int a, int b) { return a % 15 < b % 15; });
        generated_list_detail::Arrange(list, order);
    }
    // Its two first lines end in LF alone, as that script writes them.
    std::string text = "Professeurs\tClasse\tSalle\tDate\t\nTotal\n";
    text.reserve(absences * 40);
    char line[96];
    for (const int i : list) {
        std::snprintf(line, sizeof line, "P\tC%d\t%d\t%02d/01/13 de %02dh00\t\r\n", i, 100 + i % 50,
                      days[i % 15], 8 + i % 9);
        text += line;
    }
    return text;
}
