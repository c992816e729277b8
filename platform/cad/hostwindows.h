#pragma once
// The main windows of the running drawing hosts, for the window helpers of
// another program (enumeration, titles, activation, enabling, topmost):
// read from the running-object folder, driven through each host's
// automation. Neither X11 nor Wayland lets one program drive another's
// windows, so this is how the CAD program reaches KykloDraw's.

#include "platform/cad/connection.h"
#include "platform/system/windows.h"

#include <map>

namespace cad {

class DrawingHostWindows : public WindowProvider {
public:
    // Registers itself with the window helpers for its lifetime.
    explicit DrawingHostWindows(const QString& folder = QString());
    ~DrawingHostWindows() override;

    std::vector<WindowInfo> Windows() override;
    bool Activate(WindowHandle h) override;
    bool Enable(WindowHandle h, bool enabled) override;
    bool SetTopmost(WindowHandle h, bool topmost) override;

private:
    // One lasting connection per host: a host gives its window back when
    // the client that disabled it goes away.
    std::shared_ptr<Connection> ConnectionFor(WindowHandle h);
    bool Set(WindowHandle h, const char* member, const Variant& value);
    QString folder_;
    std::map<WindowHandle, std::shared_ptr<Connection>> connections_;
};

} // namespace cad
