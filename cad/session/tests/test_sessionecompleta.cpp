// The whole chain as a user starts it, every program a process of its own:
// the launcher starts the KykloDraw build, the build starts KykloDraw with
// the program's template and profile, binds to it and adds its menu and
// toolbar; a menu command reaches the build through USERI1 and is put back;
// KykloDraw closes and the build ends, giving the profile back.

#include "sessiontest.h"

#include "cadhost/gui/profiles.h"
#include "common/project/clsRotonda.h"
#include "platform/cad/acad.h"
#include "platform/cad/bind.h"
#include "platform/registry/registry.h"
#include "platform/registry/vbsettings.h"
#include "platform/system/processes.h"
#include "platform/system/shutdown.h"
#include "platform/system/waits.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <unistd.h>
#include <csignal>
#include <filesystem>

using namespace kyklocad;
using namespace winreg;

namespace {

bool Collega(const QString& da, const QString& a) {
    std::error_code ec;
    std::filesystem::create_hard_link(da.toStdString(), a.toStdString(), ec);
    return !ec || QFile::copy(da, a);
}

// Real time, whatever the tests' waits are shortened to.
bool Attendi(const std::function<bool()>& fatto, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (fatto()) return true;
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    return fatto();
}

qint64 Processo(const QString& exe) {
    for (const auto& p : ProcessSnapshot())
        if (p.exePath == exe) return p.pid;
    return 0;
}

} // namespace

// Ends, whatever the test's outcome, the processes it started: those whose
// program or arguments lie in its suite folder.
struct FineProcessi {
    QString suite;
    ~FineProcessi() {
        for (const auto& p : ProcessSnapshot()) {
            QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(p.pid));
            if (!cmd.open(QIODevice::ReadOnly)) continue;
            if (QString::fromLocal8Bit(cmd.readAll()).contains(suite)) EndProcess(p.pid, {5000, true});
        }
    }
};

