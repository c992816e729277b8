#pragma once
// How a program of ours ends when the session or another program asks it to
// (SIGTERM, SIGHUP, SIGINT): never a question, never a wait, gone within two
// seconds. Work that no file holds yet goes to a recovery file first, and the
// next start of the program offers to reopen it.
//
// Use:
//   TerminateHandling h;
//   h.hasUnsavedWork = [] { return document.IsModified(); };
//   h.documentPath = [] { return document.Path(); }; // empty when never saved
//   h.writeRecovery = [](const QString& path) { return document.SaveCopy(path); };
//   h.beforeEnd = [] { instanceLock.Release(); };
//   EndOnTerminate(QStringLiteral("Kyklo 2014"), QStringLiteral("kyk"), h);
//   // once the main window is up:
//   for (const QString& f : OfferRecoveryFiles(QStringLiteral("Kyklo 2014"), title)) Open(f);
//
// A program with several documents gives `unsavedDocuments` instead of the
// first three members: each document with unsaved work goes to a recovery
// file of its own, and the next start offers every one.
//
// The handlers run on the main thread from the event loop (also inside a
// modal dialog's loop). Whatever happens, the process ends `deadlineMs` after
// the first signal, even when the main thread is busy and never gets there
// (the default leaves the system time to take the process down within 2 s).
// The end is immediate (`_exit`): windows are not closed, no QueryClose runs;
// put what must happen on the way out (locks, profiles) in `beforeEnd`.
// While the handlers run, a message box answers its default without showing
// and a file dialog is cancelled.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// A document holding work that no file holds.
struct UnsavedDocument {
    // The file it belongs to; empty when never saved.
    QString path;
    // Writes the whole document as a file the program opens; true when written.
    std::function<bool(const QString& recoveryPath)> write;
    // The document's own name when it has no file (a new project named by
    // the user): its recovery file takes it. Empty: "senza nome" and the time.
    QString name = {};
};

struct TerminateHandling {
    // True when there is work that no file holds. Empty: never anything to save.
    std::function<bool()> hasUnsavedWork;
    // The file the work belongs to; empty for a document never saved.
    std::function<QString()> documentPath;
    // The document's name when it has no file; may be empty (see UnsavedDocument).
    std::function<QString()> documentName;
    // Writes the whole work as a document the program opens; true when written.
    std::function<bool(const QString& recoveryPath)> writeRecovery;
    // Several documents: every one with unsaved work. When set, the three
    // members above are not used.
    std::function<std::vector<UnsavedDocument>()> unsavedDocuments;
    // Quick clean-up without questions, run last.
    std::function<void()> beforeEnd;
};

// Installs the handling for the three signals; replaces any earlier one
// (also HandleTerminateRequests of processes.h). `extension` without the dot.
// Also: SIGXFSZ is ignored (a write past the file size limit fails with its
// message and the program goes on); SIGSEGV and SIGBUS say one line on the
// standard error and end the program as they would (no recovery file).
void EndOnTerminate(const QString& program, const QString& extension, TerminateHandling handling,
                    int deadlineMs = 1500);

// A recovery file ("….recupero.<ext>", any case).
bool IsRecoveryFile(const QString& path);
// Under the recovery folder of the state folder: a file no user chose.
bool InRecoveryFolder(const QString& path);

// "Rotonda.kyk" -> "Rotonda.recupero.kyk" beside it when that folder is
// writable; otherwise, and for a document without a file, a file of that
// name (or of `documentName`, or "senza nome" and the time) in the program's
// recovery folder under the XDG state folder.
// This is where the search for the name starts: a recovery file never
// replaces a file that exists, whatever program or person made it; it takes
// "… (2).recupero.ext" and on, and two programs ending at once never take
// the same name.
QString RecoveryPathFor(const QString& program, const QString& documentPath, const QString& extension,
                        const QString& documentName = {});
// $XDG_STATE_HOME/kyklo/recupero (created).
QString RecoveryFolder();

// Recovery files written by earlier sessions of `program` and still on disk,
// newest session first, a session's files in the order written. A file gone
// from disk leaves the list.
QStringList PendingRecoveryFiles(const QString& program);
// Takes a file off the list; the file itself stays where it is.
void ForgetRecoveryFile(const QString& program, const QString& path);
// Asks about each pending file (" Richiesta", Sì/No) and returns those to
// reopen. Every file asked about leaves the list: "No" keeps it on disk.
// Programs of the suite that start together ask in turn: while one asks,
// another waits (its windows repainting) until the question is answered.
// A program that opens one document at a time gives `atMost` 1: once a file
// is taken the others are not asked about and wait for a later start.
QStringList OfferRecoveryFiles(const QString& program, const QString& title = QString(), int atMost = -1);

// For a program that ends on its own without asking, as on a signal (the
// host it serves went away): keeps the unsaved work now, the same files and
// the same offer at the next start as a signal gives, without `beforeEnd`
// and without ending. The work is kept once: a signal that follows writes
// it no second time. As on a signal, nothing waits for the disk.
// 1 when a document could not be kept, else 0.
int KeepUnsavedWork();

// What the signal handling does, without a signal: for tests.
// Runs the handling as a signal would, but returns the exit code instead of
// ending the process.
int RunTerminateHandlingForTests();
