// KykloDraw started with its window as the CAD program starts it (switches,
// profile, template), driven from this process through its socket.

#include "cadhost/gui/profiles.h"

#include "cadhost/automation/server.h"
#include "cadhost/dxf/drawingfile.h"
#include "common/testsupport/testsupport.h"
#include "platform/cad/acad.h"
#include "platform/cad/rot.h"
#include "platform/system/shutdown.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <QElapsedTimer>
#include <QProcess>

#include <sys/stat.h>
#include <QThread>

#include <gtest/gtest.h>

using namespace cad;
using namespace cadserver;
using cad::Point3;

TEST(KykloDrawProcess, StartedByTheCadProgramServesItsMenuCommands) {
    testsupport::TempDir dir;
    kyklodraw::Registration reg;
    reg.installFolder = dir.path();
    ASSERT_TRUE(kyklodraw::RegisterProduct(reg));
    // What the CAD program writes into its profile before the start: the
    // support path holds the folder with the customisation.
    kyklodraw::Profiles profiles;
    profiles.SetValue("KykloCAD2014", "General", "Support",
                      QStringLiteral(KYKLO_SOURCE_ROOT "/cadhost/gui;") + dir.path() + ";");
    {
        cadhost::Database db;
        db.Layers().Add("KYKLO_CAD_ASSI");
        dxf::WriteDrawingFile(db, dir.path() + "/KykloCAD 2014.Dwt");
    }

    QProcess proc;
    proc.setProgram(KYKLODRAW_PATH);
    proc.setArguments({"/nologo", "/t", dir.path() + "/KykloCAD 2014.Dwt", "/p", "KykloCAD2014"});
    proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc.start();
    ASSERT_TRUE(proc.waitForStarted(10000));
    RotEntry entry;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 15000 && proc.state() == QProcess::Running && !entry.pid) {
        for (const RotEntry& e : RunningObjectFolder().Find(kKykloDrawClass))
            if (e.pid == proc.processId()) entry = e;
        QThread::msleep(20);
    }
    ASSERT_NE(entry.pid, 0);
    {
        AcadApplication app = GetObject("KykloDraw.Application.1");
        EXPECT_TRUE(app.Caption().contains("KykloDraw"));
        EXPECT_NE(app.HWND(), 0);
        EXPECT_EQ(app.Preferences().Profiles().ActiveProfile(), "KykloCAD2014");
        EXPECT_EQ(profiles.Active(), "KykloCAD2014");
        AcadDocument doc = app.ActiveDocument();
        EXPECT_NO_THROW(doc.Layers().Item("KYKLO_CAD_ASSI"));

        QList<qint64> useri1;
        app.connection()->Subscribe([&](const QString& name, const Arguments& args) {
            if (name == "SysVarChanged") useri1 << args[1].ToInt();
        });
        // A menu item's macro, as the window's menu runs it.
        AcadPopupMenu menu = app.MenuGroups().Item(0).Menus().Add("KykloCAD 2014");
        menu.AddMenuItem(0, "Inserisci rotatoria", QString(QChar(3)) + QChar(3) + "KykloInserisci ");
        menu.InsertInMenuBar(1);
        doc.SendCommand(menu.Item(0).Macro());
        doc.SendCommand("KykloOpzioni ");
        QElapsedTimer w;
        w.start();
        while (useri1.size() < 2 && w.elapsed() < 5000) app.connection()->WaitForEvents(100);
        EXPECT_EQ(useri1, QList<qint64>({4, 2}));
        app.SetMainWindowEnabled(false);
        EXPECT_FALSE(app.MainWindowEnabled());

        // Ended with a changed drawing and nobody at this screen to answer:
        // the CAD program hears BeginQuit and KykloDraw goes without waiting.
        doc.ModelSpace().AddLine(Point3(0, 0), Point3(10, 0));
        bool told = false;
        app.OnBeginQuit([&](bool&) { told = true; });
        proc.terminate();
        QElapsedTimer q;
        q.start();
        while (!told && q.elapsed() < 10000) app.connection()->WaitForEvents(100);
        EXPECT_TRUE(told);
    }
    EXPECT_TRUE(proc.waitForFinished(10000));
}

namespace {

// KykloDraw with its window, up once its running-object entry is there.
// Scripted: every box answers its default and is written to the standard error.
struct Started {
    QProcess proc;
    RotEntry entry;
    explicit Started(const QStringList& args = {"/nologo"}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KYKLO_NO_DIALOGS", "1");
        proc.setProcessEnvironment(env);
        proc.start(KYKLODRAW_PATH, args);
        proc.waitForStarted(10000);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000 && proc.state() == QProcess::Running && !entry.pid) {
            for (const RotEntry& e : RunningObjectFolder().Find(kKykloDrawClass))
                if (e.pid == proc.processId()) entry = e;
            QThread::msleep(20);
        }
    }
    ~Started() {
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished(5000);
        }
    }
    // Ended as the session ends it; the time it took, -1 when it did not end.
    qint64 Terminate() {
        QElapsedTimer t;
        t.start();
        proc.terminate();
        // Real time: the end is the process's own.
        const bool ended = proc.waitForFinished(5000);
        return ended ? t.elapsed() : -1;
    }
    QString Errors() { return QString::fromLocal8Bit(proc.readAllStandardError()); }
};

} // namespace

