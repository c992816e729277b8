/*
 * Drives the drawing window, the layer dialog and the profiles dialog through their public calls
 * and through simulated mouse and key input. A request such as GetPoint() returns only once it is
 * answered or cancelled, so a test first queues the answering step with Then(), then makes the
 * request, whose wait runs the step. Steps capture locals by reference, which works because the
 * request returns while those locals still live. Message boxes and file dialogs get their answers
 * from a ScopedMsgBoxAnswerer, which has to be filled before the command that opens them.
 */
#include "cadhost/gui/drawingwindow.h"
#include "cadhost/gui/layerdialog.h"
#include "cadhost/gui/profilesdialog.h"

#include "cadhost/dxf/drawingfile.h"
#include "common/msgbox.h"
#include "common/testsupport/testsupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace kyklodraw;
using cadhost::Point3;

namespace {

// A shown window on a drawing with two lines meeting at the origin and a circle of radius 10 about
// (50,25). Tests count on these three entities, on their order and on the drawing starting as
// saved.
struct WindowFixture {
    LocalDocuments docs;
    std::unique_ptr<DrawingWindow> win;
    QStringList commands;
    WindowFixture() {
        auto& ms = docs.Active().ModelSpace();
        ms.AddLine(Point3(0, 0), Point3(100, 0));
        ms.AddLine(Point3(0, 0), Point3(0, 50));
        ms.AddCircle(Point3(50, 25), 10);
        // Comes after the three entities are added, so that they don't count as a change;
        // otherwise closing the window would ask to save in tests that queue no answer.
        docs.MarkSaved();
        win = std::make_unique<DrawingWindow>(docs);
        win->resize(900, 700);
        win->show();
        // Delivers the pending show and resize events before the zoom, so that the extents and the
        // later Screen() positions rest on the size the view really has.
        QApplication::processEvents();
        win->ZoomExtents();
    }
    DrawingView* view() const { return win->View(); }
    // Rounds to a whole pixel, so a click here can miss the world point by up to half a pixel on
    // each axis. Checks of unsnapped points need a tolerance of that order.
    QPoint Screen(const Point3& p) const { return view()->View().ToScreen(p).toPoint(); }
    // Runs `step` once the request has started waiting.
    static void Then(std::function<void()> step) { QTimer::singleShot(0, step); }
};

void ExpectNear(const std::optional<Point3>& p, double x, double y, double tol = 1e-9) {
    // A failed ASSERT leaves this helper only, not the calling test; it is here to keep the lines
    // below from reading an empty optional.
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->x, x, tol);
    EXPECT_NEAR(p->y, y, tol);
}

} // namespace

TEST(DrawingWindow, GetPointAnsweredByAClickSnapsToTheEnd) {
    WindowFixture f;
    // A click a few pixels off the line's end gives the end itself.
    const QPoint at = f.Screen(Point3(100, 0)) + QPoint(3, -2);
    f.Then([&] {
        // The move comes before the click so that the snap can be checked while the request still
        // waits.
        QTest::mouseMove(f.view(), at);
        EXPECT_TRUE(f.view()->CurrentSnap().has_value());
        QTest::mouseClick(f.view(), Qt::LeftButton, {}, at);
    });
    const auto p = f.win->GetPoint(QStringLiteral("Fare clik sull'area di disegno per uscire"));
    ExpectNear(p, 100, 0);
    // The history joins the prompt and the answer. It reads 100,0 although the click was 3 pixels
    // right and 2 up of that point, so the snapped point is what gets recorded.
    EXPECT_TRUE(f.win->CommandLine()->History().contains("Fare clik sull'area di disegno per uscire 100,0"));
    EXPECT_EQ(f.win->CommandLine()->Prompt(), "Comando:");
    EXPECT_FALSE(f.win->Asking());
}

TEST(DrawingWindow, GetPointWithoutSnapGivesTheCursorPoint) {
    WindowFixture f;
    f.view()->SetSnapOn(false);
    const QPoint at = f.Screen(Point3(30, 10));
    f.Then([&] { QTest::mouseClick(f.view(), Qt::LeftButton, {}, at); });
    const auto p = f.win->GetPoint(QString());
    // Drawing units per pixel. Without a snap the answer carries the rounding of Screen(), so the
    // default tolerance of 1e-9 would fail.
    const double unit = 1.0 / f.view()->View().Scale();
    ExpectNear(p, 30, 10, unit); // within a pixel
}

