#pragma once
// The wizard's forms and the program's project between tests: every test
// starts with the default projects installed, no form loaded and a fresh
// project object; a drawing host in the same process when a test asks.

#include "sessiontest.h"

#include "cad/session/CadLink.h"
#include "cadhost/automation/server.h"
#include "platform/cad/acad.h"

#include <memory>

class ProgettoTest : public SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A KykloDraw without a window in this process, bound as DocCAD.
    void ApriDisegno();
    std::unique_ptr<cadserver::AutomationServer> server;
    cad::AcadApplication app;
    cad::AcadDocument doc;
};

// DocCAD over a document of the automation, as the program sees it.
std::shared_ptr<kyklocad::CadDocument> DocumentoSu(const cad::AcadDocument& d);
