#pragma once
// The start form: the program's start object. Its load decides the role,
// refuses a second instance and a CAD that already runs, hands the settings
// from the launcher to the build, detects the CAD products and either shows
// itself or goes straight on to the start button.

#include "cad/session/KykloCAD_Rilevamento.h"

#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"

namespace kyklocad {

class KykloCAD : public forms::Form {
    Q_OBJECT
public:
    KykloCAD();

    // The command line as the program got it (VB's Command$), set before
    // the form loads.
    static void SetRigaComando(const QString& riga);
    static QString RigaComando();

    ElencoProdotti Prodotti;

    forms::Label *LblInfo1, *LblInfo2;
    forms::Image *Image1, *Image2, *Image3, *img_apri, *img_chiudi;
    forms::Image *Image5, *Image6, *Image7, *Image8, *Image9;
    forms::Frame *FrameCAD, *FrameOpzioni, *FrameSapevi;
    forms::ComboBox* CmbAcad;
    forms::CheckBox* ChkDiretto;
    forms::TextBox* Text1;
    forms::CommandButton *BtnAvvia, *BtnChiudi, *BtnOpzioni, *BtnInfo, *CmdGuida, *CmdPref, *CmdReset;

    void BtnAvvia_Click();
    void BtnChiudi_Click();
    void img_apri_Click();
    void img_chiudi_Click();
    void BtnOpzioni_Click();
    void ChkDiretto_Click();
    void CmdReset_Click();
    void Image6_Click();

protected:
    void OnLoad() override;
    void OnUnload(int& Cancel) override;
    void OnTopChanged(bool on) override;

private:
    bool caricando_ = false;
};

// The reference by which the program reaches its start form.
extern forms::FormRef<KykloCAD> FormKykloCAD;

} // namespace kyklocad
