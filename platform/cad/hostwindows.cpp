/*
 * Lists the windows that running hosts have announced and turns each window request into an
 * automation call on the host that owns it. Windows reads the running-object folder afresh, while
 * Activate, Enable and SetTopmost go through Set, which gets its connection from ConnectionFor.
 * Connections are cached by window handle, and failures come back as false or an empty list rather
 * than as exceptions.
 */
#include "platform/cad/hostwindows.h"

#include "platform/cad/bind.h"
#include "platform/cad/rot.h"

#include "common/vbnum.h"

namespace cad {

DrawingHostWindows::DrawingHostWindows(const QString& folder) : folder_(folder) { RegisterWindowProvider(this); }

DrawingHostWindows::~DrawingHostWindows() { UnregisterWindowProvider(this); }

std::vector<WindowInfo> DrawingHostWindows::Windows() {
    std::vector<WindowInfo> out;
    RunningObjectFolder rot(folder_);
    if (!rot.IsPrivate()) return out;
    // Only negative handles are listed; 0, the value of an entry without a window, is left out.
    for (const RotEntry& e : rot.All())
        if (e.window < 0) out.push_back({e.window, e.title, e.pid, true, e.enabled});
    return out;
}

std::shared_ptr<Connection> DrawingHostWindows::ConnectionFor(WindowHandle h) {
    auto it = connections_.find(h);
    // A cached connection that has closed falls through to a new lookup, which replaces it in the
    // map.
    if (it != connections_.end() && it->second->Connected()) return it->second;
    RunningObjectFolder rot(folder_);
    if (!rot.IsPrivate()) return nullptr;
    for (const RotEntry& e : rot.All())
        if (e.window == h) {
            try {
                auto c = ConnectSocket(e.socketPath);
                connections_[h] = c;
                return c;
            } catch (const vb::Error&) {
                return nullptr;
            }
        }
    return nullptr;
}

bool DrawingHostWindows::Set(WindowHandle h, const char* member, const Variant& value) {
    auto c = ConnectionFor(h);
    if (!c) return false;
    try {
        // An empty value means a method call without arguments; anything else is a property put,
        // so Set cannot assign an empty value.
        if (value.IsEmpty())
            c->Invoke(c->Application().id, QString::fromLatin1(member), false, {});
        else
            c->Invoke(c->Application().id, QString::fromLatin1(member), true, {value});
        return true;
    } catch (const vb::Error&) {
        // After an error the next request looks the host up and connects again.
        connections_.erase(h);
        return false;
    }
}

bool DrawingHostWindows::Activate(WindowHandle h) { return Set(h, "Activate", Variant()); }

bool DrawingHostWindows::Enable(WindowHandle h, bool enabled) { return Set(h, "MainWindowEnabled", Variant(enabled)); }

bool DrawingHostWindows::SetTopmost(WindowHandle h, bool topmost) { return Set(h, "Topmost", Variant(topmost)); }

} // namespace cad
