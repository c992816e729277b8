#pragma once
// The copy of every leg's composition per time segment that a change of the
// modelling window's segment count takes before the counts change, for the
// per-segment composition page to refill its grid from.
//
// The copy belongs to the project it was taken from: for any other project
// (a new one, one opened or the empty one after a close) there is none. A
// leg's part goes once that leg's composition has been saved; the flag
// (TempoModellazioneModificato) is down when no leg's part is left.
// Reads outside what was copied give nothing.

#include <array>
#include <vector>

class clsRotonda;

namespace BackUpComposizioneST {

using Segmento = std::array<int, 7>; // whole vehicles, category order 0..6

// BackUpData: for every leg, its first segments up to the new count N (all
// of them when the count grows), rounded half to even.
void Crea(const clsRotonda& rotonda, int N);
bool TempoModellazioneModificato(const clsRotonda& rotonda);
// The copied segments of leg `ramo` (1-based); empty when it has none.
const std::vector<Segmento>* Ramo(const clsRotonda& rotonda, int ramo);
void RilasciaRamo(const clsRotonda& rotonda, int ramo);
void Azzera();

} // namespace BackUpComposizioneST
