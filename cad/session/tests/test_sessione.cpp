// Binding, menu and toolbar, the command channel, the quit handler and the
// profile preparation, against a CAD in the same process.

#include "sessiontest.h"

#include "FakeCad.h"

#include "cad/session/KykloCAD_Avvio.h"
#include "cad/session/KykloCAD_Menu.h"
#include "cad/session/KykloCAD_Rilevamento.h"

#include "cadhost/gui/profiles.h"

#include "common/msgbox.h"
#include "platform/registry/registry.h"
#include "platform/registry/vbsettings.h"

#include <QDir>
#include <QFile>

using namespace kyklocad;
using namespace winreg;

namespace {

// Reads one value of the program's own settings, from the StartUp section unless another is named.
// The tests use it to check what the code under test left there, and its partner SetImp to prepare
// what that code will read.
QString Imp(const QString& k, const QString& sez = "StartUp") { return GetSetting("KykloCAD 2014", sez, k); }
void SetImp(const QString& k, const QString& v, const QString& sez = "StartUp") {
    SaveSetting("KykloCAD 2014", sez, k, v);
}

} // namespace

// Puts an in-process CAD behind the binder, so CollegaCAD gets `cad` wherever it would look up a
// running program. The tests then change the fake's state (failures, caption, lost host), run the
// session code and read the result from the fake, the settings or the registry. SetUp chooses
// KykloDraw; a test for another product has to change FamigliaProgramma and "AutoCAD Scelto"
// before it binds.
class Sessione : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        cad = std::make_shared<fakecad::Applicazione>();
        SetCadBinder([this](const QString& classe) -> std::shared_ptr<CadApplication> {
            // The name is noted before the failure check, so refused attempts show up in `classi`
            // too and its size tells how often a bind was tried.
            classi << classe;
            // Each refusal uses up one of the count: with 2 set, two calls throw error 429 and the
            // third returns the CAD.
            if (cad->stato->bindFailures > 0) {
                --cad->stato->bindFailures;
                throw vb::Error(429, "non in esecuzione");
            }
            return cad;
        });
        FamigliaProgramma = FamigliaCAD::KykloDraw;
        SetImp("AutoCAD Scelto", "KykloDraw 1 - Italiano");
    }
    // Binds and builds the menu, as the CAD start does.
    void Collega() {
        // The bind has to come first, since the menu and toolbar are built in the application it
        // finds.
        CollegaCAD();
        CaricaMenuKykloCAD();
    }
    std::shared_ptr<fakecad::Applicazione> cad;
    QStringList classi;
};

TEST_F(Sessione, CollegaCADBindsByClassNameAndAttachesTheSink) {
    CollegaCAD();
    // One entry means that the first attempt succeeded. The version comes from the chosen
    // product's name: "KykloDraw 1 - Italiano" gives the suffix ".1".
    EXPECT_EQ(classi, QStringList({"KykloDraw.Application.1"}));
    EXPECT_EQ(AppCAD.get(), cad.get());
    EXPECT_EQ(DocCAD.get(), cad->doc.get());
    EXPECT_EQ(cad->stato->sink, SinkEventi());
}

TEST_F(Sessione, CollegaCADWithoutAChosenProductDoesNothing) {
    SetImp("AutoCAD Scelto", "");
    CollegaCAD();
    // An empty list proves that the binder was not even asked, which a null AppCAD alone would not
    // show.
    EXPECT_TRUE(classi.isEmpty());
    EXPECT_FALSE(AppCAD);
}

TEST_F(Sessione, CollegaCADRetriesABoundedNumberOfTimesThenAsks) {
    cad->stato->bindFailures = 4; // one round of three fails, the next answers
    // The four failures reach into the second round: attempts 1 to 3 fail and bring the question,
    // vbYes starts again, attempt 4 fails and attempt 5 binds. That is why exactly one message is
    // expected.
    ScopedMsgBoxAnswerer box({vbYes});
    CollegaCAD();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.contains("Desiderate riprovare a stabilire un collegamento con KykloDraw ?"));
    EXPECT_EQ(box.Shown()[0].title, " Attenzione");
    EXPECT_EQ(AppCAD.get(), cad.get());

    // The second half has to start unbound, or the last check on AppCAD would be looking at the
    // binding made above.
    AzzeraStato();
    cad->stato->bindFailures = 100;
    ScopedMsgBoxAnswerer no({vbNo});
    // The end of the program reaches a test as a FineTest exception, so the state it leaves behind
    // can still be examined.
    EXPECT_THROW(CollegaCAD(), FineTest);
    EXPECT_FALSE(AppCAD);
}

