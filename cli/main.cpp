// tableau-absences-cli: turns a list of absences copied from EDT into the HTML table, without a
// window. Input: a file, or standard input. Output: the document on standard output.

#include "DigitValue.h"
#include "ImportAbsences.h"
#include "VersionNotice.h"
#include "Windows1252.h"
#include "WriteHtmlTable.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

// Exit statuses, as sysexits.h numbers the usage and input errors.
enum ExitStatus {
    Success = 0,
    MissingColumn = 1,
    ConversionError = 2,
    Usage = 64,
    NoInput = 66,
    OutOfMemory = 71, // sysexits.h's operating system error
    IoError = 74,
};

constexpr std::string_view ProgramName = "tableau-absences-cli";

constexpr std::string_view Help =
        "Utilisation : tableau-absences-cli [options] [--] [fichier]\n"
        "\n"
        "Met en tableau les absences des professeurs copiées depuis EDT et écrit le\n"
        "tableau HTML sur la sortie standard. Sans fichier, ou avec « - », lit l'entrée\n"
        "standard.\n"
        "\n"
        "Options :\n"
        "  --samedi           garder le samedi\n"
        "  --sans-groupes     ne pas garder les absences des groupes\n"
        "  --couleur RRGGBB   couleur des cases (hexadécimal, FFFF00 par défaut)\n"
        "  --cp1252           écrire le document en Windows-1252 (UTF-8 par défaut)\n"
        "  -h, --help         afficher cette aide\n"
        "  -V, --version      afficher la version\n"
        "  --                 fin des options : la suite est le nom du fichier\n"
        "\n"
        "Le texte est lu en UTF-8, en Windows-1252 ou en UTF-16 avec sa marque d'ordre\n"
        "des octets.\n"
        "\n"
        "Codes de retour :\n"
        "  0    tableau écrit\n"
        "  1    colonne manquante\n"
        "  2    date illisible\n"
        "  64   option incorrecte\n"
        "  66   fichier illisible\n"
        "  71   mémoire insuffisante\n"
        "  74   écriture impossible\n";

struct Arguments
{
    ImportOptions options;
    HtmlColours colours;
    bool windows1252Output = false;
    std::optional<std::string> inputPath;
};

std::optional<Rgb> ParseColour(std::string_view text)
{
    constexpr std::string_view Digits = "RRGGBB";
    if (text.starts_with('#'))
        text.remove_prefix(1);
    if (text.size() != Digits.size())
        return std::nullopt;
    unsigned char values[3];
    for (int k = 0; k < 3; ++k) {
        const int high = DigitValue(text[2 * k]);
        const int low = DigitValue(text[2 * k + 1]);
        if (high >= HexadecimalBase || low >= HexadecimalBase)
            return std::nullopt;
        values[k] = static_cast<unsigned char>(high * HexadecimalBase + low);
    }
    return Rgb{values[0], values[1], values[2]};
}

// Every message on standard error starts with the program's name, as a user who runs it among
// other commands needs to tell who speaks.
int Say(int status, std::string_view message)
{
    std::cerr << ProgramName << " : " << message << '\n';
    return status;
}

int UsageError(const std::string &message)
{
    Say(Usage, message);
    std::cerr << "Essayez « " << ProgramName << " --help ».\n";
    return Usage;
}

// What failed, and why in the system's words (the user's language) when the system said why.
std::string WithReason(std::string what, int error)
{
    if (error != 0) {
        what += " : ";
        what += std::strerror(error);
    }
    return what;
}

int CannotRead(std::string_view name, int error)
{
    return Say(NoInput,
               error != 0 ? WithReason(std::string(name), error)
                          : std::string(name) + " : lecture impossible");
}

// A failed write on standard output (a full disk, a closed pipe) is said in French, with the
// system's reason.
int WriteFailed(int error)
{
    return Say(IoError, WithReason("impossible d'écrire sur la sortie standard", error));
}

