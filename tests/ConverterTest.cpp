// The converter run as a process: exit statuses, standard output, standard error.

#include "RunConverter.h"
#include "Windows1252.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

const std::string SourceDir = TABLEAU_SOURCE_DIR;
const std::string Sample = SourceDir + "/samples/absences-deux-semaines.txt";

const std::string GoldenDefaults =
        ReadFile(SourceDir + "/tests/data/absences-deux-semaines.cp1252.html");
const std::string GoldenSaturday =
        ReadFile(SourceDir + "/tests/data/absences-deux-semaines-samedi-sans-groupes.cp1252.html");

struct OutputCase
{
    const char *name;
    std::string arguments;
    std::string stdinPath;
    std::string expectedOut;
};

void PrintTo(const OutputCase &c, std::ostream *os)
{
    *os << c.name;
}

class ConverterOutput : public testing::TestWithParam<OutputCase>
{
};

TEST_P(ConverterOutput, WritesTheDocument)
{
    const ProcessRun run = RunConverter(GetParam().arguments, GetParam().stdinPath);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, GetParam().expectedOut);
}

INSTANTIATE_TEST_SUITE_P(
        Cases, ConverterOutput,
        testing::Values(
                OutputCase{"FileInUtf8Out", "'" + Sample + "'", "/dev/null",
                           Windows1252ToUtf8(GoldenDefaults)},
                OutputCase{"StandardInput", "", Sample, Windows1252ToUtf8(GoldenDefaults)},
                OutputCase{"DashIsStandardInput", "-", Sample, Windows1252ToUtf8(GoldenDefaults)},
                OutputCase{"Windows1252Out", "--cp1252 '" + Sample + "'", "/dev/null",
                           GoldenDefaults},
                OutputCase{"Options", "--samedi --sans-groupes --couleur 99ccff --cp1252", Sample,
                           GoldenSaturday},
                OutputCase{"ColourWithEquals", "--couleur=#99CCFF --samedi --sans-groupes --cp1252",
                           Sample, GoldenSaturday}),
        [](const auto &info) { return std::string(info.param.name); });

// The same list read from Windows-1252 bytes, or from UTF-8 with a byte-order mark, gives the
// same document.
TEST(Converter, InputEncodings)
{
    const std::string utf8 = ReadFile(Sample);
    const std::string dir = testing::TempDir() + std::to_string(getpid()) + "-";
    WriteFile(dir + "list-cp1252.txt", Utf8ToWindows1252(utf8));
    WriteFile(dir + "list-bom.txt", "\xEF\xBB\xBF" + utf8);
    for (const char *name : {"list-cp1252.txt", "list-bom.txt"}) {
        const ProcessRun run = RunConverter("--cp1252", dir + name);
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_EQ(run.out, GoldenDefaults) << name;
    }
}

struct FailureCase
{
    const char *name;
    std::string arguments;
    std::string input; // standard input's bytes
    int status;
    std::string err; // exact, or the beginning when it ends with "..."
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class ConverterFailure : public testing::TestWithParam<FailureCase>
{
};

TEST_P(ConverterFailure, NothingOnStandardOutput)
{
    const FailureCase &c = GetParam();
    const std::string input = testing::TempDir() + std::to_string(getpid()) + "-input.txt";
    WriteFile(input, c.input);
    const ProcessRun run = RunConverter(c.arguments, input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    if (c.err.ends_with("..."))
        EXPECT_EQ(run.err.substr(0, c.err.size() - 3), c.err.substr(0, c.err.size() - 3));
    else
        EXPECT_EQ(run.err, c.err);
}

const std::string Heading = "Professeurs\tClasse\tSalle\tDate\t\r\ntotal\r\n";

INSTANTIATE_TEST_SUITE_P(
        Cases, ConverterFailure,
        testing::Values(FailureCase{"MissingColumn", "", "Professeurs\tClasse\t\r\n", 1,
                                    " Format incorrect , Manque la colonne Salle\n"},
                        FailureCase{"EmptyInput", "", "", 1,
                                    " Format incorrect , Manque la colonne Profs\n"},
                        FailureCase{"NotAnInteger", "", Heading + "A\t4A\t1\txx/01/13\t\r\n", 2,
                                    "'xx' n'est pas une valeur enti\xC3\xA8re correcte.\n"},
                        FailureCase{"NoSuchDay", "", Heading + "A\t4A\t1\t30/02/13\t\r\n", 2,
                                    "Argument incorrect pour l'encodage de date.\n"},
                        FailureCase{"UnknownOption", "--dimanche", "", 64,
                                    "tableau-absences-cli : option inconnue ..."},
                        FailureCase{"BadColour", "--couleur jaune", "", 64,
                                    "tableau-absences-cli : couleur incorrecte ..."},
                        FailureCase{"ColourMissing", "--couleur", "", 64,
                                    "tableau-absences-cli : l'option --couleur attend ..."},
                        FailureCase{"TwoFiles", "a b", "", 64,
                                    "tableau-absences-cli : un seul fichier ..."},
                        FailureCase{"NoSuchFile", "/nonexistent/list.txt", "", 66,
                                    "tableau-absences-cli : impossible de lire ..."},
                        FailureCase{"DirectoryAsFile", "/", "", 66,
                                    "tableau-absences-cli : impossible de lire ..."}),
        [](const auto &info) { return std::string(info.param.name); });

TEST(Converter, HelpAndVersion)
{
    const ProcessRun help = RunConverter("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.substr(0, 40), "Usage : tableau-absences-cli [options] [");
    const ProcessRun version = RunConverter("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tableau-absences-cli " TABLEAU_VERSION "\n");
}

} // namespace