TEST_F(Sessione, MenuAndToolbarHoldTheTenCommandsInOrder) {
    Collega();
    ASSERT_EQ(cad->gruppo->menus.size(), 1u);
    const auto& menu = cad->gruppo->menus[0]->voci;
    // Ten commands and the four separators counted below.
    ASSERT_EQ(menu.size(), 14u);
    EXPECT_EQ(menu[0].label, "Inserisci rotatoria");
    // Two Ctrl+C characters cancel whatever command is active in the CAD, and the trailing space
    // acts as Enter. Without the space the command name would be typed but not started.
    EXPECT_EQ(menu[0].macro, QString(QChar(3)) + QChar(3) + "KykloInserisci ");
    EXPECT_EQ(menu[3].macro, QString(QChar(3)) + QChar(3) + "KykloRipristina ");
    EXPECT_EQ(menu[13].label, "Opzioni");
    int separatori = 0;
    for (const auto& v : menu) separatori += v.separator;
    EXPECT_EQ(separatori, 4);
    EXPECT_EQ(cad->gruppo->menus[0]->menuBarIndex, 10);

    ASSERT_EQ(cad->gruppo->toolbars.size(), 1u);
    const auto& tb = *cad->gruppo->toolbars[0];
    EXPECT_TRUE(tb.visible);
    const QStringList attesi = {"Inserisci rotatoria",
                                "",
                                "Modifica rotatoria",
                                "Recupera rotatoria",
                                "",
                                "Archivio segnaletica",
                                "Computo segnaletica",
                                "",
                                "Archivio particolari",
                                "",
                                "Verifiche D.M. 19.04.06",
                                "Informazioni",
                                "Guida PDF",
                                "Opzioni"};
    QStringList visti;
    // A separator becomes an empty string, so one list comparison checks the names, their order
    // and the places of the separators.
    for (const auto& v : tb.voci) visti << (v.separator ? QString() : v.name);
    EXPECT_EQ(visti, attesi);
    EXPECT_EQ(tb.voci[3].macro, QString(QChar(3)) + QChar(3) + "KykloRecupera ");
    // The small and large images of one button do not share a number, so each is checked by its
    // own file name.
    EXPECT_TRUE(tb.voci[2].small.endsWith("Support/Icona_10.bmp"));
    EXPECT_TRUE(tb.voci[2].large.endsWith("Support/Icona_01.bmp"));
    EXPECT_TRUE(tb.voci[13].small.endsWith("Support/Icona_09.bmp"));
    // First start: docked at the top, over none of the CAD's menus.
    EXPECT_EQ(tb.left, 100);
    EXPECT_EQ(tb.top, 80);
    EXPECT_EQ(tb.dock, 0);
}

TEST_F(Sessione, BricscadMacrosHaveNoCancelAndButtonsGoInOrder) {
    // Both the family and the chosen product replace what SetUp put there, and this has to happen
    // before CollegaCAD reads them.
    FamigliaProgramma = FamigliaCAD::BricsCAD;
    SetImp("AutoCAD Scelto", "Bricscad V13 - Italiano");
    CollegaCAD();
    CaricaMenuKykloCAD();
    const auto& tb = *cad->gruppo->toolbars[0];
    ASSERT_EQ(tb.voci.size(), 14u);
    EXPECT_EQ(tb.voci[0].macro, "KykloInserisci ");
    EXPECT_EQ(tb.voci[13].name, "Opzioni");
    // Index 9 is a separator on the KykloDraw toolbar as well: the two products get the same
    // layout and differ in the macros.
    EXPECT_TRUE(tb.voci[9].separator);
    // "V13" in the product's name becomes "13.0" at the end of the class name.
    EXPECT_EQ(classi.last(), "BricscadApp.AcadApplication.13.0");
}