// Writes bytes on standard output; false, errno telling why, when they did not all go out.
bool WriteBytes(std::string_view bytes)
{
    errno = 0;
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

// Sends out what standard output still holds; false, errno telling why, when it could not.
bool FlushOutput()
{
    errno = 0;
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

// Writes text on standard output, the help or the version.
int WriteOut(std::string_view text)
{
    if (!WriteBytes(text) || !FlushOutput())
        return WriteFailed(errno);
    return Success;
}

// The colour of --couleur RRGGBB or --couleur=RRGGBB, the value taken from the next argument in
// the first form; nothing, after saying why, when it is missing or incorrect.
std::optional<Rgb> ReadColourOption(std::string_view argument, int &i, int argc, char *argv[])
{
    std::string_view value;
    if (argument == "--couleur") {
        if (++i == argc) {
            UsageError("l'option --couleur attend une couleur RRGGBB");
            return std::nullopt;
        }
        value = argv[i];
    } else {
        value = argument.substr(std::string_view("--couleur=").size());
    }
    const std::optional<Rgb> colour = ParseColour(value);
    if (!colour)
        UsageError("couleur incorrecte « " + std::string(value) +
                   " » (attendu : RRGGBB en hexadécimal)");
    return colour;
}

// Reads one option into arguments; the status to end with when it asked for the help or the
// version or is incorrect.
std::optional<int> ReadOption(std::string_view argument, int &i, int argc, char *argv[],
                              Arguments &arguments)
{
    if (argument == "-h" || argument == "--help")
        return WriteOut(Help);
    if (argument == "-V" || argument == "--version")
        return WriteOut(
                std::string("tableau-absences-cli " TABLEAU_VERSION "\n").append(VersionNotice));
    if (argument == "--samedi") {
        arguments.options.keepSaturday = true;
    } else if (argument == "--sans-groupes") {
        arguments.options.keepGroups = false;
    } else if (argument == "--cp1252") {
        arguments.windows1252Output = true;
    } else if (argument == "--couleur" || argument.starts_with("--couleur=")) {
        const std::optional<Rgb> colour = ReadColourOption(argument, i, argc, argv);
        if (!colour)
            return Usage;
        arguments.colours = PublishedColours(*colour);
    } else {
        return UsageError("option inconnue « " + std::string(argument) + " »");
    }
    return std::nullopt;
}

// Reads the command line into arguments; the status to end with when the program is to go no
// further.
std::optional<int> ReadArguments(int argc, char *argv[], Arguments &arguments)
{
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool isOption = !optionsEnded && argument.starts_with("-") && argument != "-";
        if (!isOption) {
            if (arguments.inputPath)
                return UsageError("un seul fichier à la fois");
            arguments.inputPath = std::string(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (const std::optional<int> status =
                           ReadOption(argument, i, argc, argv, arguments)) {
            return status;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadAll(std::FILE *in)
{
    std::string bytes;
    // A file's bytes in one block of its size, where its size can be told: growing by doubling
    // would copy a long list and touch twice its size in memory. A pipe tells none, and a
    // directory may tell any number: sizes beyond any list are not believed.
    constexpr long BelievableSize = 1L << 30;
    if (const long start = std::ftell(in); start >= 0 && std::fseek(in, 0, SEEK_END) == 0) {
        const long end = std::ftell(in);
        if (end > start && end - start <= BelievableSize)
            bytes.reserve(static_cast<std::size_t>(end - start));
        if (std::fseek(in, start, SEEK_SET) != 0)
            return std::nullopt;
    }
    char buffer[65536];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        bytes.append(buffer, count);
    if (std::ferror(in))
        return std::nullopt;
    return bytes;
}

// The input's bytes, from the file named or standard input; nothing, after saying which could
// not be read and why, when it could not.
std::optional<std::string> ReadInput(const Arguments &arguments)
{
    std::optional<std::string> input;
    const bool fromStandardInput = !arguments.inputPath || *arguments.inputPath == "-";
    errno = 0;
    if (fromStandardInput) {
        input = ReadAll(stdin);
    } else if (std::FILE *file = std::fopen(arguments.inputPath->c_str(), "rb")) {
        input = ReadAll(file);
        const int error = errno; // before fclose can change it
        std::fclose(file);
        errno = error;
    }
    if (!input)
        CannotRead(fromStandardInput ? "entrée standard" : *arguments.inputPath, errno);
    return input;
}

// The missing column's message begins with a space, made to follow a dialog's icon.
std::string_view WithoutLeadingSpaces(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text;
}

// The status of an import that did not succeed, its message said; nothing for a table.
std::optional<int> ImportFailure(const ImportResult &import)
{
    switch (import.status) {
    case ImportStatus::MissingColumn:
        return Say(MissingColumn, WithoutLeadingSpaces(Windows1252ToUtf8(import.message)));
    case ImportStatus::ConversionError:
        return Say(ConversionError, Windows1252ToUtf8(ErrorBoxText(import.message)));
    case ImportStatus::Imported:
        break;
    }
    return std::nullopt;
}

// The document goes out in pieces as it is written: a long list's document is tens of megabytes,
// and it is never held whole.
int WriteDocument(const StringTable &weekTable, const Arguments &arguments)
{
    std::string utf8;
    int error = 0; // the first failed write's reason; nothing more is tried after it
    bool written = true;
    WriteHtmlDocument(weekTable, arguments.colours, [&](std::string_view piece) {
        if (!arguments.windows1252Output) {
            utf8.clear();
            AppendWindows1252AsUtf8(utf8, piece);
            piece = utf8;
        }
        if (written && !WriteBytes(piece)) {
            written = false;
            error = errno;
        }
    });
    if (written && !FlushOutput()) {
        written = false;
        error = errno;
    }
    return written ? Success : WriteFailed(error);
}

// Arguments, input, conversion, output.
int Run(int argc, char *argv[])
{
    Arguments arguments;
    if (const std::optional<int> status = ReadArguments(argc, argv, arguments))
        return *status;
    std::optional<std::string> input = ReadInput(arguments);
    if (!input)
        return NoInput;
    const std::string text = TextFileToWindows1252(*input);
    input.reset(); // a long list's bytes are not held once more while it is laid out
    const ImportResult import = ImportAbsences(text, arguments.options);
    if (const std::optional<int> status = ImportFailure(import))
        return *status;
    return WriteDocument(import.weekTable, arguments);
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef _WIN32
    // The document's bytes go out exactly: no CR added before the LF of CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    // Messages and the default document are UTF-8.
    SetConsoleOutputCP(CP_UTF8);
#else
    // The system's messages (why a file cannot be read) in the user's language and characters;
    // nothing else of the program depends on the locale.
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
#endif
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc &) {
        // More input than memory: said in the program's words rather than by the run-time's abort.
        return Say(OutOfMemory, "mémoire insuffisante");
    }
}
