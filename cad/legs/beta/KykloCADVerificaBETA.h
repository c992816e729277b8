#pragma once
// The deflection table: one row per manoeuvre with its entry and exit leg,
// its beta angle and the verdict.

#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"

#include <cstdint>

namespace kyklocad {

class KykloCADVerificaBETA : public forms::Form {
public:
    KykloCADVerificaBETA();
    // Caption for the condition (1 single check, else total check); for 1
    // and 2 also the grid's rows, columns, colours and header row.
    void SetUpGrid(int16_t& condizione);
    forms::MSFlexGrid* GRID;
};

extern forms::FormRef<KykloCADVerificaBETA> FormKykloCADVerificaBETA;

} // namespace kyklocad
