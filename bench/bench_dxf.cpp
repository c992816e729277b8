// Drawing files of 100 000 entities, written and read by us and, in the
// same run, written and read by ezdxf: its times are the ones to beat.
#include "cadhost/dxf/drawingfile.h"
#include "cadhost/engine/database.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kEntities = 100000;

// Lines, circles, arcs, polylines with a bulge and texts, in equal parts,
// spread over a few layers.
std::unique_ptr<cadhost::Database> BigDrawing() {
    auto db = std::make_unique<cadhost::Database>();
    for (int l = 0; l < 5; ++l) db->Layers().Add(QStringLiteral("STRATO_%1").arg(l)).SetColor(l + 1);
    cadhost::BlockRecord& ms = db->ModelSpace();
    for (int i = 0; i < kEntities; ++i) {
        const double x = (i % 300) * 10.0, y = (i / 300) * 10.0;
        cadhost::Entity* e = nullptr;
        switch (i % 5) {
        case 0: e = &ms.AddLine({x, y}, {x + 8, y + 3}); break;
        case 1: e = &ms.AddCircle({x, y}, 3); break;
        case 2: e = &ms.AddArc({x, y}, 4, 0.2, 2.5); break;
        case 3: {
            auto& p = ms.AddLightWeightPolyline({x, y, x + 5, y, x + 5, y + 5});
            p.SetBulge(0, 0.4);
            e = &p;
            break;
        }
        default: e = &ms.AddText(QStringLiteral("Testo %1").arg(i), {x, y}, 2.5); break;
        }
        e->SetLayer(QStringLiteral("STRATO_%1").arg(i % 5));
    }
    return db;
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<cadhost::Database> db = BigDrawing();
    QString ours = dir.path() + QStringLiteral("/nostro.dxf");
    Fixture() { dxf::WriteDrawingFile(*db, ours); }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

// Runs an ezdxf script that prints its own elapsed seconds, so that the
// interpreter's start is not counted.
double Ezdxf(const QString& script, const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    if (!p.waitForFinished(600000) || p.exitCode() != 0) return -1;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().section(QLatin1Char('\n'), -1).toDouble();
}

const char* kEzdxfWrite = R"(
import sys, time, ezdxf
t = time.perf_counter()
doc = ezdxf.new('R2000')
for l in range(5):
    doc.layers.add('STRATO_%d' % l, color=l + 1)
msp = doc.modelspace()
for i in range(100000):
    x, y = (i % 300) * 10.0, (i // 300) * 10.0
    a = {'layer': 'STRATO_%d' % (i % 5)}
    k = i % 5
    if k == 0: msp.add_line((x, y), (x + 8, y + 3), dxfattribs=a)
    elif k == 1: msp.add_circle((x, y), 3, dxfattribs=a)
    elif k == 2: msp.add_arc((x, y), 4, 11.459, 143.239, dxfattribs=a)
    elif k == 3: msp.add_lwpolyline([(x, y, 0, 0, 0.4), (x + 5, y), (x + 5, y + 5)], format='xyseb', dxfattribs=a)
    else: msp.add_text('Testo %d' % i, dxfattribs=dict(a, height=2.5)).set_pos((x, y))
doc.saveas(sys.argv[1])
print(time.perf_counter() - t)
)";

const char* kEzdxfRead = R"(
import sys, time, ezdxf
t = time.perf_counter()
doc = ezdxf.readfile(sys.argv[1])
n = len(doc.modelspace())
print(time.perf_counter() - t)
)";

void BM_WriteDxf100k(benchmark::State& state) {
    Fixture& f = Shared();
    const QString path = f.dir.path() + QStringLiteral("/scritto.dxf");
    for (auto _ : state) dxf::WriteDrawingFile(*f.db, path);
}
BENCHMARK(BM_WriteDxf100k)->Unit(benchmark::kMillisecond);

void BM_ReadDxf100k(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        auto db = dxf::ReadDrawingFile(f.ours);
        if (db->ModelSpace().Count() != kEntities) state.SkipWithError("wrong entity count");
    }
}
BENCHMARK(BM_ReadDxf100k)->Unit(benchmark::kMillisecond);

void BM_EzdxfWrite100k(benchmark::State& state) {
    Fixture& f = Shared();
    const QString path = f.dir.path() + QStringLiteral("/ezdxf.dxf");
    for (auto _ : state) {
        double s = Ezdxf(QString::fromLatin1(kEzdxfWrite), {path});
        if (s < 0) {
            state.SkipWithError("ezdxf failed");
            break;
        }
        state.SetIterationTime(s);
    }
}
BENCHMARK(BM_EzdxfWrite100k)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EzdxfReadOurFile100k(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        double s = Ezdxf(QString::fromLatin1(kEzdxfRead), {f.ours});
        if (s < 0) {
            state.SkipWithError("ezdxf failed");
            break;
        }
        state.SetIterationTime(s);
    }
}
BENCHMARK(BM_EzdxfReadOurFile100k)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
