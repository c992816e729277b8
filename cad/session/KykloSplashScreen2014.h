#pragma once
// The splash screen the CAD start shows while the CAD loads; a click on it
// closes it.

#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kyklocad {

class KykloSplashScreen2014 : public forms::Form {
public:
    KykloSplashScreen2014();
    forms::Label *Shape1, *lblTitolo, *lblSottotitolo;
    forms::Image* Image1;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void OnTopChanged(bool on) override;
};

extern forms::FormRef<KykloSplashScreen2014> FormKykloSplashScreen2014;

} // namespace kyklocad
