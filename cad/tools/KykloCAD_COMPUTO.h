#pragma once
// The sign quantities: the count of the whole drawing or of a selection
// into a small bill of quantities, and its export as text, workbook or
// document.

#include "cad/tools/Computo.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"

namespace kyklocad {

class KykloCAD_COMPUTO : public forms::Form {
public:
    KykloCAD_COMPUTO();
    forms::Frame *FrameComputo, *FrameOpzioni, *FrameSapevi;
    forms::MSFlexGrid* gridBL;
    forms::Label *lbRisultato, *lblModo, *lblFormato;
    forms::ComboBox *comboCONTA, *comboESPORTA;
    forms::CommandButton *cmdSELfinestra, *cmdCONTA, *cmdEXPORT, *cmdHELP, *cmd;
    forms::TextBox* txtSapevi;

    void ImpostaGriglia();
    void ContaInteroDisegno();
    void ContaSelezione();
    void Esporta();
    // The text export to Tmp\CONTEGGIO.TXT, opened with the desktop's viewer;
    // the path written ("" when it failed, after its message).
    QString esporta_TXT();
    const TabellaComputo& Tabella() const { return tabella_; }
    // Where the text export writes.
    static QString PercorsoTesto();

protected:
    void OnLoad() override;
    void OnUnload(int& Cancel) override;
    void OnTopChanged(bool on) override;

private:
    void Mostra();
    void Risultato(int entita, bool selezione);
    TabellaComputo tabella_;
};

extern forms::FormRef<KykloCAD_COMPUTO> FormKykloCAD_COMPUTO;

} // namespace kyklocad
