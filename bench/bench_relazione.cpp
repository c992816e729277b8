// The complete calculation report of a large project: 7 legs, 96 time
// segments, traffic and composition per segment, turning matrix in vehicles,
// every section written from the master template and saved. Budget: under
// 1 s in a Release build.
#include "common/msgbox.h"
#include "common/project/clsRotonda.h"
#include "common/regional.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/report/modStampaRelazione.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The project spans 96 segments of 15 minutes, 0 to 1440, so one whole day. Each leg gets its
// segment count before its values are written segment by segment.
std::unique_ptr<clsRotonda> GrandeProgetto() {
    constexpr int kRami = 7, kSegmenti = 96, kDurata = 15;
    auto r = std::make_unique<clsRotonda>();
    r->NumeroRami(kRami);
    r->NomeFile(QStringLiteral("Grande"));
    r->MinutiInizio(0);
    r->MinutiFine(kSegmenti * kDurata);
    r->MinutiSegmento(kDurata);
    r->ModoTraffico(2);
    r->ModoComposizione(1);
    for (int i = 1; i <= kRami; ++i) {
        clsRamo& g = r->Ramo(i);
        g.NomeRamo(QStringLiteral("Via %1").arg(i));
        const float geo[6] = {8, 4, 20, 30, 20, 60};
        for (int m = 0; m < 6; ++m) g.MisuraRamo(m + 1, geo[m]);
        clsDatiTraffico& dt = g.DatiTraffico();
        dt.NumeroSegmenti(kSegmenti);
        clsComposizioneTraffico& c = g.ComposizioneTraffico();
        c.NumeroSegmenti(kSegmenti);
        float totale = 0;
        for (int s = 0; s < kSegmenti; ++s) {
            // The flow climbs in steps of 10 over 12 segments and starts over, 8 times in all: leg
            // 1 runs from 20 to 130, leg 7 from 140 to 250.
            const float q = 20.0f * i + 10.0f * float(s % 12);
            dt.ImpostaFlussoSegmento(q, s, 0);
            totale += q;
            // Six shares of 2 and one of 88 add up to 100 in every segment.
            for (int k = 0; k < 7; ++k) c.ImpostaPercentualeSegmento(k == 6 ? 88.0f : 2.0f, s, k);
        }
        dt.FlussoTotale(totale);
        // Leg 1 totals 7200 over the 1440 minutes, which gives 300 per hour.
        dt.FlussoOrario(totale * 60.0f / float(kSegmenti * kDurata));
    }
    for (int o = 0; o < kRami; ++o)
        for (int d = 0; d < kRami; ++d) r->MatriceSvolteImposta(o == d ? 0.0f : 30.0f + float(o + d), o, d);
    // The simulation runs here, outside the timed loop, and the results are marked valid only
    // after it.
    modCalcolo::CalcolaSimulazione(*r, modCalcolo::EquivalentiPredefiniti());
    r->RisultatiValidi(true);
    return r;
}

void BM_RelazioneCompleta(benchmark::State& state) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    QTemporaryDir dir;
    auto r = GrandeProgetto();
    const QString uscita = dir.path() + QStringLiteral("/Relazione.docx");
    // Both handlers answer at once, so no iteration waits for a user, and every save goes to the
    // same path.
    SetFileDialogHandler([&](const FileDialogRequest&) { return FileDialogResult{true, uscita, QStringLiteral("R")}; });
    SetMsgBoxHandler([](const MsgBoxRequest&) { return vbNo; });
    relazione::RichiestaRelazione q;
    q.tipo = relazione::TipoRelazione::Completa;
    q.modello = QStringLiteral(MODELLO_TOT);
    // The request holds a plain pointer: `r` keeps ownership and must outlive the loop.
    q.rotonda = r.get();
    q.veicoliEquivalenti = modCalcolo::EquivalentiPredefiniti();
    q.cartellaRelazioni = dir.path();
    for (auto _ : state) {
        if (relazione::EseguiRelazione(q) != relazione::EsitoRelazione::Salvato) state.SkipWithError("non salvata");
    }
    // The size is read after the loop, from the file the last iteration left.
    state.counters["KB"] = double(QFile(uscita).size()) / 1024.0;
}
BENCHMARK(BM_RelazioneCompleta)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before; a value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
