/*
 * Gives one set of handle functions over two kinds of windows: the application's own widgets and
 * those that registered providers report. A call with a handle tries WidgetOf first and turns to
 * the providers when that finds nothing. Provider windows are asked for afresh on every lookup, so
 * their titles and states are not cached here. The provider list holds plain pointers, so a
 * provider has to be unregistered before it is destroyed.
 */
#include "platform/system/windows.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <map>

namespace {

const char* const kHandleProperty = "kyklo_window_handle";

std::vector<WindowProvider*>& Providers() {
    static std::vector<WindowProvider*> p;
    return p;
}

// The QPointer turns null when its widget is destroyed, so an entry can outlast its window until
// WidgetOf next looks it up.
std::map<WindowHandle, QPointer<QWidget>>& OwnWindows() {
    static std::map<WindowHandle, QPointer<QWidget>> w;
    return w;
}

WindowProvider* ProviderOf(WindowHandle h) {
    if (h >= 0) return nullptr;
    for (WindowProvider* p : Providers())
        for (const WindowInfo& w : p->Windows())
            if (w.handle == h) return p;
    return nullptr;
}

// Copies the record out, because the provider's list is a temporary. The sign of the handle is not
// tested here; callers check for a negative one first.
bool ProviderWindow(WindowHandle h, WindowInfo* out) {
    for (WindowProvider* p : Providers())
        for (const WindowInfo& w : p->Windows())
            if (w.handle == h) {
                *out = w;
                return true;
            }
    return false;
}

// Ours: the visible top-level widgets, the active one first, then in the
// order they were made (the desktop lists windows front to back).
std::vector<QWidget*> OwnTopLevels() {
    std::vector<QWidget*> out;
    // Without a QApplication there are no widgets to list; the cast also gives null when there is
    // no application at all.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return out;
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible()) out.push_back(active);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == active || !w->isWindow() || !w->isVisible()) continue;
        // Tooltips and popups such as menus are top-level widgets to Qt, but not windows a user
        // would pick from a list.
        if (w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) continue;
        out.push_back(w);
    }
    return out;
}

} // namespace

void RegisterWindowProvider(WindowProvider* provider) {
    // A provider entered twice would have its windows listed twice.
    if (provider && std::find(Providers().begin(), Providers().end(), provider) == Providers().end())
        Providers().push_back(provider);
}

void UnregisterWindowProvider(WindowProvider* provider) {
    Providers().erase(std::remove(Providers().begin(), Providers().end(), provider), Providers().end());
}

WindowHandle HandleOf(QWidget* window) {
    if (!window) return 0;
    // A child widget stands for the window that contains it, so both give the same handle.
    window = window->window();
    const QVariant v = window->property(kHandleProperty);
    if (v.isValid()) return v.toLongLong();
    // The counter only goes up, so the handle of a closed window is not given to a later one.
    static WindowHandle next = 0x10000;
    const WindowHandle h = next++;
    window->setProperty(kHandleProperty, h);
    OwnWindows()[h] = window;
    return h;
}

QWidget* WidgetOf(WindowHandle h) {
    if (h <= 0) return nullptr;
    auto it = OwnWindows().find(h);
    if (it == OwnWindows().end()) return nullptr;
    // The widget is gone: the entry is dropped now, and the handle counts as unknown from here on.
    if (!it->second) {
        OwnWindows().erase(it);
        return nullptr;
    }
    return it->second;
}

std::vector<WindowInfo> TopLevelWindows() {
    std::vector<WindowInfo> out;
    for (QWidget* w : OwnTopLevels())
        out.push_back(
            {HandleOf(w), w->windowTitle(), QCoreApplication::applicationPid(), w->isVisible(), w->isEnabled()});
    // Records with a handle of 0 or above are left out, since they could be mistaken for ours.
    for (WindowProvider* p : Providers())
        for (WindowInfo& w : p->Windows())
            if (w.handle < 0) out.push_back(std::move(w));
    return out;
}

bool EnumWindows(const std::function<bool(WindowHandle)>& visit) {
    // The list is taken before the first visit, so `visit` may open or close windows without
    // upsetting the loop. A handle may therefore be stale by its turn.
    const std::vector<WindowInfo> all = TopLevelWindows();
    for (const WindowInfo& w : all)
        if (!visit(w.handle)) break;
    return !all.empty();
}

