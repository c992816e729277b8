#pragma once
// The CAD commands that the program's menu and toolbar macros run. Each one
// only sets USERI1 to its command number; the program sees the change. They
// are written as a start-up file that the CAD loads with the program's
// profile ("Support\KykloCAD.lsp"), in the small form every CAD here reads:
//   (defun c:KykloInserisci () (setvar "USERI1" 4) (princ))

#include <QMap>
#include <QString>

namespace kyklocad {

// Command name → USERI1 value, for the twelve commands (insert, modify,
// recover under both its names, signs, quantities, details, checks,
// information, guide, options).
const QMap<QString, int>& ComandiKykloCAD();
// The text of the start-up file.
QString TestoFileComandi();
inline const QString kFileComandi = QStringLiteral("Support\\KykloCAD.lsp");
// Reads such a file back: command name → value. Lines of any other form
// are skipped.
QMap<QString, int> LeggiFileComandi(const QString& testo);

} // namespace kyklocad
