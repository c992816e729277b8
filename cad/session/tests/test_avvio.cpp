// The start form in its roles, the launcher starting a build as a real
// process, and a build's whole CAD session: the drawing host's process
// started with its switches, the wait, the binding, the menu, a command
// through USERI1 and the quit.

#include "sessiontest.h"

#include "FakeCad.h"

#include "cad/session/KykloCAD.h"
#include "cad/session/KykloCAD_Avvio.h"
#include "cad/session/KykloCAD_Rilevamento.h"

#include "cadhost/gui/profiles.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "platform/registry/registry.h"
#include "platform/registry/vbsettings.h"
#include "platform/system/clipboard.h"
#include "platform/system/processes.h"
#include "platform/system/waits.h"

#include <QDir>
#include <QFileInfo>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

using namespace kyklocad;
using namespace winreg;

namespace {

QString Imp(const QString& k, const QString& sez = "StartUp") { return GetSetting("KykloCAD 2014", sez, k); }
// The section comes last and defaults to StartUp, as in Imp; the toolbar's settings have to name
// theirs.
void SetImp(const QString& k, const QString& v, const QString& sez = "StartUp") {
    SaveSetting("KykloCAD 2014", sez, k, v);
}

} // namespace

// Gives each test a suite folder with an empty file under the launcher's name, because the load
// refuses to go on when that file is missing. Command line and start services are cleared, so a
// test sees only what it sets itself.
class Avvio : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Read after the base set-up, which gives each test its own program folder.
        suite = PercorsoProgramma;
        SetProgramFolderForTests(suite);
        QFile f(suite + "KykloCAD 2014");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        KykloCAD::SetRigaComando(QString());
        SetServiziAvvio({});
    }
    void TearDown() override {
        SetNomeEseguibileForTests(QString());
        SetProgramFolderForTests(QString());
        SessionTest::TearDown();
    }
    // Ends with a separator: the tests append "Exe/" or a file name to it directly.
    QString suite;
};

// One product comes from imported AutoCAD keys, the other from KykloDraw's own registration, so
// the list has two entries and the saved name has to decide which is selected.
TEST_F(Avvio, LauncherShowsTheProductsFoundWithTheSavedChoice) {
    Importa(kFixtureAutoCAD2009);
    ASSERT_TRUE(kyklodraw::RegisterProduct({dir.path() + "/kd"}));
    SetImp("AutoCAD Scelto", "KykloDraw 1 - Italiano");
    SetNomeEseguibileForTests("KykloCAD 2014");
    auto* f = new KykloCAD();
    f->LoadForm();
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->Caption(), "KykloCAD 2014.1");
    ASSERT_EQ(f->CmbAcad->ListCount(), 2);
    EXPECT_EQ(f->CmbAcad->Text(), "KykloDraw 1 - Italiano");
    // Primo at 1 tells a build that a launcher ran before it. With 0 a build refuses to start, as
    // RefusalsOfTheLoad checks.
    EXPECT_EQ(Imp("Primo"), "1");
    EXPECT_EQ(Imp("KykloCAD_Path"), suite);
    EXPECT_EQ(Imp("Exe_Path"), suite + "Exe/");
    EXPECT_FALSE(f->FrameOpzioni->Visible());
    EXPECT_EQ(f->Width(), 7500);
    EXPECT_EQ(f->ChkDiretto->Value(), 0);
    EXPECT_EQ(TipiXDataRamo[0], 1001);
    EXPECT_EQ(ValoriXDataRamo[0].toString(), "KykloCAD");
    if (const QByteArray out = qgetenv("KYKLOCAD_SCREENSHOTS"); !out.isEmpty())
        f->grab().save(QString::fromLocal8Bit(out) + "/start-form.png");

    // Opening the options widens the form by 1800 units, from 7500 to 9300; closing them has to
    // take back exactly that.
    f->img_apri_Click();
    EXPECT_TRUE(f->FrameOpzioni->Visible());
    EXPECT_EQ(f->Width(), 9300);
    if (const QByteArray out = qgetenv("KYKLOCAD_SCREENSHOTS"); !out.isEmpty())
        f->grab().save(QString::fromLocal8Bit(out) + "/start-form-options.png");
    f->img_chiudi_Click();
    EXPECT_EQ(f->Width(), 7500);

    // The direct-start box asks only when the user ticks it.
    ScopedMsgBoxAnswerer box({vbNo});
    // The answer No has to undo the tick. Taking it back changes the value a second time, and that
    // change must not ask again: exactly one box is expected.
    f->ChkDiretto->SetValue(1);
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.endsWith("Si desidera continuare?"));
    EXPECT_EQ(f->ChkDiretto->Value(), 0);
    EXPECT_EQ(Imp("Avvio Diretto"), "0");
    delete f;
}

