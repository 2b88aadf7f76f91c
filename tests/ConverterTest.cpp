// The converter run as a process: exit statuses, standard output, standard error.

#include "RunConverter.h"
#include "Windows1252.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

namespace {

const std::string SourceDir = TABLEAU_SOURCE_DIR;
const std::string Sample = SourceDir + "/samples/absences-deux-semaines.txt";

const std::string GoldenDefaults =
        ReadFile(SourceDir + "/tests/data/absences-deux-semaines.cp1252.html");
const std::string GoldenSaturday =
        ReadFile(SourceDir + "/tests/data/absences-deux-semaines-samedi-sans-groupes.cp1252.html");

// text with every from replaced by to.
std::string Replaced(std::string text, const std::string &from, const std::string &to)
{
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The sample's document on navy cells: white text, whatever the desktop.
const std::string GoldenNavy = Replaced(Replaced(GoldenDefaults, "#FFFF00", "#000080"),
                                        "color=\"#000000\"", "color=\"#FFFFFF\"");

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
                           Sample, GoldenSaturday},
                OutputCase{"DarkCellsWhiteText", "--couleur 000080 --cp1252", Sample, GoldenNavy},
                OutputCase{"FileAfterDoubleDash", "--cp1252 -- '" + Sample + "'", "/dev/null",
                           GoldenDefaults},
                OutputCase{"DashAfterDoubleDash", "--cp1252 -- -", Sample, GoldenDefaults}),
        [](const auto &info) { return std::string(info.param.name); });

// The list in UTF-16 with its byte-order mark, as Windows PowerShell's
// `Get-Clipboard > liste.txt` writes it (little endian).
std::string Utf16(const std::string &windows1252, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char ch : windows1252) {
        const char32_t unit = Windows1252ToUnicode(static_cast<unsigned char>(ch));
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// The sample list as other programs save it gives the same document: in Windows-1252, in UTF-8
// with a byte-order mark, in UTF-16 either way round, and in UTF-8 with one stray Windows-1252
// byte (a subject's e acute, text that the table leaves out), which spoils no other accent.
TEST(Converter, InputEncodings)
{
    const std::string utf8 = ReadFile(Sample);
    const std::string windows1252 = Utf8ToWindows1252(utf8);
    std::string stray = utf8;
    const std::size_t subject = stray.find("Math\xC3\xA9matiques");
    ASSERT_NE(subject, std::string::npos);
    stray.replace(subject + 4, 2, "\xE9");
    const std::pair<const char *, std::string> lists[] = {
            {"cp1252", windows1252},
            {"utf8-bom", "\xEF\xBB\xBF" + utf8},
            {"utf16le", Utf16(windows1252, false)},
            {"utf16be", Utf16(windows1252, true)},
            {"utf8-stray-byte", stray},
    };
    const std::string path = testing::TempDir() + std::to_string(getpid()) + "-list.txt";
    for (const auto &[name, bytes] : lists) {
        WriteFile(path, bytes);
        const ProcessRun run = RunConverter("--cp1252", path);
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_EQ(run.err, "") << name;
        EXPECT_EQ(run.out, GoldenDefaults) << name;
    }
    std::remove(path.c_str());
}

// Standard input is read from where it stands: a shell that has read a first line of the file
// hands the rest over, and the converter (which takes a file's size to read it in one block)
// reads that rest only.
TEST(Converter, StandardInputReadFromWhereItStands)
{
    const std::string path = testing::TempDir() + std::to_string(getpid()) + "-after-a-line.txt";
    const std::string out = path + ".out";
    WriteFile(path, "a line read by the shell\n" + ReadFile(Sample));
    const std::string command = std::string("{ read -r line; '") + TABLEAU_CONVERTER +
            "' --cp1252; } < '" + path + "' > '" + out + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadFile(out), GoldenDefaults);
    std::remove(path.c_str());
    std::remove(out.c_str());
}