class SessioneCompleta : public SessionTest {
protected:
    void TearDown() override {
        fine.reset();
        SessionTest::TearDown();
    }
    // Sets up a suite with KykloDraw registered, runs the launcher and waits
    // until the build has bound and put its menu into KykloDraw.
    void Avvia(const QStringList& argomenti = {}) {
        suite = PercorsoProgramma;
        if (!fine) fine = std::make_unique<FineProcessi>(FineProcessi{suite});
        if (!preparata) {
            preparata = true;
            for (const char* d : {"Exe", "Dwt", "support", "Tmp"}) QDir().mkpath(suite + d);
            ASSERT_TRUE(Collega(KYKLOCAD_PROGRAM, suite + "KykloCAD 2014"));
            ASSERT_TRUE(Collega(KYKLOCAD_PROGRAM, suite + "Exe/KC_KD1"));
            ASSERT_TRUE(QFile::copy(KYKLOCAD_FILES "/Dwt/KykloCAD 2014.Dwt", suite + "Dwt/KykloCAD 2014.Dwt"));
            for (const QString& f : QDir(KYKLOCAD_FILES "/support").entryList(QDir::Files))
                ASSERT_TRUE(QFile::copy(KYKLOCAD_FILES "/support/" + f, suite + "support/" + f));
            ASSERT_TRUE(QFile::copy(KYKLO_SOURCE_ROOT "/cadhost/gui/KykloDraw.cmd", suite + "support/KykloDraw.cmd"));
            for (const QString& f : QDir(KYKLO_DEFAULT_PROJECTS).entryList({"*.kyk"}, QDir::Files))
                ASSERT_TRUE(QFile::copy(KYKLO_DEFAULT_PROJECTS "/" + f, suite + "support/" + f));
            // A copy of its own: other tests run the built KykloDraw at the same time,
            // and a KykloDraw that runs already is refused.
            QDir().mkpath(dir.path() + "/kd");
            kd = dir.path() + "/kd/KykloDraw";
            ASSERT_TRUE(Collega(KYKLODRAW_PROGRAM, kd));
            ASSERT_TRUE(kyklodraw::RegisterProduct({QFileInfo(kd).absolutePath()}));
            profili = kyklodraw::ProductKey() + "\\Profiles";
            SaveSetting("KykloCAD 2014", "StartUp", "AutoCAD Scelto", "KykloDraw 1 - Italiano");
            SaveSetting("KykloCAD 2014", "StartUp", "Avvio Diretto", "1");
            SaveSetting("KykloCAD 2014", "ToolBar", "Left", "120");
            // The programs' waits are shortened as every test's are; the two
            // the start gives KykloDraw to come up (30 s and 20 checks a
            // second apart) stay as long as they really are.
            SaveSetting("KykloCAD 2014", "StartUp", "Tempo Attesa", "30000");
            SaveSetting("KykloCAD 2014", "StartUp", "Secondi di attesa eseguibile", "20000");
        }

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KYKLO_NO_DIALOGS", "1");
        env.insert("KYKLO_TEST_PROCESSES_UNDER", suite + ":" + QFileInfo(kd).absolutePath() + "/");
        QProcess launcher;
        launcher.setProcessEnvironment(env);
        launcher.setProcessChannelMode(QProcess::ForwardedChannels);
        launcher.start(suite + "KykloCAD 2014", argomenti);
        ASSERT_TRUE(launcher.waitForFinished(30000));
        EXPECT_EQ(launcher.exitCode(), 0);

        // The build binds and puts its menu in KykloDraw.
        QString ultimo;
        bool menu = Attendi(
            [&] {
                try {
                    if (app.IsNothing()) app = cad::GetObject("KykloDraw.Application.1");
                    // Menu and toolbar whole: the toolbar's separators come last.
                    auto menus = app.MenuGroups().Item(0).Menus();
                    bool menu = false;
                    for (int i = 0; i < menus.Count(); ++i)
                        menu = menu || (menus.Item(i).Name() == "KykloCAD 2014" && menus.Item(i).Count() == 14);
                    auto barre = app.MenuGroups().Item(0).Toolbars();
                    for (int i = 0; menu && i < barre.Count(); ++i)
                        if (barre.Item(i).Name() == "KykloCAD 2014" && barre.Item(i).Count() == 14) return true;
                } catch (const vb::Error& e) {
                    ultimo = e.Description();
                }
                return false;
            },
            60000);
        pidKD = Processo(kd);
        pidBuild = Processo(QFileInfo(suite + "Exe/KC_KD1").absoluteFilePath());
        ASSERT_TRUE(menu) << ultimo.toStdString();
        EXPECT_NE(pidBuild, 0);
        ASSERT_NE(pidKD, 0);
        auto barre = app.MenuGroups().Item(0).Toolbars();
        ASSERT_GE(barre.Count(), 1);
        barra = barre.Item(barre.Count() - 1);
        EXPECT_EQ(barra.Name(), "KykloCAD 2014");
        EXPECT_EQ(barra.Count(), 14);
        EXPECT_EQ(barra.Left(), 120);
        EXPECT_EQ(app.Preferences().Profiles().ActiveProfile(), "KykloCAD2014");
        ReadStringValue(HKEY_CURRENT_USER, profili, "", &attivo);
        EXPECT_EQ(attivo, "KykloCAD2014");
    }
    // A command sent to KykloDraw as a menu sends it: KykloDraw sets USERI1
    // to the command's code and the build, having run it, puts it back to 0
    // (and `ancora`, when given, holds). The values USERI1 took are in `visti`.
    bool ComandoEseguito(const QString& comando, int codice, const std::function<bool()>& ancora = {}) {
        visti.clear();
        app.OnSysVarChanged([this](const QString& n, const cad::Variant& v) {
            if (n.compare("USERI1", Qt::CaseInsensitive) == 0) visti << int(v.ToInt());
        });
        app.ActiveDocument().SendCommand(comando);
        return Attendi(
            [&] {
                app.ProcessEvents();
                return visti.contains(codice) && visti.endsWith(0) && (!ancora || ancora());
            },
            20000);
    }
    QList<int> visti;
    QString suite, kd, profili;
    std::unique_ptr<FineProcessi> fine;
    cad::AcadApplication app;
    cad::AcadToolbar barra;
    QString attivo;
    qint64 pidKD = 0, pidBuild = 0;
    bool preparata = false;
};

