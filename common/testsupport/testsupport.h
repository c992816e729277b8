#pragma once

#include <functional>
#include <random>
#include <vector>
// Helpers shared by the tests of every folder.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// The private root of this test process (registry, XDG folders live under it).
QString ProcessRoot();

// A process's private folders under one temporary root: the registry store,
// the XDG folders and the runtime folder (owner only), set in the
// environment before anything reads them, with the tests' short waits; all
// removed at the end. The main of every test program makes them, and so
// does a program that drives the tests' fixtures another way.
class ProcessFolders {
public:
    ProcessFolders();
    ProcessFolders(const ProcessFolders&) = delete;
    ProcessFolders& operator=(const ProcessFolders&) = delete;
    // The folders whose content is the process's state.
    const QStringList& State() const { return state_; }

private:
    QTemporaryDir root_;
    QStringList state_;
};

// What a folder holds, taken now: its folders, files (content and
// permissions) and symbolic links. Restore() puts the folder back as it was:
// what was added goes, what was changed or removed comes back. Sockets and
// pipes are kept while they stay and cannot come back once gone.
class FolderSnapshot {
public:
    explicit FolderSnapshot(const QString& root);
    void Restore() const;

private:
    struct Entry {
        QString relative;
        unsigned type = 0; // S_IFDIR, S_IFREG, S_IFLNK, ...
        unsigned mode = 0; // permission bits
        QByteArray content; // a file's bytes, a link's target
        // A file as it was seen: unchanged while these stay (the change time
        // moves with every write and chmod, whatever the modification time).
        quint64 inode = 0;
        qint64 size = 0, mtimeNs = 0, ctimeNs = 0;
    };
    QString root_;
    std::vector<Entry> entries_; // parents before their children
};

// A temporary folder for one test, removed afterwards.
class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    // Creates a file (and its folders) with the given content; returns its path.
    QString Write(const QString& relative, const QByteArray& content = {}) const;
    QString Mkdir(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

// Runs /usr/bin/python3 with a script and arguments; returns the exit code and
// fills `output` with standard output and error.
int RunPython(const QString& script, const QStringList& args, QString* output = nullptr, int timeoutMs = 120000);

// A document as a word processor lays it out: LibreOffice writes its PDF into
// `lavoro` (with a profile of its own there); the PDF's path, or empty when it
// could not. `PuoImpaginare` says whether LibreOffice and poppler are installed.
bool PuoImpaginare();
QString Impagina(const QString& documento, const QString& lavoro);
// A PDF's text by poppler: plain, a form feed after each page; or with
// `riquadri` the words with their boxes in points (pdftotext -bbox).
QString TestoPdf(const QString& pdf, bool riquadri = false);

// A folder on a small disk of its own that is full: every write to it fails
// as on a full disk. Needs the right to mount (root); `ok()` says whether it
// could be made, and a test without it is skipped.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool ok() const { return mounted_; }
    QString path() const { return dir_.path() + QStringLiteral("/disco"); }
    // Puts a file there before the disk fills (the "old file" of a save).
    void Prepare(const QString& relative, const QByteArray& content);
    // Fills what is left.
    void Fill();

private:
    TempDir dir_;
    bool mounted_ = false;
};

// One seeded mutation of a file, of the kinds that damaged and hand-edited
// files show: bytes flipped, inserted, deleted or repeated, a cut, lines
// swapped, numbers made extreme, a byte that is not UTF-8.
QByteArray Mutate(const QByteArray& seed, std::mt19937& rng);

// Runs `step` on seeded mutations of each seed until `count` runs are done
// or `seconds` have passed; returns how many ran.
int Fuzz(const std::vector<QByteArray>& seeds, int count, double seconds, unsigned seedValue,
         const std::function<void(const QByteArray&)>& step);

} // namespace testsupport
