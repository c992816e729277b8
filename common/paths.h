#pragma once
// Paths as the programs write them: program-relative, with backslashes and
// any case ("Support\", "support\default3.kyk"). This is the one place that
// splits on "\"; every component is matched case-insensitively on disk, so
// "Tmp" and "tmp" are one folder.

#include <QString>

// Joins `relative` (backslashes or slashes, any case) to `base` and resolves
// each component against what is on disk. A component that does not exist
// keeps its spelling, so a "not found" message shows the path as written.
QString JoinProgramPath(const QString& base, const QString& relative);

// Resolves an absolute or relative path component by component.
QString ResolvePath(const QString& path);

// The folder of the running program (VB's App.Path), without a trailing
// separator. Tests and the staged suite may override it.
QString ProgramFolder();
void SetProgramFolderForTests(const QString& folder);

// The parent folder by whole path components.
QString ParentFolder(const QString& path);

// File name without its folder; extension helpers that ignore case.
QString FileNameOf(const QString& path);
QString WithoutExtension(const QString& name);
// `name` as a file name: the characters no file name may hold ("/", "\\",
// ":", "*", "?", quotes, "<", ">", "|" and control characters) become "_".
QString SafeFileName(const QString& name);
// Compares program image names case-insensitively with the extension
// optional: "Kyklo 2014.exe" names "Kyklo 2014".
bool SameImageName(const QString& a, const QString& b);

// A writable folder for per-user working files: `preferred` when it is (or
// can be made) writable, else the XDG data folder under kyklo/<fallbackName>.
// The folder exists on return.
QString WritableFolder(const QString& preferred, const QString& fallbackName);

// $XDG_STATE_HOME, or ~/.local/state.
QString XdgStateFolder();

// "A readable regular file": the programs' file-exists test.
bool EsisteFile(const QString& path);
