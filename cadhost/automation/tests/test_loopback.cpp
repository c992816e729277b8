// The object model through the in-process loopback, as the CAD program's
// tests drive it.

#include "cadhost/automation/loopback.h"
#include "cadhost/automation/server.h"
#include "platform/cad/acad.h"
#include "platform/cad/errors.h"

#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <QFile>

#include "common/testsupport/errorof.h"

using namespace cad;
using namespace cadserver;

namespace {

// Drives the object model through client proxies bound to an AutomationServer in the same process,
// so that calls, errors and events are checked from the caller's side. Every test starts with a
// new server, its active document and that document's model space. The member order matters: each
// proxy is made from the member above it, and destruction in reverse order lets the server outlive
// them all. Failures are compared by number through ErrorOf, where 0 means that the call did not
// throw.
struct Loopback : ::testing::Test {
    AutomationServer server;
    AcadApplication app = LoopbackApplication(server);
    AcadDocument doc = app.ActiveDocument();
    AcadBlock ms = doc.ModelSpace();
};

} // namespace

TEST_F(Loopback, EntitiesAreMadeReadAndChangedThroughTheirProxies) {
    AcadLine line = ms.AddLine({0, 0, 0}, {10, 0, 0});
    EXPECT_EQ(line.ObjectName(), "AcDbLine");
    EXPECT_EQ(line.TypeName(), "IAcadLine");
    EXPECT_DOUBLE_EQ(line.Length(), 10);
    line.SetEndPoint({0, 5, 0});
    // The line now runs from the origin to (0, 5, 0), so its angle is a quarter turn: derived
    // values follow the new end point and are not kept from creation.
    EXPECT_DOUBLE_EQ(line.Angle(), cadhost::kPi / 2);
    AcadCircle circle = ms.AddCircle({0, 0, 0}, 2);
    circle.SetDiameter(10);
    EXPECT_DOUBLE_EQ(circle.Radius(), 5);
    // Meeting points come as one flat array.
    const std::vector<double> pts = line.IntersectWith(circle, 0);
    // Three numbers make one point. The line ends at (0, 5, 0), exactly on the circle of radius 5
    // about the origin, so touching with an end point counts as meeting.
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_NEAR(pts[1], 5, 1e-9);
    // No meeting point gives an empty array, not an error. The line made here stays in the drawing
    // after its temporary proxy is gone, which the count further down relies on.
    EXPECT_TRUE(ms.AddLine({100, 0, 0}, {101, 0, 0}).IntersectWith(circle, 0).empty());

    AcadLayer layer = doc.Layers().Add("ASSI");
    layer.SetColor(10);
    // Layer names are matched without regard to case, and the entity reports the spelling the
    // layer was created with, not the one passed here.
    line.SetLayer("assi");
    EXPECT_EQ(line.Layer(), "ASSI");
    EXPECT_EQ(doc.Layers().Item("Assi").Color(), 10);
    // From here on new entities land on ASSI: the text below is never given a layer, yet reads
    // back this one.
    doc.SetActiveLayer(layer);
    EXPECT_EQ(doc.GetVariable("clayer").ToString(), "ASSI");

    AcadText text = ms.AddText("Ramo 1", {1, 2, 0}, 2.5);
    text.SetAlignment(9);
    text.SetTextAlignmentPoint({3, 4, 0});
    EXPECT_EQ(text.TextAlignmentPoint(), Point3(3, 4, 0));
    EXPECT_EQ(text.Layer(), "ASSI");

    // Extended data by application, 1001 first.
    line.SetXData({1001, 1000, 1040}, {Variant("KYKLO"), Variant("asse"), Variant("4,5")});
    std::vector<int> types;
    std::vector<Variant> values;
    line.GetXData("", types, values);
    ASSERT_EQ(types, (std::vector<int>{1001, 1000, 1040}));
    // The value went in as the string "4,5" under group 1040, which holds a real number. It comes
    // back as 4.5, so a decimal comma is accepted.
    EXPECT_EQ(values[2].ToDouble(), 4.5);

    // An entity got back from the document is the same object.
    AcadEntity same = doc.HandleToObject(line.Handle()).As<AcadEntity>();
    EXPECT_TRUE(same == line);
    // The four are the line, the circle, the text and the far line made only for the empty
    // intersection. Dropping a proxy does not erase its entity.
    EXPECT_EQ(ms.Count(), 3 + 1);

    // Hatches over proxies of boundary entities.
    AcadCircle ring = ms.AddCircle({50, 50, 0}, 3);
    AcadHatch h = ms.AddHatch(1, "SOLID", false);
    h.AppendOuterLoop({ring});
    h.Evaluate();
    // A circle of radius 3 encloses 9 pi. The area is read after Evaluate, once the boundary loop
    // has been appended.
    EXPECT_NEAR(h.Area(), cadhost::kPi * 9, 1e-6);
}

