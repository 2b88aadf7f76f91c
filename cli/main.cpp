// tableau-absences-cli: turns a list of absences copied from EDT into the HTML table, without a
// window. Input: a file, or standard input. Output: the document on standard output.

#include "DigitValue.h"
#include "ImportAbsences.h"
#include "Windows1252.h"
#include "WriteHtmlTable.h"

#include <cstdio>
#include <iostream>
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
    IoError = 74,
};

constexpr std::string_view Help =
        "Usage : tableau-absences-cli [options] [fichier]\n"
        "\n"
        "Met en tableau les absences des professeurs copiées depuis EDT et écrit le\n"
        "tableau HTML sur la sortie standard. Sans fichier, lit l'entrée standard.\n"
        "\n"
        "Options :\n"
        "  --samedi           garder le samedi\n"
        "  --sans-groupes     ne pas garder les absences des groupes\n"
        "  --couleur RRGGBB   couleur des cases (hexadécimal, FFFF00 par défaut)\n"
        "  --cp1252           écrire le document en Windows-1252 (UTF-8 par défaut)\n"
        "  --help             afficher cette aide\n"
        "  --version          afficher la version\n"
        "\n"
        "Le texte est lu en UTF-8, en Windows-1252 ou en UTF-16 avec sa marque d'ordre\n"
        "des octets.\n"
        "\n"
        "Codes de sortie : 0 tableau écrit, 1 colonne manquante, 2 date illisible,\n"
        "64 option incorrecte, 66 fichier illisible, 74 écriture impossible.\n";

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

int UsageError(const std::string &message)
{
    std::cerr << "tableau-absences-cli : " << message
              << "\nEssayez « tableau-absences-cli --help ».\n";
    return Usage;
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

// A failed write on standard output (a full disk, a closed pipe) is said in French.
int WriteFailed()
{
    std::cerr << "tableau-absences-cli : impossible d'écrire sur la sortie standard\n";
    return IoError;
}

// Writes text on standard output, the help or the version.
int WriteOut(std::string_view text)
{
    std::cout << text;
    std::cout.flush();
    return std::cout ? Success : WriteFailed();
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
#endif
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            return WriteOut(Help);
        }
        if (argument == "--version") {
            return WriteOut("tableau-absences-cli " TABLEAU_VERSION "\n");
        }
        if (argument == "--samedi") {
            arguments.options.keepSaturday = true;
        } else if (argument == "--sans-groupes") {
            arguments.options.keepGroups = false;
        } else if (argument == "--cp1252") {
            arguments.windows1252Output = true;
        } else if (argument == "--couleur" || argument.starts_with("--couleur=")) {
            std::string_view value;
            if (argument == "--couleur") {
                if (++i == argc)
                    return UsageError("l'option --couleur attend une couleur RRGGBB");
                value = argv[i];
            } else {
                value = argument.substr(std::string_view("--couleur=").size());
            }
            const std::optional<Rgb> colour = ParseColour(value);
            if (!colour)
                return UsageError("couleur incorrecte « " + std::string(value) +
                                  " » (attendu : RRGGBB en hexadécimal)");
            arguments.colours.cell = *colour;
        } else if (argument.starts_with("-") && argument != "-") {
            return UsageError("option inconnue « " + std::string(argument) + " »");
        } else if (arguments.inputPath) {
            return UsageError("un seul fichier à la fois");
        } else {
            arguments.inputPath = std::string(argument);
        }
    }

    std::optional<std::string> input;
    if (!arguments.inputPath || *arguments.inputPath == "-") {
        input = ReadAll(stdin);
    } else if (std::FILE *file = std::fopen(arguments.inputPath->c_str(), "rb")) {
        input = ReadAll(file);
        std::fclose(file);
    }
    if (!input) {
        std::cerr << "tableau-absences-cli : impossible de lire « "
                  << arguments.inputPath.value_or("l'entrée standard") << " »\n";
        return NoInput;
    }

    const std::string text = TextFileToWindows1252(*input);
    input.reset(); // a long list's bytes are not held once more while it is laid out
    const ImportResult import = ImportAbsences(text, arguments.options);
    switch (import.status) {
    case ImportStatus::MissingColumn:
        std::cerr << Windows1252ToUtf8(import.message) << '\n';
        return MissingColumn;
    case ImportStatus::ConversionError:
        std::cerr << Windows1252ToUtf8(ErrorBoxText(import.message)) << '\n';
        return ConversionError;
    case ImportStatus::Imported:
        break;
    }
    // The document goes out in pieces as it is written: a long list's document is tens of
    // megabytes, and it is never held whole.
    std::string utf8;
    bool written = true;
    WriteHtmlDocument(
            import.weekTable, TableBorder, arguments.colours, [&](std::string_view piece) {
                if (!arguments.windows1252Output) {
                    utf8.clear();
                    AppendWindows1252AsUtf8(utf8, piece);
                    piece = utf8;
                }
                // After a failed write nothing more is tried: the status says it.
                written = written &&
                        std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
            });
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        written = false;
    return written ? Success : WriteFailed();
}
