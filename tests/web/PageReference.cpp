// page-reference: what the window itself puts on the clipboard for a copied list, for the web
// page's browser test to compare with byte for byte; and the page's conversion timed natively.
//
// page-reference [--samedi] [--sans-groupes] [--couleur RRGGBB] LIST OUT_DIR
//     runs the window on Qt's offscreen platform: the list (UTF-8) on its clipboard, the options
//     ticked, "Copier depuis EDT", the colour chosen in its colour dialog, "Coller dans le presse
//     papiers". Writes OUT_DIR/window.html (text/html) and OUT_DIR/window.txt (text/plain) as
//     UTF-8; when the import fails, OUT_DIR/message.txt (the box's text) and exits with 1.
// page-reference --time RUNS LIST
//     prints the median time in microseconds of the page's conversion (import and publishing,
//     UTF-8 in and out) of LIST, with the default options.

#include "ColourDialogAnswer.h"
#include "MainWindow.h"
#include "PagePublishing.h"
#include "RecordingBoxes.h"
#include "TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEventLoop>
#include <QMimeData>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

namespace {

void WriteUtf8(const std::string &path, const QString &text)
{
    WriteFile(path, text.toStdString());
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

    bool keepSaturday = false;
    bool keepGroups = true;
    QColor colour;
    std::size_t i = 0;
    for (; i < args.size() && args[i].starts_with("--"); ++i) {
        if (args[i] == "--samedi") {
            keepSaturday = true;
        } else if (args[i] == "--sans-groupes") {
            keepGroups = false;
        } else if (args[i] == "--couleur" && i + 1 < args.size()) {
            colour = QColor(QString::fromStdString("#" + args[++i]));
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

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const auto boxes = std::make_shared<QList<BoxShown>>();
    MainWindow form(std::make_unique<RecordingBoxes>(boxes));
    form.findChild<QCheckBox *>(QStringLiteral("saturdayCheckBox"))->setChecked(keepSaturday);
    form.findChild<QCheckBox *>(QStringLiteral("keepGroupsCheckBox"))->setChecked(keepGroups);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(ReadFile(args[i])));
    form.CopyFromEdtClick();
    if (!boxes->isEmpty()) {
        WriteUtf8(outDir + "/message.txt", boxes->front().text);
        return 1;
    }
    if (colour.isValid()) {
        AnswerNextColourDialog(colour);
        form.ColourClick();
    }
    // The table reaches the clipboard through the event loop, once its texts are written.
    QEventLoop publishing;
    bool published = false;
    QObject::connect(&form, &MainWindow::TablePublished, [&] {
        published = true;
        publishing.quit();
    });
    form.PublishClick();
    if (!published)
        publishing.exec();
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    WriteUtf8(outDir + "/window.html", copied->html());
    WriteUtf8(outDir + "/window.txt", copied->text());
    return 0;
}
