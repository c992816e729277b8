// The drawing database: tables, layers, blocks and references, handles,
// erased objects, linetypes and system variables.

#include "cadhost/engine/database.h"
#include "common/testsupport/errorof.h"

#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <functional>

using namespace cadhost;

// The layer count is exact, while the other tables are asked just for names, so further standard
// records there would not break this test.
TEST(Database, ANewDrawingHasTheStandardRecords) {
    Database db;
    EXPECT_EQ(db.Layers().Count(), 1);
    EXPECT_EQ(db.Layers().Item(0).Name(), "0");
    for (const char* lt : {"ByBlock", "ByLayer", "Continuous"}) EXPECT_TRUE(db.Linetypes().Contains(lt)) << lt;
    EXPECT_TRUE(db.TextStyles().Contains("standard"));
    EXPECT_TRUE(db.DimStyles().Contains("Standard"));
    EXPECT_TRUE(db.RegisteredApplications().Contains("ACAD"));
    EXPECT_TRUE(db.ModelSpace().IsModelSpace());
    EXPECT_TRUE(db.PaperSpace().IsLayout());
    EXPECT_EQ(db.ActiveLayer().Name(), "0");
    // The same fixed handles in every new drawing.
    Database other;
    // Equal handles here belong to two different objects, so a handle identifies an object just
    // within its own database.
    EXPECT_EQ(db.ModelSpace().handle(), other.ModelSpace().handle());
}

TEST(Layers, AddReturnsTheExistingLayer) {
    Database db;
    Layer& a = db.Layers().Add("KYKLO_CAD_ASSI");
    a.SetColor(10);
    Layer& b = db.Layers().Add("kyklo_cad_assi");
    // The addresses are compared, not the contents: the second Add hands back the same record, so
    // the colour set through a is seen through b.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(b.Name(), "KYKLO_CAD_ASSI"); // keeps the case it was made with
    EXPECT_EQ(b.Color(), 10);
    EXPECT_EQ(db.Layers().Count(), 2);
    // The empty name and the reserved characters raise before a record is made; otherwise such a
    // layer could be stored and then be unusable as a name in a file.
    for (const char* bad : {"", "a*b", "a/b", "a:b", "x<y", "a?", "a`b", "a\"b", "a=b", "a;b", "a\\b"})
        EXPECT_EQ(ErrorOf([&] { db.Layers().Add(bad); }), err::kInvalidName) << bad;
    EXPECT_EQ(ErrorOf([&] { db.Layers().Item("missing"); }), err::kKeyNotFound);
    // An entity may have 0 or 256 to take its colour from its block or layer, but a layer is where
    // that search ends, so it needs a real index from 1 to 255.
    for (int bad : {0, 256, -1}) EXPECT_THROW(a.SetColor(bad), vb::Error) << bad;
    for (int good : {1, 41, 180, 255}) EXPECT_NO_THROW(a.SetColor(good)) << good;
}

TEST(Layers, DeleteRefusesZeroTheCurrentAndReferencedLayers) {
    Database db;
    // These references are held while more layers are added, which relies on records staying at
    // their address when the table grows.
    Layer& used = db.Layers().Add("USED");
    Layer& cur = db.Layers().Add("CUR");
    Layer& free = db.Layers().Add("FREE");
    Line& l = db.ModelSpace().AddLine({0, 0}, {1, 1});
    l.SetLayer("used");
    // Moving the current layer away from "0" gives each refusal below a reason of its own: "0" for
    // its name, CUR for being current, USED for the line on it.
    db.SetActiveLayer(cur);
    EXPECT_EQ(ErrorOf([&] { db.Layers().Item("0").Delete(); }), err::kInUse);
    EXPECT_EQ(ErrorOf([&] { cur.Delete(); }), err::kInUse);
    EXPECT_EQ(ErrorOf([&] { used.Delete(); }), err::kInUse);
    // A layer used only inside a block definition is referenced too.
    BlockRecord& blk = db.Blocks().Add("B");
    Layer& inBlock = db.Layers().Add("INBLOCK");
    blk.AddCircle({0, 0}, 1).SetLayer("INBLOCK");
    // Block B is not inserted anywhere, so the search for references has to go through the block
    // definitions as well as model space.
    EXPECT_EQ(ErrorOf([&] { inBlock.Delete(); }), err::kInUse);
    free.Delete();
    EXPECT_FALSE(db.Layers().Contains("FREE"));
    // Delete marks the record as erased but does not free it, so the old reference can still be
    // called and raises an error instead of reaching freed memory.
    EXPECT_EQ(ErrorOf([&] { free.SetColor(3); }), err::kObjectErased);
    // Once its entity is gone the layer may go.
    l.Delete();
    // The erased line still exists as an object, but it no longer counts as a reference to its
    // layer.
    EXPECT_NO_THROW(used.Delete());
}

