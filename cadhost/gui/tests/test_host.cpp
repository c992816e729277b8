#include "cadhost/automation/loopback.h"
#include "cadhost/gui/guihost.h"
#include "cadhost/gui/layerdialog.h"
#include "cadhost/gui/profiles.h"
#include "cadhost/gui/startup.h"
#include "common/testsupport/errorof.h"

#include "cadhost/dxf/drawingfile.h"
#include "common/msgbox.h"
#include "common/testsupport/testsupport.h"
#include "platform/cad/acad.h"
#include "platform/cad/errors.h"
#include "platform/cad/rot.h"
#include "platform/system/shutdown.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

using namespace kyklodraw;
using cad::Point3;

namespace {

// KykloDraw with its window in this process, a program folder holding the
// shipped customisation and the toolbar's icons, and a client on loopback.
struct Host {
    testsupport::TempDir dir;
    GuiHost gui;
    cadhost::app::KykloDraw draw{&gui};
    cad::AcadApplication app;
    StartReport report;
    explicit Host(const QStringList& args = {}) : app(cadserver::LoopbackApplication(draw.Server())) {
        QFile::copy(QStringLiteral(KYKLO_SOURCE_ROOT "/cadhost/gui/KykloDraw.cmd"), dir.path() + "/KykloDraw.cmd");
        dir.Mkdir("support");
        QFile::copy(QStringLiteral(KYKLO_SOURCE_ROOT "/cadhost/gui/KykloDraw.cmd"),
                    dir.path() + "/support/KykloDraw.cmd");
        QImage icon(16, 16, QImage::Format_RGB32);
        icon.fill(QColor(0, 114, 198));
        icon.save(dir.path() + "/support/Icona_01.bmp", "BMP");
        Registration r;
        r.installFolder = dir.path();
        RegisterProduct(r);
        gui.Attach(draw);
        const auto options = cadhost::app::ParseStartOptions(args);
        report = PrepareStart(draw, options, dir.path());
        QString why;
        EXPECT_TRUE(draw.Start(options, &why)) << why.toStdString();
        gui.Window()->resize(900, 700);
        gui.Window()->show();
        QApplication::processEvents();
    }
    ~Host() { draw.Shutdown(); }
    DrawingWindow* win() const { return gui.Window(); }
    QPoint Screen(const Point3& p) const { return win()->View()->View().ToScreen({p.x, p.y, p.z}).toPoint(); }
};

QAction* ActionNamed(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions)
        if (a->text() == text) return a;
    return nullptr;
}

// The host's running-object entry, or one with pid 0 when it left.
cad::RotEntry OwnEntry() {
    for (const cad::RotEntry& e : cad::RunningObjectFolder().Find(cadserver::kKykloDrawClass))
        if (e.pid == QCoreApplication::applicationPid()) return e;
    return {};
}

bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