// Ended by the session with three changed drawings, one never saved: each
// is kept, and the next start offers each, opens it with its content and
// then forgets it.
TEST(KykloDrawProcess, EveryChangedDrawingComesBackAtTheNextStart) {
    testsupport::TempDir dir;
    QDir(RecoveryFolder()).removeRecursively();
    {
        cadhost::Database db;
        dxf::WriteDrawingFile(db, dir.path() + "/esistente.dxf");
    }
    {
        Started kd;
        ASSERT_NE(kd.entry.pid, 0);
        AcadApplication app = GetObject("KykloDraw.Application.1");
        app.ActiveDocument().ModelSpace().AddLine(Point3(0, 0), Point3(10, 0));
        AcadDocument saved = app.Documents().Add();
        saved.SaveAs(dir.path() + "/salvato.dxf");
        for (int i = 1; i <= 2; ++i) saved.ModelSpace().AddCircle(Point3(5, 5), i);
        AcadDocument opened = app.Documents().Open(dir.path() + "/esistente.dxf");
        for (int i = 1; i <= 3; ++i) opened.ModelSpace().AddCircle(Point3(1, 1), i);
        const qint64 ms = kd.Terminate();
        EXPECT_GE(ms, 0);
        EXPECT_LT(ms, 2000);
    }
    QStringList pending = PendingRecoveryFiles("KykloDraw");
    ASSERT_EQ(pending.size(), 3) << pending.join(", ").toStdString();
    QMap<QString, int> kept; // recovery file name (an unnamed one by its start) -> entities
    for (const QString& p : pending) {
        const QString name = QFileInfo(p).fileName();
        kept[name.startsWith("senza nome") ? QString("senza nome") : name] =
            int(dxf::ReadDrawingFile(p)->ModelSpaceEntities().size());
    }
    EXPECT_EQ(kept,
              (QMap<QString, int>{{"senza nome", 1}, {"salvato.recupero.dxf", 2}, {"esistente.recupero.dxf", 3}}));

    {
        Started next;
        ASSERT_NE(next.entry.pid, 0);
        AcadApplication app = GetObject("KykloDraw.Application.1");
        QElapsedTimer t;
        t.start();
        while (app.Documents().Count() < 4 && t.elapsed() < 10000) QThread::msleep(50);
        ASSERT_EQ(app.Documents().Count(), 4);
        // The drawing shown stays the one the start made.
        EXPECT_EQ(app.ActiveDocument().Name(), "Disegno1.dwg");
        QStringList reopened;
        int unnamed = 0;
        for (int i = 0; i < 4; ++i) {
            AcadDocument d = app.Documents().Item(i);
            const QString path = d.FullName();
            // The drawing that had no file comes back without one, under its
            // own name: saving it asks where, never into the hidden folder.
            if (path.isEmpty() && d.Name().startsWith("senza nome")) {
                ++unnamed;
                EXPECT_EQ(d.ModelSpace().Count(), 1);
                EXPECT_TRUE(d.Name().endsWith(".dxf")) << d.Name().toStdString();
                continue;
            }
            if (!pending.contains(path)) continue;
            reopened << path;
            EXPECT_EQ(d.ModelSpace().Count(), int(dxf::ReadDrawingFile(path)->ModelSpaceEntities().size()));
        }
        EXPECT_EQ(unnamed, 1);
        reopened.sort();
        QStringList named;
        for (const QString& p : pending)
            if (!QFileInfo(p).fileName().startsWith("senza nome")) named << p;
        named.sort();
        EXPECT_EQ(reopened, named);
        EXPECT_TRUE(PendingRecoveryFiles("KykloDraw").isEmpty());
        EXPECT_GE(next.Terminate(), 0);
        EXPECT_EQ(next.Errors().count("file di recupero"), 3);
    }
    // Handled once; the drawing without a file, still unsaved, was kept
    // again and is the one offered.
    pending = PendingRecoveryFiles("KykloDraw");
    ASSERT_EQ(pending.size(), 1);
    EXPECT_TRUE(QFileInfo(pending[0]).fileName().startsWith("senza nome")) << pending[0].toStdString();
    Started third;
    ASSERT_NE(third.entry.pid, 0);
    EXPECT_GE(third.Terminate(), 0);
    EXPECT_EQ(third.Errors().count("file di recupero"), 1);
}

// A running-object folder open to other users: KykloDraw does not start,
// and says why in a box (nobody reads the standard error of a program
// started from a menu), not only on the standard error.
TEST(KykloDrawProcess, AnUnsafeRuntimeFolderIsRefusedWithAMessage) {
    testsupport::TempDir dir;
    const QString rot = dir.path() + "/run/kyklo/rot";
    ASSERT_TRUE(QDir().mkpath(rot));
    ::chmod(QFile::encodeName(dir.path() + "/run").constData(), 0700);
    ::chmod(QFile::encodeName(rot).constData(), 0755);
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", dir.path() + "/run");
    env.insert("KYKLO_NO_DIALOGS", "1"); // the box answers unseen and is written to the standard error
    proc.setProcessEnvironment(env);
    proc.start(KYKLODRAW_PATH, {"/nologo"});
    ASSERT_TRUE(proc.waitForFinished(15000));
    EXPECT_EQ(proc.exitCode(), 1);
    const QString err = QString::fromUtf8(proc.readAllStandardError());
    EXPECT_TRUE(err.contains("[ Attenzione] KykloDraw non può avviarsi: la cartella " + rot)) << err.toStdString();
    EXPECT_TRUE(RunningObjectFolder(rot).Find(kKykloDrawClass).empty());
}
