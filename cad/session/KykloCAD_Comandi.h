#pragma once
// The CAD commands that the program's menu and toolbar macros run. Each one
// only sets USERI1 to its command number; the program sees the change. The
// CAD defines them from the customisation it loads with the program's
// profile (for KykloDraw its "KykloDraw.cmd" in the program's support
// folder).

#include <QMap>
#include <QString>

namespace kyklocad {

// Command name → USERI1 value: insert, modify, recover under both its
// names, signs, quantities, details, checks, information, guide, options.
const QMap<QString, int>& ComandiKykloCAD();

} // namespace kyklocad
