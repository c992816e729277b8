#pragma once
// The roundabout's record: the whole design as extended data on the ring's
// outer circle, 19 general items and 17 per leg (70 items for 3 legs, 138
// for 7), held in TipiXDataRotatoria / ValoriXDataRotatoria until the
// drawing attaches it with SetXData.
//
//   0      1001  "KykloCAD - " + project name
//   1      1000  "R"
//   2      1000  entry lanes of legs 1..n, one digit each ("2121"); an
//                older version left it empty, which reads as one lane
//   3      1000  number of legs (text of tbNumRami)
//   4..6   1000  locality, commune, project name
//   7..11  1040  ring width, band, shoulder, ring lanes, D (the fields' texts)
//   12..18 1000  descriptions of legs 1..7 (all seven)
//   19 + 17 (n - 1) + k, k = 0..16, 1040: leg n's entry width, half-width,
//          flare length, conflict angle, entry radius, D (copy of item 11),
//          exit width, exit road width, exit radius, island offset, nose
//          radius, island width, exit lanes, axis x1, y1, x2, y2

#include "platform/cad/acad.h"

#include <QVariant>

#include <cstdint>
#include <vector>

namespace kyklocad {

struct DatiRotatoria;

inline constexpr int kVociGenerali = 19;
inline constexpr int kVociPerRamo = 17;

// Index of the last item for n legs (69, 86, 103, 120, 137), 0 for a count
// outside 3..7.
int UltimaVocePerRami(int numeroRami);
// First item of leg n.
constexpr int BaseRamo(int n) { return kVociGenerali + kVociPerRamo * (n - 1); }

// Offsets of a leg's items from its base.
enum VoceRamo : int {
    vrLargIngresso = 0,
    vrLargAccesso,
    vrLungSvasatura,
    vrAngoloConflitto,
    vrRaggioIngresso,
    vrDiametro,
    vrLargUscita,
    vrLargStradaUscita,
    vrRaggioUscita,
    vrOffsetIsola,
    vrRaggioSmussoIsola,
    vrLargIsola,
    vrCorsieUscita,
    vrAsseX1,
    vrAsseY1,
    vrAsseX2,
    vrAsseY2,
};

// An item read as a number whatever it holds (a number, or its text with ","
// or "."); false in `ok` when it holds no number.
double NumeroVoce(const QVariant& v, bool* ok = nullptr);

// Item 2 from the entry-lane counts of legs 1..numeroRami (CorsieIngresso),
// each as one digit 1..9.
QString TestoCorsieIngresso(int numeroRami);
// Leg n's entry lanes as item 2 holds them, given as text or as a number:
// its digit, 1 past the last digit, and 1 for every leg when the item is
// empty or is anything but digits 1..9.
int16_t CorsieIngressoDaVoce(const QVariant& v, int n);

// The number of legs a record read from a drawing describes: item 3 as a
// whole number 3..7 with exactly 19 + 17 n items and the application name in
// item 0; 0 for any other record (shorter, longer, foreign).
int NumeroRamiRecord(const std::vector<int16_t>& tipi, const std::vector<QVariant>& valori);

// The whole record from the insert wizard's first two steps and the per-leg
// arrays (item 2 from them too). Sets UltimaVoceXData.
void CreaXDataRotatoria(const DatiRotatoria& dati);
// The general items 3..5 and 7..18 from the modify wizard, keeping the
// record's length, items 0, 1, 2, 6 and the per-leg items. False (nothing
// changed) when the record has fewer than the general items.
bool AggiornaXDataModifica(const DatiRotatoria& dati);
// The per-leg items and item 2 from the per-leg arrays, keeping the other
// general items; the number of legs is item 3. False (nothing changed) when the record is shorter
// than that number of legs needs.
bool RicostruisciXData();

// A record (or a tag) onto an entity of the drawing, and read back from it:
// texts stay texts, numbers come back as doubles. `app` empty reads every
// application's data in its stored order.
void ScriviXData(const cad::AcadEntity& e, const std::vector<int16_t>& tipi, const std::vector<QVariant>& valori);
void LeggiXData(const cad::AcadEntity& e, const QString& app, std::vector<int16_t>& tipi,
                std::vector<QVariant>& valori);

} // namespace kyklocad
