#pragma once
// A display of the tests' own (Xvfb) and what a window manager does to a
// program's windows there: find the windows a process has mapped and send
// them the close request (WM_DELETE_WINDOW) that a close box or Alt+F4 sends.
// Programs started on it run with QT_QPA_PLATFORM=xcb and its DISPLAY.

#include <QProcess>
#include <QString>

#include <cstdint>
#include <vector>

namespace xtest {

class XDisplay {
public:
    // Starts the server; Name() stays empty when none could start.
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // ":N", for DISPLAY.
    QString Name() const { return name_; }
    // The environment of a program shown on this display.
    QProcessEnvironment Environment() const;

    // The top-level windows that process `pid` shows (mapped) now.
    std::vector<std::uint32_t> WindowsOf(qint64 pid) const;
    // Waits up to `ms` for the process to show a window; its windows.
    std::vector<std::uint32_t> WaitForWindows(qint64 pid, int ms) const;
    // The close request, as a window manager sends it; false when the
    // window does not take it (no WM_DELETE_WINDOW among its protocols).
    bool RequestClose(std::uint32_t window) const;

private:
    QProcess server_;
    QString name_;
};

} // namespace xtest
