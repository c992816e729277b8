#pragma once
// Step 1 of the roundabout wizard (general data) and its twin of the modify
// wizard: the fields that the project's loaders and savers, the roundabout's
// record and the drawing read. The wizard completes the forms (layout,
// captions, handlers).

#include "platform/forms/form.h"
#include "platform/forms/textbox.h"

#include <array>

namespace kyklocad {

class ufKykGen : public forms::Form {
public:
    ufKykGen();

    // Number of legs (3..7; "3" when the form opens), place, commune,
    // project name without extension, and the seven leg descriptions.
    forms::TextBox *tbNumRami, *tbLocalità, *tbComune, *tbNomeProg;
    forms::TextBox *tbDescrRamo1, *tbDescrRamo2, *tbDescrRamo3, *tbDescrRamo4, *tbDescrRamo5, *tbDescrRamo6,
        *tbDescrRamo7;
    // tbDescrRamo1..tbDescrRamo7 by leg number; null outside 1..7.
    forms::TextBox* tbDescrRamo(int n) const;

protected:
    explicit ufKykGen(const QString& name);
    // The insert wizard's step 1 starts a new project when it opens and
    // whenever its leg count changes.
    void OnInitialize() override;

private:
    bool inserimento_ = false;
};

class ufKykGen_MODIFICA : public ufKykGen {
public:
    ufKykGen_MODIFICA();
};

extern forms::FormRef<ufKykGen> FormufKykGen;
extern forms::FormRef<ufKykGen_MODIFICA> FormufKykGen_MODIFICA;

} // namespace kyklocad