TEST_F(SessioneCompleta, LauncherBuildKykloDrawMenuCommandAndQuit) {
    ASSERT_NO_FATAL_FAILURE(Avvia());

    // The user picks "Inserisci rotatoria": KykloDraw sets USERI1 to 4 and
    // the build, having run the command, puts it back to 0.
    const QString macro = app.MenuGroups().Item(0).Menus().Item("KykloCAD 2014").Item(0).Macro();
    EXPECT_EQ(macro, QString(QChar(3)) + QChar(3) + "KykloInserisci ");
    EXPECT_TRUE(ComandoEseguito(macro, 4)) << visti.size();
    EXPECT_EQ(app.ActiveDocument().GetVariable("USERI1").ToInt(), 0);
    // The insert command prepared the drawing: the system blocks are in it
    // and the construction layer is current.
    EXPECT_NO_THROW(app.ActiveDocument().Blocks().Item("KykloCAD_Nord"));
    EXPECT_EQ(app.ActiveDocument().ActiveLayer().Get("Name").ToString(), "KYKLO_CAD_COSTRUZIONI");

    // KykloDraw closes: the build hears BeginQuit and ends, the profile
    // that was current comes back. The user had moved the toolbar a while
    // before.
    barra.SetLeft(333);
    Attendi([] { return false; }, 3500);
    app = cad::AcadApplication();
    // The close request: nobody is there to answer a save question, so
    // KykloDraw tells its clients BeginQuit and shuts down.
    EndProcess(pidKD, {3000, false});
    EXPECT_TRUE(Attendi([&] { return !ProcessRunning(pidBuild); }, 30000));
    ReadStringValue(HKEY_CURRENT_USER, profili, "", &attivo);
    EXPECT_EQ(attivo, "Default");
    EXPECT_EQ(GetSetting("KykloCAD 2014", "StartUp", "Primo"), "0");
    EXPECT_EQ(GetSetting("KykloCAD 2014", "StartUp", "Secondo"), "0");
    EXPECT_EQ(GetSetting("KykloCAD 2014", "ToolBar", "Left"), "333");
}

TEST_F(SessioneCompleta, TheRoadSignsCommandOpensItsFormOverADisabledKykloDraw) {
    ASSERT_NO_FATAL_FAILURE(Avvia());
    // "Archivio segnaletica": the build shows the road-sign archive over
    // KykloDraw, whose window stays disabled while the form is open.
    EXPECT_TRUE(app.MainWindowEnabled());
    EXPECT_TRUE(ComandoEseguito(QString(QChar(3)) + QChar(3) + "KykloSegnaletica ", 5, [&] {
        return !app.MainWindowEnabled();
    })) << visti.size();
    EXPECT_FALSE(app.MainWindowEnabled());
    // The form loaded the system drawing's blocks into the drawing.
    EXPECT_NO_THROW(app.ActiveDocument().Blocks().Item("KykloCAD_Nord"));
}

TEST_F(SessioneCompleta, AKykloDrawThatDiesEndsTheBuildWithTheProfileBack) {
    ASSERT_NO_FATAL_FAILURE(Avvia());
    app = cad::AcadApplication();
    barra = cad::AcadToolbar();
    // Gone without a word: no quit event reaches the build. A close request
    // (SIGTERM) would let KykloDraw announce its quit first, so it is ended
    // hard. (The test's own waits are shortened: the end is awaited in real time.)
    ::kill(pid_t(pidKD), SIGKILL);
    EXPECT_TRUE(Attendi([&] { return !ProcessRunning(pidKD); }, 5000));
    EXPECT_TRUE(Attendi([&] { return !ProcessRunning(pidBuild); }, 30000));
    ReadStringValue(HKEY_CURRENT_USER, profili, "", &attivo);
    EXPECT_EQ(attivo, "Default");
    EXPECT_EQ(GetSetting("KykloCAD 2014", "StartUp", "Secondo"), "0");
}

