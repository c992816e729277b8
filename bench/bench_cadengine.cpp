// A roundabout drawing holds a few thousand entities and its construction
// intersects curves by the hundred: adding and intersecting must stay cheap
// even far beyond that.
#include "cadhost/engine/database.h"

#include <benchmark/benchmark.h>

using namespace cadhost;

// 100 000 entities, lines and arcs in turn, in one drawing.
static void BM_AddLinesAndArcs(benchmark::State& state) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        Database db;
        BlockRecord& ms = db.ModelSpace();
        for (int i = 0; i < n; ++i) {
            const double x = i % 1000, y = i / 1000;
            if (i % 2)
                ms.AddArc({x, y}, 0.4, 0, 2);
            else
                ms.AddLine({x, y}, {x + 0.8, y + 0.3});
        }
        benchmark::DoNotOptimize(ms.Count());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AddLinesAndArcs)->Arg(100000)->Unit(benchmark::kMillisecond);

// 10 000 pairs (line with arc, arc with arc, line with line), each
// intersected with both entities extended as the drawing code does.
static void BM_IntersectPairs(benchmark::State& state) {
    const int n = int(state.range(0));
    Database db;
    BlockRecord& ms = db.ModelSpace();
    std::vector<std::pair<Entity*, Entity*>> pairs;
    for (int i = 0; i < n; ++i) {
        const double t = i * 0.001;
        Entity* a = i % 3 == 2 ? static_cast<Entity*>(&ms.AddArc({t, 0}, 10, 0.2, 2.5))
                               : static_cast<Entity*>(&ms.AddLine({-20, t}, {20, t + 3}));
        Entity* b = i % 3 == 1 ? static_cast<Entity*>(&ms.AddLine({t, -20}, {t + 2, 20}))
                               : static_cast<Entity*>(&ms.AddArc({t + 4, 1}, 8, 1.0, 4.0));
        pairs.emplace_back(a, b);
    }
    size_t points = 0;
    for (auto _ : state) {
        for (const auto& [a, b] : pairs) points += a->IntersectWith(*b, acExtendBoth).size();
    }
    benchmark::DoNotOptimize(points);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_IntersectPairs)->Arg(10000)->Unit(benchmark::kMillisecond);
