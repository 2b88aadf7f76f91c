// The whole core, from the copied text to the HTML document, on generated lists.

#include "AbsenceDocument.h"
#include "GeneratedList.h"

#include <benchmark/benchmark.h>

namespace {

void WholeCore(benchmark::State &state)
{
    const std::string list = GeneratedList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        AbsenceDocument document = MakeAbsenceDocument(list, {}, {});
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * list.size()));
}
// A week, a term, a year.
BENCHMARK(WholeCore)->Arg(150)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The two exchange sorts are quadratic by design; this isolates them.
void ImportOnly(benchmark::State &state)
{
    const std::string list = GeneratedList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ImportResult result = ImportAbsences(list, {});
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(ImportOnly)->Arg(150)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void HtmlOnly(benchmark::State &state)
{
    const ImportResult result = ImportAbsences(GeneratedList(static_cast<int>(state.range(0))), {});
    for (auto _ : state) {
        auto lines = WriteHtmlTable(result.weekTable, TableBorder, {});
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(HtmlOnly)->Arg(150)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