// A KykloCAD killed while KykloDraw stays: its menu and toolbar go from
// KykloDraw with it, and the next start joins that same KykloDraw (its
// drawing kept), adding one menu and one toolbar that work.
TEST_F(SessioneCompleta, AKilledBuildTakesItsMenuAwayAndTheNextStartJoinsTheSameKykloDraw) {
    ASSERT_NO_FATAL_FAILURE(Avvia());
    const qint64 primoKD = pidKD, primaBuild = pidBuild;
    app.ActiveDocument().ModelSpace().AddLine(cad::Point3(0, 0), cad::Point3(25, 10));
    const auto conta = [&](auto elenco) {
        int n = 0;
        for (int i = 0; i < elenco.Count(); ++i)
            if (elenco.Item(i).Name() == "KykloCAD 2014") ++n;
        return n;
    };
    const auto menu = [&] { return conta(app.MenuGroups().Item(0).Menus()); };
    const auto barre = [&] { return conta(app.MenuGroups().Item(0).Toolbars()); };
    ASSERT_EQ(menu(), 1);
    ASSERT_EQ(barre(), 1);
    barra = cad::AcadToolbar();

    ::kill(pid_t(pidBuild), SIGKILL);
    ASSERT_TRUE(Attendi([&] { return !ProcessRunning(primaBuild); }, 5000));
    EXPECT_TRUE(Attendi([&] { return menu() == 0 && barre() == 0; }, 5000)) << menu() << " " << barre();
    EXPECT_TRUE(app.MainWindowEnabled());
    EXPECT_TRUE(ProcessRunning(primoKD));

    ASSERT_NO_FATAL_FAILURE(Avvia());
    EXPECT_EQ(pidKD, primoKD);
    EXPECT_NE(pidBuild, primaBuild);
    EXPECT_EQ(menu(), 1);
    EXPECT_EQ(barre(), 1);
    EXPECT_EQ(app.ActiveDocument().ModelSpace().Count(), 1); // the user's drawing, as it was
    EXPECT_TRUE(ComandoEseguito(QString(QChar(3)) + QChar(3) + "KykloOpzioni ", 2)) << visti.size();

    // A start while that KykloCAD works with KykloDraw is refused: one
    // KykloCAD per KykloDraw.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KYKLO_NO_DIALOGS", "1");
    env.insert("KYKLO_TEST_PROCESSES_UNDER", suite + ":" + QFileInfo(kd).absolutePath() + "/");
    QProcess launcher;
    launcher.setProcessEnvironment(env);
    launcher.setProcessChannelMode(QProcess::MergedChannels);
    launcher.start(suite + "KykloCAD 2014");
    ASSERT_TRUE(launcher.waitForFinished(30000));
    EXPECT_TRUE(QString::fromLocal8Bit(launcher.readAll()).contains("L'applicazione KykloCAD è già in esecuzione!"));
    Attendi([] { return false; }, 2000);
    EXPECT_TRUE(ProcessRunning(pidBuild));
    EXPECT_EQ(Processo(QFileInfo(suite + "Exe/KC_KD1").absoluteFilePath()), pidBuild);
    EXPECT_EQ(menu(), 1);
    EXPECT_EQ(barre(), 1);
}

// A logout or kill: the build ends within two seconds, asking nothing, with
// the profile back; an open wizard's roundabout goes to a recovery file that
// the next start opens in the wizard again.
TEST_F(SessioneCompleta, KillTermEndsTheBuildAtOnceAndAnOpenWizardComesBackAtTheNextStart) {
    const QString programma = QStringLiteral("KykloCAD 2014");
    for (const QString& p : PendingRecoveryFiles(programma)) ForgetRecoveryFile(programma, p);
    const auto termina = [&] {
        QElapsedTimer t;
        t.start();
        ::kill(pid_t(pidBuild), SIGTERM);
        const bool finito = Attendi([&] { return !ProcessRunning(pidBuild); }, 2000);
        EXPECT_TRUE(finito) << t.elapsed();
        ReadStringValue(HKEY_CURRENT_USER, profili, "", &attivo);
        EXPECT_EQ(attivo, "Default");
        // KykloDraw goes too before the next start.
        app = cad::AcadApplication();
        barra = cad::AcadToolbar();
        EndProcess(pidKD, {0, true});
        EXPECT_TRUE(Attendi([&] { return !ProcessRunning(pidKD); }, 5000));
    };
    const auto inserisci = [&] {
        ASSERT_TRUE(ComandoEseguito(app.MenuGroups().Item(0).Menus().Item("KykloCAD 2014").Item(0).Macro(), 4));
    };

    // Nothing open: nothing kept.
    ASSERT_NO_FATAL_FAILURE(Avvia());
    termina();
    EXPECT_TRUE(PendingRecoveryFiles(programma).isEmpty());

    // The insert wizard open: its roundabout kept.
    ASSERT_NO_FATAL_FAILURE(Avvia());
    ASSERT_NO_FATAL_FAILURE(inserisci());
    termina();
    QStringList kept = PendingRecoveryFiles(programma);
    ASSERT_EQ(kept.size(), 1);

    // The next start offers it (the scripted answer is the default, Sì) and
    // opens the wizard on it: ended again, the wizard is kept again.
    ASSERT_NO_FATAL_FAILURE(Avvia());
    EXPECT_TRUE(Attendi([&] { return PendingRecoveryFiles(programma).isEmpty(); }, 10000));
    Attendi([] { return false; }, 1000);
    termina();
    kept = PendingRecoveryFiles(programma);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_GT(QFileInfo(kept.front()).size(), 0);
}

