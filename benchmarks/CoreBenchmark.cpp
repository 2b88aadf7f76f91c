// The whole core, from the copied text to the HTML document, on generated lists of a week, a
// year and ten years, in the four orders a list can come in, and on the 8.7 MB list of
// measure-limits.sh. The second argument is the order: 0 date, 1 grouped by teacher (as the
// timetable program copies it), 2 random, 3 reversed.

#include "AbsenceDocument.h"
#include "GeneratedList.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string List(const benchmark::State &state)
{
    const ListOrder order = ListOrders[state.range(1)];
    return state.range(0) == 0 ? LongList(order) : GeneratedList(state.range(0), order);
}

void Name(benchmark::State &state)
{
    state.SetLabel(std::string(state.range(0) == 0 ? "8.7 MB list, " : "") +
                   ListOrderName(ListOrders[state.range(1)]));
}

// Sizes: a week, a year, ten years; 0 stands for the 8.7 MB list.
void Lists(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgsProduct({{150, 10000, 100000, 0}, {0, 1, 2, 3}})
            ->ArgNames({"absences", "order"})
            ->Unit(benchmark::kMillisecond);
}

void WholeCore(benchmark::State &state)
{
    const std::string list = List(state);
    Name(state);
    for (auto _ : state) {
        AbsenceDocument document = MakeAbsenceDocument(list, {}, {});
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * list.size()));
}
BENCHMARK(WholeCore)->Apply(Lists);

// The import alone: reading, both orderings, calendar columns and the week layout.
void ImportOnly(benchmark::State &state)
{
    const std::string list = List(state);
    Name(state);
    for (auto _ : state) {
        ImportResult result = ImportAbsences(list, {});
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(ImportOnly)->Apply(Lists);

void HtmlOnly(benchmark::State &state)
{
    const ImportResult result = ImportAbsences(GeneratedList(static_cast<int>(state.range(0))), {});
    for (auto _ : state) {
        std::string document = WriteHtmlTable(result.weekTable, {});
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(HtmlOnly)->Arg(150)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
