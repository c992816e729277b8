#pragma once
// Projects to run the engine's pages on: 3 to 7 legs, traffic as a curve or
// per time segment, a turning matrix in vehicles. The analysis pages' tests
// and the results views' tests each have their own traffic (below), built by
// one routine.

#include "common/project/clsRotonda.h"

#include <QString>

#include <memory>

namespace testprogetti {

// Leg i's traffic: `base` i + `passo` s vehicles in segment s, a curve of
// curva[0..2] i a minute; the totals filled in when `totali`.
struct Traffico {
    const char* nomeRamo; // "%1" is the leg's letter
    float base, passo;
    bool totali;
    float curva[3];
};

std::unique_ptr<clsRotonda> Progetto(int rami, int modo, int inizio, int fine, int segmento, const Traffico& t);

// The analysis pages': 60 i + 15 s, a curve of 4 i, 6 i and 3 i.
inline constexpr Traffico kAnalisi{"Ramo %1", 60.0f, 15.0f, true, {4.0f, 6.0f, 3.0f}};
// The results views': 90 i + 40 s, a curve of 6 i, 11 i and 5 i.
inline constexpr Traffico kRisultati{"Via Città %1", 90.0f, 40.0f, false, {6.0f, 11.0f, 5.0f}};

} // namespace testprogetti

namespace analisitest {
// 08:00 - 09:00 in quarters unless told otherwise.
inline std::unique_ptr<clsRotonda> Progetto(int rami, int modo, int inizio = 480, int fine = 540, int segmento = 15) {
    return testprogetti::Progetto(rami, modo, inizio, fine, segmento, testprogetti::kAnalisi);
}
} // namespace analisitest

namespace risultatitest {
// 07:30 - 09:00 in quarters unless told otherwise.
inline std::unique_ptr<clsRotonda> Progetto(int rami, int modo, int inizio = 450, int fine = 540, int segmento = 15) {
    return testprogetti::Progetto(rami, modo, inizio, fine, segmento, testprogetti::kRisultati);
}
} // namespace risultatitest