TEST_F(Sessione, SavedToolbarPosition) {
    // Left and top fall back separately, to 100 and 80. Dock -1 is a valid saved state and is kept
    // when at least one coordinate was saved: 30, -999, -1 gives 30, 80, -1. With both coordinates
    // missing, the same -1 gives 0.
    struct Caso {
        const char *left, *top, *dock;
        int l, t, d;
    } casi[] = {
        {"-999", "250", "7", 100, 250, 0}, // left not saved; a dock state that is no side docks at 0
        {"30", "-999", "-1", 30, 80, -1},
        {"12", "34", "2", 12, 34, 2},
        // Never saved: docked at the top, over nothing.
        {"-999", "-999", "-1", 100, 80, 0},
    };
    for (const auto& c : casi) {
        SetImp("Left", c.left, "ToolBar");
        SetImp("Top", c.top, "ToolBar");
        SetImp("DockStatus", c.dock, "ToolBar");
        // Drops the bar of the previous row, so back() below can be nothing but the one built in
        // this round.
        cad->gruppo->toolbars.clear();
        CollegaCAD();
        CaricaMenuKykloCAD();
        const auto& tb = *cad->gruppo->toolbars.back();
        EXPECT_EQ(tb.left, c.l) << c.left;
        EXPECT_EQ(tb.top, c.t) << c.top;
        EXPECT_EQ(tb.dock, c.d) << c.dock;
    }
}

TEST_F(Sessione, MenuMacrosRunTheirCommandsThroughUSERI1) {
    Collega();
    QList<int> eseguiti;
    // Every code of the table gets a handler that notes its own number, so the list shows which
    // command each macro reached and in what order.
    for (int v = 1; v <= 10; ++v)
        RegistraComandoCAD(v, [v, &eseguiti] {
            eseguiti << v;
            return false;
        });
    // EseguiMacro goes the whole way: the fake runs the named command, USERI1 takes its code, the
    // sink hears the change and calls the registered handler. Separators have no command to run.
    for (const auto& voce : cad->gruppo->menus[0]->voci)
        if (!voce.separator) cad->EseguiMacro(voce.macro);
    // The codes follow the menu's order, not their own: the first item, insert, sends 4 and the
    // last, options, sends 2.
    EXPECT_EQ(eseguiti, QList<int>({4, 9, 10, 5, 6, 7, 8, 1, 3, 2}));
    // Each command put USERI1 back, so the next one raised the event.
    EXPECT_EQ(cad->doc->GetVariable("USERI1").toInt(), 0);
    // The recover button's own command name.
    eseguiti.clear();
    // The button sends KykloRecupera where the menu item sends KykloRipristina; both must arrive
    // at code 10.
    cad->EseguiMacro(cad->gruppo->toolbars[0]->voci[3].macro);
    EXPECT_EQ(eseguiti, QList<int>({10}));
}

TEST_F(Sessione, InsertTwiceInASessionRunsTwice) {
    Collega();
    int volte = 0;
    RegistraComandoCAD(4, [&] {
        ++volte;
        return false;
    });
    cad->EseguiMacro(cad->gruppo->menus[0]->voci[0].macro);
    // If USERI1 stayed at 4, the second click would write the value it already has and no change
    // would be reported.
    EXPECT_EQ(cad->doc->GetVariable("USERI1").toInt(), 0);
    cad->EseguiMacro(cad->gruppo->menus[0]->voci[0].macro);
    EXPECT_EQ(volte, 2);
    // A form stays open: the CAD window is disabled for it.
    EXPECT_FALSE(cad->stato->enabled);
}

TEST_F(Sessione, ValuesOutsideTheTableAndOtherVariablesDoNothing) {
    Collega();
    int volte = 0;
    // The comma operator counts the call and then returns true, so any handler that runs shows in
    // `volte`.
    for (int v = 1; v <= 10; ++v) RegistraComandoCAD(v, [&] { return ++volte, true; });
    auto* sink = SinkEventi();
    // The sink is called directly here, without the fake's commands. 0 matters most: it is the
    // value written after each command, so it must never start one. 11 and -3 lie outside the
    // codes 1 to 10.
    sink->SysVarChanged("USERI1", 0);
    sink->SysVarChanged("USERI1", 11);
    sink->SysVarChanged("USERI1", -3);
    // 4 is a valid code, so the variable's name alone must make this one be ignored.
    sink->SysVarChanged("USERI2", 4);
    EXPECT_EQ(volte, 0);
    // Upper and lower case in the name make no difference, and below the code may also arrive as
    // text: "8" counts as 8.
    sink->SysVarChanged("Useri1", 1);
    sink->SysVarChanged("useri1", QVariant(QStringLiteral("8")));
    EXPECT_EQ(volte, 2);
}

