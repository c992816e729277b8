#pragma once
// The simulation results of the whole roundabout: per time segment and leg
// the entry flow, capacity, saturation, queue, delay and level of service,
// computed on "Calcola" in the project's traffic input mode, written as
// "Risultati.txt" for the text editor and for the results workbook.

#include "traffic/analysis/PaginaRisultati.h"
#include "traffic/analysis/TabelleRisultati.h"

#include <optional>

namespace forms {
class Frame;
class MSFlexGrid;
class CommandButton;
class Label;
class Image;
} // namespace forms

class frmCapacitaCodeRitardi : public PaginaRisultati {
    Q_OBJECT
public:
    frmCapacitaCodeRitardi();

    forms::Frame* frSimulazione = nullptr;
    forms::MSFlexGrid* ctlGrid = nullptr;
    forms::CommandButton* Cmd_EXCEL = nullptr;
    forms::Label* lblAttenzione1 = nullptr;
    forms::Image* Image1 = nullptr;

    void Attiva() override;
    void ctlToolbar_ButtonClick(forms::ToolButton* Button) override;
    void EseguiCalcolo();
    void Anteprima();
    void Cmd_EXCEL_Click();

    // What the grid shows (layout and, after a run, values).
    const GrigliaSimulazione& Griglia() const { return griglia_; }
    bool HaValori() const { return valori_; }

private:
    void ImpostaGriglia();
    void RiempiGriglia();
    void Mostra();
    void AbilitaEsportazioni();
    // Before a text file or the workbook: current results in the grid, or
    // nothing written.
    bool PreparaEsportazione();
    GrigliaSimulazione griglia_;
    bool valori_ = false; // the grid holds the records of a run
};