QString GetWindowText(WindowHandle h, int maxChars) {
    QString title;
    if (QWidget* w = WidgetOf(h)) {
        title = w->windowTitle();
    } else {
        WindowInfo info;
        if (h < 0 && ProviderWindow(h, &info)) title = info.title;
    }
    // A negative `maxChars` returns the title uncut.
    return maxChars >= 0 ? title.left(maxChars) : title;
}

bool IsWindow(WindowHandle h) {
    if (WidgetOf(h)) return true;
    WindowInfo info;
    return h < 0 && ProviderWindow(h, &info);
}

bool IsWindowEnabled(WindowHandle h) {
    if (QWidget* w = WidgetOf(h)) return w->isEnabled();
    WindowInfo info;
    return h < 0 && ProviderWindow(h, &info) && info.enabled;
}

bool SetForegroundWindow(WindowHandle h) {
    if (QWidget* w = WidgetOf(h)) {
        // Qt counts a minimised window as visible, so this is tested first; otherwise it would be
        // raised but stay minimised.
        if (w->isMinimized())
            w->showNormal();
        else if (!w->isVisible())
            w->show();
        w->raise();
        w->activateWindow();
        return true;
    }
    WindowProvider* p = ProviderOf(h);
    return p && p->Activate(h);
}

bool AppActivate(const QString& title) {
    const QString wanted = title.trimmed();
    // Every title begins with the empty text, so the second search would activate whichever window
    // came first.
    if (wanted.isEmpty()) return false;
    const std::vector<WindowInfo> all = TopLevelWindows();
    // Whole titles are compared across all windows before any beginnings. With "Guida - A" listed
    // ahead of "Guida", asking for "Guida" still gets the second.
    for (const WindowInfo& w : all)
        if (w.title.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return SetForegroundWindow(w.handle);
    for (const WindowInfo& w : all)
        if (w.title.trimmed().startsWith(wanted, Qt::CaseInsensitive)) return SetForegroundWindow(w.handle);
    return false;
}

bool EnableWindow(WindowHandle h, bool enabled) {
    if (QWidget* w = WidgetOf(h)) {
        w->setEnabled(enabled);
        return true;
    }
    WindowProvider* p = ProviderOf(h);
    return p && p->Enable(h, enabled);
}

bool IsTopmost(QWidget* window) { return window && window->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void SetTopmost(QWidget* window, bool topmost) {
    if (!window) return;
    window = window->window();
    if (IsTopmost(window) == topmost) return;
    const Qt::WindowFlags flags = window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, topmost);
    if (QWindow* native = window->windowHandle(); native && window->testAttribute(Qt::WA_WState_Created)) {
        // Changing the widget's flags would re-create the native window, which
        // hides it and may move it; the native window takes the hint in place.
        window->overrideWindowFlags(flags);
        // The call above only records the flags in the widget, where IsTopmost reads them; this
        // one makes the native window follow.
        native->setFlags(flags);
        return;
    }
    window->setWindowFlags(flags); // not shown yet: nothing to keep
}

bool SetWindowTopmost(WindowHandle h, bool topmost) {
    if (QWidget* w = WidgetOf(h)) {
        SetTopmost(w, topmost);
        return true;
    }
    WindowProvider* p = ProviderOf(h);
    return p && p->SetTopmost(h, topmost);
}

void ShowWindowAs(QWidget* window, ShowStyle style) {
    if (!window) return;
    // Hidden, minimised and no-focus styles return from inside the switch, because raising and
    // activating below would work against them.
    switch (style) {
    case ShowStyle::Hidden: window->hide(); return;
    case ShowStyle::Minimized:
    case ShowStyle::MinimizedNoFocus: window->showMinimized(); return;
    case ShowStyle::Maximized: window->showMaximized(); break;
    case ShowStyle::NormalNoFocus:
        // Set only around this one show, so that later shows of the window take the focus as
        // usual.
        window->setAttribute(Qt::WA_ShowWithoutActivating, true);
        window->show();
        window->setAttribute(Qt::WA_ShowWithoutActivating, false);
        return;
    case ShowStyle::Normal: window->show(); break;
    }
    window->raise();
    window->activateWindow();
}

void ShowMainWindow(QWidget* window) {
    // Read before the variable is cleared, or the starter's wish would be lost and the style would
    // be Normal.
    const ShowStyle style = RequestedShowStyle();
    qunsetenv("KYKLO_SHOW_STYLE");
    ShowWindowAs(window, style);
}

void InstallCloseOnTerminate() {
    // Closing stops at the first window that refuses, so the program goes on with that one open.
    HandleTerminateRequests([] { QApplication::closeAllWindows(); });
}