// The text box a client reads stands on the baseline where the engine puts
// the text, for every alignment: its middle half a height above the
// insertion point's baseline; along the text it starts at, is centred on or
// ends at the alignment point as the alignment says (aligned and fit: between
// their two points). Its width is the box's own, wider than the text.
TEST_F(Loopback, TheTextBoxStandsOnTheTextsBaseline) {
    // Six characters, each 0.9 of the height wide: 6 * 2 * 0.9 = 10.8.
    const double h = 2, largo = 6 * h * 0.9; // "Ramo 1": the box's width
    // Where the box starts along the text from the point, in widths.
    const double inizio[15] = {0, -0.5, -1, 0, -0.5, 0, 0, -0.5, -1, 0, -0.5, -1, 0, -0.5, -1};
    for (int a = 0; a <= 14; ++a) {
        // These two alignments are defined by both points, so they get an insertion point as well
        // as an alignment point, and their width is the distance between the two instead of largo.
        const bool dueIPunti = a == 3 || a == 5; // aligned, fit
        AcadText t = ms.AddText("Ramo 1", {0, 0, 0}, h);
        t.SetRotation(cadhost::kPi / 6);
        t.SetAlignment(a);
        if (a == 0 || dueIPunti) t.SetInsertionPoint({10, 5, 0});
        // The second point lies 8 units from (10, 5) at 30 degrees: 8 * cos 30 along x and 8 * sin
        // 30 = 4 along y, which gives y = 9. It agrees with the rotation set above, so the text
        // direction is the same for all alignments.
        if (a != 0) t.SetTextAlignmentPoint(dueIPunti ? Point3(10 + 8 * std::sqrt(3.0) / 2, 9, 0) : Point3(10, 5, 0));
        // Read back instead of assumed: for the alignments set by the alignment point alone, the
        // insertion point is worked out by the server, and the baseline check below needs it.
        const Point3 ins = t.InsertionPoint();
        const double w = dueIPunti ? 8.0 : largo;
        const double c = std::cos(cadhost::kPi / 6), s = std::sin(cadhost::kPi / 6);
        const std::vector<double> box = t.TextBox();
        ASSERT_EQ(box.size(), 5u);
        // Offset of the box's middle from the point that fixes the text: the insertion point for
        // alignment 0 and the two-point ones, the alignment point (10, 5) for the rest.
        const double mx = box[0] - (a == 0 || dueIPunti ? ins.x : 10), my = box[1] - (a == 0 || dueIPunti ? ins.y : 5);
        // Projection on the normal of the text direction, (-s, c), which is the distance of the
        // box's middle above the baseline. It is taken from the insertion point because the
        // alignment point need not lie on the baseline.
        const double su = -(box[0] - ins.x) * s + (box[1] - ins.y) * c;
        EXPECT_NEAR(su, h / 2, 1e-9) << "alignment " << a;
        // Projection on the text direction (c, s). The table gives where the box starts, and half
        // a width more reaches its middle: alignment 2 gives (-1 + 0.5) * 10.8 = -5.4, alignment 3
        // gives 0.5 * 8 = 4.
        EXPECT_NEAR(mx * c + my * s, (inizio[a] + 0.5) * w, 1e-9) << "alignment " << a;
        // The box carries its middle in the first two numbers, half its height in the fourth and
        // its rotation in the fifth.
        EXPECT_NEAR(box[3], h / 2, 1e-12) << "alignment " << a;
        EXPECT_NEAR(box[4], cadhost::kPi / 6, 1e-9) << "alignment " << a;
    }
}

