// One drawing file read by us and by ezdxf, and the drawing each side read
// from it written back by us and by ezdxf: the same job on both sides, at
// 10 000 and 100 000 entities. ezdxf's times are the ones to beat; the
// interpreter's start is not counted, nor is the read that precedes its write.
#include "cadhost/dxf/drawingfile.h"
#include "cadhost/engine/database.h"
#include "cadhost/engine/entities.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// Lines, circles, arcs, closed polylines with a bulge, texts, aligned
// dimensions and solid hatches with their boundary polyline, in equal parts,
// spread over a few layers.
std::unique_ptr<cadhost::Database> BigDrawing(int entities) {
    auto db = std::make_unique<cadhost::Database>();
    for (int l = 0; l < 5; ++l) db->Layers().Add(QStringLiteral("STRATO_%1").arg(l)).SetColor(l + 1);
    cadhost::BlockRecord& ms = db->ModelSpace();
    for (int i = 0; i < entities; ++i) {
        const double x = (i % 300) * 10.0, y = (i / 300) * 10.0;
        cadhost::Entity* e = nullptr;
        switch (i % 7) {
        case 0: e = &ms.AddLine({x, y}, {x + 8, y + 3}); break;
        case 1: e = &ms.AddCircle({x, y}, 3); break;
        case 2: e = &ms.AddArc({x, y}, 4, 0.2, 2.5); break;
        case 3: {
            auto& p = ms.AddLightWeightPolyline({x, y, x + 5, y, x + 5, y + 5});
            p.SetBulge(0, 0.4);
            e = &p;
            break;
        }
        case 4: e = &ms.AddText(QStringLiteral("Testo %1").arg(i), {x, y}, 2.5); break;
        case 5: e = &ms.AddDimAligned({x, y}, {x + 7, y}, {x + 3.5, y + 2}); break;
        default: {
            auto& square = ms.AddLightWeightPolyline({x, y, x + 6, y, x + 6, y + 6, x, y + 6});
            square.SetClosed(true);
            auto& h = ms.AddHatch(cadhost::acHatchPatternTypePreDefined, QStringLiteral("SOLID"), false);
            h.AppendOuterLoop({&square});
            h.Evaluate();
            e = &h;
            break;
        }
        }
        e->SetLayer(QStringLiteral("STRATO_%1").arg(i % 5));
    }
    return db;
}

// The file of `entities` entities, written once by us, and the drawing we
// read back from it (what both sides then write).
struct Fixture {
    QTemporaryDir dir;
    QString file;
    int count = 0;
    std::unique_ptr<cadhost::Database> read;
    explicit Fixture(int entities) {
        file = dir.path() + QStringLiteral("/disegno.dxf");
        dxf::WriteDrawingFile(*BigDrawing(entities), file);
        read = dxf::ReadDrawingFile(file);
        count = read->ModelSpace().Count();
    }
};

Fixture& Shared(int entities) {
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto& f = fixtures[entities];
    if (!f) f = std::make_unique<Fixture>(entities);
    return *f;
}

// Runs an ezdxf script that prints its own elapsed seconds.
double Ezdxf(const char* script, const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), QString::fromLatin1(script)} + args);
    if (!p.waitForFinished(600000) || p.exitCode() != 0) return -1;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().section(QLatin1Char('\n'), -1).toDouble();
}

const char* kEzdxfRead = R"(
import sys, time, ezdxf
t = time.perf_counter()
doc = ezdxf.readfile(sys.argv[1])
n = len(doc.modelspace())
print(time.perf_counter() - t)
)";

const char* kEzdxfWrite = R"(
import sys, time, ezdxf
doc = ezdxf.readfile(sys.argv[1])
t = time.perf_counter()
doc.saveas(sys.argv[2])
print(time.perf_counter() - t)
)";

void BM_DxfRead(benchmark::State& state) {
    Fixture& f = Shared(int(state.range(0)));
    for (auto _ : state) {
        auto db = dxf::ReadDrawingFile(f.file);
        if (db->ModelSpace().Count() != f.count) state.SkipWithError("wrong entity count");
    }
    state.counters["entities"] = f.count;
}

void BM_DxfWrite(benchmark::State& state) {
    Fixture& f = Shared(int(state.range(0)));
    const QString path = f.dir.path() + QStringLiteral("/scritto.dxf");
    for (auto _ : state) dxf::WriteDrawingFile(*f.read, path);
    state.counters["entities"] = f.count;
}

void BM_EzdxfRead(benchmark::State& state) {
    Fixture& f = Shared(int(state.range(0)));
    for (auto _ : state) {
        const double s = Ezdxf(kEzdxfRead, {f.file});
        if (s < 0) {
            state.SkipWithError("ezdxf failed");
            break;
        }
        state.SetIterationTime(s);
    }
}

void BM_EzdxfWrite(benchmark::State& state) {
    Fixture& f = Shared(int(state.range(0)));
    const QString path = f.dir.path() + QStringLiteral("/ezdxf.dxf");
    for (auto _ : state) {
        const double s = Ezdxf(kEzdxfWrite, {f.file, path});
        if (s < 0) {
            state.SkipWithError("ezdxf failed");
            break;
        }
        state.SetIterationTime(s);
    }
}

BENCHMARK(BM_DxfRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EzdxfRead)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EzdxfWrite)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