TEST(Layers, FrozenLayersAndTheCurrentLayer) {
    Database db;
    Layer& f = db.Layers().Add("F");
    f.SetFreeze(true);
    EXPECT_EQ(ErrorOf([&] { db.SetActiveLayer(f); }), err::kLayerFrozen);
    // SetActiveLayer and the CLAYER variable are two ways to the same setting and must refuse the
    // same layers; after both refusals the current layer is unchanged.
    EXPECT_EQ(ErrorOf([&] { db.SetVariable("CLAYER", "F"); }), err::kLayerFrozen);
    EXPECT_EQ(db.ActiveLayer().Name(), "0");
    Layer& g = db.Layers().Add("G");
    db.SetVariable("clayer", "g");
    EXPECT_EQ(&db.ActiveLayer(), &g);
    // This is the same rule from the other side: a frozen layer cannot become current and the
    // current one cannot be frozen, so new entities do not land on a frozen layer.
    EXPECT_EQ(ErrorOf([&] { g.SetFreeze(true); }), err::kInUse);
    // New entities take the current layer.
    EXPECT_EQ(db.ModelSpace().AddLine({0, 0}, {1, 0}).Layer(), "G");
    // Switching off and locking are allowed on the current layer, unlike freezing. IsVisible turns
    // false through the off state alone, since G is not frozen.
    g.SetLayerOn(false);
    g.SetLock(true);
    EXPECT_FALSE(g.IsVisible());
    EXPECT_TRUE(g.Lock());
}

TEST(Entities, ClassNamesAsClientsTestThem) {
    Database db;
    BlockRecord& ms = db.ModelSpace();
    struct Case {
        Entity* e;
        const char* objectName;
        const char* typeName;
    };
    // The block must exist before the array below is built, because InsertBlock looks up "sign"
    // while the array is being initialised.
    BlockRecord& blk = db.Blocks().Add("SIGN");
    blk.AddCircle({0, 0}, 1);
    // The two names cannot be derived from each other by swapping the prefix: AcDbPolyline goes
    // with IAcadLWPolyline, and AcDbAlignedDimension with IAcadDimAligned.
    const Case cases[] = {
        {&ms.AddLine({0, 0}, {1, 0}), "AcDbLine", "IAcadLine"},
        {&ms.AddArc({0, 0}, 1, 0, 1), "AcDbArc", "IAcadArc"},
        {&ms.AddCircle({0, 0}, 1), "AcDbCircle", "IAcadCircle"},
        {&ms.AddLightWeightPolyline({0, 0, 1, 1}), "AcDbPolyline", "IAcadLWPolyline"},
        {&ms.AddText("t", {0, 0}, 1), "AcDbText", "IAcadText"},
        {&ms.AddMText({0, 0}, 5, "m"), "AcDbMText", "IAcadMText"},
        {&ms.AddHatch(1, "SOLID", false), "AcDbHatch", "IAcadHatch"},
        {&ms.InsertBlock({0, 0}, "sign", 1, 1, 1, 0), "AcDbBlockReference", "IAcadBlockReference"},
        {&ms.AddPoint({0, 0}), "AcDbPoint", "IAcadPoint"},
        {&ms.AddDimAligned({0, 0}, {1, 0}, {0.5, 1}), "AcDbAlignedDimension", "IAcadDimAligned"},
        {&ms.AddDimAngular({0, 0}, {1, 0}, {0, 1}, {1, 1}), "AcDb3PointAngularDimension", "IAcadDim3PointAngular"},
        {&ms.AddDimDiametric({-1, 0}, {1, 0}, 0), "AcDbDiametricDimension", "IAcadDimDiametric"},
        {&ms.AddDimRadial({0, 0}, {1, 0}, -1), "AcDbRadialDimension", "IAcadDimRadial"},
        {&ms.AddLeader({0, 0, 0, 1, 1, 0}, nullptr, acLineWithArrow), "AcDbLeader", "IAcadLeader"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.e->ObjectName(), c.objectName);
        EXPECT_EQ(c.e->TypeName(), c.typeName);
    }
    EXPECT_EQ(db.Layers().Item(0).ObjectName(), "AcDbLayerTableRecord");
}