TEST_F(Sessione, ACommandNotYetThereSaysSoAndGivesTheWindowBack) {
    Collega();
    ScopedMsgBoxAnswerer box;
    // No handler was registered in this test, so the code finds an empty place in the table. The
    // message must not leave the CAD locked: the window is enabled again and USERI1 returns to 0
    // as after a command that ran.
    cad->EseguiMacro(cad->gruppo->menus[0]->voci[5].macro); // road signs
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt, kComandoNonDisponibile);
    EXPECT_TRUE(cad->stato->enabled);
    EXPECT_EQ(cad->doc->GetVariable("USERI1").toInt(), 0);
}

TEST_F(Sessione, WindowStateAfterEachCommand) {
    Collega();
    bool modificaFallita = false;
    // The flag is captured by reference, so setting it further down changes what the handler of
    // code 9 returns without registering it again.
    for (int v = 1; v <= 10; ++v)
        RegistraComandoCAD(v, [v, &modificaFallita] { return v == 9 ? modificaFallita : false; });
    // With every handler returning false, codes 3 and 10 leave the CAD's window enabled and the
    // other eight leave it disabled.
    struct Caso {
        int valore;
        bool abilitata;
    } casi[] = {{1, false}, {2, false}, {3, true},  {4, false}, {5, false},
                {6, false}, {7, false}, {8, false}, {9, false}, {10, true}};
    for (const auto& c : casi) {
        // Set again for each row, so that a disabled window is the work of this command and not
        // left over from the one before.
        cad->stato->enabled = true;
        SinkEventi()->SysVarChanged("USERI1", c.valore);
        EXPECT_EQ(cad->stato->enabled, c.abilitata) << c.valore;
    }
    // For code 9 the handler's result decides: false left the window disabled in the table above,
    // true gives it back.
    modificaFallita = true;
    SinkEventi()->SysVarChanged("USERI1", 9);
    EXPECT_TRUE(cad->stato->enabled);
}

TEST_F(Sessione, ACommandArrivingWhileOneRunsIsNotStartedTwice) {
    Collega();
    int volte = 0;
    // The handler raises the same event from inside itself, while the outer call is still running.
    // The inner one must be dropped, or the handler would call itself without end.
    RegistraComandoCAD(4, [&] {
        ++volte;
        // A second click while the first command is under way.
        SinkEventi()->SysVarChanged("USERI1", 4);
        return false;
    });
    SinkEventi()->SysVarChanged("USERI1", 4);
    EXPECT_EQ(volte, 1);
    // The busy mark has to be cleared once the outer command returns; otherwise every later
    // command would be dropped as well.
    EXPECT_FALSE(SinkEventi()->Occupato());
}

TEST_F(Sessione, AttivaCADFindsTheWindowWhateverTheDrawingIsCalled) {
    Collega();
    // The caption carries the drawing's name, which changes with each file, so the title is taken
    // whole from the bound application.
    cad->stato->caption = "KykloDraw - [Contesto.dwg]";
    AttivaCAD();
    EXPECT_EQ(hWndCAD, cad->handle);
    EXPECT_EQ(TitoloFinestraCAD, "KykloDraw - [Contesto.dwg]");
    EXPECT_GE(cad->stato->activations, 1);
    // The AutoCAD flavour, once bound, goes through the automation too.
    FamigliaProgramma = FamigliaCAD::AutoCAD;
    cad->stato->caption = "AutoCAD 2009 - [Contesto.dwg]";
    AttivaCAD();
    EXPECT_EQ(TitoloFinestraCAD, "AutoCAD 2009 - [Contesto.dwg]");
}

TEST_F(Sessione, BeforeBindingKykloDrawsWindowComesFromItsRunningEntry) {
    // A wait that is no number is written back as "0", and the window is still found: it is looked
    // for at least once even with no time to wait.
    SetImp("Secondi di attesa eseguibile", "abc");
    AttendiFinestraCAD();
    EXPECT_EQ(hWndCAD, cad->handle);
    EXPECT_EQ(Imp("Secondi di attesa eseguibile"), "0");
    EXPECT_FALSE(AppCAD); // only looked at, not bound
}