// A document that cannot be written is said, in French, and its own status: the help, the
// version, a long document that fails while it is written, and a one-absence document whose
// write fails only when standard output is flushed at the end.
TEST(Converter, FailedWriteIsSaid)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this system";
    const std::string oneAbsence = testing::TempDir() + std::to_string(getpid()) + "-one.txt";
    WriteFile(oneAbsence,
              "Professeurs\tClasse\tSalle\tDate\t\r\ntotal\r\n"
              "A\t4A\t101\t07/01/13 de 08h00 \xE0 09h00\t\r\n");
    const struct
    {
        const char *arguments;
        std::string input;
    } runs[] = {{"", Sample},
                {"--help", Sample},
                {"--version", Sample},
                {"", oneAbsence},
                {"--cp1252", oneAbsence}};
    // The system's reason in the C locale's words, whatever the user who runs the tests speaks.
    setenv("LC_ALL", "C", 1);
    for (const auto &[arguments, input] : runs) {
        const ProcessRun run = RunConverter(arguments, input, "/dev/full");
        EXPECT_EQ(run.status, 74) << arguments << " < " << input;
        EXPECT_EQ(run.err,
                  "tableau-absences-cli : impossible d'\xC3\xA9"
                  "crire sur la sortie standard : No space left on device\n")
                << arguments << " < " << input;
    }
    std::remove(oneAbsence.c_str());
}

// The reason of a failed write in the user's language too (the C library's French catalogue).
TEST(Converter, FailedWriteInTheUsersLanguage)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this system";
    if (!std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no fr_FR.UTF-8 locale on this system (Debian: locales-all)";
    const std::string diskFull = std::strerror(ENOSPC);
    std::setlocale(LC_ALL, "C");
    if (diskFull == std::strerror(ENOSPC))
        GTEST_SKIP() << "no French messages of the C library (Debian: libc-l10n)";
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    const ProcessRun run = RunConverter("--version", "/dev/null", "/dev/full");
    EXPECT_EQ(run.status, 74);
    EXPECT_EQ(run.err,
              "tableau-absences-cli : impossible d'\xC3\xA9"
              "crire sur la sortie standard : " +
                      diskFull + "\n");
}

// Endless input under a limit of memory ends in the program's own message and status, not in
// the run-time's abort. AddressSanitizer's shadow memory cannot live under such a limit.
TEST(Converter, MoreInputThanMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limit";
#else
    if (!std::filesystem::exists("/dev/zero"))
        GTEST_SKIP() << "no /dev/zero on this system";
    const std::string prefix = testing::TempDir() + std::to_string(getpid()) + "-memory";
    const std::string command = std::string("ulimit -v 400000 && '") + TABLEAU_CONVERTER +
            "' < /dev/zero > '" + prefix + ".out' 2> '" + prefix + ".err'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 71);
    EXPECT_EQ(ReadFile(prefix + ".out"), "");
    EXPECT_EQ(ReadFile(prefix + ".err"), "tableau-absences-cli : m\xC3\xA9moire insuffisante\n");
    std::remove((prefix + ".out").c_str());
    std::remove((prefix + ".err").c_str());
#endif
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
protected:
    // The system's messages in the C locale's words, whatever the user who runs the tests speaks.
    void SetUp() override { setenv("LC_ALL", "C", 1); }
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
        testing::Values(
                FailureCase{"MissingColumn", "", "Professeurs\tClasse\t\r\n", 1,
                            "tableau-absences-cli : Format incorrect , Manque la colonne Salle\n"},
                FailureCase{"EmptyInput", "", "", 1,
                            "tableau-absences-cli : Format incorrect , Manque la colonne Profs\n"},
                FailureCase{"NotAnInteger", "", Heading + "A\t4A\t1\txx/01/13\t\r\n", 2,
                            "tableau-absences-cli : 'xx' n'est pas une valeur enti\xC3\xA8re "
                            "correcte.\n"},
                FailureCase{"NoSuchDay", "", Heading + "A\t4A\t1\t30/02/13\t\r\n", 2,
                            "tableau-absences-cli : Argument incorrect pour l'encodage de date.\n"},
                FailureCase{"ShortDate", "", Heading + "A\t4A\t1\t8\t\r\n", 2,
                            "tableau-absences-cli : Argument incorrect pour l'encodage de date.\n"},
                FailureCase{"DateOfSpacesOnly", "", Heading + "A\t4A\t1\t   \t\r\n", 2,
                            "tableau-absences-cli : '  ' n'est pas une valeur enti\xC3\xA8re "
                            "correcte.\n"},
                FailureCase{"UnknownOption", "--dimanche", "", 64,
                            "tableau-absences-cli : option inconnue \xC2\xAB --dimanche \xC2\xBB\n"
                            "Essayez \xC2\xAB tableau-absences-cli --help \xC2\xBB.\n"},
                FailureCase{"UnknownShortOption", "-x", "", 64,
                            "tableau-absences-cli : option inconnue ..."},
                FailureCase{"ShortOptionsNotJoined", "-hV", "", 64,
                            "tableau-absences-cli : option inconnue ..."},
                FailureCase{"BadColour", "--couleur jaune", "", 64,
                            "tableau-absences-cli : couleur incorrecte ..."},
                FailureCase{
                        "ColourOfSevenDigits", "--couleur FFFF001", "", 64,
                        "tableau-absences-cli : couleur incorrecte \xC2\xAB FFFF001 \xC2\xBB ..."},
                FailureCase{
                        "ColourOfFiveDigits", "--couleur=#FFFF0", "", 64,
                        "tableau-absences-cli : couleur incorrecte \xC2\xAB #FFFF0 \xC2\xBB ..."},
                FailureCase{"ColourMissing", "--couleur", "", 64,
                            "tableau-absences-cli : l'option --couleur attend ..."},
                FailureCase{"TwoFiles", "a b", "", 64,
                            "tableau-absences-cli : un seul fichier ..."},
                FailureCase{"TwoFilesAfterDoubleDash", "a -- b", "", 64,
                            "tableau-absences-cli : un seul fichier ..."},
                FailureCase{"NoSuchFile", "/nonexistent/list.txt", "", 66,
                            "tableau-absences-cli : /nonexistent/list.txt : No such file or "
                            "directory\n"},
                FailureCase{"DirectoryAsFile", "/", "", 66,
                            "tableau-absences-cli : / : Is a directory\n"},
                // After "--" an option's text is a file's name.
                FailureCase{"OptionAfterDoubleDashIsAFile", "-- --samedi", "", 66,
                            "tableau-absences-cli : --samedi : No such file or directory\n"},
                FailureCase{"HelpAfterDoubleDashIsAFile", "-- -h", "", 66,
                            "tableau-absences-cli : -h : No such file or directory\n"}),
        [](const auto &info) { return std::string(info.param.name); });