TEST(Entities, AnErasedEntityRaisesObjectErased) {
    Database db;
    Line& l = db.ModelSpace().AddLine({0, 0}, {1, 0});
    const Handle h = l.handle();
    // A second, live entity lets IntersectWith be tried with the erased line both as the caller
    // and as the argument.
    Circle& c = db.ModelSpace().AddCircle({0, 0}, 1);
    l.Delete();
    EXPECT_EQ(db.ModelSpace().Count(), 1);
    // Find also returns erased objects, so its caller has to check IsErased, whereas Object raises
    // for the same handle in the list below.
    EXPECT_EQ(db.Find(h), &l); // still known by its handle
    // Reads, writes, edits and a second Delete are all refused, so a client that kept a stale
    // reference finds out on its first use of it.
    const std::vector<std::function<void()>> uses = {
        [&] { l.Layer(); },
        [&] {
            l.SetStartPoint({1, 1});
        },
        [&] { l.Copy(); },
        [&] {
            l.Move({0, 0}, {1, 1});
        },
        [&] { l.IntersectWith(c, 0); },
        [&] { c.IntersectWith(l, 0); },
        [&] { l.GetXData(""); },
        [&] {
            l.SetXData({{1001, "A"}});
        },
        [&] { l.Delete(); },
        [&] { db.Object(h); },
    };
    for (size_t i = 0; i < uses.size(); ++i) EXPECT_EQ(ErrorOf(uses[i]), err::kObjectErased) << i;
    for (Entity* e : db.ModelSpaceEntities()) EXPECT_FALSE(e->IsErased());
    // A handle that was not given out raises a different error from an erased one, so callers can
    // tell the two apart.
    EXPECT_EQ(ErrorOf([&] { db.Object(99999); }), err::kKeyNotFound);
}