TEST_F(Loopback, ErrorsKeepTheirNumbers) {
    AcadLine line = ms.AddLine({0, 0, 0}, {1, 0, 0});
    line.Delete();
    // The proxy outlives the entity it names, so the failure comes from the next call on it and
    // not from Delete.
    EXPECT_EQ(ErrorOf([&] { line.Length(); }), err::kObjectErased);
    EXPECT_EQ(ErrorOf([&] { doc.Layers().Item("NESSUNO"); }), err::kKeyNotFound);
    EXPECT_EQ(ErrorOf([&] { doc.SelectionSets().Item("X"); }), err::kKeyNotFound);
    doc.SelectionSets().Add("X");
    // "x" collides with "X": selection set names are unique regardless of case.
    EXPECT_EQ(ErrorOf([&] { doc.SelectionSets().Add("x"); }), err::kDuplicateKey);
    EXPECT_EQ(ErrorOf([&] { doc.Get("NoSuchMember"); }), err::kNoSuchMember);
    EXPECT_EQ(ErrorOf([&] { doc.SetVariable("USERI1", "abc"); }), err::kInvalidInput);
    EXPECT_EQ(ErrorOf([&] { doc.SetVariable("ACADVER", "AC1032"); }), err::kReadOnly);
    EXPECT_EQ(ErrorOf([&] { doc.GetVariable("NOSUCHVAR"); }), err::kUnknownVariable);
    EXPECT_EQ(ErrorOf([&] { ms.AddCircle({0, 0, 0}, -1); }), err::kInvalidInput);
    // NaN compares false with everything, so a plain range check would let it through; coordinates
    // have to be tested for being finite.
    EXPECT_EQ(ErrorOf([&] { ms.AddLine({0, 0, 0}, {std::nan(""), 0, 0}); }), err::kInvalidInput);
    // A default-constructed proxy refers to no object, and a call on it fails with 91 instead of
    // one of the named errors.
    EXPECT_EQ(ErrorOf([&] { AcadLine().Length(); }), 91);
    // A layer's proxy against a line's member.
    EXPECT_EQ(ErrorOf([&] { doc.ActiveLayer().As<AcadLine>().StartPoint(); }), err::kNoSuchMember);
    // An object of another drawing as an argument.
    AcadDocument other = app.Documents().Add();
    AcadCircle foreign = other.ModelSpace().AddCircle({0, 0, 0}, 1);
    AcadHatch h = ms.AddHatch(1, "SOLID", false);
    // The circle is alive in its own drawing, so the answer is invalid input and not "object
    // erased": a boundary must belong to the hatch's drawing.
    EXPECT_EQ(ErrorOf([&] { h.AppendOuterLoop({foreign}); }), err::kInvalidInput);
    // Objects of a closed drawing answer "object erased".
    other.Close();
    // The circle itself was never deleted; closing its drawing is enough to end every proxy into
    // it, the document's own included.
    EXPECT_EQ(ErrorOf([&] { foreign.Radius(); }), err::kObjectErased);
    EXPECT_EQ(ErrorOf([&] { other.ModelSpace(); }), err::kObjectErased);
}

TEST_F(Loopback, SysVarChangedOnEverySetAndTheOtherEvents) {
    std::vector<std::pair<QString, Variant>> seen;
    // The handlers capture locals of this test by reference, so those locals must live until the
    // last ProcessEvents.
    app.OnSysVarChanged([&](const QString& n, const Variant& v) { seen.emplace_back(n, v); });
    int newDrawings = 0;
    QStringList opened;
    app.OnNewDrawing([&] { ++newDrawings; });
    app.OnBeginOpen([&](const QString& f) { opened << f; });

    doc.SetVariable("Useri1", 4);
    doc.SetVariable("USERI1", 4); // the same value fires again
    doc.SetVariable("USERI1", 0);
    // Nothing is delivered inside a call: the handlers run when events are processed.
    EXPECT_TRUE(seen.empty());
    app.ProcessEvents();
    ASSERT_EQ(seen.size(), 3u);
    // Compared in lower case because the name was set in two spellings, and the test does not fix
    // which one the event carries.
    EXPECT_EQ(seen[0].first.toLower(), "useri1");
    EXPECT_EQ(seen[1].second.ToInt(), 4);
    EXPECT_EQ(seen[2].second.ToInt(), 0);

    testsupport::TempDir dir;
    const QString path = dir.path() + "/uno.dxf";
    ms.AddLine({0, 0, 0}, {1, 1, 0});
    doc.SaveAs(path);
    EXPECT_EQ(doc.Name(), "uno.dxf");
    app.Documents().Add();
    app.Documents().Open(path);
    app.ProcessEvents();
    // Only Documents().Add counts as a new drawing; opening a file reports BeginOpen instead.
    EXPECT_EQ(newDrawings, 1);
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_EQ(app.ActiveDocument().ModelSpace().Count(), 1);
    // The fixture's drawing, the added one and the opened one. The fixture's drawing was saved
    // under the very path that is opened, yet opening makes a separate document.
    EXPECT_EQ(app.Documents().Count(), 3);
}

