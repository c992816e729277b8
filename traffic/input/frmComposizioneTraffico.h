#pragma once
// One leg's vehicle composition over the whole modelling window: seven
// shares in percent, the cars' share always 100 less the other six, drawn
// as horizontal bars and as a pie.

#include "traffic/input/PaginaDati.h"

#include <array>

namespace chart {
class ChartView;
}
namespace forms {
class MaskEdBox;
class SmartTextBox;
class TextBox;
} // namespace forms

class frmComposizioneTraffico : public PaginaDati {
    Q_OBJECT
public:
    frmComposizioneTraffico();

    void ReadData() override;
    // Every share is read first: a box that is not a share, or six that pass
    // 100, store nothing.
    void SaveData() override;
    void RefreshArray();
    void RefreshGraph();
    void DoCtlGraphBar();
    void DoCtlGraphPie();
    // The check of a share box (category 0..5) on leaving it.
    void txtQuota_Validate(int categoria, bool& Cancel);

    // Category order 0..6: Autoarticolati, Autotreni, Pullman, Camper,
    // Roulotte, VeicoliDueRuote, Autovetture.
    std::array<forms::MaskEdBox*, 7> txtQuota{};
    std::array<forms::SmartTextBox*, 7> txtVE{};
    std::array<forms::TextBox*, 7> txtEquivalenti{};
    forms::TextBox* txtDescrizioneRamo = nullptr;
    chart::ChartView* ctlGraphBar = nullptr;
    chart::ChartView* ctlGraphPie = nullptr;

    // The category table: chart labels and the shares last taken from the boxes.
    std::array<QString, 7> etichette{};
    std::array<float, 7> quote{};

    void Attiva() override;

protected:
    void OnLoad() override;

private:
    bool CalcolaAutovetture();
};
