#pragma once
// Commands defined by a customisation file, "KykloDraw.cmd", looked for in
// the folders of the active profile's support path and beside the program.
// One definition a line, the name, "=" and the macro typed when the
// command runs; ";" starts a comment:
//
//   KykloInserisci=USERI1 4
//
// A macro always ends with a blank, which acts as Enter.

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace kyklodraw {

inline const QString kCustomizationFile = QStringLiteral("KykloDraw.cmd");

using CommandDefinitions = std::vector<std::pair<QString, QString>>;

// The definitions of one file's text; bad lines are listed in `errors`
// ("line 3: ...") and left out.
CommandDefinitions ParseCustomization(const QString& text, QStringList* errors = nullptr);
// The definitions of every "KykloDraw.cmd" in the folders, in order (a
// later folder's definition of a name wins); `read` gets the files read.
CommandDefinitions LoadCustomization(const QStringList& folders, QStringList* read = nullptr,
                                     QStringList* errors = nullptr);

} // namespace kyklodraw
