#pragma once
// The start-up picture: shown modally by the start button, it closes itself
// five seconds after it comes up.

#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kyklocad {

class frmPUBBLICITA : public forms::Form {
public:
    frmPUBBLICITA();
    forms::Image* Image1;

protected:
    void OnActivate() override;
    void OnTopChanged(bool on) override;
};

extern forms::FormRef<frmPUBBLICITA> FormfrmPUBBLICITA;

} // namespace kyklocad
