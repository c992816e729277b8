#pragma once
// Colours of CAD drawings by their colour index (1..255).

#include <QColor>

namespace render {

// The colour of an index on a white page: 7 (white on a dark screen) is
// black; indexes out of range are too.
QColor AciColor(int aci);

} // namespace render
