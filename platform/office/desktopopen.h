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

} // namespace office
