#pragma once
// Projects to run the engine's pages on: 3 to 7 legs, traffic as a curve or
// per time segment, a turning matrix in vehicles.

#include "common/project/clsRotonda.h"

#include <memory>

namespace analisitest {

// 08:00 - 09:00 in quarters unless told otherwise; leg i gets 60 i + 15 s
// vehicles in segment s and a curve of 4 i, 6 i and 3 i a minute.
inline std::unique_ptr<clsRotonda> Progetto(int rami, int modo, int inizio = 480, int fine = 540, int segmento = 15) {
    auto r = std::make_unique<clsRotonda>();
    r->NumeroRami(static_cast<int16_t>(rami));
    r->NomeProgetto(QStringLiteral("Prova %1 rami").arg(rami));
    r->MinutiInizio(inizio);
    r->MinutiFine(fine);
    r->MinutiSegmento(segmento);
    const int N = (fine - inizio) / segmento;
    const float geometria[4][6] = {
        {8, 4, 20, 30, 20, 60}, {7.5f, 3.5f, 15, 35, 25, 40}, {10, 3, 30, 25, 15, 45}, {8, 4, 20, 30, 20, 60}};
    for (int i = 1; i <= rami; ++i) {
        clsRamo& ramo = r->Ramo(i);
        ramo.NomeRamo(QStringLiteral("Ramo %1").arg(QChar('A' + i - 1)));
        for (int m = 0; m < 6; ++m) ramo.MisuraRamo(m + 1, geometria[(i - 1) % 4][m]);
        clsDatiTraffico& dt = ramo.DatiTraffico();
        dt.NumeroSegmenti(static_cast<int16_t>(N));
        ramo.ComposizioneTraffico().NumeroSegmenti(static_cast<int16_t>(N));
        float totale = 0;
        for (int s = 0; s < N; ++s) {
            dt.ImpostaFlussoSegmento(60.0f * i + 15.0f * s, s, 0);
            totale += 60.0f * i + 15.0f * s;
        }
        dt.FlussoTotale(totale);
        dt.FlussoOrario(totale * 60.0f / static_cast<float>(fine - inizio));
        dt.MinutiTempo(0, inizio);
        dt.MinutiTempo(1, (inizio + fine) / 2);
        dt.MinutiTempo(2, fine);
        dt.FlussoTempo1(4.0f * i);
        dt.FlussoTempo2(6.0f * i);
        dt.FlussoTempo3(3.0f * i);
    }
    for (int o = 0; o < rami; ++o)
        for (int d = 0; d < rami; ++d) r->MatriceSvolteImposta(o == d ? 0.0f : 40.0f + 10.0f * ((o + 2 * d) % 3), o, d);
    r->ModoTraffico(modo);
    return r;
}

} // namespace analisitest
