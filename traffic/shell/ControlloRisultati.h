#pragma once
// What every report and export of results asks before it writes anything:
// the engine's one check on the results it would print, and, when they are
// not current, the user's choice between computing them now and writing
// nothing. No report or export prints old results, or empty tables where
// results should be.

#include "traffic/engine/modCalcoloRotonda.h"

#include <functional>

// True at once for current results. Otherwise the reason is told: with
// `calcola` as the question whether to compute now ("Sì" runs it; the run
// tells its own failure), and the answer is true only when the state that
// `calcola` returns is current; without it as a warning, and the answer is
// false.
bool RisultatiDaStampare(modCalcolo::StatoRisultati stato,
                         const std::function<modCalcolo::StatoRisultati()>& calcola = {});

// The same on the project's stored results; `calcola` runs the computation.
bool RisultatiDaStampare(const clsRotonda& rotonda, modCalcolo::Calcolo calcolo,
                         const std::function<void()>& calcola = {});

// The project's computation in its traffic mode with the program's
// equivalents, its failure or warnings told as the result pages tell them;
// true when it succeeded.
bool CalcolaProgetto(clsRotonda& rotonda);

// The warning shown on opening a project whose entry geometry cannot be
// computed ("" when every leg can be).
QString AvvisoGeometrieNonCalcolabili(const clsRotonda& rotonda);
