#pragma once
// The desktop's side of a file association: a MIME type for the extension,
// a .desktop entry that opens it with the program, and that entry as the
// type's default, all under DesktopDataFolder(). Best effort: the registry
// association stands even when the desktop's databases cannot be updated.

#include <QString>

// "application/x-" + the class name in lower case, characters a MIME name
// cannot hold made "-".
QString MimeTypeForClass(const QString& className);
QString DesktopFileNameForClass(const QString& className);

bool RegisterDesktopAssociation(const QString& programPath, const QString& className, const QString& description,
                                const QString& fileExtension);
