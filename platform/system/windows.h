#pragma once
// Top-level windows as the programs handle them: an opaque handle, the
// enumeration in the desktop's order, titles, activation, topmost and
// enabling. Our own windows are the application's top-level widgets; windows
// of another program (the drawing host's main window) come from providers
// that the automation registers, since neither X11 nor Wayland lets a program
// enumerate or drive other programs' windows by itself.

#include "platform/system/processes.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

using WindowHandle = qint64; // 0: no window

struct WindowInfo {
    WindowHandle handle = 0;
    QString title;
    qint64 pid = 0;
    bool visible = true;
    bool enabled = true;
};

// Windows of another program, as its automation publishes them.
class WindowProvider {
public:
    virtual ~WindowProvider() = default;
    virtual std::vector<WindowInfo> Windows() = 0;
    virtual bool Activate(WindowHandle h) = 0;
    virtual bool Enable(WindowHandle h, bool enabled) = 0;
    virtual bool SetTopmost(WindowHandle h, bool topmost) = 0;
};
// Handles of providers are their own; ours never collide with them because
// ours are positive and a provider's must be negative.
void RegisterWindowProvider(WindowProvider* provider);
void UnregisterWindowProvider(WindowProvider* provider);

// The handle of one of our top-level widgets (0 for none) and back.
WindowHandle HandleOf(QWidget* window);
QWidget* WidgetOf(WindowHandle h);

// Calls `visit` for each top-level window (visible ones of ours, then the
// providers'), until it answers false. False when none could be listed.
bool EnumWindows(const std::function<bool(WindowHandle)>& visit);
std::vector<WindowInfo> TopLevelWindows();

// The title trimmed to `maxChars` characters; empty for an unknown handle.
QString GetWindowText(WindowHandle h, int maxChars = 255);
bool IsWindow(WindowHandle h);
bool IsWindowEnabled(WindowHandle h);

// Brings the window to the front with the keyboard focus.
bool SetForegroundWindow(WindowHandle h);
// VB's AppActivate: the window whose title is `title` (case-insensitive),
// else the first whose title begins with it. False when there is none.
bool AppActivate(const QString& title);

bool EnableWindow(WindowHandle h, bool enabled);

// Keeps a window above the others, or no longer, without moving, sizing or
// hiding it; asking for the state it already has changes nothing.
bool SetWindowTopmost(WindowHandle h, bool topmost);
void SetTopmost(QWidget* window, bool topmost);
bool IsTopmost(QWidget* window);

// Shows a program's main window the way its starter asked (hidden, normal,
// minimised, maximised: KYKLO_SHOW_STYLE); the request is used up, so the
// programs this one starts do not inherit it.
void ShowMainWindow(QWidget* window);
void ShowWindowAs(QWidget* window, ShowStyle style);

// A request to close the program (SIGTERM from EndProcess, a logout) closes
// its windows as the user would, so each can ask its own questions.
void InstallCloseOnTerminate();
