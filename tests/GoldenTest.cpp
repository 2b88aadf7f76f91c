#include "AbsenceDocument.h"
#include "Windows1252.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::string &relativePath)
{
    std::ifstream file(std::string(TABLEAU_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << relativePath;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

struct GoldenCase
{
    const char *name;
    ImportOptions options;
    Rgb cellColour;
    const char *expectedWindows1252; // the document's exact bytes
};

void PrintTo(const GoldenCase &c, std::ostream *os)
{
    *os << c.name;
}

class Golden : public testing::TestWithParam<GoldenCase>
{
};

// A realistic list: several teachers, grouping lines, quoted fields, groups, a Saturday, two
// weeks, accents, CR LF line ends, saved in UTF-8.
TEST_P(Golden, SampleListGivesTheExactDocument)
{
    const std::string copied = Utf8ToWindows1252(ReadFile("samples/absences-deux-semaines.txt"));
    const AbsenceDocument document =
            MakeAbsenceDocument(copied, GetParam().options, {GetParam().cellColour, Black});
    ASSERT_EQ(document.import.status, ImportStatus::Imported) << document.import.message;
    EXPECT_EQ(JoinLines(document.htmlText), ReadFile(GetParam().expectedWindows1252));
}

INSTANTIATE_TEST_SUITE_P(
        Cases, Golden,
        testing::Values(
                GoldenCase{"Defaults", {}, Yellow, "tests/data/absences-deux-semaines.cp1252.html"},
                GoldenCase{"SaturdayWithoutGroups",
                           {.keepSaturday = true, .keepGroups = false},
                           Rgb{0x99, 0xCC, 0xFF},
                           "tests/data/absences-deux-semaines-samedi-sans-groupes.cp1252.html"}),
        [](const auto &info) { return std::string(info.param.name); });

} // namespace