// KykloDraw quits, or dies, while the wizard holds a roundabout: the build
// ends within two seconds as it always did, and the roundabout is kept as a
// signal keeps it; the next start offers it and opens the wizard on it.
TEST_F(SessioneCompleta, AnOpenWizardIsKeptWhenKykloDrawGoes) {
    const QString programma = QStringLiteral("KykloCAD 2014");
    // A roundabout of its own, given on the command line: the build opens
    // the wizard on it.
    const QString progetto = dir.path() + "/Rotonda di prova.kyk";
    {
        clsRotonda r;
        ASSERT_TRUE(r.Carica(KYKLO_DEFAULT_PROJECTS "/default3.kyk"));
        r.Comune("San Michele");
        r.Ramo(QStringLiteral("Ramo2")).NomeRamo("Via del Ponte");
        ASSERT_TRUE(r.Salva(progetto));
    }
    const auto conDati = [](const QString& file) {
        clsRotonda letto;
        return letto.Carica(file) && letto.Comune() == u"San Michele" &&
               letto.Ramo(QStringLiteral("Ramo2")).NomeRamo() == u"Via del Ponte";
    };
    // The wizard is up once the build has disabled KykloDraw's window for it.
    const auto wizardAperto = [&] {
        return Attendi(
            [&] {
                try {
                    return !app.MainWindowEnabled();
                } catch (const vb::Error&) {
                    return false;
                }
            },
            20000);
    };
    const struct {
        const char* come;
        int segnale;
    } modi[] = {
        // A close request: KykloDraw's own quit, its clients hear BeginQuit.
        {"quit", SIGTERM},
        // Gone without a word.
        {"killed", SIGKILL},
    };
    for (const auto& modo : modi) {
        SCOPED_TRACE(modo.come);
        for (const QString& p : PendingRecoveryFiles(programma)) ForgetRecoveryFile(programma, p);

        ASSERT_NO_FATAL_FAILURE(Avvia({progetto}));
        ASSERT_TRUE(wizardAperto());
        Attendi([] { return false; }, 1000);
        app = cad::AcadApplication();
        barra = cad::AcadToolbar();
        ::kill(pid_t(pidKD), modo.segnale);
        ASSERT_TRUE(Attendi([&] { return !ProcessRunning(pidKD); }, 5000));
        QElapsedTimer t;
        t.start();
        EXPECT_TRUE(Attendi([&] { return !ProcessRunning(pidBuild); }, 5000));
        EXPECT_LT(t.elapsed(), 2000);
        // It ended as it always did: the profile is back.
        ReadStringValue(HKEY_CURRENT_USER, profili, "", &attivo);
        EXPECT_EQ(attivo, "Default");
        EXPECT_EQ(GetSetting("KykloCAD 2014", "StartUp", "Secondo"), "0");
        const QStringList kept = PendingRecoveryFiles(programma);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(conDati(kept.front()));

        // The next start offers it (the scripted answer is Sì) and opens
        // the wizard on it: ended again, that wizard is kept with the data.
        ASSERT_NO_FATAL_FAILURE(Avvia());
        EXPECT_TRUE(Attendi([&] { return PendingRecoveryFiles(programma).isEmpty(); }, 10000));
        ASSERT_TRUE(wizardAperto());
        Attendi([] { return false; }, 1000);
        ::kill(pid_t(pidBuild), SIGTERM);
        EXPECT_TRUE(Attendi([&] { return !ProcessRunning(pidBuild); }, 2000));
        const QStringList again = PendingRecoveryFiles(programma);
        ASSERT_EQ(again.size(), 1);
        EXPECT_TRUE(conDati(again.front()));
        app = cad::AcadApplication();
        barra = cad::AcadToolbar();
        EndProcess(pidKD, {0, true});
        EXPECT_TRUE(Attendi([&] { return !ProcessRunning(pidKD); }, 5000));
    }
}

