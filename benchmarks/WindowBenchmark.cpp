// The two clicks of the real window on long lists: "Copier depuis EDT" from the click until the
// result area shows, "Coller dans le presse papiers" from the click until the clipboard offers
// text/html and the view is painted, then until the view has laid out its last row between
// events (the longest time the window could not answer counted over both). Lists grouped by
// teacher, as the timetable program copies them, of 150, 10,000 and 100,000 absences (or the sizes
// given as arguments). Run under an X server: xvfb-run -a build/benchmarks/WindowBenchmark
// [SIZES...]

#include "GeneratedList.h"
#include "MainWindow.h"
#include "PublishedTableView.h"
#include "Windows1252Text.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

#include <algorithm>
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

struct ClickTiming
{
    double total = 0; // ms from the click until the result is in view
    double longest = 0; // ms of the longest stretch in which the window could not answer
};

// Clicks, runs the event loop until finished() holds, then lets the window paint. The window
// cannot answer during the click itself and during any later gap between two turns of the event
// loop, watched by a timer that asks to run every 2 ms.
template<typename Click, typename Finished>
ClickTiming TimeClick(Click click, Finished finished)
{
    QElapsedTimer clock;
    clock.start();
    click();
    ClickTiming timing;
    double lastTurn = clock.nsecsElapsed() / 1e6;
    timing.longest = lastTurn;
    const auto turn = [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        timing.longest = std::max(timing.longest, now - lastTurn);
        lastTurn = now;
    };
    if (!finished()) {
        QEventLoop loop;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
            turn();
            if (finished())
                loop.quit();
        });
        ticker.start(2);
        loop.exec();
    }
    // What the click left for the event loop, the paint of the new state included, each turn
    // watched as the ticker's are.
    for (int k = 0; k < 3; ++k) {
        QCoreApplication::processEvents();
        turn();
    }
    timing.total = clock.nsecsElapsed() / 1e6;
    return timing;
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
    std::printf("%-10s %10s %12s %12s %12s %14s %12s %12s\n", "absences", "import ms", "frozen ms",
                "publish ms", "frozen ms", "laid out ms", "frozen ms", "html bytes");
    for (const int absences : sizes) {
        MainWindow form;
        form.showMaximized();
        Settle();
        QGuiApplication::clipboard()->setText(FromWindows1252(GeneratedList(absences)));
        Settle();
        auto *result = form.findChild<QWidget *>(QStringLiteral("resultArea"));

        const ClickTiming import = TimeClick([&] { form.CopyFromEdtClick(); }, [] { return true; });
        if (!result->isVisible()) {
            std::fprintf(stderr, "WindowBenchmark: the import of %d absences failed\n", absences);
            return 1;
        }
        std::printf("%-10d %10.1f %12.1f ", absences, import.total, import.longest);
        std::fflush(stdout);

        bool published = false;
        QObject::connect(&form, &MainWindow::TablePublished, [&] { published = true; });
        const ClickTiming publish =
                TimeClick([&] { form.PublishClick(); }, [&] { return published; });
        auto *view = form.findChild<PublishedTableView *>();
        // The rows left are laid out in slices: timed as one more click that ends with them.
        ClickTiming slices;
        if (!view->LaidOut())
            slices = TimeClick([] {}, [&] { return view->LaidOut(); });
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        if (!copied || !copied->hasHtml()) {
            std::printf("%12.1f %12s %14s %12s %12s\n", publish.total, "", "", "", "no text/html");
            return 1;
        }
        std::printf("%12.1f %12.1f %14.1f %12.1f %12lld\n", publish.total, publish.longest,
                    publish.total + slices.total, slices.longest,
                    static_cast<long long>(copied->html().size()));
        std::fflush(stdout);
    }
    return 0;
}
