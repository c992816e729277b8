// How the costs grow with size, from 10^3 to 10^5: loading a key of many
// values, enumerating many subkeys, several writers on one key, saving a
// drawing with one long text. Each should be linear; the complexity line of
// each benchmark says what it measured.

#include "cadhost/dxf/drawingfile.h"
#include "cadhost/engine/database.h"
#include "platform/registry/registry.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <thread>

using namespace winreg;

namespace {

// A registry store of its own in a temporary folder.
struct Store {
    QTemporaryDir dir;
    Store() { qputenv("KYKLO_REGISTRY_DIR", dir.path().toLocal8Bit()); }
    void WriteHive(const QByteArray& text) {
        QFile f(dir.path() + "/HKEY_CURRENT_USER.reg");
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
};

void LoadKeyOfManyValues(benchmark::State& state) {
    const int n = int(state.range(0));
    Store store;
    QByteArray text = "REGEDIT4\r\n[HKEY_CURRENT_USER\\Grande]\r\n";
    for (int i = 0; i < n; ++i) text += "\"v" + QByteArray::number(i) + "\"=\"valore\"\r\n";
    for (auto _ : state) {
        state.PauseTiming();
        store.WriteHive(text); // a new file: the store reads it again
        state.ResumeTiming();
        QString v;
        benchmark::DoNotOptimize(ReadStringValue(HKEY_CURRENT_USER, "Grande", "v0", &v));
    }
    state.SetComplexityN(n);
}
BENCHMARK(LoadKeyOfManyValues)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void EnumerateManySubkeys(benchmark::State& state) {
    const int n = int(state.range(0));
    Store store;
    QByteArray text = "REGEDIT4\r\n";
    for (int i = 0; i < n; ++i) text += "[HKEY_CURRENT_USER\\Grande\\s" + QByteArray::number(i) + "]\r\n\r\n";
    store.WriteHive(text);
    HKEY h = 0;
    RegOpenKeyEx(HKEY_CURRENT_USER, "Grande", 0, KEY_READ, &h);
    for (auto _ : state) {
        QString name;
        for (DWORD i = 0; RegEnumKey(h, i, &name) == ERROR_SUCCESS; ++i) benchmark::DoNotOptimize(name);
    }
    RegCloseKey(h);
    state.SetComplexityN(n);
}
BENCHMARK(EnumerateManySubkeys)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// Four writers in one process, each setting its own values in one key: the
// cost of a write grows with the key, so the whole grows with n².
void FourWritersOnOneKey(benchmark::State& state) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        Store store;
        std::vector<std::thread> writers;
        for (int w = 0; w < 4; ++w)
            writers.emplace_back([w, n] {
                for (int i = 0; i < n / 4; ++i)
                    WriteStringValue(HKEY_CURRENT_USER, "Condivisa", QStringLiteral("w%1-%2").arg(w).arg(i), "x");
            });
        for (auto& t : writers) t.join();
    }
    state.SetComplexityN(n);
}
BENCHMARK(FourWritersOnOneKey)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oNSquared);

void SaveDrawingWithLongText(benchmark::State& state) {
    const int n = int(state.range(0));
    cadhost::Database db;
    QString text;
    text.reserve(n);
    while (text.size() < n) text += QString::fromUtf8("testo lungo ☃ ");
    db.ModelSpace().AddMText({0, 0}, 50, text);
    for (auto _ : state) benchmark::DoNotOptimize(dxf::DrawingToDxf(db));
    state.SetComplexityN(n);
}
BENCHMARK(SaveDrawingWithLongText)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