// The short and the long option give the same text; the help lists every exit status.
TEST(Converter, HelpAndVersion)
{
    // The version, then the copyright and the licence, as GNU's programs give them.
    const std::string version =
            "tableau-absences-cli " TABLEAU_VERSION "\n"
            "Copyright \xC2\xA9 2026 \xC3\x89quipe Tableau des absences\n"
            "Licence GPLv3+ : GNU GPL version 3 ou ult\xC3\xA9rieure "
            "<https://gnu.org/licenses/gpl.html>.\n"
            "Ceci est un logiciel libre. Vous \xC3\xAAtes libre de le modifier et de le "
            "redistribuer.\n"
            "Ce logiciel n'est accompagn\xC3\xA9 d'ABSOLUMENT AUCUNE GARANTIE, dans les limites\n"
            "autoris\xC3\xA9"
            "es par la loi.\n";
    const ProcessRun help = RunConverter("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.substr(0, 46), "Utilisation : tableau-absences-cli [options] [");
    for (const char *status : {"  0 ", "  1 ", "  2 ", "  64 ", "  66 ", "  71 ", "  74 "})
        EXPECT_NE(help.out.find(std::string("\n") + status), std::string::npos) << status;
    const std::pair<const char *, std::string> runs[] = {
            {"--help", help.out},   {"-h", help.out}, {"--samedi -h", help.out},
            {"--version", version}, {"-V", version},  {"-V --dimanche", version},
    };
    for (const auto &[arguments, out] : runs) {
        const ProcessRun run = RunConverter(arguments);
        EXPECT_EQ(run.status, 0) << arguments;
        EXPECT_EQ(run.err, "") << arguments;
        EXPECT_EQ(run.out, out) << arguments;
    }
}

TEST(Converter, DirectoryOnStandardInput)
{
    setenv("LC_ALL", "C", 1);
    const ProcessRun run = RunConverter("", "/");
    EXPECT_EQ(run.status, 66);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "tableau-absences-cli : entr\xC3\xA9"
              "e standard : Is a directory\n");
}

// A file that cannot be read is told in the user's language, in the system's own words (read
// here from the C library's French catalogue; Debian 12 says "Aucun fichier ou dossier de ce
// type").
TEST(Converter, UnreadableFileInTheUsersLanguage)
{
    if (!std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no fr_FR.UTF-8 locale on this system (Debian: locales-all)";
    const std::string noSuchFile = std::strerror(ENOENT);
    std::setlocale(LC_ALL, "C");
    if (noSuchFile == std::strerror(ENOENT))
        GTEST_SKIP() << "no French messages of the C library (Debian: libc-l10n)";
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    const ProcessRun run = RunConverter("/nonexistent/liste.txt");
    EXPECT_EQ(run.status, 66);
    EXPECT_EQ(run.err, "tableau-absences-cli : /nonexistent/liste.txt : " + noSuchFile + "\n");
}

} // namespace
