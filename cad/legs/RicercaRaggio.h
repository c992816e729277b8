#pragma once
// The stepped search of the entry and exit radius: a radius too large for
// the kerb goes down by 5 m until it fits, back up 5 and down by 1, back up
// 1 and down by 0.1; one too small to reach the width line goes up the same
// way. Every tried value goes to the CAD's command line; the final one to
// the leg form (with a message where it was enlarged, and for the entry
// where it was reduced).
//
// The search is bounded: a radius past 999.99 (the field's digits), a state
// already met or too many passes end it as impossible, and so does a
// second reduction after the reduction was reported (the kerb and the width
// tests contradict each other).

#include <QString>

#include <cstdint>

namespace forms {
class TextBox;
}

namespace kyklocad {

// The steps and stages of the search, started with every leg drawing and
// handed on from the entry to the exit.
struct StatoRicerca {
    double PassoGrosso = 5.0, PassoMedio = 1.0, PassoFine = 0.1;
    double PassoRaggio = 5.0;
    int16_t StatoRiduzione = 0, StatoAumento = 0;
    bool RaggioModificato = false, RaggioAumentato = false;
};

// The geometry one pass builds and tests, for one side of the leg.
class GeometriaRicerca {
public:
    virtual ~GeometriaRicerca() = default;
    // The radius arc of radius r and the kerb test's two lines; `b` is the
    // kerb distance. False (and nothing of the pass left) when the
    // construction has no point.
    virtual bool Prova(double r, double& b) = 0;
    // Erases the radius arc and the kerb lines.
    virtual void ScartaProva() = 0;
    // The flare arc from the kerb test's lengths. False (and nothing of the
    // pass left) when it cannot be drawn.
    virtual bool Svasatura() = 0;
    // The width line; true when the radius arc meets it.
    virtual bool Larghezza() = 0;
    // Erases the width line, the radius arc and the flare arc.
    virtual void ScartaLarghezza() = 0;
    // A tried value on the command line.
    virtual void Scrivi(double r) = 0;
    // A message to the user (the reduction or the enlargement told); a
    // trial that only asks whether a radius exists says nothing.
    virtual void Comunica(int ramo, const QString& testo);
};

enum class EsitoRicerca {
    Trovato, // the last pass's entities stay
    SottoIlMinimo, // below the 4 m floor
    Impossibile, // no radius fits these parameters
};

inline constexpr double kRaggioMinimo = 4.0;
inline constexpr double kRaggioMassimo = 999.99;

// Searches from `r` (changed in place to every tried value). `ingresso`:
// the entry's rules (the reduction is reported, the enlargement goes back to
// the 5 m step after a reduction); else the exit's. `casella` is the leg
// form's radius field (may be null); `ramo` the leg number for the messages.
EsitoRicerca CercaRaggio(StatoRicerca& s, double& r, GeometriaRicerca& g, bool ingresso, int ramo,
                         forms::TextBox* casella);

// A radius as the user reads it: the program's number format, no trailing zeros.
QString TestoRaggio(double r);

} // namespace kyklocad