TEST(Blocks, ReferencesAttributesAndNames) {
    Database db;
    BlockRecord& blk = db.Blocks().Add("Cartello");
    // The origin is subtracted from the definition's points on insertion, so block point (1, 0)
    // lands exactly on the insertion point.
    blk.SetOrigin({1, 0});
    blk.AddLine({1, 0}, {3, 0});
    blk.AddAttribute(0.5, 0, "Codice", {1, 1}, "codice", "A1");
    blk.AddAttribute(0.5, AttributeDefinition::acAttributeModeConstant, "", {1, 2}, "FIX", "x");
    BlockReference& r = db.ModelSpace().InsertBlock({10, 10}, "CARTELLO", 2, 2, 1, kPi / 2);
    // The reference reports the spelling of the definition, not the one passed to InsertBlock.
    EXPECT_EQ(r.Name(), "Cartello");
    EXPECT_EQ(r.EffectiveName(), "Cartello");
    const auto atts = r.GetAttributes();
    ASSERT_EQ(atts.size(), 1u); // constant attributes stay in the definition
    EXPECT_EQ(atts[0]->TagString(), "CODICE");
    EXPECT_EQ(atts[0]->TextString(), "A1");
    // Block point (1, 1) is 0 along and 1 up from the origin: scaled by 2 and turned a quarter.
    EXPECT_NEAR(atts[0]->InsertionPoint().x, 8, 1e-9);
    // The offset (0, 1) becomes (0, 2) when scaled and (-2, 0) after the counter-clockwise quarter
    // turn; added to (10, 10) it gives (8, 10).
    EXPECT_NEAR(atts[0]->InsertionPoint().y, 10, 1e-9);
    const auto curves = r.Curves();
    ASSERT_EQ(curves.size(), 1u);
    // The line's end (3, 0) is (2, 0) from the origin, (4, 0) scaled, (0, 4) turned, and so (10,
    // 14) in the drawing.
    EXPECT_NEAR(curves[0].p1.y, 14, 1e-9);
    // Moving the reference moves its attributes.
    r.Move({0, 0}, {1, 0});
    EXPECT_NEAR(r.GetAttributes()[0]->InsertionPoint().x, 9, 1e-9);
    // A copy has attributes of its own.
    auto& copy = dynamic_cast<BlockReference&>(r.Copy());
    ASSERT_EQ(copy.GetAttributes().size(), 1u);
    EXPECT_NE(copy.GetAttributes()[0], r.GetAttributes()[0]);

    EXPECT_EQ(ErrorOf([&] { blk.Delete(); }), err::kInUse);
    EXPECT_EQ(ErrorOf([&] { db.ModelSpace().InsertBlock({0, 0}, "nothing", 1, 1, 1, 0); }), err::kKeyNotFound);
    EXPECT_THROW(db.ModelSpace().InsertBlock({0, 0}, "Cartello", 0, 1, 1, 0), vb::Error);
    // A block that contained itself would have no end when its curves are gathered, so the
    // insertion is refused.
    EXPECT_THROW(blk.InsertBlock({0, 0}, "Cartello", 1, 1, 1, 0), vb::Error);
    // Nor through another block.
    BlockRecord& outer = db.Blocks().Add("Gruppo");
    outer.InsertBlock({0, 0}, "Cartello", 1, 1, 1, 0);
    // Gruppo already holds Cartello, so this would close a loop of two blocks; the check has to
    // follow nested references, not just compare the two names.
    EXPECT_THROW(blk.InsertBlock({0, 0}, "Gruppo", 1, 1, 1, 0), vb::Error);
    EXPECT_THROW(db.ModelSpace().Delete(), vb::Error);
    r.Delete();
    copy.Delete();
    // The reference inside Gruppo keeps Cartello in use even though Gruppo itself is not inserted,
    // so it has to go before the definition can.
    outer.Item(0).Delete();
    EXPECT_NO_THROW(blk.Delete());
}

