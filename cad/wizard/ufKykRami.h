#pragma once
// Step 3 of the roundabout wizard (the legs) and its modify twin: one leg at
// a time on screen, the per-leg arrays behind it, the arrows between legs,
// the range checks, the exit-leg list and the pick of each leg's axis.

#include "cad/legs/FormRami.h"
#include "cad/legs/beta/KykloCAD_AngoliBeta.h"
#include "cad/legs/spin/KykloCAD_VariaRamo.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/wizard/CollegamentoKyklo.h"

#include "platform/forms/buttons.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"

#include <QStringList>

#include <cstdint>
#include <functional>

namespace kyklocad {

class ufKykRami : public forms::Form, public FormRami, public FormSpinRami {
public:
    ufKykRami();

    forms::Frame *FrameGenerali, *FrameGeometria, *FrameIngresso, *FrameUscita, *FrameIsola, *FrameDM;
    forms::Label *lbRamoNum, *lbSelRamo, *labelMaskOpzRamo, *labelMASK, *Label22, *Label23;
    forms::TextBox *tbDenominazione, *tbEntrata, *tbAsseRamo, *tbDiametroKyk;
    forms::TextBox *tbLargIngresso, *tbLargAccesso, *tbLungSvasatura, *tbAngoloConflitto, *tbCorsieIngresso;
    forms::TextBox *tbLargUscita, *tbLargStradaUscita, *tbCorsieUscita, *tbOffsetIsola, *tbRaggioSmussoIsola,
        *tbLargIsola;
    forms::TextBox* txtStepAngolo;
    forms::CommandButton *btSalva, *cmdLinkKYKLO, *cmdBLOCCA, *cmdSBLOCCA;
    forms::CommonDialog* CommonDialog1;
    forms::CommandButton *cbPrec, *cbSucc, *cbAsseRamo, *cbAntTOT, *cbAnteprima, *cbAvanti, *cbAnnulla;
    forms::CommandButton *tbControlloDMBETA, *tbControlloDMBETATot, *cbSuggerimento, *CmdDM;
    forms::CommandButton *CommandButton2, *CommandButton3, *cbDM, *cbHelp, *InfoR1, *InfoR2;
    forms::SpinButton *SelCorsie, *SelCorsie2, *SpinButton1, *SpinButtonAngolo, *SpinButtonRotazione;
    forms::MultiPage* MultiPage1;
    forms::ComboBox* cBoxBeta;
    forms::Image *ImageRami1, *ImageRami2, *ImageDM, *ImageKykDM, *Image1;
    forms::CheckBox* CheckBoxDM;

    bool Modifica() const { return modifica_; }
    int RamoCorrente() const;

    void MemorizzaDatiRamo(int ramo);
    void MostraDatiRamo(int ramo);
    bool ControllaDatiRamo(int ramo);
    // Every leg from 1 to NumRami checked before anything is drawn: the
    // first leg that fails is shown with its messages and the answer is false.
    bool ControllaTuttiIRami();
    void InizializzacBoxBeta();

    void cbPrec_Click();
    void cbSucc_Click();
    void cbAsseRamo_Click();
    void cBoxBeta_Change();
    void SelCorsie_SpinUp();
    void SelCorsie_SpinDown();
    void SelCorsie2_SpinUp();
    void SelCorsie2_SpinDown();
    void SpinButton1_SpinUp();
    void SpinButton1_SpinDown();
    void cbAnnulla_Click();
    // Either padlock: the conflict angle opened for typing or closed again.
    void BloccoAngoloConflitto();
    // One step of the current leg's axis: turned (`rotazione` false) or moved
    // round the ring, by txtStepAngolo degrees.
    void PassoAsse(bool rotazione, const QString& segno);
    // Insert form: the current leg previewed, every leg previewed, every leg
    // drawn for good and the wizard closed.
    void cbAnteprima_Click();
    void cbAntTOT_Click();
    void cbAvanti_Click();
    // Modify form: the same three buttons. The total preview answers true
    // when every leg was drawn (the form may be unloaded by then: the finish).
    void AnteprimaModifica();
    bool AnteprimaTotaleRami();
    void FineModificaClick();
    // The deflection page: its controls shown while CheckBoxDM is ticked, the
    // single and the total check (every leg drawn, then the beta angles).
    void CheckBoxDM_Click();
    void tbControlloDMBETA_Click();
    void tbControlloDMBETATot_Click();
    // The visibility page: every leg drawn, the visibility layer shown until
    // the user clicks in the drawing.
    void CommandButton3_Click();
    // The axis row and the options on the parameter pages only.
    void MultiPage1_Click();
    void cbSuggerimento_Click();
    void cbDM_Click();
    // The explanation of the turn (1) or move (2) spins on pages 1 and 2.
    void InfoOpzione(int quale);
    // The beta drawing the two checks call (the legs' own; a test may watch it).
    std::function<void(int16_t& modo, FormBeta& form)> DisegnaBeta = DisegnaAngoliBeta;

    // "Salva dati" and the traffic program: every leg stored and checked first.
    void btSalva_Click();
    void cmdLinkKYKLO_Click();

    // The step-2 hand-over: leg 1 into the fields, then shown.
    void MostraDaAnello();

protected:
    explicit ufKykRami(const QString& name);
    void OnInitialize() override;
    void OnActivate() override;
    void OnQueryClose(int& Cancel, int UnloadMode) override;

private:
    QString Titolo() const;
    void Correggi();
    void SeguiAsse(); // insert form: lbSelRamo, cbAnteprima, frmOpzioni follow the axis test
    void VerificaAssiTutti(); // every leg with an axis: the finishing controls available
    void CambiaRamo(int nuovo);
    void ChiediCorsie(bool uscita);
    bool DisegnaTuttiIRami();
    bool DisegnaRamiVerifica();
    void ChiamaBeta(int16_t modo, int ramo);
    bool AnteprimaTotaleInsert();
    bool AsseDaiPunti(int16_t ramo);
    void MostraSegnoRamo(int ramo);
    FormRamiCollegamento Collegamento();
    bool modifica_ = false;
    bool inCambioBeta_ = false;
};

class ufKykRami_MODIFICA : public ufKykRami {
public:
    ufKykRami_MODIFICA();
};

extern forms::FormRef<ufKykRami> FormufKykRami;
extern forms::FormRef<ufKykRami_MODIFICA> FormufKykRami_MODIFICA;

// The leg form of the insert (false) or modify (true) wizard.
ufKykRami& FormRamiWizard(bool modifica);
// Joins the leg forms to the ring step's hand-over hooks.
void CollegaFaseRami();

// The messages of the rules that leg `ramo`'s stored values break, in the
// rules' order (none: the leg is valid). A value that is no number breaks
// the rules it takes part in.
QStringList ErroriRamo(int ramo);

// The line type name of the CAD named by the setting "AutoCAD Scelto";
// empty when it names none.
QString TipoLineaCAD(const QString& scelto);
// True when AssiRami(ramo) holds a live line of the running CAD.
bool AsseDefinito(int ramo);

} // namespace kyklocad
