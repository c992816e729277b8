#pragma once
// Small projects for the engine's tests.

#include "traffic/engine/modCalcolo.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine_test {

using namespace modCalcolo;

// The reference entry: e 8, v 4, l' 20, phi 30, r 20, D 60.
inline GeometriaIngresso GeometriaBase() { return {8, 4, 20, 30, 20, 60}; }

// n legs of one geometry, each leg's traffic split evenly among the others.
inline DatiRotatoria Uniforme(int n, GeometriaIngresso g = GeometriaBase()) {
    DatiRotatoria d;
    d.rami.resize(n);
    for (auto& r : d.rami) r.geometria = g;
    d.svolte = MatriceSingola(n);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) d.svolte(x, y) = x == y ? 0.0f : 1.0f / static_cast<float>(n - 1);
    return d;
}

// Adds a window of `segmenti` segments of `durata` minutes from 08:00 and a
// constant composition of cars only (equivalent 1), with `flusso` vehicles in
// every segment of every leg.
inline void Finestra(DatiRotatoria& d, int segmenti, int durata, float flusso) {
    d.tempoIniziale = 8 * 60;
    d.tempoFinale = d.tempoIniziale + segmenti * durata;
    d.durataSegmento = durata;
    for (auto& r : d.rami) {
        r.numeroSegmenti = segmenti;
        r.flussoSegmento.assign(segmenti, flusso);
        r.composizione = {0, 0, 0, 0, 0, 0, 100};
        r.composizioneSegmento.assign(segmenti, Categorie{0, 0, 0, 0, 0, 0, 100});
        r.flussoTotale = flusso * segmenti;
    }
}

// Share of leg k's entering traffic that passes the entry of leg j, counted
// path by path: traffic from k to d passes the entries strictly between them
// in the direction of circulation.
inline double QuotaPassante(const MatriceSingola& T, int k, int j) {
    const int n = T.n();
    double quota = 0;
    for (int d = 0; d < n; ++d) {
        if (d == k) continue;
        const int offJ = ((j - k) % n + n) % n, offD = ((d - k) % n + n) % n;
        if (offJ > 0 && offJ < offD) quota += T(d, k);
    }
    return quota;
}

// The all-saturated entry flows solved apart from the engine, in double:
// Q(j) = max(0, F(j) - fc(j) * circulating flow in front of j).
inline std::vector<double> CapacitaRiferimento(const MatriceSingola& T, const std::vector<double>& F,
                                               const std::vector<double>& fc) {
    const int n = T.n();
    std::vector<double> Q(n, 0.0);
    for (int iter = 0; iter < 100000; ++iter) {
        double cambio = 0;
        for (int j = 0; j < n; ++j) {
            double qc = 0;
            for (int k = 0; k < n; ++k)
                if (k != j) qc += Q[k] * QuotaPassante(T, k, j);
            const double nuovo = std::max(0.0, F[j] - fc[j] * qc);
            cambio = std::max(cambio, std::abs(nuovo - Q[j]));
            Q[j] = nuovo;
        }
        if (cambio < 1e-10) break;
    }
    return Q;
}

} // namespace engine_test
