// The two clicks of the real window on long lists: "Copier depuis EDT" from the click until the
// result area shows, "Coller dans le presse papiers" from the click until the clipboard offers
// text/html and the view is painted. Lists grouped by teacher, as the timetable program copies
// them, of 150, 10,000 and 100,000 absences (or the sizes given as arguments).
// Run under an X server: xvfb-run -a build/benchmarks/WindowBenchmark [SIZES...]

#include "GeneratedList.h"
#include "Unit1.h"
#include "Windows1252Text.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Delivers what the click left for the event loop (the paint of the new state included).
void Settle()
{
    for (int k = 0; k < 3; ++k)
        QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    std::vector<int> sizes = {150, 10000, 100000};
    if (argc > 1) {
        sizes.clear();
        for (int k = 1; k < argc; ++k)
            sizes.push_back(std::atoi(argv[k]));
    }
    std::printf("%-10s %14s %16s %14s\n", "absences", "import ms", "publish ms", "html bytes");
    for (const int absences : sizes) {
        TForm1 form;
        form.showMaximized();
        Settle();
        QGuiApplication::clipboard()->setText(FromWindows1252(GeneratedList(absences)));
        Settle();
        auto *result = form.findChild<QWidget *>(QStringLiteral("Panel5"));

        QElapsedTimer clock;
        clock.start();
        form.SpeedButton3Click();
        Settle();
        const double import = clock.nsecsElapsed() / 1e6;
        if (!result->isVisible()) {
            std::fprintf(stderr, "WindowBenchmark: the import of %d absences failed\n", absences);
            return 1;
        }

        std::printf("%-10d %14.1f ", absences, import);
        std::fflush(stdout);

        clock.restart();
        form.SpeedButton1Click();
        Settle();
        const QMimeData *published = QGuiApplication::clipboard()->mimeData();
        const double publish = clock.nsecsElapsed() / 1e6;
        if (!published || !published->hasHtml()) {
            std::printf("%16.1f %14s\n", publish, "no text/html");
            return 1;
        }
        std::printf("%16.1f %14lld\n", publish, static_cast<long long>(published->html().size()));
        std::fflush(stdout);
    }
    return 0;
}