// Only AutoCAD 2009 is registered while the saved choice names 2013, so the load has to fall back
// to index 0 and not leave the list without a selection.
TEST_F(Avvio, AChoiceNoLongerInstalledSelectsTheFirstProduct) {
    Importa(kFixtureAutoCAD2009);
    SetImp("AutoCAD Scelto", "AutoCAD 2013 Italiano");
    SetImp("Azzera Profilo", "1");
    SetNomeEseguibileForTests("KykloCAD 2014");
    auto* f = new KykloCAD();
    f->LoadForm();
    EXPECT_EQ(f->CmbAcad->ListIndex(), 0);
    EXPECT_EQ(f->CmbAcad->Text(), "AutoCAD 2009 Italiano");
    EXPECT_EQ(Imp("Azzera Profilo"), "");
    delete f;
}

// Each row is one load that must end in a fatal box. The second name differs from the launcher's
// only in case and still gets the build's refusal, Errore 001, since names are compared as they
// are.
TEST_F(Avvio, RefusalsOfTheLoad) {
    Importa(kFixtureAutoCAD2009);
    struct Caso {
        const char* nome;
        const char* primo;
        bool launcherPresente;
        const char* inizio;
        const char* titolo;
    } casi[] = {
        // A build without a launcher before it.
        {"KC_KD1", "0", true,
         "Errore n° 001\r\rIl file eseguibile di KykloCAD (KykloCAD 2014.Exe) non è stato rilevato!!",
         "Errore fatale."},
        // Any other name is a build too.
        {"kyklocad 2014", "0", true, "Errore n° 001", "Errore fatale."},
        {"KykloCAD 2014", "0", false,
         "Errore n° 002\r\rIl file eseguibile di KykloCAD (KykloCAD 2014.Exe) non è stato rilevato!", "Errore fatale."},
    };
    for (const auto& c : casi) {
        // Written again for each row, because a refused load may itself change the settings.
        SetImp("Primo", c.primo);
        SetImp("Secondo", "0");
        SetImp("KykloCAD_Path", suite);
        // The file is not put back, so this row has to stay last: a later one would also run
        // without a launcher.
        if (!c.launcherPresente) QFile::remove(suite + "KykloCAD 2014");
        SetNomeEseguibileForTests(c.nome);
        ScopedMsgBoxAnswerer box;
        auto* f = new KykloCAD();
        // The program's end is a thrown FineTest here, so it leaves LoadForm and the checks on the
        // box can follow.
        EXPECT_THROW(f->LoadForm(), FineTest) << c.nome;
        ASSERT_EQ(box.Shown().size(), 1u) << c.nome;
        EXPECT_TRUE(box.Shown()[0].prompt.startsWith(QString::fromUtf8(c.inizio))) << c.nome;
        EXPECT_EQ(box.Shown()[0].title, QString::fromUtf8(c.titolo));
        EXPECT_EQ(box.Shown()[0].Icon(), vbCritical);
        if (!c.launcherPresente) {
            EXPECT_EQ(Imp("KykloCAD_Path"), "");
        }
        delete f;
    }
}

// Nothing is imported or registered, so detection works on an empty store.
TEST_F(Avvio, NoProductEndsWithItsMessage) {
    SetNomeEseguibileForTests("KykloCAD 2014");
    ScopedMsgBoxAnswerer box;
    auto* f = new KykloCAD();
    EXPECT_THROW(f->LoadForm(), FineTest);
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].title, " KykloCAD - AutoCAD non rilevato nel sistema.");
    EXPECT_TRUE(box.Shown()[0].prompt.startsWith(
        "Non è stato possibile rilevare alcun AutoCAD (2004-2014) presente ed installato nel sistema.\r\r"));
    delete f;
}

