#pragma once
// "Opzioni": the project's traffic, composition and matrix modes, the
// environmental reduction, the queue percentile and the geometric
// optimisation; the program's vehicle equivalents, tree layout, introduction
// and colour scheme.
#include "traffic/input/PaginaTraffico.h"
#include "traffic/shell/KykloGlobals.h"

#include <array>

namespace forms {
class CheckBox;
class Frame;
class ListBox;
class OptionButton;
class SmartTextBox;
class TextBox;
class UpDown;
} // namespace forms

class frmOpzioni : public PaginaTraffico {
    Q_OBJECT
public:
    frmOpzioni();

    void ReadData() override;
    void SaveData() override;

    forms::OptionButton* optCurvaTempoFlusso = nullptr;
    forms::OptionButton* optSegmentiTempo = nullptr;
    forms::OptionButton* optSaturazione = nullptr;
    forms::Frame* FrameComposizione = nullptr;
    forms::OptionButton* optCostante = nullptr;
    forms::OptionButton* optSegmentiTempo2 = nullptr;
    forms::OptionButton* optVeicoli = nullptr;
    forms::OptionButton* optPercentuale = nullptr;
    forms::CheckBox* chkCondizioniNotturne = nullptr;
    forms::TextBox* txtCondizioniNotturne = nullptr;
    forms::UpDown* UpDownCondizioniNotturne = nullptr;
    forms::CheckBox* chkOttimizzazioneGeometrica = nullptr;
    forms::CheckBox* chMARKER = nullptr;
    forms::CheckBox* chkPercentile = nullptr;
    forms::TextBox* txtPercentile = nullptr;
    forms::UpDown* UpDwPercentile = nullptr;
    // Autoarticolati, Autotreni, Pullman, Camper, Roulotte, Motocicli, Autovetture.
    std::array<forms::SmartTextBox*, 7> txtVE{};
    forms::CheckBox* ckTREE = nullptr;
    forms::CheckBox* ck10MOTIVI = nullptr;
    // "Attiva menu tendina": the main window's drop-down menus, saved at once.
    forms::CheckBox* ckMENU = nullptr;
    forms::ListBox* ctlLIST = nullptr;

    // The values of "Restore".
    static const std::array<float, 7>& EquivalentiPredefiniti();

    // The activation's steps after the placing (public for tests).
    void Attiva() override;

protected:
    void ctlToolbar_ButtonClick(const QString& key) override;

private:
    void AbilitaComposizione();
    void ValidaPercentile(bool& Cancel);
    void ValidaEquivalente(forms::SmartTextBox* box, bool& Cancel);
    void SceltaUtente();
    bool leggendo_ = false;
};