TEST_F(Sessione, NoWindowEndsTheProgramAfterItsLimit) {
    // Before the bind, this family does not find the fake through the running entry that serves
    // KykloDraw, so the wait runs out. The limit of 0 keeps it short.
    FamigliaProgramma = FamigliaCAD::AutoCAD;
    SetImp("Secondi di attesa eseguibile", "0");
    ScopedMsgBoxAnswerer box;
    EXPECT_THROW(AttendiFinestraCAD(), FineTest);
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt,
              "ATTENZIONE - Rilevamento di AutoCAD non avvenuto nei tempi previsti, KykloCAD sarà terminato "
              "prematuramente.");
}

TEST_F(Sessione, BeginQuitSavesTheToolbarRestoresTheProfileAndEnds) {
    // The quit takes the product's key and the original profile from the settings, so both must be
    // stored before it runs.
    const QString chiave = kChiaveKykloDraw + "\\KD1:410";
    SetImp("KeyRegistry", chiave);
    SetImp("Profilo Originale", "Lavoro");
    SetImp("Primo", "1");
    SetImp("Secondo", "1");
    Collega();
    // Moves the bar in the fake as a user would after the start. The quit has to read the position
    // from the CAD, not save the one it set itself.
    cad->gruppo->toolbars[0]->left = 321;
    cad->gruppo->toolbars[0]->top = 45;
    cad->gruppo->toolbars[0]->dock = 2;
    bool cancel = false;
    EXPECT_THROW(SinkEventi()->BeginQuit(cancel), FineTest);
    // The program lets the CAD close: it does its own work on this event and leaves the cancel
    // flag alone.
    EXPECT_FALSE(cancel);
    EXPECT_EQ(Imp("Left", "ToolBar"), "321");
    EXPECT_EQ(Imp("Top", "ToolBar"), "45");
    EXPECT_EQ(Imp("DockStatus", "ToolBar"), "2");
    EXPECT_EQ(Imp("Primo"), "0");
    EXPECT_EQ(Imp("Secondo"), "0");
    QString profilo;
    // For KykloDraw the current profile is the unnamed default value of the Profiles key.
    ASSERT_TRUE(ReadStringValue(HKEY_CURRENT_USER, chiave + "\\Profiles", "", &profilo));
    EXPECT_EQ(profilo, "Lavoro");
}

TEST_F(Sessione, QuitRestoresTheProfileTheWayOfEachProduct) {
    // Bricscad keeps the current profile in CurProfile, KykloDraw in the default value. If the
    // saved original is the program's own KykloCAD2014, the unnamed profile is written instead, so
    // the CAD does not stay on the program's profile. For AutoCAD nothing is written, which takes
    // two rows to check, one for each value name.
    struct Caso {
        const char* prodotto;
        const char* originale;
        const char* nome; // value written, "" default
        const char* atteso; // null: nothing written
    } casi[] = {
        {"Bricscad V12 - Italiano", "KykloCAD2014", "CurProfile", "<<Profilo senza nome>>"},
        {"Bricscad V12 - Italiano", "Mio", "CurProfile", "Mio"},
        {"AutoCAD 2009 Italiano", "Mio", "", nullptr},
        {"AutoCAD 2009 Italiano", "Mio", "CurProfile", nullptr},
        {"KykloDraw 1 - Italiano", "Mio", "", "Mio"},
    };
    for (const auto& c : casi) {
        // Clears the whole user branch, so a "Mio" written for one row cannot be read in the next.
        // The settings live there too, which is why they are stored after this step.
        RegDeleteTree(HKEY_CURRENT_USER, QString());
        AzzeraComandiCAD();
        SetImp("AutoCAD Scelto", c.prodotto);
        SetImp("Profilo Originale", c.originale);
        SetImp("KeyRegistry", "Software\\X\\Prodotto");
        SequenzaUscita();
        QString letto;
        const bool c1 = ReadStringValue(HKEY_CURRENT_USER, "Software\\X\\Prodotto\\Profiles", c.nome, &letto);
        // A null `atteso` asks for the value to be absent, which is not the same as present but
        // empty.
        if (c.atteso)
            EXPECT_EQ(letto, QString::fromUtf8(c.atteso)) << c.prodotto;
        else
            EXPECT_FALSE(c1) << c.prodotto;
    }
}

