#pragma once
// The decree's table of geometric parameters (a chart by outer diameter),
// and the design guidance for a beta below 45 degrees.

#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"

#include <array>

namespace kyklocad {

class KykloCADDMtabella : public forms::Form {
public:
    KykloCADDMtabella();
    forms::Image* Image1;
    forms::CommandButton *cmdCHIUDI, *cmdDM;
    forms::Frame* FrameSapevi;
    forms::TextBox* txtSapevi;

protected:
    void OnLoad() override;
    void OnTopChanged(bool on) override;
    void moveEvent(QMoveEvent* e) override;

private:
    QPoint posizione_;
    bool posto_ = false;
};

class KykloCADindicazioniProg : public forms::Form {
public:
    KykloCADindicazioniProg();
    forms::Frame* Frame1;
    forms::Label* Label1;
    std::array<forms::Label*, 6> Righe{};
    forms::CommandButton *cmdCHIUDI, *cmdHELP;

protected:
    void OnLoad() override;
    void OnActivate() override;
    void OnTopChanged(bool on) override;
};

extern forms::FormRef<KykloCADDMtabella> FormKykloCADDMtabella;
extern forms::FormRef<KykloCADindicazioniProg> FormKykloCADindicazioniProg;

// Shown modally over `chiamante`, as every opener does (the decree table's
// openers take their own topmost state off around it).
void MostraTabellaDMStrumenti(forms::Form& chiamante);
void MostraIndicazioniProg(forms::Form& chiamante);

} // namespace kyklocad
