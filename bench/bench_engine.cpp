// The capacity engine on a large project: seven legs, 96 time segments.
#include "traffic/engine/modCalcoloRotonda.h"

#include <benchmark/benchmark.h>

namespace {

using namespace modCalcolo;

// Seven legs of mixed geometry, 08:00 - 16:00 in 5-minute segments, an
// asymmetric turning matrix, flows per segment and a three-point curve.
void Prepara(clsRotonda& r) {
    // Eight hours are 480 minutes, and 480 / 5 gives the 96 segments used below; change the hours
    // or the length and the 96s must follow.
    r.MinutiInizio(8 * 60);
    r.MinutiFine(16 * 60);
    r.MinutiSegmento(5);
    r.NumeroRami(7);
    const float geometrie[3][6] = {{8, 4, 20, 30, 20, 60}, {7.5f, 3.5f, 15, 35, 25, 40}, {10, 3.6f, 30, 25, 30, 70}};
    for (int i = 1; i <= 7; ++i) {
        clsRamo& ramo = r.Ramo(i);
        // The row is chosen by leg number modulo 3, so legs 3 and 6 share the first row and 1, 4
        // and 7 the second. Measures are numbered from 1, the array from 0.
        for (int m = 0; m < 6; ++m) ramo.MisuraRamo(m + 1, geometrie[i % 3][m]);
        clsDatiTraffico& dt = ramo.DatiTraffico();
        dt.NumeroSegmenti(96);
        ramo.ComposizioneTraffico().NumeroSegmenti(96);
        // Flows run from 12 to 28: on leg 1, segment 0 gets 12 + 3 = 15 and segment 2 gets 12 + 17
        // % 17 = 12.
        for (int s = 0; s < 96; ++s) dt.ImpostaFlussoSegmento(12.0f + static_cast<float>((s * 7 + i * 3) % 17), s, 0);
        dt.MinutiTempo(0, 8 * 60);
        dt.MinutiTempo(1, 12 * 60);
        dt.MinutiTempo(2, 16 * 60);
        dt.FlussoTempo1(2.0f + i);
        dt.FlussoTempo2(5.0f + i);
        dt.FlussoTempo3(3.0f);
        for (int p = 0; p < 6; ++p) ramo.AnalisiMarginale().Varia(p, true);
    }
    // Here the legs count from 0. The diagonal stays zero, so no leg turns back into itself; 0 to
    // 1 gets 11 while 1 to 0 gets 15.
    for (int o = 0; o < 7; ++o)
        for (int d = 0; d < 7; ++d)
            r.MatriceSvolteImposta(o == d ? 0.0f : 10.0f + static_cast<float>((o * 5 + d) % 9), o, d);
}

void BM_SimulazioneSegmenti7Rami96Segmenti(benchmark::State& state) {
    clsRotonda r;
    Prepara(r);
    const Categorie eq = EquivalentiPredefiniti();
    for (auto _ : state) {
        // The project is prepared once outside the loop, so only the calculation is timed.
        const EsitoCalcolo e = Calcola_Tempo_Flusso_ST(r, QStringLiteral("0"), eq);
        if (!e.Riuscito()) state.SkipWithError(e.Descrizione().toStdString().c_str());
    }
}
BENCHMARK(BM_SimulazioneSegmenti7Rami96Segmenti)->Unit(benchmark::kMicrosecond);

void BM_CapacitaUltima7Rami(benchmark::State& state) {
    clsRotonda r;
    Prepara(r);
    for (auto _ : state) {
        const EsitoCalcolo e = Calcola_Capacita_Ultima(r);
        if (!e.Riuscito()) state.SkipWithError(e.Descrizione().toStdString().c_str());
    }
}
BENCHMARK(BM_CapacitaUltima7Rami)->Unit(benchmark::kMicrosecond);

// Every parameter of every leg over its seven trials, in the given traffic mode.
void BM_AnalisiMarginaleCompleta7Rami(benchmark::State& state) {
    clsRotonda r;
    Prepara(r);
    r.ModoTraffico(static_cast<int32_t>(state.range(0)));
    const Categorie eq = EquivalentiPredefiniti();
    for (auto _ : state) {
        // Failed trials are merely left out of the count, not reported as errors as in the other
        // two benchmarks. The count keeps the results in use.
        int riuscite = 0;
        for (int ramo = 1; ramo <= 7; ++ramo)
            for (int p = 0; p < 6; ++p)
                for (const auto& prova : AnalisiMarginale(r, ramo, static_cast<Parametro>(p), eq))
                    riuscite += prova.esito.Riuscito() ? 1 : 0;
        benchmark::DoNotOptimize(riuscite);
    }
}
BENCHMARK(BM_AnalisiMarginaleCompleta7Rami)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
