#pragma once
// "Show the document": the desktop's associated program opens the file. Tests
// replace the opener so that nothing starts on the test machine.

#include <QString>
#include <functional>

namespace office {

using DesktopOpener = std::function<bool(const QString& path)>;

// Installs `opener` (empty: the desktop's default) and returns the previous one.
DesktopOpener SetDesktopOpener(DesktopOpener opener);
bool OpenWithDesktop(const QString& path);

// A file name in `folder` that does not exist yet: base + n + extension, n from 1.
QString UniqueFileName(const QString& folder, const QString& base, const QString& extension);

// Where an export writes `fileName` in `folder` (made when missing). A file
// already there is never replaced unasked: "Sì" replaces it, "No" keeps it
// and gives the first free "name (n).ext", "Annulla" gives "" (write nothing).
QString ChooseExportPath(const QString& folder, const QString& fileName, const QString& title);
// After an export: the file opened with the desktop's program, and a message
// with `lead` and its full path, which also says when no program opened it.
// True when a program opened it.
bool ShowExported(const QString& path, const QString& lead, const QString& title);

} // namespace office
