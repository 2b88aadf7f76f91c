// Hostile clipboards: whatever text the user happened to copy, the import ends in exactly one
// outcome (the table, the message of a missing column, or the conversion error), and the table
// holds every absence that belongs in it. Each case runs through the core and through the
// converter as a process. Big inputs are generated here, never stored.

#include "AbsenceDocument.h"
#include "EntryCells.h"
#include "Windows1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#ifdef TABLEAU_CONVERTER
#include "RunConverter.h"
#endif

namespace {

// The size of the long list, the same under the sanitizers: the sorts take O(n log n).
constexpr int LongListSize = 20000;
constexpr std::size_t TenMegabytes = 10 * 1024 * 1024;

const std::string Heading = "Professeurs\tClasse\tSalle\tDate\t\r\nTotal\t\t\t\t\r\n";

std::string Row(std::string_view classe, std::string_view salle, std::string_view date,
                std::string_view lineEnd = "\r\n")
{
    return "P\t" + std::string(classe) + "\t" + std::string(salle) + "\t" + std::string(date) +
            "\t" + std::string(lineEnd);
}

std::string Repeated(char ch, std::size_t count)
{
    return std::string(count, ch);
}

// A list of one week's absences, Monday 7 to Friday 11 January 2013, with line ends of choice.
std::string ThreeAbsences(std::string_view lineEnd)
{
    std::string text = "Professeurs\tClasse\tSalle\tDate\t" + std::string(lineEnd) + "Total" +
            std::string(lineEnd);
    text += Row("4A", "101", "07/01/13 de 08h00", lineEnd);
    text += Row("4B", "102", "08/01/13 de 09h00", lineEnd);
    text += Row("4C", "103", "11/01/13 de 10h00", lineEnd);
    return text;
}

// count absences spread over the fifteen school days from 7 to 25 January 2013.
std::string LongList(int count)
{
    std::string text = Heading;
    text.reserve(text.size() + static_cast<std::size_t>(count) * 40);
    const int schoolDays[] = {7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25};
    for (int i = 0; i < count; ++i) {
        char date[32];
        std::snprintf(date, sizeof date, "%02d/01/13 de %02dh00", schoolDays[i % 15], 8 + i % 9);
        text += Row("C" + std::to_string(i), std::to_string(100 + i % 50), date);
    }
    return text;
}

std::string RandomBytes(std::size_t size, std::uint32_t seed)
{
    std::mt19937 generator(seed); // the same sequence on every platform
    std::string bytes(size, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

struct HostileCase
{
    const char *name;
    std::function<std::string()> make; // the copied text, Windows-1252 bytes
    ImportOptions options;
    ImportStatus status;
    std::string message; // Windows-1252, as the core reports it
    int entries; // absence cells in the table when imported
    std::string shown; // when not empty: a text that the document must hold, as HTML content
};

const ImportOptions Defaults{};
const ImportOptions WithSaturday{true, true};

const std::string NoProfs = " Format incorrect , Manque la colonne Profs";

std::vector<HostileCase> Cases()
{
    using S = ImportStatus;
    return {
            // The clipboard's text ends at its first NUL, as the text format does.
            {"NulEndsTheText",
             [] {
                 return Heading + Row("4A", "101", "07/01/13") + '\0' +
                         Row("4B", "102", "08/01/13");
             },
             Defaults, S::Imported, "", 1, "4A   <BR><BR>101"},
            {"NulInsideTheHeading",
             [] { return std::string("Professeurs\tClasse\0\tSalle\tDate\t\r\n", 32); }, Defaults,
             S::MissingColumn, " Format incorrect , Manque la colonne Classe", 0, ""},
            // Bytes that are not UTF-8 are Windows-1252 characters like any other.
            {"InvalidUtf8KeptAsBytes",
             [] { return Heading + Row("4\xC3(", "\xFF\xFE", "07/01/13 de 08h00 \xE0 09h00"); },
             Defaults, S::Imported, "", 1, "4\xC3(   <BR>08h00 \xE0 09h00<BR>\xFF\xFE"},
            {"LoneCrLineEnds", [] { return ThreeAbsences("\r"); }, Defaults, S::Imported, "", 3,
             "4C   <BR>10h00<BR>103"},
            {"LoneLfLineEnds", [] { return ThreeAbsences("\n"); }, Defaults, S::Imported, "", 3,
             "4C   <BR>10h00<BR>103"},
            // LF then CR ends two lines: the empty line between them is a row without a date.
            {"LfCrIsTwoLineEnds", [] { return ThreeAbsences("\n\r"); }, Defaults, S::Imported, "",
             3, "4A   <BR>08h00<BR>101"},
            // Only the first 4096 characters of a line count.
            {"LineOf100000CharactersTailIgnored",
             [] {
                 return Heading + "P\t4A\t101\t07/01/13 de 08h00\t" + Repeated('x', 100000) +
                         "\t\r\n";
             },
             Defaults, S::Imported, "", 1, "4A   <BR>08h00<BR>101"},
            {"ClasseOf100000CharactersDropsTheRow",
             [] { return Heading + Row(Repeated('c', 100000), "101", "07/01/13"); }, Defaults,
             S::Imported, "", 0, ""},
            {"DateTabAs4096thCharacterCounts",
             [] { return Heading + Row(Repeated('c', 4096 - 16), "101", "07/01/13"); }, Defaults,
             S::Imported, "", 1, "Lundi_07_Janvier"},
            {"DateTabAs4097thCharacterIgnored",
             [] { return Heading + Row(Repeated('c', 4096 - 15), "101", "07/01/13"); }, Defaults,
             S::Imported, "", 0, ""},
            {"HeadingNameBeyond4096Characters",
             [] { return "Professeurs\tClasse\tSalle\t" + Repeated('x', 100000) + "\tDate\t\r\n"; },
             Defaults, S::MissingColumn, " Format incorrect , Manque la colonne date", 0, ""},
            {"HeadingOf5000Tabs", [] { return Repeated('\t', 5000); }, Defaults, S::MissingColumn,
             NoProfs, 0, ""},
            {"NamesThen5000Tabs",
             [] {
                 return "Professeurs\tClasse\tSalle\tDate\t" + Repeated('\t', 5000) + "\r\nT\r\n" +
                         Row("4A", "101", "07/01/13");
             },
             Defaults, S::Imported, "", 1, "Lundi_07_Janvier"},
            {"ListOfManyAbsences", [] { return LongList(LongListSize); }, Defaults, S::Imported, "",
             LongListSize, "C0   <BR>08h00<BR>100"},
            {"TenMegabytesOfRandomBytes", [] { return RandomBytes(TenMegabytes, 20261215); },
             Defaults, S::MissingColumn, NoProfs, 0, ""},
            {"TenMegabytesOfTabs", [] { return Repeated('\t', TenMegabytes); }, Defaults,
             S::MissingColumn, NoProfs, 0, ""},
            {"HeadingThenTenMegabytesOfTabs", [] { return Heading + Repeated('\t', TenMegabytes); },
             Defaults, S::Imported, "", 0, ""},
            {"HeadingThenTenMegabytesOfLineEnds",
             [] { return Heading + Repeated('\n', TenMegabytes) + Row("4A", "101", "07/01/13"); },
             Defaults, S::Imported, "", 1, "Lundi_07_Janvier"},
            // The run-time's integer reading: '$' makes hexadecimal digits, spaces lead.
            {"DollarDateFields", [] { return Heading + Row("4A", "101", "$1/$2/$3"); }, Defaults,
             S::ConversionError, "'20$3' n'est pas une valeur enti\xE8re correcte", 0, ""},
            {"SpacedDateFields", [] { return Heading + Row("4A", "101", " 1/ 2/ 3"); }, Defaults,
             S::ConversionError, "'20 3' n'est pas une valeur enti\xE8re correcte", 0, ""},
            {"LeapDayOf2012", [] { return Heading + Row("4A", "101", "29/02/12"); }, Defaults,
             S::Imported, "", 1, "Mercredi_29_F\xE9vrier"},
            {"LeapDayOf2000", [] { return Heading + Row("4A", "101", "29/02/00"); }, Defaults,
             S::Imported, "", 1, "Mardi_29_F\xE9vrier"},
            {"LeapDayOfCommonYear", [] { return Heading + Row("4A", "101", "29/02/13"); }, Defaults,
             S::ConversionError, "Argument incorrect pour l'encodage de date", 0, ""},
            // A Sunday has no column: its absence is left out, its week still has a block.
            {"SundayAbsence", [] { return Heading + Row("4A", "101", "13/01/13"); }, Defaults,
             S::Imported, "", 0, ">Lundi</font>"},
            {"SundayBesideMonday",
             [] { return Heading + Row("4A", "101", "13/01/13") + Row("4B", "102", "07/01/13"); },
             Defaults, S::Imported, "", 1, "4B   <BR><BR>102"},
            {"SaturdayDropped", [] { return Heading + Row("4A", "101", "12/01/13"); }, Defaults,
             S::Imported, "", 0, ""},
            {"SaturdayKept", [] { return Heading + Row("4A", "101", "12/01/13"); }, WithSaturday,
             S::Imported, "", 1, "Samedi_12_Janvier"},
    };
}

// Test listings name a case, not its bytes.
void PrintTo(const HostileCase &hostile, std::ostream *out)
{
    *out << hostile.name;
}

std::string CaseName(const testing::TestParamInfo<HostileCase> &info)
{
    return info.param.name;
}

class HostileInputsCore : public testing::TestWithParam<HostileCase>
{
};

TEST_P(HostileInputsCore, EndsInItsOneOutcome)
{
    const HostileCase &hostile = GetParam();
    const AbsenceDocument document = MakeAbsenceDocument(hostile.make(), hostile.options, {});
    EXPECT_EQ(document.import.status, hostile.status);
    EXPECT_EQ(document.import.message, hostile.message);
    if (hostile.status != ImportStatus::Imported) {
        EXPECT_EQ(document.documentHtml.size(), 0u);
        return;
    }
    EXPECT_EQ(EntryCells(document.import.weekTable), hostile.entries);
    const std::string &html = document.documentHtml;
    // Every entry cell is written once, with its "<BR>" after the class and its three spaces.
    std::size_t written = 0;
    for (std::size_t at = html.find("   <BR>"); at != std::string::npos;
         at = html.find("   <BR>", at + 1))
        ++written;
    EXPECT_EQ(written, static_cast<std::size_t>(hostile.entries));
    if (!hostile.shown.empty()) {
        EXPECT_NE(html.find(hostile.shown), std::string::npos) << hostile.shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInputsCore, testing::ValuesIn(Cases()), CaseName);

#ifdef TABLEAU_CONVERTER

class HostileInputsConverter : public testing::TestWithParam<HostileCase>
{
};

// The converter reads these inputs as the core gets them (none of them holds a UTF-8 sequence
// beyond ASCII or starts with a byte-order mark), writes the document in UTF-8 and its messages to
// standard error.
TEST_P(HostileInputsConverter, EndsInItsOneOutcome)
{
    const HostileCase &hostile = GetParam();
    // CTest runs the cases as parallel processes: each has its own input file.
    const std::string input = testing::TempDir() + "hostile-" + std::to_string(getpid()) + ".in";
    WriteFile(input, hostile.make());
    std::string arguments;
    if (hostile.options.keepSaturday)
        arguments += " --samedi";
    if (!hostile.options.keepGroups)
        arguments += " --sans-groupes";
    const ProcessRun run = RunConverter(arguments + " '" + input + "'");
    std::remove(input.c_str());
    const std::string &out = run.out;

    ASSERT_NE(run.status, -1) << "the converter did not exit normally";
    switch (hostile.status) {
    case ImportStatus::Imported:
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        break;
    case ImportStatus::MissingColumn:
        EXPECT_EQ(run.status, 1);
        // The message after the program's name; the core's leading space, made for a dialog, is
        // the separator's.
        EXPECT_EQ(run.err, "tableau-absences-cli :" + Windows1252ToUtf8(hostile.message) + "\n");
        EXPECT_EQ(out, "");
        return;
    case ImportStatus::ConversionError:
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "tableau-absences-cli : " + Windows1252ToUtf8(hostile.message) + ".\n");
        EXPECT_EQ(out, "");
        return;
    }
    std::size_t written = 0;
    for (std::size_t at = out.find("   <BR>"); at != std::string::npos;
         at = out.find("   <BR>", at + 1))
        ++written;
    EXPECT_EQ(written, static_cast<std::size_t>(hostile.entries));
    EXPECT_EQ(out.substr(out.size() - std::min<std::size_t>(out.size(), 9)), "</html>\r\n");
    if (!hostile.shown.empty()) {
        EXPECT_NE(out.find(Windows1252ToUtf8(hostile.shown)), std::string::npos) << hostile.shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInputsConverter, testing::ValuesIn(Cases()), CaseName);

#endif

} // namespace
