#pragma once

#include <functional>
#include <random>
#include <vector>
// Helpers shared by the tests of every folder.

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// The private root of this test process (registry, XDG folders live under it).
QString ProcessRoot();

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
