#pragma once
// Processes: a snapshot of the running ones with their image names, starting
// a program with an argument list, waiting for a process, ending one.
//
// Image names come from the executable's path (/proc/<pid>/exe), else the
// command line, never from the kernel's 15-character short name. Names are
// compared as the programs compare image names: case-insensitively, the
// extension optional ("Kyklo 2014.exe" names "Kyklo 2014").
//
// Ending a process is never done by a name's suffix nor to another user's
// process: EndProcessByImageName takes the exact name, the processes of the
// current user's desktop session only, and asks the process to close (SIGTERM, so it can ask its
// own questions) before it is ended hard, which happens only when asked.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct ProcessInfo {
    qint64 pid = 0;
    qint64 parentPid = 0;
    uint uid = 0;
    QString imageName; // file name of the executable
    QString exePath; // full path where it can be read, else empty
};

// Every process that can be seen; `ok` false when /proc cannot be read.
std::vector<ProcessInfo> ProcessSnapshot(bool* ok = nullptr);
// One process, when it runs (a finished process that was not reaped does not).
bool ProcessRunning(qint64 pid);
// Whether a process runs in this desktop session: the current user's, with
// the display (DISPLAY, WAYLAND_DISPLAY) and the runtime folder
// (XDG_RUNTIME_DIR) this process has. A process whose environment cannot be
// read is not of this session.
bool InThisSession(const ProcessInfo& p);
// Processes of the current user's desktop session with that image name, this
// one excluded: a program the user runs on another display is none of ours.
std::vector<ProcessInfo> FindProcessesByImageName(const QString& imageName);

// How a started program shows its first window (VB's window styles). The
// style reaches the program as KYKLO_SHOW_STYLE; our programs apply it to
// their main window (ShowMainWindow in windows.h).
enum class ShowStyle { Hidden = 0, Normal = 1, Minimized = 2, Maximized = 3, NormalNoFocus = 4, MinimizedNoFocus = 6 };
ShowStyle RequestedShowStyle();

struct StartResult {
    bool started = false;
    int error = 0; // 53 file not found, 5 not executable, 0 when started
    qint64 pid = 0;
};
// Starts `program` with `arguments` as they are (no shell, no quoting), not
// waiting for it. A program given without a folder is looked up on PATH.
StartResult StartProgram(const QString& program, const QStringList& arguments = {}, ShowStyle style = ShowStyle::Normal,
                         const QString& workingFolder = QString());

// Waits (keeping events running, scaled in tests) for a process of the
// current user that `match` accepts; fills `found` when given.
bool WaitForProcess(const std::function<bool(const ProcessInfo&)>& match, int timeoutMs, ProcessInfo* found = nullptr);
bool WaitForProcessByImageName(const QString& imageName, int timeoutMs, ProcessInfo* found = nullptr);
bool WaitForProcessEnd(qint64 pid, int timeoutMs);

struct EndOptions {
    int graceMs = 5000; // how long the process may take to close
    bool forceAfterGrace = false; // then end it hard (SIGKILL)
};
// True when the process has ended. False when it is not ours, is gone
// already, or is still running (it may be asking the user something).
// The system's first process is never ended.
bool EndProcess(qint64 pid, const EndOptions& options = {});
// A program's own end on SIGTERM is EndOnTerminate (shutdown.h): it never
// asks. This lower-level hook is for what does not end the process.
// What a program of ours does when asked to close (SIGTERM, SIGINT, SIGHUP):
// `onRequest` runs on the main thread from the event loop, where it may ask
// the user to save, instead of the process ending on the spot.
// InstallCloseOnTerminate (windows.h) closes the program's windows; an empty
// `onRequest` gives the signals back their usual effect.
void HandleTerminateRequests(std::function<void()> onRequest);

// The user's office programs (Word, Excel, LibreOffice): our documents are
// ours, so nothing of the suite ever ends one of them.
bool IsOfficeProgram(const QString& imageName);
// Ends the first process (lowest id) of the current user with exactly that
// image name, never this process nor an office program; false when none runs
// or it did not end.
bool EndProcessByImageName(const QString& imageName, const EndOptions& options = {});