TEST(Blocks, ADrawingFileBecomesABlockNamedAfterIt) {
    // The reader stands in for the file layer: it builds the drawing.
    int reads = 0;
    // The reader is static and so shared by all databases; the counter shows how often InsertBlock
    // really asks for a file.
    Database::SetDrawingReader([&reads](const QString&) {
        ++reads;
        auto other = std::make_unique<Database>();
        Layer& l = other->Layers().Add("SEGNALI");
        l.SetColor(41);
        // Add returns the "0" that the new drawing already has, so this recolours that layer and
        // sets up a clash with the host's own "0".
        other->Layers().Add("0").SetColor(5); // kept as it is in the host
        other->LoadLinetype("DASHED");
        BlockRecord& nested = other->Blocks().Add("FRECCIA");
        nested.AddLine({0, 0}, {1, 0}).SetLayer("SEGNALI");
        other->ModelSpace().AddCircle({0, 0}, 1).SetLayer("SEGNALI");
        other->ModelSpace().InsertBlock({2, 0}, "FRECCIA", 1, 1, 1, 0);
        other->TextStyles().Add("ROMANS");
        other->RegisteredApplications().Add("OTHERAPP");
        return other;
    });
    testsupport::TempDir tmp;
    // The content "x" is not parsed, because the reader above ignores its argument; the file just
    // has to exist.
    const QString path = tmp.Write("dwg/_000_KykloCAD_sys.dwg", "x");
    Database db;
    BlockReference& r = db.ModelSpace().InsertBlock({0, 0}, path, 1, 1, 1, 0);
    EXPECT_EQ(r.Name(), "_000_KykloCAD_sys");
    EXPECT_EQ(db.Layers().Item("SEGNALI").Color(), 41);
    // On a name clash the host's record wins: "0" keeps its colour 7 and does not take 5 from the
    // file.
    EXPECT_EQ(db.Layers().Item("0").Color(), 7);
    // Nothing drawn in the file uses this linetype, the text style or the application, so unused
    // records are brought over too.
    EXPECT_TRUE(db.Linetypes().Contains("DASHED"));
    EXPECT_TRUE(db.TextStyles().Contains("ROMANS"));
    EXPECT_TRUE(db.RegisteredApplications().Contains("OTHERAPP"));
    ASSERT_TRUE(db.Blocks().Contains("FRECCIA"));
    // The two entities are the circle and the reference to FRECCIA: the nested block stays a
    // reference with its own definition and is not broken up into its line.
    EXPECT_EQ(r.Block().Count(), 2);
    EXPECT_EQ(r.Curves().size(), 2u); // the circle and the nested arrow
    // An existing definition is kept: the file is not read again.
    db.ModelSpace().InsertBlock({5, 5}, path, 1, 1, 1, 0).Delete();
    EXPECT_EQ(reads, 1);
    // The reader would return a drawing for this path as well, so the error has to come from
    // InsertBlock checking the file itself.
    EXPECT_EQ(ErrorOf([&] {
                  db.ModelSpace().InsertBlock({0, 0}, tmp.path() + "/missing.dwg", 1, 1, 1, 0);
              }),
              err::kFileNotFound);
    // The reader holds a reference to the local counter, so it must not be called once this test
    // has ended.
    Database::SetDrawingReader(nullptr);
}

TEST(Linetypes, EveryLinetypeOfOurFileLoads) {
    Database db;
    int loaded = 0;
    for (const QString& line : Database::DefaultLinetypeFile().split('\n')) {
        if (!line.startsWith('*')) continue;
        // The name lies between the star and the first comma: in "*ZIGZAG,Mine" the comma is at
        // index 7, so six characters are taken from index 1.
        const QString name = line.mid(1, line.indexOf(',') - 1);
        // All names go into one database, so a name listed twice in the file would raise on its
        // second load and fail the test.
        db.LoadLinetype(name);
        const Linetype& lt = db.Linetypes().Item(name);
        EXPECT_GT(lt.PatternLength(), 0) << name.toStdString();
        EXPECT_FALSE(lt.Description().isEmpty()) << name.toStdString();
        ++loaded;
    }
    // Without this check, a file in which no line starts with a star would pass, as the loop would
    // have tested nothing.
    EXPECT_GT(loaded, 0);
}

