#pragma once
// The ultimate capacity of the roundabout: every entry's capacity with all
// entries saturated, its hourly flow, their sums and the saturation index
// (I.S.R.); "Calcola" recomputes, "Anteprima" writes "Risultati.txt".

#include "traffic/analysis/PaginaRisultati.h"
#include "traffic/analysis/TabelleRisultati.h"

namespace forms {
class Frame;
class MSFlexGrid;
class Label;
class Image;
} // namespace forms

class frmCapacitaUltima : public PaginaRisultati {
    Q_OBJECT
public:
    frmCapacitaUltima();

    forms::Frame* frSimulazione = nullptr;
    forms::MSFlexGrid* Grid = nullptr;
    forms::Label* lblAttenzione1 = nullptr;
    forms::Image* Image1 = nullptr;

    void Attiva() override;
    void ctlToolbar_ButtonClick(forms::ToolButton* Button) override;
    void EseguiCalcolo();
    void Anteprima();

    const GrigliaCapacitaUltima& Griglia() const { return griglia_; }

private:
    void RiempiGriglia();
    GrigliaCapacitaUltima griglia_;
};
