/*
 * Tests the command line and the start switches inside one process, without a socket or a window.
 * The first test sends text through a loopback document, as a client would, and reads the results
 * from system variables, the prompt log and the host's counters. Its steps share one drawing and
 * one command line, so their order matters. The second runs a table of argument lists through
 * ParseStartOptions.
 */
#include "cadhost/app/commandline.h"
#include "cadhost/app/kyklodraw.h"
#include "cadhost/automation/loopback.h"

#include "platform/cad/acad.h"

#include <gtest/gtest.h>

using namespace cadhost::app;

namespace {
struct CancelCounter : cadserver::HostWindow {
    int cancels = 0;
    int regens = 0;
    void CancelRunning() override { ++cancels; }
    void Regen(int) override { ++regens; }
};
} // namespace

TEST(KykloDrawCommandLine, MacrosSetVariablesAndEscapesCancel) {
    CancelCounter host;
    cadserver::AutomationServer server(&host);
    CommandLine cmd(server);
    // This closes the circle: SendCommand reaches the server, which types the text into cmd, which
    // in turn changes the server's drawing.
    server.SetCommandRunner([&](const QString& t) { cmd.Type(t); });
    cad::AcadDocument doc = cadserver::LoopbackApplication(server).ActiveDocument();
    const QString esc2 = QString(QChar(27)) + QChar(27);

    doc.SendCommand(esc2); // harmless when idle
    EXPECT_EQ(host.cancels, 2);
    doc.SendCommand("USERI1 4 ");
    EXPECT_EQ(doc.GetVariable("USERI1").ToInt(), 4);
    // Escapes in the middle drop what was typed so far.
    doc.SendCommand("USERI1 " + esc2 + "_USERI1 7\n");
    // The first USERI1 was waiting for its value. Had the escapes not cleared it, "_USERI1" would
    // have been taken as that value and refused.
    EXPECT_EQ(doc.GetVariable("USERI1").ToInt(), 7);
    EXPECT_TRUE(cmd.Pending().isEmpty());
    const QString cc = QString(QChar(3)) + QChar(3);
    cmd.Define("KykloInserisci", "USERI1 4 ");
    doc.SendCommand(cc + "kykloinserisci ");
    // The value was 7 before, so 4 shows that the macro ran, found in spite of the different case.
    EXPECT_EQ(doc.GetVariable("USERI1").ToInt(), 4);
    doc.SendCommand("SETVAR userr1 2,5 ");
    EXPECT_DOUBLE_EQ(doc.GetVariable("USERR1").ToDouble(), 2.5);
    doc.SendCommand("REGEN ");
    EXPECT_EQ(host.regens, 1);
    doc.ModelSpace().AddLine({0, 0, 0}, {40, 20, 0});
    doc.SendCommand("_.ZOOM _E ");
    // The line's extents run from (0,0) to (40,20), so their middle is (20,10).
    EXPECT_EQ(doc.GetVariable("VIEWCTR").ToPoint(), cad::Point3(20, 10, 0));
    doc.SendCommand("ZOOM X ");
    EXPECT_TRUE(host.PromptLog().contains("Opzione non valida."));
    doc.SendCommand("NONESISTE ");
    EXPECT_TRUE(host.PromptLog().contains("Comando sconosciuto \"NONESISTE\""));
    doc.SendCommand("USERI1 abc "); // a wrong value leaves the old one
    EXPECT_EQ(doc.GetVariable("USERI1").ToInt(), 4);
    // A macro that calls itself ends.
    cmd.Define("GIRO", "GIRO ");
    doc.SendCommand("GIRO ");
    EXPECT_TRUE(host.PromptLog().contains("GIRO"));
}

TEST(KykloDrawCommandLine, StartSwitches) {
    struct Case {
        QStringList args;
        bool headless;
        QString tpl, profile, script;
        QStringList drawings;
        bool error;
    };
    const std::vector<Case> cases = {
        {{"--headless"}, true, "", "", "", {}, false},
        {{"/nologo", "/t", "/x/modello.dwt", "/p", "KykloCAD2014"},
         false,
         "/x/modello.dwt",
         "KykloCAD2014",
         "",
         {},
         false},
        {{" /P ", "Profilo con spazi", "a b.dxf"}, false, "", "Profilo con spazi", "", {"a b.dxf"}, false},
        {{"--headless", "--script", "r.txt", "uno.dxf", "due.dxf"},
         true,
         "",
         "",
         "r.txt",
         {"uno.dxf", "due.dxf"},
         false},
        {{"/t"}, false, "", "", "", {}, true},
    };
    // Each message carries the joined arguments, which tell the rows apart when one fails. The "
    // /P " row covers blanks and case in a switch and a value with blanks of its own.
    for (const Case& c : cases) {
        const StartOptions o = ParseStartOptions(c.args);
        const std::string what = c.args.join("|").toStdString();
        EXPECT_EQ(o.headless, c.headless) << what;
        EXPECT_EQ(o.templatePath, c.tpl) << what;
        EXPECT_EQ(o.profile, c.profile) << what;
        EXPECT_EQ(o.scriptPath, c.script) << what;
        EXPECT_EQ(o.drawings, c.drawings) << what;
        EXPECT_EQ(!o.error.isEmpty(), c.error) << what;
    }
}