TEST_F(Loopback, MainWindowMembersHoldWithoutAWindow) {
    EXPECT_TRUE(app.Caption().contains("KykloDraw"));
    app.SetCaption("Disegno stradale");
    EXPECT_TRUE(app.Caption().contains("KykloDraw"));
    // The caption that was set goes in front and the program's name is kept, so neither replaces
    // the other.
    EXPECT_TRUE(app.Caption().startsWith("Disegno stradale"));
    // Without a window the handle is negative, which a caller can tell from a usable one.
    EXPECT_LT(app.HWND(), 0);
    app.SetMainWindowEnabled(false);
    EXPECT_FALSE(app.MainWindowEnabled());
    app.SetMainWindowEnabled(true);
    app.Activate();
    app.SetTopmost(true);
    EXPECT_TRUE(app.Topmost());
    EXPECT_EQ(app.Preferences().Profiles().ActiveProfile(), "<<Profilo senza nome>>");
    app.Preferences().Profiles().SetActiveProfile("KykloCAD2014");
    // Read from the server directly, not through the proxy, to show that the change reached the
    // shared state.
    EXPECT_EQ(server.ActiveProfile(), "KykloCAD2014");
}

TEST_F(Loopback, ZoomSetsTheViewVariables) {
    ms.AddLine({0, 0, 0}, {200, 100, 0});
    app.ZoomExtents();
    // The extents run from (0, 0) to (200, 100), so the view is centred on (100, 50).
    const Point3 c = doc.GetVariable("VIEWCTR").ToPoint();
    EXPECT_DOUBLE_EQ(c.x, 100);
    EXPECT_DOUBLE_EQ(c.y, 50);
    app.ZoomCenter({10, 20, 0}, 30);
    EXPECT_EQ(doc.GetVariable("VIEWCTR").ToPoint(), Point3(10, 20, 0));
    EXPECT_DOUBLE_EQ(doc.GetVariable("VIEWSIZE").ToDouble(), 30);
    // The second argument becomes the view height, as VIEWSIZE shows above, so zero is refused.
    EXPECT_EQ(ErrorOf([&] { app.ZoomCenter({0, 0, 0}, 0); }), err::kInvalidInput);
}

