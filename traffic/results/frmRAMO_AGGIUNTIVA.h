#pragma once
// "Risultati: Dettagli riassuntivi ingresso": the lowest, highest and mean
// results of the leg the per-leg results page showed last, the text file of
// that grid, and the frame where the user sets the leg's result markers.
//
// Aliases: RisultatoMinimo/Massimo/Medio = ValoriMinimi/Massimi/Medi,
// MarkerMIN/MAX/ATTIVO = MarkerMinimi/Massimi/Attivi.

#include "traffic/results/MarkerRisultati.h"
#include "traffic/results/RiassuntoIngresso.h"
#include "traffic/shell/PaginaKyklo.h"

#include <array>

namespace forms {
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class HeaderPanel;
class ImageList;
class MSFlexGrid;
class TextBox;
class Toolbar;
class ToolButton;
} // namespace forms

class frmRAMO_AGGIUNTIVA : public PaginaKyklo {
    Q_OBJECT
public:
    frmRAMO_AGGIUNTIVA();

    forms::TextBox* txtDescrizioneRamo = nullptr;
    forms::MSFlexGrid* ctlGRID1 = nullptr;
    forms::Frame* frMARKER = nullptr;
    // Quantities 1..6 (index 0 unused): chFLUSSO … chLOS.
    std::array<forms::CheckBox*, 7> chMarker{};
    std::array<forms::TextBox*, 6> txtvalMIN{}, txtvalMAX{};
    forms::ComboBox* comboLOSmin = nullptr;
    forms::ComboBox* comboLOSmax = nullptr;
    forms::Toolbar* ctlToolbar = nullptr;
    forms::CommandButton* cmdBack = nullptr;

    void ReadData() override;
    void ImpostaGrigliaRiassunto();
    void RiempiGrigliaRiassunto();
    void Anteprima();
    void SALVAdata();
    void AbilitaMarker();
    void cmdBack_Click();
    void ctlToolbar_ButtonClick(forms::ToolButton* Button);
    bool VerificaNumerico(forms::TextBox* box);

    // The two level-of-service bound values, as text ("0" when none).
    QString txtminLOS = QStringLiteral("0"), txtmaxLOS = QStringLiteral("0");
    // The leg shown (NumeroRamo), 1..7: 0 before the first reading.
    const risultati::GrigliaRiassunto& Griglia() const { return griglia_; }

protected:
    void OnActivate() override;

private:
    void PreparaMarker();
    risultati::IngressiMarker Ingressi() const;
    void MostraIngressi(const risultati::IngressiMarker& in);
    void chMarker_Click(int q);
    void comboLOSmin_Validate();
    void comboLOSmax_Validate();

    QString chiaveNodo_;
    risultati::GrigliaRiassunto griglia_{};
    forms::ImageList* immagini_ = nullptr;
};