// Both programs on one project, ended by one signal at the same moment (a
// logout): each one's work goes to a recovery file of its own, never over
// the other's, named after the roundabout each holds; the project stays
// as it was saved.
TEST_F(SessioneCompleta, TwoProgramsEndedTogetherKeepTheirWorkApart) {
    const QString cad = QStringLiteral("KykloCAD 2014"), traffico = QStringLiteral("Kyklo 2014");
    const auto dimentica = [&] {
        for (const QString& programma : {cad, traffico})
            for (const QString& p : PendingRecoveryFiles(programma)) ForgetRecoveryFile(programma, p);
    };
    const QString cartellaKyklo = dir.path() + "/KYKLO 2014";
    QDir().mkpath(cartellaKyklo);
    ASSERT_TRUE(QFile::copy(KYKLO_SOURCE_ROOT "/traffic/shell/Kyklo.ini", cartellaKyklo + "/Kyklo.ini"));
    const QString progetto = dir.path() + "/progetti/Rotatoria_4rami.kyk";
    QDir().mkpath(QFileInfo(progetto).absolutePath());
    const struct {
        const char* caso;
        const char* nome; // the roundabout's name in the project file
        const char* cadIn; // where the CAD program's recovery file goes
    } casi[] = {
        // The same name: the two files side by side, under two names.
        {"same name", "Rotatoria_4rami", "progetti"},
        // The file holds another roundabout: it gives the CAD's file its name.
        {"another roundabout in the file", "Rotatoria_errori", "state"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        dimentica();
        for (const QString& f : QDir(QFileInfo(progetto).absolutePath()).entryList({"*.recupero.kyk"}))
            QFile::remove(QFileInfo(progetto).absolutePath() + "/" + f);
        {
            clsRotonda r;
            ASSERT_TRUE(r.Carica(KYKLO_DEFAULT_PROJECTS "/default4.kyk"));
            r.NomeProgetto(QString::fromUtf8(c.nome));
            r.Titolo("Titolo salvato");
            ASSERT_TRUE(r.Salva(progetto));
        }
        ASSERT_NO_FATAL_FAILURE(Avvia({progetto}));
        ASSERT_TRUE(Attendi(
            [&] {
                try {
                    return !app.MainWindowEnabled();
                } catch (const vb::Error&) {
                    return false;
                }
            },
            20000));
        QProcess kyklo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KYKLO_PROGRAM_FOLDER", cartellaKyklo);
        env.insert("KYKLO_PROBE_TITOLO", "Titolo battuto");
        kyklo.setProcessEnvironment(env);
        kyklo.start(KYKLO_FINE_PROBE, {progetto});
        ASSERT_TRUE(kyklo.waitForStarted(5000));
        QByteArray detto;
        Attendi(
            [&] {
                kyklo.waitForReadyRead(20);
                detto += kyklo.readAllStandardOutput();
                return detto.contains("pronto");
            },
            15000);
        ASSERT_TRUE(detto.contains("pronto titolo=Titolo battuto")) << detto.toStdString();

        // One signal for both.
        app = cad::AcadApplication();
        barra = cad::AcadToolbar();
        ::kill(pid_t(pidBuild), SIGTERM);
        ::kill(pid_t(kyklo.processId()), SIGTERM);
        EXPECT_TRUE(kyklo.waitForFinished(2000));
        EXPECT_TRUE(Attendi([&] { return !ProcessRunning(pidBuild); }, 2000));
        EndProcess(pidKD, {0, true});
        EXPECT_TRUE(Attendi([&] { return !ProcessRunning(pidKD); }, 5000));

        const QStringList diCad = PendingRecoveryFiles(cad), diKyklo = PendingRecoveryFiles(traffico);
        ASSERT_EQ(diCad.size(), 1);
        ASSERT_EQ(diKyklo.size(), 1);
        EXPECT_NE(diCad.front(), diKyklo.front());
        EXPECT_EQ(QFileInfo(diKyklo.front()).absolutePath(), QFileInfo(progetto).absolutePath());
        const QString attesa =
            QString::fromUtf8(c.cadIn) == u"state" ? RecoveryFolder() + "/" + cad : QFileInfo(progetto).absolutePath();
        EXPECT_EQ(QFileInfo(diCad.front()).absolutePath(), attesa);
        EXPECT_TRUE(QFileInfo(diCad.front()).fileName().startsWith(QString::fromUtf8(c.nome)))
            << diCad.front().toStdString();
        clsRotonda diTraffico, delCad, salvato;
        ASSERT_TRUE(diTraffico.Carica(diKyklo.front()));
        ASSERT_TRUE(delCad.Carica(diCad.front()));
        ASSERT_TRUE(salvato.Carica(progetto));
        EXPECT_EQ(diTraffico.Titolo(), QStringLiteral("Titolo battuto"));
        EXPECT_EQ(delCad.NomeProgetto(), QString::fromUtf8(c.nome));
        EXPECT_NE(delCad.Titolo(), QStringLiteral("Titolo battuto"));
        EXPECT_EQ(salvato.Titolo(), QStringLiteral("Titolo salvato"));
    }
    dimentica();
}
