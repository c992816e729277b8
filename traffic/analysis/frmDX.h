#pragma once
// Right-turn bypass lanes on a four-leg roundabout: the user ticks the
// positions, the page runs the simulation with the chosen lanes and without,
// and compares five figures per leg side by side with their change and the
// level of service; "RisultatiDX.txt" for the text editor, and the report
// takes the comparison when its box is ticked. The positions are the
// project's; the grid and the box are the project's bypass-lane state.

#include "traffic/analysis/PaginaRisultati.h"
#include "traffic/analysis/modCalcoloCorsiaDX.h"

#include <array>

namespace forms {
class Frame;
class MSFlexGrid;
class Label;
class Image;
class ListBox;
class TextBox;
class CheckBox;
} // namespace forms

class frmDX : public PaginaRisultati {
    Q_OBJECT
public:
    frmDX();

    forms::Frame* frOpzioniDX = nullptr;
    forms::Image* ctlPicture = nullptr;
    std::array<forms::Image*, 4> imgDX{}; // imgDX1..imgDX4
    forms::Label* labelAB = nullptr;
    forms::Label* labelBC = nullptr;
    forms::Label* labelCD = nullptr;
    forms::Label* labelDA = nullptr;
    forms::Label* Label1 = nullptr;
    forms::ListBox* listDX = nullptr;
    std::array<forms::Label*, 4> lblIngresso{};
    std::array<forms::TextBox*, 4> txtIngresso{};
    forms::Frame* frameAVVISO = nullptr;
    forms::TextBox* Text1 = nullptr;
    forms::MSFlexGrid* ctlGrid = nullptr;
    forms::Label* lblFlussoTotale = nullptr;
    forms::CheckBox* chkStampaDX = nullptr;

    void Attiva() override;
    void ctlToolbar_ButtonClick(forms::ToolButton* Button) override;
    void listDX_ItemCheck(int Item);
    void chkStampaDX_Click();
    // Runs both simulations and fills the comparison; false when one failed.
    bool Calcola();
    void AnteprimaRisultati();

    // The label of position p (1..4) and its overlay picture.
    forms::Label* EtichettaPosizione(int p) const;
    forms::Image* ImmaginePosizione(int p) const;

protected:
    void OnUnload(int& Cancel) override;

private:
    void ImpostaGriglia();
    void MostraGriglia();
    void MostraPosizioni();
    bool aggiornando_ = false;
};