TEST_F(Sessione, ALostHostEndsTheProgramAsTheQuitDoes) {
    SetImp("KeyRegistry", "Software\\X\\KD");
    SetImp("Profilo Originale", "Lavoro");
    SetImp("Secondo", "1");
    Collega();
    // From here the fake acts as a host that has gone. AttivaCAD is an ordinary call that happens
    // to notice it, and it must end the program with the same clean-up as BeginQuit.
    cad->stato->perso = true;
    EXPECT_THROW(AttivaCAD(), FineTest);
    EXPECT_EQ(Imp("Secondo"), "0");
    QString profilo;
    ASSERT_TRUE(ReadStringValue(HKEY_CURRENT_USER, "Software\\X\\KD\\Profiles", "", &profilo));
    EXPECT_EQ(profilo, "Lavoro");
    // The event of the transport does the same.
    AzzeraComandiCAD();
    // The first ending already put this to 0; without the 1 the check below would pass even if
    // HostLost did nothing.
    SetImp("Secondo", "1");
    EXPECT_THROW(SinkEventi()->HostLost(), FineTest);
    EXPECT_EQ(Imp("Secondo"), "0");
}

TEST_F(Sessione, AHostThatNoLongerAnswersAtQuitLeavesTheLastPositionRead) {
    Collega();
    cad->gruppo->toolbars[0]->left = 250;
    // Reads the position while the CAD still answers and keeps it. This stored copy is what the
    // quit saves once the host is lost.
    ASSERT_TRUE(AggiornaPosizioneBarra());
    cad->stato->perso = true;
    SequenzaUscita();
    EXPECT_EQ(Imp("Left", "ToolBar"), "250");
    // Docked at the top at this first start.
    EXPECT_EQ(Imp("DockStatus", "ToolBar"), "0");
}

TEST_F(Sessione, AnEndByErrorAfterTheProfileChangeRestoresIt) {
    SetImp("KeyRegistry", "Software\\X\\KD");
    SetImp("Profilo Originale", "Prima");
    // FineProgramma runs this hook before it ends, so an end by error goes through the quit
    // sequence too and does not leave the CAD on the program's profile.
    SetPrimaDellaFine([] { SequenzaUscita(); });
    EXPECT_THROW(FineProgramma(), FineTest);
    QString profilo;
    ASSERT_TRUE(ReadStringValue(HKEY_CURRENT_USER, "Software\\X\\KD\\Profiles", "", &profilo));
    EXPECT_EQ(profilo, "Prima");
}

// ---- profile preparation -------------------------------------------------

namespace {

// An AutoCAD 2012 as the registry shows it: the user branch holds the folders and the current
// profile, the machine branch the installed product. ProfileStorage is left out on purpose: one
// test adds it, the other needs it absent.
const char* kAutoCAD2012 = R"(
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R18.2]
"CurVer"="ACAD-A001:410"
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R18.2\ACAD-A001:410]
"RoamableRootFolder"="C:\\Users\\u\\AppData\\Roaming\\Autodesk\\AutoCAD 2012\\R18.2\\ita\\"
"LocalRootFolder"="C:\\Users\\u\\AppData\\Local\\Autodesk\\AutoCAD 2012\\R18.2\\ita\\"
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R18.2\ACAD-A001:410\Profiles]
@="<<Profilo senza nome>>"
[HKEY_LOCAL_MACHINE\Software\Autodesk\AutoCAD\R18.2\ACAD-A001:410]
"Location"="C:\\Program Files\\AutoCAD 2012\\"
"Language"="Italiano"
"Productname"="AutoCAD 2012 - Italiano"
)";

} // namespace

