#pragma once
// Opening a document with the program the desktop associates with its type,
// with the shell's result codes: greater than 32 is success, 2 the file was
// not found, 31 no program is associated with it. The association is looked
// up before anything starts (the desktop's own opener fails only later, in
// another process), from the desktop's MIME database, mimeapps.list files and
// application entries; a type with no program of its own falls back to its
// parent types ("text/x-log" to "text/plain"), never to "any file".

#include <QString>
#include <QStringList>

#include <functional>

inline constexpr int SE_ERR_FNF = 2;
inline constexpr int SE_ERR_ACCESSDENIED = 5;
inline constexpr int SE_ERR_NOASSOC = 31;
inline constexpr int kShellOk = 42;

struct DesktopApplication {
    QString id; // "org.example.Viewer.desktop"
    QString entryPath; // the .desktop file
    QString name;
    QStringList exec; // the Exec line split into program and arguments, field codes kept
};

// The MIME type of a file, by its name and, where that says nothing, its content.
QString MimeTypeOfFile(const QString& path);
// The default program for a MIME type (or one of its parent types); false when none is installed.
bool DefaultApplicationForType(const QString& mimeType, DesktopApplication* app);
bool AssociatedApplication(const QString& path, DesktopApplication* app);

// The Exec line's arguments for one file: %f %F %u %U become the path, %i the
// icon, %c the name, %% a "%"; the other field codes are dropped.
QStringList ExpandExec(const DesktopApplication& app, const QString& path, const QString& icon = QString());

// Opens `path` with its associated program; returns a shell code (see above).
int ShellOpenDocument(const QString& path);
// Opens a text file (the system's "notepad" starts) with the program for its
// type, else with the desktop's text editor.
int ShellOpenTextFile(const QString& path);

// What starts the program once the association is known; tests record instead.
using DocumentLauncher = std::function<bool(const DesktopApplication& app, const QString& path)>;
DocumentLauncher SetDocumentLauncher(DocumentLauncher launcher);

// Tests point the desktop's system-wide folders ($XDG_CONFIG_DIRS, $XDG_DATA_DIRS
// for applications) somewhere of their own.
void SetSystemAssociationFoldersForTests(const QStringList& configDirs, const QStringList& dataDirs);
void ResetSystemAssociationFolders();
