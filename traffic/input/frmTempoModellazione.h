#pragma once
// The modelling window: start time, segment length and end time, always a
// whole number of segments. A change of the segment count asks first; then
// every leg's per-segment data take the new count, the composition per
// segment is copied for its page and every leg's curve is reset. A new start
// with the same count asks whether the curves move with the window.

#include "traffic/input/PaginaDati.h"

namespace forms {
class ComboBox;
class DTPicker;
} // namespace forms

class frmTempoModellazione : public PaginaDati {
    Q_OBJECT
public:
    frmTempoModellazione();

    void ReadData() override;
    void FillTempoFinale();
    void SaveData() override;

    void txtSegmentoTempo_Validate(bool& Cancel);
    void txtTempoFinale_Validate(bool& Cancel);
    void txtTempoIniziale_Validate(bool& Cancel);

    forms::DTPicker* txtTempoIniziale = nullptr;
    forms::ComboBox* txtSegmentoTempo = nullptr;
    forms::ComboBox* txtTempoFinale = nullptr;

    void Attiva() override;

private:
    void RiempiSegmenti();
    void AzzeraCurveTraffico(int inizio, int fine, int segmento);
    // Every leg's t1, t2 and t3 moved by `minuti`.
    void SpostaCurveTraffico(int minuti);
    // The start, segment and end the controls show; false when one is blank.
    bool Valori(int& inizio, int& segmento, int& fine) const;
};
