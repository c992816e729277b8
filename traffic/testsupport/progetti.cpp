/*
 * Fills a project in memory by fixed formulas, so equal arguments give equal data. Each leg gets
 * both segment flows and a three-point curve, whatever `modo` is.
 */
#include "traffic/testsupport/progetti.h"

namespace testprogetti {

std::unique_ptr<clsRotonda> Progetto(int rami, int modo, int inizio, int fine, int segmento, const Traffico& t) {
    auto r = std::make_unique<clsRotonda>();
    r->NumeroRami(static_cast<int16_t>(rami));
    r->NomeProgetto(QStringLiteral("Prova %1 rami").arg(rami));
    r->MinutiInizio(inizio);
    r->MinutiFine(fine);
    r->MinutiSegmento(segmento);
    // Whole segments only: 480 to 540 by 15 gives 4. A remainder is dropped, and `segmento` must
    // not be 0.
    const int N = (fine - inizio) / segmento;
    const float geometria[4][6] = {
        {8, 4, 20, 30, 20, 60}, {7.5f, 3.5f, 15, 35, 25, 40}, {10, 3, 30, 25, 15, 45}, {8, 4, 20, 30, 20, 60}};
    for (int i = 1; i <= rami; ++i) {
        clsRamo& ramo = r->Ramo(i);
        ramo.NomeRamo(QString::fromUtf8(t.nomeRamo).arg(QChar('A' + i - 1)));
        // The four rows repeat, so leg 5 takes row 0 again.
        for (int m = 0; m < 6; ++m) ramo.MisuraRamo(m + 1, geometria[(i - 1) % 4][m]);
        clsDatiTraffico& dt = ramo.DatiTraffico();
        dt.NumeroSegmenti(static_cast<int16_t>(N));
        ramo.ComposizioneTraffico().NumeroSegmenti(static_cast<int16_t>(N));
        float totale = 0;
        for (int s = 0; s < N; ++s) {
            dt.ImpostaFlussoSegmento(t.base * i + t.passo * s, s, 0);
            totale += t.base * i + t.passo * s;
        }
        if (t.totali) {
            dt.FlussoTotale(totale);
            // Scaled to an hour: 570 vehicles stay 570 over 60 minutes, but become 380 over 90.
            dt.FlussoOrario(totale * 60.0f / static_cast<float>(fine - inizio));
        }
        dt.MinutiTempo(0, inizio);
        dt.MinutiTempo(1, (inizio + fine) / 2);
        dt.MinutiTempo(2, fine);
        dt.FlussoTempo1(t.curva[0] * i);
        dt.FlussoTempo2(t.curva[1] * i);
        dt.FlussoTempo3(t.curva[2] * i);
    }
    // Legs count from 0 here. The diagonal is 0, the rest 40, 50 or 60: from 0 to 1 gives 60.
    for (int o = 0; o < rami; ++o)
        for (int d = 0; d < rami; ++d) r->MatriceSvolteImposta(o == d ? 0.0f : 40.0f + 10.0f * ((o + 2 * d) % 3), o, d);
    r->ModoTraffico(modo);
    return r;
}

} // namespace testprogetti
