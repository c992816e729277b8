#pragma once
// The report options: one picture button per kind of report, each starting
// the report builder on its template, and the per-leg chart report beside
// them. The form holds nothing of its own: each report reads the project
// when its button is pressed.

#include "platform/forms/form.h"

#include <array>

namespace forms {
class CommandButton;
class Frame;
class HeaderPanel;
class Label;
} // namespace forms

class frmOPZrelazione : public forms::Form {
    Q_OBJECT
public:
    frmOPZrelazione();

    // The look of the form's controls, by kind.
    void setUpForm(forms::Form& frm);

    forms::HeaderPanel* ctlPanel = nullptr;
    forms::CommandButton* Picture1 = nullptr;
    forms::Frame* Frame1 = nullptr;
    forms::CommandButton* cmd1 = nullptr;
    forms::CommandButton* cmd2 = nullptr;
    forms::CommandButton* cmd3 = nullptr;
    forms::CommandButton* cmd4 = nullptr;
    forms::Label* Label1 = nullptr;
    forms::Label* Label2 = nullptr;
    forms::Label* Label3 = nullptr;
    forms::Label* Label5 = nullptr;
    forms::Frame* Frame2 = nullptr;
    forms::CommandButton* cmdGrafici = nullptr;
    forms::Label* Label6 = nullptr;

    void cmd1_Click();
    void cmd2_Click();
    void cmd3_Click();
    void cmd4_Click();
    void cmdGrafici_Click();
    void Picture1_Click();

protected:
    void OnActivate() override;

private:
    // The report buttons are off while a report is being built.
    void Abilita(bool on);
    std::array<forms::CommandButton*, 5> Pulsanti() const { return {cmd1, cmd2, cmd3, cmd4, cmdGrafici}; }
};
