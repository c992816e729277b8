#pragma once
// A display of the tests' own (Xvfb) and what a window manager does to a
// program's windows there: find the windows a process has mapped and send
// them the close request (WM_DELETE_WINDOW) that a close box or Alt+F4 sends.
// Programs started on it run with QT_QPA_PLATFORM=xcb and its DISPLAY. And a
// person's pointer and keyboard on a display, as the server gets them from
// its devices (the XTest extension).

#include <QProcess>
#include <QString>

#include <cstdint>
#include <memory>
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

// The pointer and keyboard of a display ($DISPLAY when none is named): what
// they do reaches the programs there as a person's moves, clicks and keys,
// grabs and drags included.
class Pointer {
public:
    explicit Pointer(const QString& display = QString());
    ~Pointer();
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;
    // False when the display or its XTest extension cannot be reached.
    bool Valid() const;
    // To (x, y) on the screen.
    void MoveTo(int x, int y);
    // Button 1 (left), 2 or 3 pressed or let go.
    void Button(int button, bool down);
    // A key pressed and let go, by its X keysym (0xff0d: Return).
    void Key(std::uint32_t keysym);

private:
    struct Stato;
    std::unique_ptr<Stato> s_;
};

} // namespace xtest
