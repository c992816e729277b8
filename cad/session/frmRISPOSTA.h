#pragma once
// The question after a road sign has been drawn: "Si", "No" or "Cambia
// segnale", handed back in RispostaSegnale (1, 2, 3). Its close box leaves
// RispostaSegnale as it was.

#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kyklocad {

class frmRISPOSTA : public forms::Form {
public:
    frmRISPOSTA();
    forms::Image* Image1;
    forms::Label* Label1;
    forms::CommandButton *cmdSi, *cmdNo, *cmdCambia;

protected:
    void OnLoad() override;
    void OnUnload(int& Cancel) override;
    void OnTopChanged(bool on) override;
};

extern forms::FormRef<frmRISPOSTA> FormfrmRISPOSTA;

} // namespace kyklocad
