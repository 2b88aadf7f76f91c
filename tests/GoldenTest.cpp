/*
 * Runs one sample list through the whole conversion under two option sets and compares the
 * document, its clipboard variant and its plain text with stored files, byte for byte. The
 * document is made twice, by MakeAbsenceDocument and by WritePublishedTable from the week table of
 * that same import, and both must agree.
 */
#include "AbsenceDocument.h"
#include "TestFiles.h"
#include "Windows1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct GoldenCase
{
    const char *name;
    ImportOptions options;
    Rgb cellColour;
    const char *expected; // tests/data/EXPECTED.cp1252.html: the document's exact bytes;
                          // EXPECTED.clipboard.cp1252.html, its clipboard variant;
                          // EXPECTED.cp1252.txt, the tab-separated text
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in GoldenCase's namespace.
void PrintTo(const GoldenCase &c, std::ostream *os)
{
    *os << c.name;
}

class Golden : public testing::TestWithParam<GoldenCase>
{
};

// A realistic list: several teachers, grouping lines, quoted fields, groups, a Saturday, two
// weeks, accents, CR LF line ends, saved in UTF-8.
TEST_P(Golden, SampleListGivesTheExactTexts)
{
    // The sample is stored in UTF-8 but the import reads Windows-1252 bytes; unconverted, each
    // accent would arrive as two characters.
    const std::string copied =
            Utf8ToWindows1252(ReadSourceFile("samples/absences-deux-semaines.txt"));
    const HtmlColours colours{GetParam().cellColour, Black};
    const AbsenceDocument document = MakeAbsenceDocument(copied, GetParam().options, colours);
    // Stops here on failure, since the comparisons below need an imported table.
    ASSERT_EQ(document.import.status, ImportStatus::Imported) << document.import.message;
    const std::string expected = std::string("tests/data/") + GetParam().expected;
    EXPECT_EQ(document.documentHtml, ReadSourceFile(expected + ".cp1252.html"));

    // Needs the same colours as above, or the two documents would differ.
    const PublishedTable published = WritePublishedTable(document.import.weekTable, colours);
    EXPECT_EQ(published.documentHtml, document.documentHtml);
    EXPECT_EQ(published.clipboardHtml, ReadSourceFile(expected + ".clipboard.cp1252.html"));
    EXPECT_EQ(published.plainText, ReadSourceFile(expected + ".cp1252.txt"));
}

INSTANTIATE_TEST_SUITE_P(
        Cases, Golden,
        testing::Values(GoldenCase{"Defaults", {}, Yellow, "absences-deux-semaines"},
                        GoldenCase{"SaturdayWithoutGroups",
                                   {.keepSaturday = true, .keepGroups = false},
                                   Rgb{0x99, 0xCC, 0xFF},
                                   "absences-deux-semaines-samedi-sans-groupes"}),
        [](const auto &info) { return std::string(info.param.name); });

} // namespace
