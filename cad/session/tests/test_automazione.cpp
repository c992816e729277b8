// The session over the drawing host's automation client, in process: the
// binding, the menu and toolbar the host holds, a command set by another
// client through USERI1, the window members and the quit.

#include "sessiontest.h"

#include "cad/session/CadAutomazione.h"
#include "cad/session/KykloCAD_Menu.h"

#include "cadhost/automation/loopback.h"
#include "cadhost/automation/menus.h"
#include "cadhost/automation/server.h"
#include "platform/cad/acad.h"
#include "platform/registry/vbsettings.h"

#include <QCoreApplication>

using namespace kyklocad;

class Automazione : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        FamigliaProgramma = FamigliaCAD::KykloDraw;
        SaveSetting("KykloCAD 2014", "StartUp", "AutoCAD Scelto", "KykloDraw 1 - Italiano");
        SetCadBinder([this](const QString& classe) -> std::shared_ptr<CadApplication> {
            EXPECT_EQ(classe, "KykloDraw.Application.1");
            if (!app) app = ApplicazioneDaAutomazione(cadserver::LoopbackApplication(server));
            return app;
        });
        // What ends the program is seen here: events never let an exception out.
        SetGestoreFine([this](int c) {
            ++fini;
            throw FineTest{c};
        });
    }
    void TearDown() override {
        app.reset();
        SessionTest::TearDown();
    }
    cadserver::AutomationServer server;
    std::shared_ptr<CadApplication> app;
    int fini = 0;
};

TEST_F(Automazione, BindsBuildsTheMenuAndRunsACommandOfAnotherClient) {
    CollegaCAD();
    ASSERT_TRUE(AppCAD);
    CaricaMenuKykloCAD();
    const auto& model = server.Menus();
    ASSERT_EQ(model.menus.size(), 1u);
    EXPECT_EQ(model.menus[0]->name, "KykloCAD 2014");
    ASSERT_EQ(model.menus[0]->items.size(), 14u);
    EXPECT_EQ(model.menus[0]->items[13].label, "Opzioni");
    EXPECT_EQ(model.menuBar.size(), 1u);
    ASSERT_EQ(model.toolbars.size(), 1u);
    ASSERT_EQ(model.toolbars[0]->items.size(), 14u);
    EXPECT_EQ(model.toolbars[0]->items[3].macro, QString(QChar(3)) + QChar(3) + "KykloRecupera ");
    EXPECT_TRUE(model.toolbars[0]->items[0].smallBitmap.endsWith("Support/Icona_01.bmp"));

    int volte = 0;
    RegistraComandoCAD(4, [&] {
        ++volte;
        return false;
    });
    // The user's pick in the CAD, as another client of the host sets it.
    cad::AcadApplication altro = cadserver::LoopbackApplication(server);
    altro.ActiveDocument().SetVariable("USERI1", 4);
    for (int i = 0; i < 20 && volte == 0; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(volte, 1);
    EXPECT_EQ(altro.ActiveDocument().GetVariable("USERI1").ToInt(), 0);
}

TEST_F(Automazione, TheQuitOfTheHostEndsTheSession) {
    SaveSetting("KykloCAD 2014", "StartUp", "Secondo", "1");
    CollegaCAD();
    CaricaMenuKykloCAD();
    server.FireBeginQuit();
    for (int i = 0; i < 20 && fini == 0; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(fini, 1);
    EXPECT_EQ(GetSetting("KykloCAD 2014", "StartUp", "Secondo"), "0");
    EXPECT_EQ(GetSetting("KykloCAD 2014", "Toolbar", "Left"), "40");
}

TEST_F(Automazione, WindowMembersGoThroughTheAutomation) {
    CollegaCAD();
    AttivaCAD();
    EXPECT_TRUE(TitoloFinestraCAD.isEmpty() || TitoloFinestraCAD.contains("KykloDraw"));
    AbilitaFinestraCAD(false);
    AbilitaFinestraCAD(true);
    EXPECT_TRUE(AppCAD->MainWindowEnabled());
}
