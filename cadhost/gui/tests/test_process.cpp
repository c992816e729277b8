// KykloDraw started with its window as the CAD program starts it (switches,
// profile, template), driven from this process through its socket.

#include "cadhost/gui/profiles.h"

#include "cadhost/automation/server.h"
#include "cadhost/dxf/drawingfile.h"
#include "common/testsupport/testsupport.h"
#include "platform/cad/acad.h"
#include "platform/cad/rot.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

using namespace cad;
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