TEST_F(Loopback, MenusAndToolbarsKeepTheirOrder) {
    AcadMenuGroup group = app.MenuGroups().Item(0);
    AcadPopupMenu menu = group.Menus().Add("KykloCAD 2014");
    // Two characters of code 3 lead the macros; they must come back unchanged, as must the
    // trailing space.
    const QString cc = QString(QChar(3)) + QChar(3);
    menu.AddMenuItem(0, "Inserisci rotatoria", cc + "KykloInserisci ");
    menu.AddSeparator(1);
    menu.AddMenuItem(2, "Opzioni", cc + "KykloOpzioni ");
    menu.AddMenuItem(99, "Ultimo", "x "); // past the end appends
    // Inserting at 0 pushes the rest down by one. The order is now Primo, Inserisci rotatoria,
    // separator, Opzioni, Ultimo, which is what the indexes below count on.
    menu.AddMenuItem(0, "Primo", "y ");
    ASSERT_EQ(menu.Count(), 5);
    EXPECT_EQ(menu.Item(0).Label(), "Primo");
    EXPECT_EQ(menu.Item(2).Type(), 1);
    EXPECT_EQ(menu.Item(4).Label(), "Ultimo");
    EXPECT_EQ(menu.Item(1).Macro(), cc + "KykloInserisci ");
    const int before = app.MenuBar().Count();
    // A position past the end of the bar appends, so the menu is found at index `before`, the old
    // count.
    menu.InsertInMenuBar(app.MenuBar().Count() + 1);
    EXPECT_EQ(app.MenuBar().Count(), before + 1);
    EXPECT_TRUE(menu.OnMenuBar());
    EXPECT_EQ(app.MenuBar().Item(before).Name(), "KykloCAD 2014");

    AcadToolbar bar = group.Toolbars().Add("KykloCAD 2014");
    bar.SetVisible(true);
    // Position 2 is asked for while the bar holds one button, so B2 is appended at index 1 and B3
    // after it. The separator inserted at 1 then gives B0, separator, B2, B3.
    for (int pos : {0, 2, 3}) {
        AcadToolbarItem b = bar.AddToolbarButton(pos, QString("B%1").arg(pos), "aiuto", "m ");
        b.SetBitmaps("Support\\Icona_01.bmp", "Support\\Icona_02.bmp");
    }
    bar.AddSeparator(1);
    ASSERT_EQ(bar.Count(), 4);
    EXPECT_EQ(bar.Item(1).Type(), 1);
    EXPECT_EQ(bar.Item(3).Name(), "B3");
    QString small, large;
    bar.Item(0).GetBitmaps(small, large);
    EXPECT_EQ(large, "Support\\Icona_02.bmp");
    bar.SetLeft(120);
    bar.SetTop(-5);
    // Placed by coordinates only, the bar is not docked and answers -1. Docking changes the status
    // but leaves the left coordinate as it was set.
    EXPECT_EQ(bar.DockStatus(), -1);
    bar.Dock(2);
    EXPECT_EQ(bar.DockStatus(), 2);
    EXPECT_EQ(bar.Left(), 120);
    EXPECT_EQ(ErrorOf([&] { bar.Dock(7); }), err::kInvalidInput);
    bar.Delete();
    EXPECT_EQ(ErrorOf([&] { bar.Count(); }), err::kObjectErased);
}

TEST_F(Loopback, SelectionSetsThroughTheAutomation) {
    doc.Layers().Add("SEGNALI");
    AcadCircle c1 = ms.AddCircle({0, 0, 0}, 1);
    c1.SetLayer("SEGNALI");
    ms.AddCircle({10, 0, 0}, 1);
    ms.AddLine({0, 0, 0}, {1, 1, 0});
    AcadSelectionSet set = doc.SelectionSets().Add("SEL");
    // Group 0 filters by entity type and group 8 by layer, and an entity must pass both. The
    // second circle fails on its layer and the line on its type. Case is ignored and the asterisk
    // is a wildcard.
    set.Select(5, {}, {}, {0, 8}, {Variant("circle"), Variant("segn*")});
    ASSERT_EQ(set.Count(), 1);
    EXPECT_TRUE(set.Item(0) == c1);
    set.Clear();
    set.Select(5);
    EXPECT_EQ(set.Count(), 3);
    c1.Delete();
    // An erased entity leaves the set by itself: three less the deleted circle.
    EXPECT_EQ(set.Count(), 2);
    set.Delete();
    EXPECT_EQ(ErrorOf([&] { set.Count(); }), err::kObjectErased);
    EXPECT_EQ(doc.SelectionSets().Count(), 0);
}

TEST_F(Loopback, SaveAsWritesADrawingOtherProgramsRead) {
    ms.AddLine({0, 0, 0}, {10, 0, 0});
    ms.AddArc({0, 0, 0}, 5, 0, 1.5);
    // The accented letter checks that text outside ASCII reaches the file in an encoding the
    // reader accepts.
    AcadText t = ms.AddText("Città", {1, 1, 0}, 2);
    t.SetXData({1001, 1000}, {Variant("KykloCAD - Progetto"), Variant("testo")});
    testsupport::TempDir dir;
    const QString path = dir.path() + "/rotatoria.dwg";
    doc.SaveAs(path);
    EXPECT_EQ(doc.FullName(), path);
    QString out;
    // ezdxf reads DXF, so this also shows that the content written under the .dwg name is DXF. The
    // script prints the number of audit errors and then the number of entities in model space.
    const int rc = testsupport::RunPython(
        "import ezdxf,sys\n"
        "doc=ezdxf.readfile(sys.argv[1])\n"
        "a=doc.audit()\n"
        "print(len(a.errors), len(doc.modelspace()))\n"
        "sys.exit(1 if a.errors else 0)\n",
        {path}, &out);
    EXPECT_EQ(rc, 0) << out.toStdString();
    // The line, the arc and the text. The leading space keeps a count such as 13 from passing.
    EXPECT_TRUE(out.trimmed().endsWith(" 3")) << out.toStdString();
    doc.Save(); // again, to the same file
    // A place that cannot be written: the error says so, the drawing keeps its name.
    const QString notAFolder = dir.Write("file.txt", "x");
    // The parent in this path is an ordinary file, so nothing can be created beneath it, whatever
    // rights the user has.
    EXPECT_EQ(ErrorOf([&] { doc.SaveAs(notAFolder + "/x.dxf"); }), err::kFileWrite);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(doc.FullName(), path);
}