TEST_F(Sessione, AutoCADProfileGetsTheProgramsPathsAndBecomesCurrent) {
    FamigliaProgramma = FamigliaCAD::AutoCAD;
    Importa(kAutoCAD2012);
    Importa(R"(
[HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\R18.2\ACAD-A001:410\FixedProfile\General]
"ProfileStorage"="%USERPROFILE%\\AppData\\Roaming\\Autodesk\\AutoCAD 2012\\R18.2\\ita\\Support\\Profiles\\x.aws"
)");
    // A folder of the user's own; it must come right after the program's Support folder and before
    // those of the product.
    SetImp("UserPath2", "D:\\Blocchi");
    ElencoProdotti e;
    RilevamentoCAD(e).RilevaProdotti();
    ASSERT_EQ(e.Count(), 1);
    SetImp("AutoCAD Scelto", e.NomeProdotto[0]);
    QDir().mkpath(PercorsoProgramma + "Tmp");
    // A leftover in Tmp, there to show that the preparation empties the folder.
    QFile f(PercorsoProgramma + "Tmp/vecchio.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(PreparaProfiloCAD(e, 0));

    const QString gen = e.ChiaveProfiloProgramma[0] + "\\General";
    QString support, acad, tpl, cur, startup;
    ASSERT_TRUE(ReadStringValue(HKEY_CURRENT_USER, gen, "Support", &support));
    ReadStringValue(HKEY_CURRENT_USER, gen, "Acad", &acad);
    ReadStringValue(HKEY_CURRENT_USER, gen, "TemplatePath", &tpl);
    ReadStringValue(HKEY_CURRENT_USER, e.ChiaveProdotto[0] + "\\Profiles", "", &cur);
    ReadStringValue(HKEY_CURRENT_USER, e.ChiaveFixedProfile[0] + "General", "StartUp", &startup);
    // The same search path is stored under two names, Support and Acad.
    EXPECT_EQ(support, acad);
    EXPECT_TRUE(support.startsWith(PercorsoProgramma + "Support;D:\\Blocchi;")) << support.toStdString();
    EXPECT_TRUE(
        support.endsWith("C:\\Program Files\\AutoCAD 2012\\Support;C:\\Program Files\\AutoCAD 2012\\Fonts;"
                         "C:\\Program Files\\AutoCAD 2012\\Help;C:\\Program Files\\AutoCAD 2012\\Express;"
                         "C:\\Program Files\\AutoCAD 2012\\Support\\Color;"))
        << support.toStdString();
    // U: the user's support folder from the profile storage.
    EXPECT_TRUE(support.contains("\\AppData\\Roaming\\Autodesk\\AutoCAD 2012\\R18.2\\ita\\Support;"));
    // The storage path is written with the variable in it and has to be expanded before it goes
    // into the search path.
    EXPECT_FALSE(support.contains("%USERPROFILE%"));
    EXPECT_EQ(tpl, PercorsoProgramma + "Dwt");
    EXPECT_EQ(cur, "KykloCAD2014");
    EXPECT_EQ(startup, "0");
    // The preparation has to read the current profile before making its own current. In the other
    // order it would save KykloCAD2014 and the user's profile would be lost.
    EXPECT_EQ(Imp("Profilo Originale"), "<<Profilo senza nome>>");
    EXPECT_EQ(Imp("KeyRegistry"), e.ChiaveProdotto[0]);
    // Two values share this name: the profile's TemplatePath points to the program's Dwt folder,
    // while the setting keeps the user's own template folder, built from LocalRootFolder.
    EXPECT_EQ(Imp("TemplatePath"), "C:\\Users\\u\\AppData\\Local\\Autodesk\\AutoCAD 2012\\R18.2\\ita\\Template");
    EXPECT_EQ(Imp("Lingua AutoCAD"), "Italiano");
    EXPECT_EQ(Imp("PathAutoCAD"), "C:\\Program Files\\AutoCAD 2012\\Acad.Exe");
    EXPECT_FALSE(QFile::exists(PercorsoProgramma + "Tmp/vecchio.txt"));
}

TEST_F(Sessione, AutoCAD2012WithoutProfileStorageStopsWithError27) {
    FamigliaProgramma = FamigliaCAD::AutoCAD;
    Importa(kAutoCAD2012);
    ElencoProdotti e;
    RilevamentoCAD(e).RilevaProdotti();
    SetImp("AutoCAD Scelto", e.NomeProdotto[0]);
    ScopedMsgBoxAnswerer box;
    // The failure comes back as false after the message and does not end the program here; the
    // caller decides what follows.
    EXPECT_FALSE(PreparaProfiloCAD(e, 0));
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(
        box.Shown()[0].prompt.startsWith("Errore 27. Non è stato possibile rilevare AutoCAD 2012\r\r"
                                         "Avviare AutoCAD 2012, chiuderlo e riprovare ad avviare nuovamente "
                                         "KykloCAD\r\r"));
}

TEST_F(Sessione, BricscadSearchPathShorterThanTheDefaultOneStops) {
    FamigliaProgramma = FamigliaCAD::BricsCAD;
    // The program's profile already exists with the search path "C:\x", shorter than the two
    // folders of the Default profile, which marks it as damaged.
    Importa(R"(
[HKEY_CURRENT_USER\Software\Bricsys\Bricscad\V13]
"CurVer"="it_IT"
[HKEY_CURRENT_USER\Software\Bricsys\Bricscad\V13\it_IT\Profiles]
"CurProfile"="Default"
[HKEY_CURRENT_USER\Software\Bricsys\Bricscad\V13\it_IT\Profiles\Default\config]
"SRCHPATH"="C:\\Bricscad V13\\Support;C:\\Bricscad V13\\Fonts"
[HKEY_CURRENT_USER\Software\Bricsys\Bricscad\V13\it_IT\Profiles\KykloCAD2014\config]
"SRCHPATH"="C:\\x"
[HKEY_LOCAL_MACHINE\Software\Bricsys\Bricscad\V13\it_IT]
"InstallDir"="C:\\Bricscad V13"
)");
    ElencoProdotti e;
    RilevamentoCAD(e).RilevaProdotti(true);
    ASSERT_EQ(e.Count(), 1);
    SetImp("AutoCAD Scelto", e.NomeProdotto[0]);
    ScopedMsgBoxAnswerer box;
    EXPECT_FALSE(PreparaProfiloCAD(e, 0));
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.startsWith("Attenzione! La precedente sessione di Bricscad"));
    QString sp;
    ReadStringValue(HKEY_CURRENT_USER, e.ChiaveProfiloProgramma[0] + "\\config", "SRCHPATH", &sp);
    // The start is refused, but the path has already been repaired with the one of the Default
    // profile.
    EXPECT_EQ(sp, "C:\\Bricscad V13\\Support;C:\\Bricscad V13\\Fonts");

    // Once the search path is sound again the start goes on and the program's
    // profile becomes the current one through CurProfile.
    WriteStringValue(HKEY_CURRENT_USER, e.ChiaveProfiloProgramma[0] + "\\config", "SRCHPATH", "");
    // An empty search path is not taken for a damaged one: it is built anew from the program's
    // Support folder followed by the Default profile's folders, each closed by a semicolon.
    ASSERT_TRUE(PreparaProfiloCAD(e, 0));
    ReadStringValue(HKEY_CURRENT_USER, e.ChiaveProfiloProgramma[0] + "\\config", "SRCHPATH", &sp);
    EXPECT_EQ(sp, PercorsoProgramma + "Support;C:\\Bricscad V13\\Support;C:\\Bricscad V13\\Fonts;");
    QString cur;
    ReadStringValue(HKEY_CURRENT_USER, e.ChiaveProfili[0], "CurProfile", &cur);
    EXPECT_EQ(cur, "KykloCAD2014");
}