TEST(KykloDrawHost, ClientMenuAndToolbarRunTheirMacros) {
    Host h;
    EXPECT_GE(h.report.commands, 11);
    QList<int> useri1;
    auto conn = h.app.connection();
    conn->Subscribe([&](const QString& name, const cad::Arguments& args) {
        if (name == "SysVarChanged" && args[0].ToString().compare("USERI1", Qt::CaseInsensitive) == 0)
            useri1 << int(args[1].ToInt());
    });

    // What the CAD program adds at its start.
    const QString c3 = QString(QChar(3)) + QChar(3);
    cad::AcadMenuGroup group = h.app.MenuGroups().Item(0);
    cad::AcadPopupMenu menu = group.Menus().Add("KykloCAD 2014");
    menu.AddMenuItem(0, "Inserisci rotatoria", c3 + "KykloInserisci ");
    menu.AddSeparator(1);
    menu.AddMenuItem(2, "Modifica rotatoria", c3 + "KykloModifica ");
    menu.AddMenuItem(3, "Recupera rotatoria", c3 + "KykloRipristina ");
    menu.InsertInMenuBar(h.app.MenuBar().Count() + 1);
    cad::AcadToolbar tb = group.Toolbars().Add("KykloCAD 2014");
    tb.SetVisible(true);
    tb.SetLeft(120);
    tb.SetTop(90);
    for (auto [i, label, cmd] : {std::tuple{0, "Inserisci rotatoria", "KykloInserisci "},
                                 std::tuple{2, "Modifica rotatoria", "KykloModifica "},
                                 std::tuple{3, "Recupera rotatoria", "KykloRecupera "}}) {
        cad::AcadToolbarItem b = tb.AddToolbarButton(i, label, label, c3 + cmd);
        b.SetBitmaps(h.dir.path() + "\\Support\\Icona_01.bmp", h.dir.path() + "\\Support\\Icona_01.bmp");
    }
    tb.AddSeparator(1);

    // The menu stands on the bar after the program's own.
    QMenuBar* bar = h.win()->menuBar();
    ASSERT_FALSE(bar->actions().isEmpty());
    EXPECT_EQ(bar->actions().last()->text(), "KykloCAD 2014");
    QMenu* qmenu = bar->actions().last()->menu();
    ASSERT_NE(qmenu, nullptr);
    ASSERT_EQ(qmenu->actions().size(), 4);
    EXPECT_TRUE(qmenu->actions()[1]->isSeparator());

    // A menu item's macro sets USERI1 through the customisation's command.
    ActionNamed(qmenu->actions(), "Inserisci rotatoria")->trigger();
    QTest::qWait(20);
    conn->ProcessEvents();
    EXPECT_EQ(h.app.ActiveDocument().GetVariable("USERI1").ToInt(), 4);
    ActionNamed(qmenu->actions(), "Recupera rotatoria")->trigger();
    QTest::qWait(20);
    conn->ProcessEvents();
    EXPECT_EQ(useri1, QList<int>({4, 10}));

    // The toolbar: buttons with the client's icons, floating where it was put.
    QToolBar* qtb = h.win()->findChild<QToolBar*>("KykloCAD 2014");
    ASSERT_NE(qtb, nullptr);
    ASSERT_EQ(qtb->actions().size(), 4);
    EXPECT_TRUE(qtb->actions()[1]->isSeparator());
    EXPECT_FALSE(qtb->actions()[0]->icon().isNull());
    EXPECT_EQ(qtb->actions()[0]->toolTip(), "Inserisci rotatoria");
    EXPECT_TRUE(qtb->isWindow());
    EXPECT_EQ(qtb->pos(), QPoint(120, 90));
    ActionNamed(qtb->actions(), "Modifica rotatoria")->trigger();
    QTest::qWait(20);
    conn->ProcessEvents();
    EXPECT_EQ(useri1.last(), 9);

    // A double click brings a floating toolbar into the window, at the top.
    QTest::mouseDClick(qtb, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::qWait(20);
    EXPECT_FALSE(qtb->isWindow());
    EXPECT_EQ(tb.DockStatus(), 0);
    tb.SetLeft(300); // a client's float again
    tb.Float(90, 120, 1);
    EXPECT_TRUE(qtb->isWindow());
    EXPECT_EQ(tb.DockStatus(), -1);

    // Docked at the top, read back as the quit handler reads it.
    tb.Dock(0);
    EXPECT_FALSE(qtb->isWindow());
    EXPECT_EQ(h.win()->toolBarArea(qtb), Qt::TopToolBarArea);
    EXPECT_EQ(tb.DockStatus(), 0);
    tb.Dock(2);
    EXPECT_EQ(h.win()->toolBarArea(qtb), Qt::LeftToolBarArea);
    EXPECT_EQ(tb.DockStatus(), 2);

    // Taken off the bar, the menu goes; a deleted toolbar too.
    menu.RemoveFromMenuBar();
    EXPECT_NE(bar->actions().last()->text(), "KykloCAD 2014");
    tb.Delete();
    EXPECT_EQ(h.win()->findChild<QToolBar*>("KykloCAD 2014"), nullptr);
}

TEST(KykloDrawHost, ClientRequestsAreAnsweredInTheWindow) {
    Host h;
    cad::AcadDocument doc = h.app.ActiveDocument();
    doc.ModelSpace().AddLine(Point3(0, 0), Point3(40, 0));
    doc.ModelSpace().AddCircle(Point3(20, 20), 5);
    h.app.ZoomExtents();
    cad::AcadUtility u = doc.Utility();

    // A click near the line's end: the snapped end comes back to the client.
    QTimer::singleShot(0, [&] {
        const QPoint at = h.Screen(Point3(40, 0)) + QPoint(-2, 2);
        QTest::mouseMove(h.win()->View(), at);
        QTest::mouseClick(h.win()->View(), Qt::LeftButton, {}, at);
    });
    Point3 p = u.GetPoint({}, "Fare clik sull'area di disegno per uscire");
    EXPECT_EQ(p, Point3(40, 0));
    EXPECT_TRUE(h.win()->CommandLine()->History().contains("Fare clik sull'area di disegno per uscire 40,0"));

    // Typed coordinates, and a distance from a base.
    QTimer::singleShot(0, [&] { h.win()->Type("12.5,3"); });
    EXPECT_EQ(u.GetPoint({}, "Punto:"), Point3(12.5, 3));
    QTimer::singleShot(0, [&] { h.win()->Type("@3,4"); });
    EXPECT_DOUBLE_EQ(u.GetDistance(cad::Variant(Point3(1, 1)), "Distanza:"), 5.0);

    // Two escapes sent by a client end the request: the client hears a cancel.
    QTimer::singleShot(0, [&] { doc.SendCommand(QString(QChar(27)) + QChar(27)); });
    EXPECT_EQ(ErrorOf([&] { u.GetPoint({}, "Punto:"); }), cad::err::kUserCancel);
    // The user's Esc too.
    QTimer::singleShot(0, [&] { QTest::keyClick(h.win()->CommandLine()->Input(), Qt::Key_Escape); });
    EXPECT_EQ(ErrorOf([&] { u.GetPoint({}, "Punto:"); }), cad::err::kUserCancel);
    // Prepared answers come before the user.
    u.QueueAnswers("point 7,8");
    EXPECT_EQ(u.GetPoint({}, "Punto:"), Point3(7, 8));

    // The entity under a click.
    QTimer::singleShot(0, [&] { QTest::mouseClick(h.win()->View(), Qt::LeftButton, {}, h.Screen(Point3(25, 20))); });
    cad::AcadEntity e;
    Point3 at;
    u.GetEntity(e, at, "Selezionare il cerchio:");
    EXPECT_EQ(e.ObjectName(), "AcDbCircle");
    // Prompts go to the command line.
    u.Prompt("KykloCAD caricato correttamente.\nComando:");
    EXPECT_TRUE(h.win()->CommandLine()->History().endsWith("KykloCAD caricato correttamente.\nComando:"));
    // A request's prompt with a trailing blank, after "Comando:" or after an answer,
    // stands on its own line, once.
    u.Prompt("\nComando:");
    QTimer::singleShot(0, [&] { h.win()->Type("0,-150"); });
    u.GetPoint({}, "Primo punto asse ingresso 1: ");
    QTimer::singleShot(0, [&] { h.win()->Type("0,0"); });
    u.GetPoint({}, "Secondo punto asse ingresso 1: ");
    EXPECT_TRUE(h.win()->CommandLine()->History().endsWith(
        "\nComando:\nPrimo punto asse ingresso 1: 0,-150\nSecondo punto asse ingresso 1: 0,0"))
        << h.win()->CommandLine()->History().right(200).toStdString();
    // Prepared answers read on the command line as the user's would.
    u.Prompt("\nComando:");
    u.QueueAnswers("point 7,8");
    u.GetPoint({}, "Selezionare il punto centrale della rotatoria: ");
    u.QueueAnswers("distance 2.5");
    u.GetDistance({}, "Raggio:");
    EXPECT_TRUE(h.win()->CommandLine()->History().endsWith(
        "\nComando:\nSelezionare il punto centrale della rotatoria: 7,8\nRaggio: 2.5"))
        << h.win()->CommandLine()->History().right(200).toStdString();
    EXPECT_EQ(h.win()->CommandLine()->Prompt(), "Comando:");
    // An unknown command changes nothing and is told.
    const int before = doc.ModelSpace().Count();
    doc.SendCommand("PIPPO ");
    EXPECT_TRUE(h.win()->CommandLine()->History().contains("Comando sconosciuto"));
    EXPECT_EQ(doc.ModelSpace().Count(), before);
}

TEST(KykloDrawHost, MainWindowMembersAndView) {
    Host h;
    EXPECT_TRUE(h.win()->windowTitle().contains("KykloDraw"));
    h.app.SetCaption("Rotatoria");
    EXPECT_EQ(h.win()->windowTitle(), "Rotatoria - KykloDraw");
    h.app.SetMainWindowEnabled(false);
    EXPECT_FALSE(h.win()->isEnabled());
    h.app.SetMainWindowEnabled(true);
    EXPECT_TRUE(h.win()->isEnabled());
    const QRect g = h.win()->geometry();
    h.app.SetTopmost(true);
    EXPECT_TRUE(h.win()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(h.win()->isVisible());
    EXPECT_EQ(h.win()->geometry(), g);
    h.app.SetTopmost(false);
    EXPECT_FALSE(h.win()->windowFlags() & Qt::WindowStaysOnTopHint);
    h.app.Activate();
    EXPECT_TRUE(h.win()->isVisible());
    // Where the window stands, frame included: the client places its forms beside it.
    h.win()->move(70, 40);
    QApplication::processEvents();
    EXPECT_EQ(QRect(h.app.WindowLeft(), h.app.WindowTop(), h.app.Width(), h.app.Height()), h.win()->frameGeometry());
    EXPECT_EQ(h.app.WindowLeft(), 70);

    // A client's centre zoom shows in the view; the user's wheel goes back to VIEWCTR/VIEWSIZE.
    h.app.ZoomCenter(Point3(100, 200), 50);
    EXPECT_NEAR(h.win()->View()->View().center.x, 100, 1e-9);
    EXPECT_NEAR(h.win()->View()->View().height, 50, 1e-9);
    QWheelEvent wheel(QPointF(450, 300), h.win()->View()->mapToGlobal(QPointF(450, 300)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(h.win()->View(), &wheel);
    EXPECT_NEAR(h.app.ActiveDocument().GetVariable("VIEWSIZE").ToDouble(), 40, 1e-9);

    // A wide drawing zoomed to its extents shows whole.
    cad::AcadBlock ms = h.app.ActiveDocument().ModelSpace();
    ms.AddLine(Point3(0, 0), Point3(1000, 10));
    h.app.ZoomExtents();
    const QRectF shown = h.win()->View()->View().WorldRect();
    EXPECT_LE(shown.left(), 0);
    EXPECT_GE(shown.right(), 1000);

    // Saving through the client renames the drawing in the title.
    const QString path = h.dir.path() + "/Contesto.dwg";
    h.app.ActiveDocument().SaveAs(path);
    EXPECT_EQ(h.win()->windowTitle(), "Rotatoria - KykloDraw");
    h.app.SetCaption(QString());
    EXPECT_EQ(h.win()->windowTitle(), "KykloDraw - [Contesto.dwg]");
}

TEST(KykloDrawHost, AClientClosingTheDrawingClosesTheLayerDialogOnIt) {
    Host h;
    cad::AcadDocument doc = h.app.ActiveDocument();
    doc.Layers().Add("Vecchio");
    bool closedByItself = false;
    QTimer::singleShot(0, [&] {
        doc.Close();
        // The dialog went with the drawing; the window shows the new one.
        auto* dlg = h.win()->findChild<LayerDialog*>();
        closedByItself = !dlg || !dlg->isVisible();
        if (dlg && dlg->isVisible()) dlg->reject(); // not left waiting when it stayed
    });
    h.win()->Type("LAYER");
    EXPECT_TRUE(closedByItself);
    EXPECT_EQ(h.win()->View()->Database(), &h.draw.Server().ActiveDatabase());
    EXPECT_EQ(h.app.ActiveDocument().Layers().Count(), 1);
}

TEST(KykloDrawStart, SwitchesAndProfiles) {
    testsupport::TempDir t;
    // An earlier test of this program may have left another profile current.
    ASSERT_TRUE(Profiles().Activate("Default"));
    {
        cadhost::Database db;
        db.Layers().Add("KYKLO_CAD_ASSI");
        dxf::WriteDrawingFile(db, t.path() + "/KykloCAD 2014.Dwt");
    }
    const QString tpl = t.path() + "/KykloCAD 2014.Dwt";
    struct Row {
        const char* what;
        QStringList args;
        const char* profile;
        bool templateLayer;
    } rows[] = {
        {"no switches: the current profile", {}, "Default", false},
        {"the CAD program's start", {"/nologo", "/t", tpl, "/p", "KykloCAD2014"}, "KykloCAD2014", true},
        {"switches in any case", {"/NOLOGO", "/T", tpl, "/P", "Altro"}, "Altro", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Host h(r.args);
        EXPECT_EQ(h.report.profile, r.profile);
        EXPECT_EQ(Profiles().Active(), r.profile);
        EXPECT_EQ(h.app.Preferences().Profiles().ActiveProfile(), r.profile);
        EXPECT_EQ(h.app.ActiveDocument().Layers().Count() > 1, r.templateLayer);
        EXPECT_GE(h.report.commands, 11);
    }
    // A switch without its value is refused.
    EXPECT_FALSE(cadhost::app::ParseStartOptions({"/p"}).error.isEmpty());
    EXPECT_FALSE(cadhost::app::ParseStartOptions({"/nologo", "/t"}).error.isEmpty());
}

// Ended from outside (the signal's handling, run here without ending the
// test): nothing asks, every changed drawing goes to a recovery file, the
// clients hear BeginQuit. The next start offers the drawings kept; taken,
// they join the open drawings and the one shown stays shown.
TEST(KykloDrawHost, EndedFromOutsideKeepsChangedDrawingsWithoutAQuestion) {
    QDir(RecoveryFolder()).removeRecursively();
    testsupport::TempDir dir;
    ScopedMsgBoxAnswerer answers;
    {
        Host h;
        h.draw.QuitOnSignals();
        QStringList heard;
        h.app.OnBeginQuit([&](bool&) { heard << "BeginQuit"; });
        h.app.ActiveDocument().ModelSpace().AddLine(Point3(0, 0), Point3(10, 0));
        // A second drawing changed after its save, a third saved as it is.
        cad::AcadDocument second = h.app.Documents().Add();
        second.SaveAs(dir.path() + "/secondo.dxf");
        second.ModelSpace().AddCircle(Point3(5, 5), 2);
        second.ModelSpace().AddCircle(Point3(5, 5), 3);
        cad::AcadDocument third = h.app.Documents().Add();
        third.ModelSpace().AddCircle(Point3(1, 1), 1);
        third.SaveAs(dir.path() + "/salvato.dxf");
        EXPECT_EQ(RunTerminateHandlingForTests(), 0);
        h.app.connection()->ProcessEvents();
        EXPECT_TRUE(answers.Shown().empty());
        EXPECT_TRUE(answers.Dialogs().empty());
        EXPECT_EQ(heard, QStringList{"BeginQuit"});
        EXPECT_EQ(OwnEntry().pid, 0);
    }
    const QStringList pending = PendingRecoveryFiles("KykloDraw");
    ASSERT_EQ(pending.size(), 2);
    EXPECT_TRUE(QFileInfo(pending[0]).fileName().startsWith("senza nome")) << pending[0].toStdString();
    EXPECT_EQ(dxf::ReadDrawingFile(pending[0])->ModelSpaceEntities().size(), 1u);
    const QString beside = dir.path() + "/secondo.recupero.dxf";
    EXPECT_EQ(pending[1], beside);
    EXPECT_EQ(dxf::ReadDrawingFile(beside)->ModelSpaceEntities().size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/salvato.recupero.dxf"));

    Host next;
    answers.Push(vbYes);
    answers.Push(vbYes);
    EXPECT_EQ(next.gui.OfferRecoveredDrawings(), pending);
    ASSERT_EQ(answers.Shown().size(), 2u);
    EXPECT_TRUE(answers.Shown()[0].prompt.contains("file di recupero"));
    EXPECT_EQ(next.app.Documents().Count(), 3);
    EXPECT_EQ(next.app.ActiveDocument().Name(), "Disegno1.dwg");
    EXPECT_TRUE(PendingRecoveryFiles("KykloDraw").isEmpty());

    // The drawing that had no file: "Salva" asks where, proposing its own
    // name, and writes nothing into the hidden recovery folder.
    cad::AcadDocument recovered = next.app.Documents().Item(1);
    EXPECT_TRUE(recovered.FullName().isEmpty());
    const QString ownName = recovered.Name();
    EXPECT_TRUE(ownName.startsWith("senza nome") && ownName.endsWith(".dxf")) << ownName.toStdString();
    recovered.Activate();
    const QString chosen = dir.path() + "/recuperato.dxf";
    answers.PushFile({true, chosen, "recuperato.dxf"});
    const QDateTime before = QFileInfo(pending[0]).lastModified();
    QAction* fileMenu = ActionNamed(next.win()->menuBar()->actions(), "&File");
    ASSERT_TRUE(fileMenu && fileMenu->menu());
    QAction* save = ActionNamed(fileMenu->menu()->actions(), "&Salva");
    ASSERT_TRUE(save);
    save->trigger();
    ASSERT_FALSE(answers.Dialogs().empty());
    EXPECT_EQ(answers.Dialogs().back().fileName, ownName);
    EXPECT_EQ(recovered.FullName(), chosen);
    EXPECT_EQ(dxf::ReadDrawingFile(chosen)->ModelSpaceEntities().size(), 1u);
    EXPECT_EQ(QFileInfo(pending[0]).lastModified(), before);
}

// Several drawings: "Nuovo" starts from the profile's template and keeps
// the drawing shown, the window menu lists them and shows another, "Chiudi"
// and the end ask about each changed one, showing it.
TEST(KykloDrawHost, EveryOpenDrawingIsReachableAndAskedAboutBeforeItGoes) {
    testsupport::TempDir t;
    t.Mkdir("Dwt");
    {
        cadhost::Database db;
        db.Layers().Add("KYKLO_CAD_ASSI");
        db.DimStyles().Add("KykloCAD").SetTextHeight(1.2);
        dxf::WriteDrawingFile(db, t.path() + "/Dwt/KykloCAD 2014.Dwt");
    }
    Host h({"/nologo", "/p", "KykloCAD2014"});
    Profiles().SetValue("KykloCAD2014", "General", "TemplatePath", t.path() + "/Dwt");
    ScopedMsgBoxAnswerer answers;
    cad::AcadDocument first = h.app.ActiveDocument();
    first.ModelSpace().AddLine(Point3(0, 0), Point3(10, 0));

    QAction* nuovo = ActionNamed(h.win()->menuBar()->actions().front()->menu()->actions(), "&Nuovo");
    ASSERT_TRUE(nuovo);
    nuovo->trigger();
    EXPECT_TRUE(answers.Shown().empty());
    cad::AcadDocument second = h.app.ActiveDocument();
    EXPECT_EQ(second.Name(), "Disegno2.dwg");
    EXPECT_TRUE(h.app.ActiveDocument().Layers().Item("KYKLO_CAD_ASSI").Name() == "KYKLO_CAD_ASSI");
    EXPECT_EQ(h.gui.Window()->View()->Database(), &h.draw.Server().ActiveDatabase());
    second.ModelSpace().AddCircle(Point3(5, 5), 2);

    // The window menu: both drawings, the one shown ticked; a click shows the first again.
    QMenu* finestra = h.win()->WindowMenu();
    emit finestra->aboutToShow();
    ASSERT_EQ(finestra->actions().size(), 2);
    EXPECT_EQ(finestra->actions()[0]->text(), "&1 Disegno1.dwg");
    EXPECT_FALSE(finestra->actions()[0]->isChecked());
    EXPECT_TRUE(finestra->actions()[1]->isChecked());
    finestra->actions()[0]->trigger();
    EXPECT_EQ(h.app.ActiveDocument().Name(), "Disegno1.dwg");
    EXPECT_EQ(h.win()->View()->Database(), &h.draw.Server().ActiveDatabase());

    // "Chiudi" on a changed drawing: Annulla keeps it, No closes it.
    answers.Push(vbCancel);
    h.win()->FileClose();
    EXPECT_EQ(h.app.Documents().Count(), 2);
    answers.Push(vbNo);
    h.win()->FileClose();
    ASSERT_EQ(h.app.Documents().Count(), 1);
    EXPECT_EQ(h.app.ActiveDocument().Name(), "Disegno2.dwg");
    EXPECT_EQ(answers.Shown().size(), 2u);
    EXPECT_TRUE(answers.Shown().back().prompt.contains("Salvare le modifiche a Disegno1.dwg?"));

    // The end: a drawing not shown is shown and asked about; Sì saves it.
    h.app.Documents().Add().ModelSpace().AddLine(Point3(1, 1), Point3(2, 2));
    h.app.Documents().Add();
    ASSERT_EQ(h.app.ActiveDocument().Name(), "Disegno4.dwg");
    answers.Clear();
    answers.Push(vbCancel);
    EXPECT_FALSE(h.win()->close());
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_TRUE(answers.Shown()[0].prompt.contains("Disegno2.dwg"));
    EXPECT_EQ(h.app.ActiveDocument().Name(), "Disegno2.dwg");
    const QString path = h.dir.path() + "/secondo.dxf";
    answers.Clear();
    answers.Push(vbYes);
    answers.PushFile({true, path, "secondo.dxf"});
    answers.Push(vbNo);
    EXPECT_TRUE(h.win()->close());
    ASSERT_EQ(answers.Shown().size(), 2u);
    EXPECT_TRUE(answers.Shown()[1].prompt.contains("Disegno3.dwg"));
    EXPECT_TRUE(QFileInfo::exists(path));
}

// Save and SaveAs through a client end the drawing's unsaved changes: closing
// afterwards asks nothing. A save that fails keeps them.
TEST(KykloDrawHost, AClientsSaveLeavesTheDrawingUnmodified) {
    Host h;
    ScopedMsgBoxAnswerer answers;
    cad::AcadDocument doc = h.app.ActiveDocument();
    doc.ModelSpace().AddLine(Point3(0, 0), Point3(10, 0));
    EXPECT_TRUE(h.win()->Modified());
    EXPECT_NE(ErrorOf([&] { doc.SaveAs(h.dir.path() + "/manca/Contesto.dwg"); }), 0);
    EXPECT_TRUE(h.win()->Modified());

    doc.SaveAs(h.dir.path() + "/Contesto.dwg");
    EXPECT_FALSE(h.win()->Modified());
    EXPECT_EQ(h.win()->windowTitle(), "KykloDraw - [Contesto.dwg]");
    doc.ModelSpace().AddCircle(Point3(5, 5), 2);
    EXPECT_TRUE(h.win()->Modified());
    doc.Save();
    EXPECT_FALSE(h.win()->Modified());

    EXPECT_TRUE(h.win()->close());
    EXPECT_TRUE(answers.Shown().empty());
}

// A client's two escapes before each of its requests cancel what runs
// without a trace when nothing does; an answer and the message printed
// after it stand on lines of their own.
TEST(KykloDrawHost, TheClientsEscapesAndMessagesKeepTheCommandLineTidy) {
    Host h;
    cad::AcadDocument doc = h.app.ActiveDocument();
    auto history = [&] { return h.win()->CommandLine()->History(); };
    for (int i = 0; i < 2; ++i) {
        doc.SendCommand(QString(QChar(27)) + QChar(27));
        doc.SendCommand(QString(QChar(27)));
        doc.SendCommand(QString(QChar(27)));
        QTimer::singleShot(0, [&] { h.win()->Type("48.9836,38.1639"); });
        EXPECT_EQ(doc.Utility().GetPoint({}, "Specificare il centro della rotatoria: "), Point3(48.9836, 38.1639));
        doc.Utility().Prompt("Rotatoria inserita correttamente.");
    }
    const QString all = history();
    EXPECT_FALSE(all.contains("*Annulla*")) << all.toStdString();
    const QStringList lines = all.split('\n');
    EXPECT_EQ(lines.count("Rotatoria inserita correttamente."), 2) << all.toStdString();
    EXPECT_EQ(lines.count("Specificare il centro della rotatoria: 48.9836,38.1639"), 2) << all.toStdString();
    // A request cancelled by the escapes says so, once.
    QTimer::singleShot(0, [&] { doc.SendCommand(QString(QChar(27)) + QChar(27)); });
    EXPECT_NE(ErrorOf([&] { doc.Utility().GetPoint({}, "Punto:"); }), 0);
    EXPECT_EQ(history().count("*Annulla*"), 1) << history().toStdString();
}

// A floating toolbar goes where the client puts it, kept whole on the
// screen; the window manager's late word on that placement is no move of
// the user's, a later move is, and the client reads it back.
TEST(KykloDrawHost, AFloatingToolbarStaysOnScreenWhereItWasPut) {
    Host h;
    cad::AcadToolbar tb = h.app.MenuGroups().Item(0).Toolbars().Add("KykloCAD 2014");
    tb.AddToolbarButton(0, "Inserisci rotatoria", "Inserisci rotatoria", "KykloInserisci ");
    tb.SetLeft(300);
    tb.SetTop(200);
    QApplication::processEvents();
    QToolBar* qtb = h.gui.ClientToolbar(1) ? h.gui.ClientToolbar(1) : h.win()->findChild<QToolBar*>("KykloCAD 2014");
    ASSERT_NE(qtb, nullptr);
    EXPECT_TRUE(qtb->isWindow());
    EXPECT_TRUE(qtb->isVisible());
    EXPECT_EQ(qtb->pos(), QPoint(300, 200));
    // The placement confirmed late, from where it was before.
    qtb->move(40, 40);
    QApplication::processEvents();
    EXPECT_EQ(tb.Left(), 300);
    EXPECT_EQ(tb.Top(), 200);

    // Saved on a larger screen: brought back whole onto this one.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    tb.SetLeft(screen.right() + 500);
    tb.SetTop(screen.bottom() + 500);
    QApplication::processEvents();
    EXPECT_TRUE(screen.contains(qtb->frameGeometry())) << qtb->frameGeometry().x() << "," << qtb->frameGeometry().y();
    EXPECT_TRUE(qtb->isVisible());

    // The user moves it later: the client reads where it is.
    QTest::qWait(1600);
    qtb->move(120, 130);
    QApplication::processEvents();
    EXPECT_EQ(tb.Left(), 120);
    EXPECT_EQ(tb.Top(), 130);
    EXPECT_EQ(tb.DockStatus(), -1);
}

namespace {

// The pixels of a hue (red or green, antialiased lines included) in what
// the window shows on the screen now, not in a fresh rendering.
int OnScreen(const Host& h, Qt::GlobalColor hue) {
    const QImage shown = h.win()->screen()->grabWindow(h.win()->winId()).toImage();
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            const int own = hue == Qt::red ? c.red() : c.green();
            const int others = hue == Qt::red ? std::max(c.green(), c.blue()) : std::max(c.red(), c.blue());
            if (own > 100 && own - others > 60) ++n;
        }
    return n;
}

} // namespace

// What a client changes shows in the view without a regeneration: a layer
// turned off or frozen goes from the screen, turned on again it comes back,
// an entity added appears.
TEST(KykloDrawHost, TheViewFollowsEveryChangeOfTheDrawingAtOnce) {
    Host h;
    cad::AcadDocument doc = h.app.ActiveDocument();
    cad::AcadLayer beta = doc.Layers().Add("KYKLO_CAD_ANGOLOBETA");
    beta.SetColor(1);
    cad::AcadLayer conflitto = doc.Layers().Add("KYKLO_CAD_ANGOLOCONFLITTO");
    conflitto.SetColor(3);
    cad::AcadBlock ms = doc.ModelSpace();
    cad::AcadEntity linea = ms.AddLine(Point3(0, 0), Point3(100, 100));
    linea.SetLayer("KYKLO_CAD_ANGOLOBETA");
    cad::AcadEntity arco = ms.AddCircle(Point3(50, 50), 30);
    arco.SetLayer("KYKLO_CAD_ANGOLOCONFLITTO");
    h.app.ZoomExtents();
    const Qt::GlobalColor rosso = Qt::red, verde = Qt::green;
    ASSERT_TRUE(WaitFor([&] { return OnScreen(h, rosso) > 50 && OnScreen(h, verde) > 50; }, 2000));

    // What the finish of the wizard does: both layers off, no regeneration.
    beta.SetLayerOn(false);
    conflitto.SetFreeze(true);
    EXPECT_TRUE(WaitFor([&] { return OnScreen(h, rosso) == 0 && OnScreen(h, verde) == 0; }, 1000))
        << OnScreen(h, rosso) << " red, " << OnScreen(h, verde) << " green pixels";
    // What a cancel does: on again.
    beta.SetLayerOn(true);
    conflitto.SetFreeze(false);
    EXPECT_TRUE(WaitFor([&] { return OnScreen(h, rosso) > 50 && OnScreen(h, verde) > 50; }, 1000));
    linea.Delete();
    EXPECT_TRUE(WaitFor([&] { return OnScreen(h, rosso) == 0; }, 1000));
    ms.AddLine(Point3(0, 100), Point3(100, 0)).SetLayer("KYKLO_CAD_ANGOLOBETA");
    EXPECT_TRUE(WaitFor([&] { return OnScreen(h, rosso) > 50; }, 1000));
}

// A client that goes (its connection closed, the process ended or killed)
// takes its menus, toolbars and items with it: nothing is left in the
// window that runs commands nobody hears. The others' stay.
TEST(KykloDrawHost, AClientThatGoesTakesItsMenusAndToolbarsWithIt) {
    Host h;
    cadserver::AutomationServer& server = h.draw.Server();
    // Calls as the socket server makes them for its connections 7 and 8.
    const auto call = [&](int client, const cad::Variant& object, const char* member, cad::Arguments args = {}) {
        return server.Invoke(object.ToObject().id, QString::fromLatin1(member), false, args, client);
    };
    const auto group = [&](int client) {
        return call(client, call(client, server.Application(), "MenuGroups"), "Item", {cad::Variant(0)});
    };
    for (int client : {7, 8}) {
        const QString name = QStringLiteral("Cliente %1").arg(client);
        const cad::Variant menu = call(client, call(client, group(client), "Menus"), "Add", {cad::Variant(name)});
        call(client, menu, "AddMenuItem",
             {cad::Variant(0), cad::Variant("Inserisci"), cad::Variant("KykloInserisci ")});
        call(client, menu, "InsertInMenuBar", {cad::Variant(99)});
        const cad::Variant bar = call(client, call(client, group(client), "Toolbars"), "Add", {cad::Variant(name)});
        call(client, bar, "AddToolbarButton",
             {cad::Variant(0), cad::Variant("Inserisci"), cad::Variant("Inserisci"), cad::Variant("KykloInserisci ")});
    }
    // Client 7 also puts an item into client 8's menu.
    call(7, call(7, call(7, group(7), "Menus"), "Item", {cad::Variant("Cliente 8")}), "AddMenuItem",
         {cad::Variant(1), cad::Variant("Estraneo"), cad::Variant("KykloInfo ")});
    QApplication::processEvents();
    const auto titles = [&] {
        QStringList t;
        for (QAction* a : h.win()->menuBar()->actions()) t << a->text();
        return t;
    };
    const auto toolbars = [&] {
        QStringList t;
        for (QToolBar* b : h.win()->findChildren<QToolBar*>())
            if (b->objectName().startsWith("Cliente")) t << b->objectName();
        t.sort();
        return t;
    };
    ASSERT_TRUE(titles().contains("Cliente 7"));
    ASSERT_TRUE(titles().contains("Cliente 8"));
    ASSERT_EQ(toolbars(), QStringList({"Cliente 7", "Cliente 8"}));
    const QStringList own = titles().filter(QRegularExpression("^(?!Cliente)"));
    const QByteArray pictures = qgetenv("KYKLOCAD_SCREENSHOTS");
    if (!pictures.isEmpty()) h.win()->grab().save(QString::fromLocal8Bit(pictures) + "/kyklodraw-due-client.png");

    server.ClientGone(7);
    QApplication::processEvents();
    if (!pictures.isEmpty()) h.win()->grab().save(QString::fromLocal8Bit(pictures) + "/kyklodraw-client-7-andato.png");
    EXPECT_EQ(titles(), own + QStringList{"Cliente 8"});
    EXPECT_EQ(toolbars(), QStringList{"Cliente 8"});
    cad::AcadPopupMenus menus = h.app.MenuGroups().Item(0).Menus();
    ASSERT_EQ(menus.Count(), 1);
    EXPECT_EQ(menus.Item(0).Count(), 1); // client 7's item went too
    EXPECT_EQ(h.app.MenuGroups().Item(0).Toolbars().Count(), 1);
    // The host's own (here: the in-process client's) are never taken away.
    server.ClientGone(0);
    EXPECT_EQ(h.app.MenuGroups().Item(0).Menus().Count(), 1);
    server.ClientGone(8);
    QApplication::processEvents();
    EXPECT_EQ(titles(), own);
    EXPECT_TRUE(toolbars().isEmpty());
}