TEST(DrawingWindow, GetPointAnsweredByTypedCoordinates) {
    WindowFixture f;
    f.Then([&] {
        // A bad entry is told and the request goes on waiting.
        f.win->Type(QStringLiteral("12,5;3"));
        // The comma and the semicolon make the entry unreadable as a point. Asking() still being
        // true shows that the same request takes the next entry, 12.5,3.
        EXPECT_TRUE(f.win->Asking());
        f.win->Type(QStringLiteral("12.5,3"));
    });
    ExpectNear(f.win->GetPoint(QStringLiteral("Punto:")), 12.5, 3);
    EXPECT_TRUE(f.win->CommandLine()->History().contains("Punto non valido"));

    // Relative to the base point, and polar.
    const Point3 base(10, 10);
    f.Then([&] { f.win->Type(QStringLiteral("@5,-2")); });
    // The @ entry adds to the base: 10 + 5 = 15 and 10 - 2 = 8.
    ExpectNear(f.win->GetPoint(QStringLiteral("Secondo punto:"), &base), 15, 8);
    f.Then([&] { f.win->Type(QStringLiteral("@10<90")); });
    // Polar entry is distance, then angle in degrees: 10 units at 90 degrees from (10,10) leave x
    // at 10 and take y to 20.
    ExpectNear(f.win->GetPoint(QStringLiteral("Secondo punto:"), &base), 10, 20);
}

TEST(DrawingWindow, KeysTypedInTheDrawingGoToTheCommandLine) {
    WindowFixture f;
    f.Then([&] {
        // Both the characters and the Return are sent to the view, never to the input field, so
        // the test fails if the view keeps either for itself.
        f.view()->setFocus();
        QTest::keyClicks(f.view(), "3,4");
        EXPECT_EQ(f.win->CommandLine()->Input()->text(), "3,4");
        QTest::keyClick(f.view(), Qt::Key_Return);
    });
    ExpectNear(f.win->GetPoint(QStringLiteral("Punto:")), 3, 4);
}