// Runs the real program under the launcher's name, which gives it its role. From the saved
// KykloDraw choice it has to pick Exe/KC_KD1 and hand over the project path.
TEST_F(Avvio, TheLauncherStartsTheBuildAndPassesTheProjectWhole) {
    // A real launcher process in a suite of its own: its build is a stand-in
    // that writes the arguments it got.
    const QString exeDir = suite + "Exe/";
    QDir().mkpath(exeDir);
    // The empty file from SetUp holds the name, and neither the hard link nor QFile::copy replaces
    // an existing file.
    QFile::remove(suite + "KykloCAD 2014");
    // A hard link or a copy: a symbolic link would name the build folder's file.
    std::error_code ec;
    std::filesystem::create_hard_link(KYKLOCAD_PROGRAM, (suite + "KykloCAD 2014").toStdString(), ec);
    // A hard link cannot cross file systems, so a temporary folder on another volume needs the
    // copy.
    if (ec) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(KYKLOCAD_PROGRAM), suite + "KykloCAD 2014"));
    }
    const QString argsFile = dir.path() + "/args.txt";
    QFile build(exeDir + "KC_KD1");
    ASSERT_TRUE(build.open(QIODevice::WriteOnly));
    // The quoted "$@" keeps arguments apart, one a line. The project's name has two spaces: if the
    // launcher split it, three lines would be written where the check expects one.
    build.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1'\n").arg(argsFile).toUtf8());
    build.close();
    build.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(kyklodraw::RegisterProduct({dir.path() + "/kd"}));
    SetImp("AutoCAD Scelto", "KykloDraw 1 - Italiano");
    // Makes the launcher start the build by itself; nobody is there to press the button.
    SetImp("Avvio Diretto", "1");

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KYKLO_TEST_PROCESSES_UNDER", suite);
    p.setProcessEnvironment(env); // the same registry store
    const QString progetto = dir.path() + "/progetti/rotatoria via Roma.kyk";
    p.start(QFileInfo(suite + "KykloCAD 2014").absoluteFilePath(), {progetto});
    const bool finito = p.waitForFinished(30000);
    // A launcher that hangs, for example on a box, is ended here so that its error output can be
    // read and reported.
    if (!finito) {
        p.kill();
        p.waitForFinished();
    }
    ASSERT_TRUE(finito) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(argsFile); }, 10000));
    QFile a(argsFile);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(a.readAll()), progetto + "\n");
    EXPECT_EQ(Imp("Primo"), "1"); // the hand-over survives the launcher's end
    EXPECT_EQ(Imp("Exe_Path"), suite + "Exe/");
}