TEST(Linetypes, LoadedFromTheEnginesOwnFileOrAnother) {
    Database db;
    db.LoadLinetype("dashed");
    const Linetype& lt = db.Linetypes().Item("DASHED");
    EXPECT_FALSE(lt.Pattern().empty());
    EXPECT_GT(lt.PatternLength(), 0);
    // Unlike Add on a table, loading a name that is already there raises, so a caller that may
    // load twice has to ask Contains first.
    EXPECT_EQ(ErrorOf([&] { db.LoadLinetype("DASHED"); }), err::kDuplicateKey);
    EXPECT_EQ(ErrorOf([&] { db.LoadLinetype("NOSUCH"); }), err::kKeyNotFound);
    testsupport::TempDir tmp;
    // A definition takes two lines: the star with name and description, then "A" and the lengths.
    // The "A" is not part of the pattern, which here is a dash of 1.5, a gap, a dot and a gap.
    const QString lin = tmp.Write("mine.lin", "; mine\n*ZIGZAG,Mine __ . __\nA,1.5,-0.5,0,-0.5\n");
    db.LoadLinetype("ZigZag", lin);
    EXPECT_EQ(db.Linetypes().Item("zigzag").Pattern(), (std::vector<double>{1.5, -0.5, 0, -0.5}));
    Line& l = db.ModelSpace().AddLine({0, 0}, {1, 0});
    l.SetLinetype("zigzag");
    // The name was loaded as "ZigZag" and set as "zigzag", yet the entity reports the spelling of
    // the file.
    EXPECT_EQ(l.Linetype(), "ZIGZAG");
    EXPECT_THROW(l.SetLinetype("NOTLOADED"), vb::Error);
    // ByLayer is in the linetype table, so it is not refused as missing: on a layer it would point
    // back at the layer itself.
    EXPECT_THROW(db.Layers().Item("0").SetLinetype("ByLayer"), vb::Error);
}

TEST(SystemVariables, TypesDefaultsAndChecks) {
    Database db;
    struct Case {
        const char* name;
        QVariant value;
    };
    // User variables that were not set read as zero or an empty text of their type, not as an
    // error.
    const Case defaults[] = {
        {"USERI1", 0},   {"useri5", 0},         {"MEASUREMENT", 1},
        {"CLAYER", "0"}, {"ACADVER", "AC1015"}, {"USERR1", 0.0},
        {"USERS1", ""},  {"TEXTSIZE", 2.5},     {"DWGNAME", "Disegno1.dwg"},
    };
    for (const Case& c : defaults) EXPECT_EQ(db.GetVariable(c.name), c.value) << c.name;

    db.SetVariable("USERI1", 4);
    EXPECT_EQ(db.GetVariable("USERI1").toInt(), 4);
    db.SetVariable("USERR2", 4.5);
    EXPECT_EQ(db.GetVariable("USERR2").toDouble(), 4.5);
    db.SetVariable("MEASUREMENT", 0);
    struct Bad {
        const char* name;
        QVariant value;
        int error;
    };
    // Values are not converted: the text "4" is not read as 4, 4.5 is not rounded, and 3 is not
    // turned into text. 40000 exceeds 32767, the largest signed 16-bit number.
    const Bad bad[] = {
        {"USERI1", "4", err::kInvalidInput}, // a text for a whole number
        {"USERI1", 4.5, err::kInvalidInput},      {"USERI1", 40000, err::kInvalidInput}, // beyond 16 bits
        {"MEASUREMENT", 2, err::kInvalidInput},   {"USERS1", 3, err::kInvalidInput},
        {"ACADVER", "AC1018", err::kReadOnly},    {"NOSUCHVAR", 1, err::kUnknownVariable},
        {"CLAYER", "NOLAYER", err::kKeyNotFound},
    };
    for (const Bad& b : bad) EXPECT_EQ(ErrorOf([&] { db.SetVariable(b.name, b.value); }), b.error) << b.name;
    // The three refused sets of USERI1 left the earlier value in place.
    EXPECT_EQ(db.GetVariable("USERI1").toInt(), 4);
    EXPECT_EQ(ErrorOf([&] { db.GetVariable("NOSUCHVAR"); }), err::kUnknownVariable);

    // Every set is reported, also one that leaves the value as it was.
    QStringList seen;
    // The listener is attached after the sets above, so those are not in the list. It gets the
    // upper-case name even when the variable was set as "useri1".
    db.Variables().SetListener([&](const QString& name, const QVariant&) { seen << name; });
    db.SetVariable("useri1", 4);
    db.SetVariable("USERI1", 5);
    EXPECT_EQ(seen, (QStringList{"USERI1", "USERI1"}));
    // Drawing raises none: the handle seed is read, not set.
    const Handle before = HandleFromText(db.GetVariable("HANDSEED").toString());
    db.ModelSpace().AddLine({0, 0}, {1, 1});
    EXPECT_GT(HandleFromText(db.GetVariable("handseed").toString()), before);
    EXPECT_EQ(seen.size(), 2);
}