TEST(DrawingWindow, MiddleButtonPansAndTheWheelZoomsAboutTheCursor) {
    WindowFixture f;
    DrawingView* v = f.view();
    const Point3 before = v->View().center;
    const double unit = 1.0 / v->View().Scale();
    QTest::mousePress(v, Qt::MiddleButton, {}, QPoint(400, 300));
    // Built by hand because QTest::mouseMove() takes no held buttons. A drag shows up as a move
    // that names no changed button but lists the middle one as held.
    QMouseEvent move(QEvent::MouseMove, QPointF(450, 280), v->mapToGlobal(QPointF(450, 280)), Qt::NoButton,
                     Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(v, &move);
    QTest::mouseRelease(v, Qt::MiddleButton, {}, QPoint(450, 280));
    // The mouse goes 50 pixels right and 20 up. The drawing follows it, so the centre moves the
    // opposite way: 50 pixels' worth left and 20 down in world units.
    EXPECT_NEAR(v->View().center.x, before.x - 50 * unit, 1e-9);
    EXPECT_NEAR(v->View().center.y, before.y - 20 * unit, 1e-9);
    // What stood under the cursor stays there through a wheel step.
    const QPointF at(200, 150);
    const Point3 under = v->View().ToWorld(at);
    // An angle delta of -120 is one notch back, which zooms out: each pixel then covers 1.25 times
    // as many drawing units.
    QWheelEvent wheel(at, v->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(v, &wheel);
    const Point3 after = v->View().ToWorld(at);
    EXPECT_NEAR(after.x, under.x, 1e-9);
    EXPECT_NEAR(after.y, under.y, 1e-9);
    EXPECT_NEAR(1.0 / v->View().Scale(), unit * 1.25, 1e-9);
}

TEST(DrawingWindow, DistancesAndAnglesTypedOrClicked) {
    WindowFixture f;
    const Point3 base(0, 0);
    f.Then([&] { f.win->Type(QStringLiteral("7.5")); });
    // A typed number is the distance itself; the base matters only for a clicked point.
    EXPECT_DOUBLE_EQ(*f.win->GetDistance(QStringLiteral("Distanza:"), &base), 7.5);
    // A click at the far end of the line: 100 from the base.
    f.Then([&] {
        const QPoint at = f.Screen(Point3(100, 0));
        QTest::mouseMove(f.view(), at);
        QTest::mouseClick(f.view(), Qt::LeftButton, {}, at);
    });
    // The tolerance is far below a pixel, so this passes only if the click snapped to the line's
    // end.
    EXPECT_NEAR(*f.win->GetDistance(QStringLiteral("Distanza:"), &base), 100, 1e-9);
    // Without a base, two points are asked.
    f.Then([&] {
        f.win->Type(QStringLiteral("1,1"));
        QTimer::singleShot(0, [&] { f.win->Type(QStringLiteral("4,5")); });
    });
    // The second answer is queued from inside the first step, so it runs when the second point is
    // being waited for. From (1,1) to (4,5) is 3 across and 4 up, hence 5.
    EXPECT_NEAR(*f.win->GetDistance(QStringLiteral("Primo punto:")), 5, 1e-12);
    f.Then([&] { f.win->Type(QStringLiteral("30")); });
    // Angles are typed in degrees and returned in radians: 30 degrees is pi / 6.
    EXPECT_NEAR(*f.win->GetAngle(QStringLiteral("Angolo:"), &base), cadhost::kPi / 6, 1e-12);
    // Snapped to the top of the vertical line: 90 degrees.
    f.Then([&] {
        const QPoint at = f.Screen(Point3(0, 50));
        QTest::mouseMove(f.view(), at);
        QTest::mouseClick(f.view(), Qt::LeftButton, {}, at);
    });
    EXPECT_NEAR(*f.win->GetAngle(QStringLiteral("Angolo:"), &base), cadhost::kPi / 2, 1e-12);
}

TEST(DrawingWindow, EscapeAndTheClientsCancelEndARequest) {
    WindowFixture f;
    f.Then([&] { QTest::keyClick(f.win->CommandLine()->Input(), Qt::Key_Escape); });
    // A cancelled request returns an empty optional rather than some default point, so callers
    // have to test the result before using it.
    EXPECT_FALSE(f.win->GetPoint(QStringLiteral("Punto:")).has_value());
    EXPECT_TRUE(f.win->CommandLine()->History().contains("Punto: *Annulla*"));
    f.Then([&] { f.win->CancelRunning(); });
    EXPECT_FALSE(f.win->GetEntity(QStringLiteral("Oggetto:")).has_value());
    // Harmless when nothing waits.
    f.win->CancelRunning();
    EXPECT_FALSE(f.win->Asking());
    // Closing the window cancels what waits.
    f.Then([&] { f.win->close(); });
    // The fixture's drawing is unchanged, so this close brings up no save question and the waiting
    // request ends without a value.
    EXPECT_FALSE(f.win->GetAngle(QStringLiteral("Angolo:")).has_value());
}

TEST(DrawingWindow, GetEntityAndSelectOnScreen) {
    WindowFixture f;
    const auto& ents = f.docs.Active().ModelSpaceEntities();
    // The circle was added third, so it stands at index 2. The handle is kept because both kinds
    // of picking report entities by handle.
    const quint64 circle = ents[2]->handle();
    f.Then([&] {
        // A click on nothing picks nothing and the request goes on.
        QTest::mouseClick(f.view(), Qt::LeftButton, {}, f.Screen(Point3(50, 25)));
        EXPECT_TRUE(f.win->Asking());
        // (60,25) lies on the circle itself, 10 units right of its centre. The click before it, at
        // the centre, is 10 units from the curve and so finds nothing.
        QTest::mouseClick(f.view(), Qt::LeftButton, {}, f.Screen(Point3(60, 25)));
    });
    const auto pick = f.win->GetEntity(QStringLiteral("Selezionare il cerchio:"));
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(pick->handle, circle);
    EXPECT_NEAR(pick->point.x, 60, 0.5);

    // A window from left to right around the circle, then Enter.
    f.Then([&] {
        QTest::mouseClick(f.view(), Qt::LeftButton, {}, f.Screen(Point3(35, 45)));
        QTest::mouseClick(f.view(), Qt::LeftButton, {}, f.Screen(Point3(65, 5)));
        f.win->Type(QString());
    });
    const auto sel = f.win->SelectOnScreen(QStringLiteral("Selezionare oggetti:"));
    ASSERT_TRUE(sel.has_value());
    // The window spans x 35 to 65 and y 5 to 45. The circle, 40 to 60 by 15 to 35, lies wholly
    // inside, while the lines on y = 0 and x = 0 stay outside, so exactly one handle is expected.
    EXPECT_EQ(*sel, std::vector<quint64>{circle});
}

TEST(DrawingWindow, TypedCommandsGoToTheCommandLineAndTheViewFollows) {
    WindowFixture f;
    QStringList ran;
    // Collects what the documents object reports, which is where an unknown command ends up.
    f.docs.message = [&](const QString& m) { ran << m; };
    f.win->Type(QStringLiteral("PIPPO"));
    ASSERT_EQ(ran.size(), 1);
    EXPECT_EQ(ran[0], "Comando sconosciuto \"PIPPO\".");
    // ZOOM Centre through the window's own command: centre and height.
    f.Then([&] {
        f.win->Type(QStringLiteral("20,30"));
        QTimer::singleShot(0, [&] { f.win->Type(QStringLiteral("12")); });
    });
    // The answers are queued before the command is typed because the option C asks for the centre
    // and the height and doesn't return until it has both.
    f.win->Type(QStringLiteral("ZOOM"));
    f.win->Type(QStringLiteral("C"));
    EXPECT_NEAR(f.view()->View().center.x, 20, 1e-9);
    EXPECT_NEAR(f.view()->View().center.y, 30, 1e-9);
    EXPECT_NEAR(f.view()->View().height, 12, 1e-9);
    f.win->Type(QStringLiteral("ZOOM"));
    f.win->Type(QStringLiteral("E"));
    // The vertical line alone is 50 units tall and the view was just set to a height of 12, so
    // more than 50 shows that the zoom to extents took effect.
    EXPECT_GT(f.view()->View().height, 50);
    // The status bar follows the cursor.
    QTest::mouseMove(f.view(), f.Screen(Point3(25, 10)));
    // The cursor sits on a whole pixel, so the x shown may fall a little to either side of 25.
    EXPECT_TRUE(f.win->Coordinates()->text().startsWith("25.") || f.win->Coordinates()->text().startsWith("24.9"));
}

TEST(DrawingWindow, SaveAndOpenDxfThroughTheDialogs) {
    WindowFixture f;
    testsupport::TempDir dir;
    const QString path = dir.path() + "/rotatoria.dxf";
    ScopedMsgBoxAnswerer answers;
    answers.PushFile({true, path, "rotatoria.dxf"});
    f.win->Type(QStringLiteral("SALVACOME"));
    ASSERT_TRUE(QFileInfo::exists(path));
    // Both sides are made absolute, so the check doesn't depend on how the temporary folder's path
    // is written.
    EXPECT_EQ(f.docs.Active().FullName(), QFileInfo(path).absoluteFilePath());
    f.win->Type(QStringLiteral("NUOVO"));
    // No save answer is queued here: the drawing was saved by the command before, so replacing it
    // must not ask.
    EXPECT_TRUE(f.docs.Active().ModelSpaceEntities().empty());
    answers.PushFile({true, path, "rotatoria.dxf"});
    f.win->Type(QStringLiteral("APRI"));
    EXPECT_EQ(f.docs.Active().ModelSpaceEntities().size(), 3u);
    // Opening changes the active drawing, and the view has to be pointed at the new one or it
    // would go on showing the old.
    EXPECT_EQ(f.view()->Database(), &f.docs.Active());
    // A broken file is told and the open drawing stays.
    const QString bad = dir.Write("rotto.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nxx\n");
    answers.PushFile({true, bad, "rotto.dxf"});
    f.win->Type(QStringLiteral("APRI"));
    EXPECT_EQ(f.docs.Active().ModelSpaceEntities().size(), 3u);
    ASSERT_FALSE(answers.Shown().empty());
    EXPECT_TRUE(answers.Shown().back().prompt.contains("non può essere aperto"));
    // A file read with something left out opens and says what.
    const QString partial = dir.Write("altro.dxf",
                                      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
                                      "0\nSPLINE\n8\n0\n0\nENDSEC\n0\nEOF\n");
    answers.PushFile({true, partial, "altro.dxf"});
    // The refusal of the broken file is already in the list, so the next message is counted from
    // here.
    const size_t before = answers.Shown().size();
    f.win->Type(QStringLiteral("APRI"));
    // The LINE is kept and the SPLINE is left out, which the single message reports with its count
    // and type.
    EXPECT_EQ(f.docs.Active().ModelSpaceEntities().size(), 1u);
    ASSERT_EQ(answers.Shown().size(), before + 1);
    EXPECT_TRUE(answers.Shown().back().prompt.contains("1 SPLINE")) << answers.Shown().back().prompt.toStdString();
}

TEST(LayerDialog, ChangesGoToTheDrawingAndRefusalsAreTold) {
    cadhost::Database db;
    db.ModelSpace().AddLine(Point3(0, 0), Point3(1, 1));
    ScopedMsgBoxAnswerer answers;
    LayerDialog dlg(db);
    dlg.NewLayer(QStringLiteral("KYKLO_CAD_ASSI"));
    // Row 0 is layer 0, which a new database already has, and row 1 is the added layer. The cells
    // used below are column 2 for on, 3 for frozen and 5 for the colour.
    ASSERT_EQ(dlg.Table()->rowCount(), 2);
    dlg.MakeCurrent(1);
    EXPECT_EQ(db.ActiveLayer().Name(), "KYKLO_CAD_ASSI");
    // Freezing the current layer is refused.
    dlg.Table()->item(1, 3)->setCheckState(Qt::Checked);
    // Refusals are checked in the database and not only in the table, since a ticked box alone
    // would not show whether the layer was changed.
    EXPECT_FALSE(db.Layers().Item(1).Freeze());
    EXPECT_FALSE(dlg.LastError().isEmpty());
    // Turning layer 0 off and setting a colour.
    dlg.Table()->item(0, 2)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(db.Layers().Item(0).LayerOn());
    dlg.Table()->item(1, 5)->setText("41");
    EXPECT_EQ(db.Layers().Item(1).Color(), 41);
    dlg.Table()->item(1, 5)->setText("300");
    // 300 lies beyond the colour indexes 1 to 255, so the earlier 41 stays.
    EXPECT_EQ(db.Layers().Item(1).Color(), 41);
    // Layer 0 (in use, and "0") cannot be deleted.
    dlg.DeleteLayer(0);
    EXPECT_EQ(db.Layers().Count(), 2);
}

TEST(DrawingWindow, ClosingAChangedDrawingAsksToSaveIt) {
    // Declared before the fixture, so the folder is removed only after the window and its
    // documents are gone.
    testsupport::TempDir dir;
    WindowFixture f;
    ScopedMsgBoxAnswerer answers;
    // Unchanged: it closes without a question.
    EXPECT_FALSE(f.win->Modified());
    f.win->show();
    f.docs.Active().ModelSpace().AddLine(Point3(5, 5), Point3(6, 6));
    ASSERT_TRUE(f.win->Modified());
    // Cancel keeps the window; No lets it close.
    answers.Push(vbCancel);
    // QWidget::close() returns false when the window refuses the close event, which is how a kept
    // window is told from a closed one.
    EXPECT_FALSE(f.win->close());
    EXPECT_TRUE(answers.Shown().back().prompt.contains("Salvare le modifiche a Disegno1.dwg?"));
    // Yes with the save dialog cancelled keeps it open too.
    answers.Push(vbYes);
    // The first field says whether a file was chosen. With none, nothing is saved, so closing
    // would lose the change.
    answers.PushFile({false, {}, {}});
    EXPECT_FALSE(f.win->close());
    // Yes and a file: saved, then closed.
    const QString path = dir.path() + "/chiusura.dxf";
    answers.Push(vbYes);
    answers.PushFile({true, path, "chiusura.dxf"});
    EXPECT_TRUE(f.win->close());
    EXPECT_TRUE(QFileInfo::exists(path));
    // Saving clears the changed state, so the line added after the window is shown again counts as
    // a new change and brings the question back.
    EXPECT_FALSE(f.win->Modified());
    f.win->show();
    f.docs.Active().ModelSpace().AddLine(Point3(7, 5), Point3(6, 6));
    // Annulla while a request waits: the request goes on.
    answers.Push(vbCancel);
    bool kept = true;
    WindowFixture::Then([&] {
        // Refusing the close must leave the request alive. The entry 1,2 is queued only
        // afterwards, so it can answer only a request that outlived the close.
        kept = !f.win->close();
        WindowFixture::Then([&] { f.win->Type("1,2"); });
    });
    ExpectNear(f.win->GetPoint("Punto:"), 1, 2);
    EXPECT_TRUE(kept);
    answers.Push(vbNo);
    EXPECT_TRUE(f.win->close());
}

// A window with one drawing of its own: "Nuovo" and "Apri" replace it, so
// a changed one is asked about first; Annulla keeps it.
TEST(DrawingWindow, ReplacingAChangedDrawingAsksFirst) {
    testsupport::TempDir dir;
    WindowFixture f;
    ScopedMsgBoxAnswerer answers;
    f.docs.Active().ModelSpace().AddLine(Point3(5, 5), Point3(6, 6));
    answers.Push(vbCancel);
    f.win->Type(QStringLiteral("NUOVO"));
    // Three entities from the fixture and the added one: the cancelled command replaced nothing.
    EXPECT_EQ(f.docs.Active().ModelSpaceEntities().size(), 4u);
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_TRUE(answers.Shown()[0].prompt.contains("Salvare le modifiche a Disegno1.dwg?"));
    const QString other = dir.path() + "/altro.dxf";
    // The other file holds an empty drawing, so a wrongly completed open would show as a count of
    // 0 instead of 4.
    dxf::WriteDrawingFile(cadhost::Database(), other);
    answers.PushFile({true, other, "altro.dxf"});
    answers.Push(vbCancel);
    f.win->Type(QStringLiteral("APRI"));
    EXPECT_EQ(f.docs.Active().ModelSpaceEntities().size(), 4u);
    answers.Push(vbNo);
    f.win->Type(QStringLiteral("NUOVO"));
    EXPECT_TRUE(f.docs.Active().ModelSpaceEntities().empty());
    // One question for each attempt: the cancelled NUOVO, the cancelled APRI and the NUOVO
    // answered with No.
    EXPECT_EQ(answers.Shown().size(), 3u);
    // The new drawing comes from the template the window is given.
    const QString tpl = dir.path() + "/modello.dwt";
    {
        cadhost::Database db;
        // Marks the template. A drawing made from it has this layer beside layer 0, hence the
        // count of 2 below, while a plain new one would have only layer 0.
        db.Layers().Add("KYKLO_CAD_QUOTE");
        dxf::WriteDrawingFile(db, tpl);
    }
    f.win->newTemplate = [&] { return tpl; };
    f.win->Type(QStringLiteral("NUOVO"));
    EXPECT_EQ(f.docs.Active().Layers().Count(), 2);
    EXPECT_FALSE(f.win->Modified());
    // The drawing being replaced was new and unchanged, so the count of questions stays at 3.
    EXPECT_EQ(answers.Shown().size(), 3u);
}

TEST(ProfilesDialog, CurrentCopyAndDelete) {
    Registration r;
    r.installFolder = QStringLiteral("/opt/kd");
    // The product is registered before the dialog is built; the steps below then need a profile
    // named Default to copy from.
    ASSERT_TRUE(RegisterProduct(r));
    ScopedMsgBoxAnswerer answers;
    QStringList told;
    ProfilesDialog dlg;
    dlg.activated = [&](const QString& n) { told << n; };
    ASSERT_TRUE(dlg.CopyTo("Default", "Cantiere"));
    EXPECT_FALSE(dlg.CopyTo("Default", "cantiere")); // exists, any case
    EXPECT_TRUE(dlg.LastError().contains("esiste già"));
    ASSERT_TRUE(dlg.MakeCurrent("Cantiere"));
    // The callback ran once, for MakeCurrent(). Copying a profile doesn't activate it, or the list
    // would hold more.
    EXPECT_EQ(told, QStringList{"Cantiere"});
    EXPECT_EQ(Profiles().Active(), "Cantiere");
    // The list marks the current profile.
    bool marked = false;
    for (int i = 0; i < dlg.List()->count(); ++i)
        if (dlg.List()->item(i)->text() == QStringLiteral("★ Cantiere")) marked = true;
    EXPECT_TRUE(marked);
    // The current profile can't be removed. Once Default is current again, the same call succeeds.
    EXPECT_FALSE(dlg.Remove("Cantiere"));
    EXPECT_TRUE(dlg.LastError().contains("corrente"));
    ASSERT_TRUE(dlg.MakeCurrent("Default"));
    EXPECT_TRUE(dlg.Remove("Cantiere"));
    EXPECT_FALSE(Profiles().Exists("Cantiere"));
}