// Follows a build from load to quit. LoadForm starts the stub process, binds to the fake
// application, builds the menu and opens the project; macros then play the user's picks and
// BeginQuit ends the session.
TEST_F(Avvio, ABuildRunsTheWholeCADSession) {
    // The drawing host: its process (a stand-in named like it) and, for the
    // binding, the automation of a drawing in this process.
    const QString kd = QFileInfo(QStringLiteral(KYKLODRAW_STUB)).absolutePath();
    const QString argsFile = dir.path() + "/kd-args.txt";
    // Only the stub counts as a running CAD, so a KykloDraw open on the same machine cannot
    // disturb the start.
    SetFiltroProcessiForTests([](const QString& exe) { return exe == QStringLiteral(KYKLODRAW_STUB); });
    qputenv("KYKLODRAW_STUB_ARGS", argsFile.toLocal8Bit());
    ASSERT_TRUE(kyklodraw::RegisterProduct({kd}));
    const QString profili = kChiaveKykloDraw + "\\KD1:410\\Profiles";
    auto cad = std::make_shared<fakecad::Applicazione>();
    int lookups = 0;
    SetCadBinder([&](const QString& classe) -> std::shared_ptr<CadApplication> {
        EXPECT_EQ(classe, "KykloDraw.Application.1");
        ++lookups;
        return cad;
    });
    QDir().mkpath(dir.path() + "/progetti");
    const QString progetto = dir.path() + "/progetti/rotatoria via Roma.kyk";
    // The file only has to exist: the callback below records the path and reads nothing.
    QFile(progetto).open(QIODevice::WriteOnly);
    QStringList caricati;
    Servizi().caricaProgetto = [&](const QString& p) { caricati << p; };
    int inserimenti = 0;
    RegistraComandoCAD(4, [&] {
        ++inserimenti;
        return false;
    });

    // What the launcher left.
    SetImp("Primo", "1");
    SetImp("KykloCAD_Path", suite);
    SetImp("Exe_Path", suite + "Exe/");
    SetImp("AutoCAD Scelto", "KykloDraw 1 - Italiano");
    SetImp("Left", "77", "ToolBar");
    SetImp("Clipboard", "1");
    SetNomeEseguibileForTests("KC_KD1");
    KykloCAD::SetRigaComando("\"" + progetto + "\"");

    auto* f = new KykloCAD();
    f->LoadForm();
    // The image name alone could match another KykloDraw, so the full path decides. The pid is
    // kept to wait for this very process at the end; 0 means that none was found.
    const qint64 pidKD = [&] {
        for (const auto& pr : FindProcessesByImageName("KykloDraw"))
            if (pr.exePath == QStringLiteral(KYKLODRAW_STUB)) return pr.pid;
        return qint64(0);
    }();
    EXPECT_NE(pidKD, 0);
    EXPECT_FALSE(f->Visible());

    // The host was started with the program's template and profile, as a list.
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(argsFile); }, 10000));
    QFile a(argsFile);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    // The template's path contains a space and still fills one line, without quotes: each switch
    // and value is an argument of its own.
    EXPECT_EQ(QString::fromUtf8(a.readAll()), "/nologo\n/t\n" + suite + "Dwt/KykloCAD 2014.Dwt\n/p\nKykloCAD2014\n");
    // Its profile is the program's while the session runs.
    QString corrente;
    ReadStringValue(HKEY_CURRENT_USER, profili, "", &corrente);
    EXPECT_EQ(corrente, "KykloCAD2014");
    // The profile that was current before the start is noted here; after the quit below, Default
    // has to be current again.
    EXPECT_EQ(Imp("Profilo Originale"), "Default");
    EXPECT_EQ(Imp("Secondo"), "1");
    EXPECT_EQ(Imp("hWndAcad"), QString::number(cad->handle));
    // The clipboard option: exactly the CAD's command line.
    EXPECT_EQ(Clipboard::GetText(),
              "\"" + kd + "/KykloDraw\" /nologo /t \"" + suite + "Dwt/KykloCAD 2014.Dwt\" /p KykloCAD2014");

    // Bound, with the menu and the toolbar where the user left it.
    EXPECT_EQ(AppCAD.get(), cad.get());
    ASSERT_EQ(cad->gruppo->menus.size(), 1u);
    ASSERT_EQ(cad->gruppo->toolbars.size(), 1u);
    EXPECT_EQ(cad->gruppo->toolbars[0]->left, 77);
    EXPECT_EQ(cad->doc->prompts, QStringList({"KykloCAD caricato correttamente.\nComando:"}));
    // The project of the command line, without its quotes.
    EXPECT_EQ(inserimenti, 1);
    EXPECT_EQ(caricati, QStringList({progetto}));
    EXPECT_EQ(ProgettoNuovo, 0);

    // The user picks the insert command in the CAD's menu, twice.
    cad->EseguiMacro(cad->gruppo->menus[0]->voci[0].macro);
    cad->EseguiMacro(cad->gruppo->toolbars[0]->voci[0].macro);
    EXPECT_EQ(inserimenti, 3);
    // USERI1 carries the command's number from the macro to the session; back at 0, no command is
    // left pending.
    EXPECT_EQ(cad->doc->GetVariable("USERI1").toInt(), 0);

    // The CAD quits: the toolbar position is kept, the profile goes back.
    cad->gruppo->toolbars[0]->left = 140;
    bool cancel = false;
    // Called on the sink directly, so the exception that stands for the program's end reaches this
    // check.
    EXPECT_THROW(cad->stato->sink->BeginQuit(cancel), FineTest);
    ReadStringValue(HKEY_CURRENT_USER, profili, "", &corrente);
    EXPECT_EQ(corrente, "Default");
    EXPECT_EQ(Imp("Left", "ToolBar"), "140");
    // With Primo back at 0 a build cannot start again until the launcher has run.
    EXPECT_EQ(Imp("Primo"), "0");
    EXPECT_EQ(Imp("Secondo"), "0");

    // The stub looks for this file every 100 ms and ends when it finds it; otherwise it would stay
    // for about a minute.
    QFile(argsFile + ".fine").open(QIODevice::WriteOnly);
    SetWaitScaleForTests(1.0);
    if (pidKD) {
        EXPECT_TRUE(WaitForProcessEnd(pidKD, 20000));
    }
    SetWaitScaleForTests(-1);
    // Removed so that processes started by later tests do not inherit it.
    qunsetenv("KYKLODRAW_STUB_ARGS");
    delete f;
}

TEST_F(Avvio, AProjectArgumentThatIsMissingIsReportedWithTheWizardOpen) {
    auto cad = std::make_shared<fakecad::Applicazione>();
    // The binding is set by hand, so no process is started and no class is looked up.
    DocCAD = cad->doc;
    AppCAD = cad;
    SetImp("AutoCAD Scelto", ""); // no rebinding
    QStringList ordine;
    RegistraComandoCAD(4, [&] {
        ordine << "wizard";
        return false;
    });
    ScopedMsgBoxAnswerer box;
    FileProgettoAvvio = "\"/non/esiste/a b.kyk\"";
    // The steps after the binding, as the start runs them.
    const QString progetto = PercorsoSenzaVirgolette(FileProgettoAvvio);
    // The command runs inside this call, so the list is already filled when the next line reads
    // it.
    SinkEventi()->EseguiComando(4);
    EXPECT_EQ(ordine, QStringList({"wizard"}));
    EXPECT_FALSE(EsisteFile(progetto));
    EXPECT_TRUE(box.Shown().empty());
}
