// Number texts are produced for every grid cell and report table: keep them cheap.
#include "common/regional.h"
#include "common/vbnum.h"

#include <benchmark/benchmark.h>

static void BM_FormatTwoDecimals(benchmark::State& state) {
    double x = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vb::Format(x, QStringLiteral("#,##0.00")));
        x += 1.37;
    }
}
BENCHMARK(BM_FormatTwoDecimals);

static void BM_RoundHalfEven(benchmark::State& state) {
    double x = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vb::Round(x, 2));
        // Steps of half a hundredth put about every other value beside a tie at two decimals, such
        // as 0.005 or 0.015.
        x += 0.005;
    }
}
BENCHMARK(BM_RoundHalfEven);

static void BM_ParseItalian(benchmark::State& state) {
    // Set before the loop because the text uses Italian separators: 1.234,56 stands for 1234.56.
    SetProgramSeparators({',', '.'});
    const QString t = QStringLiteral("1.234,56");
    for (auto _ : state) benchmark::DoNotOptimize(vb::CDbl(t));
}
BENCHMARK(BM_ParseItalian);
