#pragma once
// The options form: four tabs of start-up preferences kept in the
// program's settings, applied by "&Applica", and the folder chooser of its
// four additional support paths.

#include "cad/session/KykloCAD_Stato.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/filelists.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"

#include <array>

namespace kyklocad {

class KykloOpzioni : public forms::Form {
public:
    KykloOpzioni();

    forms::MultiPage* SSTab1;
    forms::CheckBox *ChkAvvioDiretto, *ChkDwt, *ChkMenuAdd, *ChkRibbon;
    forms::TextBox *TxtDwtAdd, *TxtMenuAdd;
    forms::CommandButton *CmdDwtAdd, *CmdMenuAdd, *CmdApplica, *CmdChiudi;
    forms::Label *LblDwt1, *LblDwt2, *LblMenu1, *LblMenu2, *LblPercorsi;
    std::array<forms::TextBox*, 4> PathAddizionali{};
    std::array<forms::CommandButton*, 4> CmdSelPath{};
    forms::CommonDialog* CommonDialog1;

    void CmdApplica_Click();
    void CmdChiudi_Click();
    void ChkAvvioDiretto_Click();
    void ChkRibbon_Click();
    void ChkMenuAdd_Click();
    void ChkDwt_Click();
    void CmdMenuAdd_Click();
    void CmdDwtAdd_Click();
    void CmdSelPath_Click(int index);

protected:
    void OnLoad() override;
    void OnUnload(int& Cancel) override;
    void OnTopChanged(bool on) override;

private:
    void Dipendenti();
    bool ScegliFile(const QString& titolo, const QString& estensione, const QString& filtro, forms::TextBox* casella);
};

// The folder chooser of one PathAddizionali box of the options form (the
// index CmdSelPath stored, as text).
class KykloDrive : public forms::Form {
public:
    KykloDrive();

    forms::Frame* Frame1;
    forms::DriveListBox* Drive1;
    forms::DirListBox* Dir1;
    forms::CommandButton *CmdChiudi, *CmdApplica;

    void Drive1_Change();
    void CmdApplica_Click();

protected:
    void OnLoad() override;
    void OnTopChanged(bool on) override;

private:
    forms::TextBox* Casella() const;
};

extern forms::FormRef<KykloOpzioni> FormKykloOpzioni;
extern forms::FormRef<KykloDrive> FormKykloDrive;

} // namespace kyklocad
