#pragma once
// Step 2 of the roundabout wizard (the ring) and its modify twin: the fields
// that the loaders, savers and the roundabout's record read and fill. The
// wizard completes the forms.

#include "platform/forms/form.h"
#include "platform/forms/textbox.h"

namespace kyklocad {

class ufKykGEN1 : public forms::Form {
public:
    ufKykGEN1();

    // Inscribed diameter D, ring carriageway width, overrunnable band,
    // shoulder, number of ring lanes (texts as the user typed them).
    forms::TextBox *tbDi, *tbLargCorsiaAnello, *tbLargFasciaVal, *tbLargBanchina, *tbNumeroCorsie;

protected:
    explicit ufKykGEN1(const QString& name);
};

class ufKykGEN1_MODIFICA : public ufKykGEN1 {
public:
    ufKykGEN1_MODIFICA();
};

extern forms::FormRef<ufKykGEN1> FormufKykGEN1;
extern forms::FormRef<ufKykGEN1_MODIFICA> FormufKykGEN1_MODIFICA;

} // namespace kyklocad
