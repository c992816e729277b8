#pragma once
// The marginal-analysis settings of one leg: which of the six entry
// parameters the geometric optimisation varies and by what step, and the
// capacity reductions for a pedestrian crossing and for external conditions.

#include "traffic/input/PaginaDati.h"

#include <array>

namespace forms {
class Frame;
class CheckBox;
class SmartTextBox;
class TextBox;
class Label;
} // namespace forms

class clsRamo;

class frmAnalisiMarginale : public PaginaDati {
    Q_OBJECT
public:
    frmAnalisiMarginale();

    forms::TextBox* txtDescrizioneRamo = nullptr;
    forms::Frame* frOttimizzazione = nullptr;
    std::array<forms::CheckBox*, 6> chkParametro{}; // chkLarghezzaIngresso .. chkDiametroInscritto
    std::array<forms::SmartTextBox*, 6> txtPasso{}; // txtLarghezzaIngresso .. txtDiametroInscritto
    forms::SmartTextBox* txtAttraversamentoPedonale = nullptr;
    forms::CheckBox* chkCondizioniEsterne = nullptr;
    forms::SmartTextBox* txtCondizioniEsterne = nullptr;
    forms::TextBox* txtDescrizioneCondizioniEsterne = nullptr;

    void ReadData() override;
    void SaveData() override;
    // Each step field is enabled exactly when its box is ticked.
    void AggiornaAbilitazioni();

private:
    void AggiornaCondizioniEsterne();
    clsRamo* Ramo() const;
};
