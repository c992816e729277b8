#pragma once
// The in-process transport: a client's calls go straight to an
// AutomationServer and its events come from the server's sinks. What the CAD
// program's tests and the benchmarks drive an engine with.

#include "platform/cad/acad.h"
#include "platform/cad/connection.h"

#include <memory>

namespace cadserver {

class AutomationServer;

std::shared_ptr<cad::Connection> ConnectLoopback(AutomationServer& server);
// A client's application object over an in-process server.
cad::AcadApplication LoopbackApplication(AutomationServer& server);

} // namespace cadserver