TEST(Database, ReadersBuildEntitiesWithTheirOwnHandles) {
    Database db;
    // Reserving up to 0x200 first keeps the handles the database gives out clear of those a file
    // brings along, such as 0x1F0 below.
    db.ReserveHandles(0x200);
    auto line = std::make_unique<Line>();
    line->SetStartPoint({1, 2});
    line->SetEndPoint({3, 4});
    // Properties that need the drawing wait until the entity is in it.
    EXPECT_EQ(ErrorOf([&] { line->SetLayer("0"); }), err::kNotApplicable);
    // Append takes ownership and leaves line empty, so from here on the entity is reached through
    // the returned reference.
    Entity& added = db.ModelSpace().Append(std::move(line), 0x1F0);
    EXPECT_EQ(added.HandleString(), "1F0");
    EXPECT_EQ(db.EntityAt(0x1F0).ObjectName(), "AcDbLine");
    // Two entities under one handle would make lookup by handle ambiguous, so the second is
    // refused.
    EXPECT_EQ(ErrorOf([&] { db.ModelSpace().Append(std::make_unique<Line>(), 0x1F0); }), err::kDuplicateKey);
    EXPECT_GT(db.NewHandle(), Handle(0x200));

    BlockRecord& blk = db.Blocks().Add("B");
    blk.AddCircle({0, 0}, 1);
    auto ref = std::make_unique<BlockReference>();
    ref->SetBlock(blk);
    ref->SetInsertionPoint({5, 5});
    auto& r = static_cast<BlockReference&>(db.ModelSpace().Append(std::move(ref)));
    EXPECT_EQ(r.Name(), "B");
    auto att = std::make_unique<AttributeReference>();
    att->SetTagString("codice");
    att->SetTextString("A1");
    // Block B has no attribute definitions, so the attribute is attached as given, without being
    // matched against the block.
    db.AddAttribute(r, std::move(att));
    ASSERT_EQ(r.GetAttributes().size(), 1u);
    EXPECT_EQ(r.GetAttributes()[0]->TagString(), "CODICE");

    auto hatch = std::make_unique<Hatch>();
    Loop square;
    // The edges run head to tail and the last ends where the first starts, which closes the loop
    // around a 2 by 2 square of area 4.
    square.edges = {Curve::Segment({0, 0}, {2, 0}), Curve::Segment({2, 0}, {2, 2}), Curve::Segment({2, 2}, {0, 2}),
                    Curve::Segment({0, 2}, {0, 0})};
    hatch->AddLoop(true, square);
    auto& h = static_cast<Hatch&>(db.ModelSpace().Append(std::move(hatch)));
    EXPECT_NEAR(h.Area(), 4, 1e-12);
}

TEST(Blocks, ACycleFromADamagedFileIsLeftOut) {
    Database db;
    BlockRecord& a = db.Blocks().Add("A");
    BlockRecord& b = db.Blocks().Add("B");
    a.AddLine({0, 0}, {1, 0});
    b.AddLine({0, 0}, {0, 1});
    a.InsertBlock({0, 0}, "B", 1, 1, 1, 0);
    // A reader may point B's reference back at A, as a damaged file says.
    auto back = std::make_unique<BlockReference>();
    back->SetBlock(a);
    // Append accepts the reference that InsertBlock would refuse, so A and B now contain each
    // other and code that walks blocks has to cope with it.
    b.Append(std::move(back));
    BlockReference& r = db.ModelSpace().InsertBlock({0, 0}, "A", 1, 1, 1, 0);
    // The walk takes A's line, then B's line, and drops the reference back to A, which leaves two
    // curves; following it would not end.
    EXPECT_EQ(r.Curves().size(), 2u);
    Point3 lo, hi;
    EXPECT_TRUE(r.GetBoundingBox(lo, hi));
}