// Every property of the inventory answers on its kind (no "doesn't support").
TEST_F(Loopback, EveryKindAnswersItsProperties) {
    testsupport::TempDir dir;
    // A drawing file to insert as a block, with an attribute.
    {
        // A second server with its own drawing, gone at the end of this block: what is inserted
        // below can come only from the file on disk.
        AutomationServer other;
        AcadDocument d = LoopbackApplication(other).ActiveDocument();
        d.ModelSpace().AddCircle({0, 0, 0}, 1);
        d.ModelSpace().AddAttribute(2, 0, "Numero", {0, 0, 0}, "NUM", "1");
        d.SaveAs(dir.path() + "/segnale.dwg");
    }
    AcadLine axis = ms.AddLine({0, 0, 0}, {10, 0, 0});
    // Given a path, InsertBlock names the block after the file without folder or extension, and
    // the attribute definition in the file becomes an attribute of the reference.
    AcadBlockReference ref = ms.InsertBlock({5, 5, 0}, dir.path() + "/segnale.dwg", 1, 1, 1, 0);
    EXPECT_EQ(ref.Name(), "segnale");
    EXPECT_EQ(ref.EffectiveName(), "segnale");
    ASSERT_TRUE(ref.HasAttributes());
    EXPECT_EQ(ref.GetAttributes()[0].TagString(), "NUM");
    AcadHatch hatch = ms.AddHatch(1, "ANSI31", true);
    hatch.AppendOuterLoop({ms.AddCircle({50, 0, 0}, 4)});
    hatch.AppendInnerLoop({ms.AddCircle({50, 0, 0}, 2)});
    hatch.Evaluate();
    // The inner loop is cut out of the outer one: pi * (16 - 4) = 12 pi.
    EXPECT_NEAR(hatch.Area(), cadhost::kPi * 12, 1e-6);
    AcadLWPolyline pl = ms.AddLightWeightPolyline({0, 0, 10, 0, 10, 10});
    pl.SetClosed(true);
    pl.SetBulge(0, 0.5);
    EXPECT_DOUBLE_EQ(pl.GetBulge(0), 0.5);
    AcadLeader leader = ms.AddLeader({0, 0, 0, 5, 5, 0, 10, 5, 0}, ref, 2);
    EXPECT_TRUE(leader.Annotation() == ref);
    // A leader may be made without an annotation by passing an empty proxy; reading it back gives
    // Nothing instead of an error.
    AcadLeader bare = ms.AddLeader({0, 0, 0, 5, 5, 0, 10, 5, 0}, AcadEntity(), 0);
    EXPECT_TRUE(bare.Annotation().IsNothing());
    AcadDimension ang = ms.AddDimAngular({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {3, 3, 0});
    EXPECT_NEAR(ang.Measurement(), cadhost::kPi / 2, 1e-12);
    std::vector<AcadRegion> regions = ms.AddRegion({ms.AddCircle({80, 0, 0}, 1)});
    ASSERT_EQ(regions.size(), 1u);

    // Each object is paired with the property names it must answer. A property added to a kind
    // belongs in its row here, or it goes unchecked.
    const std::vector<std::pair<AcadObject, QStringList>> cases = {
        {axis, {"StartPoint", "EndPoint", "Angle", "Length", "Delta"}},
        {ms.AddArc({0, 0, 0}, 5, 0, 1),
         {"Center", "Radius", "StartAngle", "EndAngle", "TotalAngle", "ArcLength", "StartPoint", "EndPoint", "Area"}},
        {ms.AddCircle({0, 0, 0}, 5), {"Center", "Radius", "Diameter", "Circumference", "Area"}},
        {pl, {"Coordinates", "Closed", "Elevation", "ConstantWidth", "Length", "Area"}},
        {ms.AddText("t", {0, 0, 0}, 1),
         {"TextString", "InsertionPoint", "TextAlignmentPoint", "Alignment", "Height", "Rotation", "StyleName",
          "ScaleFactor", "ObliqueAngle"}},
        {ms.AddMText({0, 0, 0}, 10, "m"),
         {"TextString", "InsertionPoint", "Width", "Height", "Rotation", "AttachmentPoint", "StyleName"}},
        {hatch,
         {"PatternType", "PatternName", "PatternScale", "PatternAngle", "PatternSpace", "PatternDouble",
          "AssociativeHatch", "NumberOfLoops", "Area"}},
        {regions[0], {"Area", "Perimeter"}},
        {leader, {"Coordinates", "Type", "Annotation", "StyleName", "ArrowheadSize"}},
        {ref,
         {"Name", "EffectiveName", "InsertionPoint", "XScaleFactor", "YScaleFactor", "ZScaleFactor", "Rotation",
          "HasAttributes", "GetAttributes"}},
        {ref.GetAttributes()[0], {"TagString", "TextString", "Invisible", "Height"}},
        {ms.AddPoint({1, 2, 3}), {"Coordinates"}},
        {ms.AddDimAligned({0, 0, 0}, {10, 0, 0}, {5, 2, 0}),
         {"TextPosition", "TextOverride", "TextRotation", "StyleName", "Measurement", "ExtLine1Point",
          "ExtLine2Point"}},
        {ang, {"AngleVertex", "ExtLine1EndPoint", "ExtLine2EndPoint", "Measurement"}},
        {ms.AddDimDiametric({-5, 0, 0}, {5, 0, 0}, 0), {"ChordPoint", "FarChordPoint", "LeaderLength", "Measurement"}},
        {ms.AddDimRadial({0, 0, 0}, {5, 0, 0}, -1), {"Center", "ChordPoint", "LeaderLength", "Measurement"}},
        {doc.Layers().Item("0"),
         {"Name", "Color", "Linetype", "Lineweight", "LayerOn", "Freeze", "Lock", "Plottable", "Description",
          "ObjectName", "Handle"}},
        {ms, {"Name", "Origin", "Count", "Items"}},
        {doc,
         {"Name", "FullName", "Path", "ModelSpace", "PaperSpace", "Blocks", "Layers", "Linetypes", "TextStyles",
          "DimStyles", "RegisteredApplications", "ActiveLayer", "ActiveTextStyle", "ActiveDimStyle", "ActiveLinetype",
          "Utility", "SelectionSets", "Application"}},
        {app,
         {"ActiveDocument", "Documents", "Path", "Caption", "Visible", "WindowState", "HWND", "MainWindowEnabled",
          "MenuGroups", "MenuBar", "Preferences", "Name"}},
    };
    const QStringList common = {"ObjectName", "TypeName",      "Handle",     "Layer",  "Color",
                                "Linetype",   "LinetypeScale", "Lineweight", "Visible"};
    for (const auto& [object, members] : cases) {
        QStringList all = members;
        // The common properties are asked only of entities. Table records share the AcDb prefix
        // but lack such members as Layer, so they are left with their own row, as are objects
        // without the prefix.
        if (object.ClassName().startsWith("AcDb") && !object.ClassName().endsWith("TableRecord")) all += common;
        for (const QString& m : all)
            EXPECT_EQ(ErrorOf([&] { object.Get(m); }), 0) << object.ClassName().toStdString() << "." << m.toStdString();
    }
    // Read, then written back as read: a property let takes what its get gives.
    for (const QString& m : QStringList{"TextPosition", "TextOverride", "StyleName", "TextRotation"})
        EXPECT_EQ(ErrorOf([&, m] { ang.Let(m, ang.Get(m)); }), 0) << m.toStdString();
    // Count can be read but has no let, so writing it fails as an unknown member, unlike a
    // read-only system variable, which answers kReadOnly.
    EXPECT_EQ(ErrorOf([&] { ms.Let("Count", 3); }), err::kNoSuchMember);
}
