#pragma once
// The CAD link over the drawing host's automation client: the session's
// calls become the automation's, and its events reach the session's sink.
// A host that stops answering is told to the sink as a lost host.

#include "cad/session/CadLink.h"

#include "platform/cad/acad.h"

namespace kyklocad {

std::shared_ptr<CadApplication> ApplicazioneDaAutomazione(const cad::AcadApplication& app);
// The binder of the program: the running host of that class name.
CadBinder BinderAutomazione();

} // namespace kyklocad
