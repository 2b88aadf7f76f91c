// page-reference: what the window's clipboard would hold for a copied list, for the web page's
// browser test to compare with byte for byte; and the page's conversion timed natively.
//
// page-reference [--samedi] [--sans-groupes] [--couleur RRGGBB] LIST OUT_DIR
//     writes OUT_DIR/window.html (text/html) and OUT_DIR/window.txt (text/plain), both UTF-8, as
//     the window's clipboard formats give them, or OUT_DIR/message.txt (the box's text) and
//     exits with 1 when the import fails.
// page-reference --time RUNS LIST
//     prints the median time in microseconds of the page's conversion (import and publishing,
//     UTF-8 in and out) of LIST, with the default options.

#include "AbsenceDocument.h"
#include "ClipboardPublishing.h"
#include "PagePublishing.h"
#include "Windows1252Text.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string &path, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::ofstream(path, std::ios::binary).write(utf8.constData(), utf8.size());
}

int Time(int runs, const std::string &list)
{
    std::vector<double> times;
    std::size_t bytes = 0;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const ImportResult import = ImportCopiedText(list, {});
        const PageTexts texts = PublishForPage(import.weekTable, Yellow);
        times.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                        .count());
        bytes += texts.clipboardHtml.size();
    }
    std::sort(times.begin(), times.end());
    std::cout << times[times.size() / 2] << " us median of " << runs << " (" << bytes / runs
              << " bytes of HTML)\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--time")
        return Time(std::stoi(args[1]), ReadFile(args[2]));

    ImportOptions options;
    Rgb colour = Yellow;
    std::size_t i = 0;
    for (; i < args.size() && args[i].starts_with("--"); ++i) {
        if (args[i] == "--samedi") {
            options.keepSaturday = true;
        } else if (args[i] == "--sans-groupes") {
            options.keepGroups = false;
        } else if (args[i] == "--couleur" && i + 1 < args.size()) {
            const unsigned long value = std::stoul(args[++i], nullptr, 16);
            colour = {static_cast<unsigned char>(value >> 16),
                      static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
        } else {
            std::cerr << "unknown option " << args[i] << '\n';
            return 64;
        }
    }
    if (args.size() != i + 2) {
        std::cerr << "usage: page-reference [--samedi] [--sans-groupes] [--couleur RRGGBB] LIST "
                     "OUT_DIR\n";
        return 64;
    }
    const std::string outDir = args[i + 1];

    // The window's road: the clipboard's Unicode text into the core, the table's mime data out.
    const QString copied = QString::fromUtf8(ReadFile(args[i]));
    const ImportResult import = ImportAbsences(ToWindows1252(copied), options);
    if (import.status != ImportStatus::Imported) {
        WriteFile(outDir + "/message.txt",
                  FromWindows1252(import.status == ImportStatus::ConversionError
                                          ? ErrorBoxText(import.message)
                                          : import.message));
        return 1;
    }
    const auto mimeData =
            MakeTableMimeData(WritePublishedTable(import.weekTable, TableBorder, {colour, Black}));
    WriteFile(outDir + "/window.html", mimeData->html());
    WriteFile(outDir + "/window.txt", mimeData->text());
    return 0;
}