TEST_F(Sessione, TheCADIsStartedWithAnArgumentList) {
    // The folder has a space in its name, so the test shows whether the program's path survives as
    // one piece.
    ASSERT_TRUE(kyklodraw::RegisterProduct({dir.path() + "/Kyklo Draw"}));
    ElencoProdotti e;
    RilevamentoCAD(e).RilevaProdotti();
    ASSERT_EQ(e.Count(), 1);
    const RigaComandoCAD r = ComponiRigaComando(e, 0);
    EXPECT_EQ(r.programma, dir.path() + "/Kyklo Draw/KykloDraw");
    // In the list each argument is an element of its own and needs no quotes, even the template
    // path with its spaces.
    EXPECT_EQ(r.argomenti,
              QStringList({"/nologo", "/t", PercorsoProgramma + "Dwt/KykloCAD 2014.Dwt", "/p", "KykloCAD2014"}));
    // The text form needs the quotes: they go around the two paths with spaces, while the plain
    // switches and the profile name stay bare.
    EXPECT_EQ(r.testo, "\"" + dir.path() + "/Kyklo Draw/KykloDraw\" /nologo /t \"" + PercorsoProgramma +
                           "Dwt/KykloCAD 2014.Dwt\" /p KykloCAD2014");
}

TEST_F(Sessione, SystemBlocksMissingFileStopsWithItsMessages) {
    Collega();
    ScopedMsgBoxAnswerer box;
    // A missing file is reported by two messages in a row and a false result, without an
    // exception.
    EXPECT_FALSE(CaricaBlocchiSistema("_000_KykloCAD_sys.dwg", 1));
    ASSERT_EQ(box.Shown().size(), 2u);
    EXPECT_TRUE(box.Shown()[0].prompt.startsWith("Il file di sistema non è stato trovato!"));
}
