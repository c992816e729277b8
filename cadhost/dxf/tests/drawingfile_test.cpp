#include "cadhost/dxf/drawingfile.h"
#include "cadhost/dxf/drawingcommon.h"
#include "cadhost/dxf/dxfparse.h"
#include "common/testsupport/testsupport.h"
#include "ezdxforacle.h"
#include "testdrawing.h"

#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace cadhost;

namespace {

std::unique_ptr<Database> Reread(const Database& db, dxf::ReadReport* report = nullptr) {
    return dxf::DrawingFromDxf(QByteArray::fromStdString(dxf::DrawingToDxf(db)), report);
}

// ezdxf audits the file clean and finds the model space entities we wrote.
void ExpectCleanFile(const QString& path, const Database& db) {
    QJsonObject r = EzdxfReport(path);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r[QStringLiteral("errors")].toArray().size(), 0) << Json(r[QStringLiteral("errors")]);
    EXPECT_EQ(r[QStringLiteral("fixes")].toArray().size(), 0) << Json(r[QStringLiteral("fixes")]);
    EXPECT_EQ(r[QStringLiteral("blocks")].toObject()[QStringLiteral("*Model_Space")].toInt(), db.ModelSpace().Count());
}

int CountEntities(const Database& db, EntityType type) {
    int n = 0;
    for (Entity* e : db.ModelSpaceEntities())
        if (e->Type() == type) ++n;
    return n;
}

} // namespace

// Write, read, write again: the same tables and entities, with the same
// handles and extended data, and nothing skipped.
TEST(DrawingFile, RoundTripKeepsEveryEntityKind) {
    auto db = MakeTestDrawing();
    const QString before = DescribeDrawing(*db);
    for (EntityType t : {EntityType::Line, EntityType::Arc, EntityType::Circle, EntityType::LWPolyline,
                         EntityType::Text, EntityType::MText, EntityType::Hatch, EntityType::Region, EntityType::Leader,
                         EntityType::BlockReference, EntityType::Point, EntityType::DimAligned, EntityType::DimAngular,
                         EntityType::DimDiametric, EntityType::DimRadial})
        EXPECT_GT(CountEntities(*db, t), 0) << "the test drawing lacks kind " << int(t);

    dxf::ReadReport report;
    auto again = Reread(*db, &report);
    EXPECT_EQ(report.skippedEntities, 0);
    // The dimensions' pictures are ours to draw again: nothing to tell.
    EXPECT_EQ(report.skippedBlocks, 0);
    EXPECT_EQ(report.Summary(), QString());
    EXPECT_EQ(report.version, QStringLiteral("AC1015"));
    EXPECT_EQ(DescribeDrawing(*again).toStdString(), before.toStdString());
    auto third = Reread(*again);
    EXPECT_EQ(DescribeDrawing(*third).toStdString(), before.toStdString());
    // Once read, a drawing writes the very file it was read from.
    EXPECT_TRUE(dxf::DrawingToDxf(*again) == dxf::DrawingToDxf(*third));

    // The leader still points at the reference, the hatch at its circles.
    for (Entity* e : third->ModelSpaceEntities()) {
        if (auto* l = dynamic_cast<Leader*>(e)) {
            ASSERT_NE(l->Annotation(), 0u);
            EXPECT_EQ(third->EntityAt(l->Annotation()).Type(), EntityType::BlockReference);
        }
        if (auto* h = dynamic_cast<Hatch*>(e); h && h->IsSolid()) {
            ASSERT_EQ(h->Loops().size(), 2u);
            EXPECT_EQ(h->Loops()[0].sources.size(), 1u);
            EXPECT_NEAR(h->Area(), kPi * (64 - 16), 1e-6);
        }
    }
}

// Every file we write passes ezdxf's audit and reads there with the same
// entities, layers and extended data.
TEST(DrawingFile, EzdxfAuditsAndSeesWhatWeWrote) {
    auto db = MakeTestDrawing();
    testsupport::TempDir dir;
    const QString path = dir.path() + QStringLiteral("/prova.dxf");
    dxf::WriteDrawingFile(*db, path);
    QJsonObject r = EzdxfReport(path);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r[QStringLiteral("errors")].toArray().size(), 0) << Json(r[QStringLiteral("errors")]);
    EXPECT_EQ(r[QStringLiteral("fixes")].toArray().size(), 0) << Json(r[QStringLiteral("fixes")]);

    QJsonObject blocks = r[QStringLiteral("blocks")].toObject();
    EXPECT_EQ(blocks[QStringLiteral("*Model_Space")].toInt(), db->ModelSpace().Count());
    EXPECT_EQ(blocks[QStringLiteral("SEGNALE")].toInt(), db->Blocks().Item(QStringLiteral("SEGNALE")).Count());

    QJsonObject layers = r[QStringLiteral("layers")].toObject();
    // ezdxf adds the layer of dimension definition points itself.
    EXPECT_LE(layers.size(), db->Layers().Count() + 1);
    for (const QString& name : layers.keys())
        EXPECT_TRUE(db->Layers().Contains(name) || name.compare(QStringLiteral("Defpoints"), Qt::CaseInsensitive) == 0)
            << name.toStdString();
    for (Layer* l : db->Layers().Records()) {
        QJsonObject o = layers[l->Name()].toObject();
        ASSERT_FALSE(o.isEmpty()) << l->Name().toStdString();
        EXPECT_EQ(o[QStringLiteral("color")].toInt(), l->Color()) << l->Name().toStdString();
        EXPECT_EQ(o[QStringLiteral("on")].toBool(), l->LayerOn());
        EXPECT_EQ(o[QStringLiteral("frozen")].toBool(), l->Freeze());
        EXPECT_EQ(o[QStringLiteral("locked")].toBool(), l->Lock());
        EXPECT_EQ(o[QStringLiteral("linetype")].toString(), l->Linetype());
    }

    // Extended data by handle, application by application, in order.
    QJsonObject xdata = r[QStringLiteral("xdata")].toObject();
    int withXData = 0;
    for (Entity* e : db->ModelSpaceEntities()) {
        if (e->Type() == EntityType::Region) continue; // carries its boundary privately
        const QStringList apps = e->XDataApplications();
        if (e->Type() != EntityType::Leader && apps.isEmpty()) {
            EXPECT_FALSE(xdata.contains(e->HandleString())) << e->HandleString().toStdString();
            continue;
        }
        if (apps.isEmpty()) continue;
        ++withXData;
        QJsonArray got = xdata[e->HandleString()].toArray();
        ASSERT_EQ(got.size(), apps.size());
        for (int i = 0; i < apps.size(); ++i) {
            QJsonArray rec = got[i].toArray();
            EXPECT_EQ(rec[0].toString(), apps[i]);
            XData ours = e->GetXData(apps[i]);
            QJsonArray items = rec[1].toArray();
            ASSERT_EQ(items.size() + 1, static_cast<int>(ours.size()));
            for (int k = 0; k < items.size(); ++k) {
                const XDataItem& it = ours[k + 1];
                QJsonArray item = items[k].toArray();
                EXPECT_EQ(item[0].toInt(), it.code);
                if (it.code == 1000) {
                    EXPECT_EQ(item[1].toString(), it.value.toString());
                }
                if (it.code == 1040) {
                    EXPECT_DOUBLE_EQ(item[1].toDouble(), it.value.toDouble());
                }
                if (it.code == 1070) {
                    EXPECT_EQ(item[1].toInt(), it.value.toInt());
                }
            }
        }
    }
    EXPECT_GT(withXData, 0);

    QJsonObject types = r[QStringLiteral("types")].toObject();
    for (const char* t : {"LINE", "ARC", "CIRCLE", "LWPOLYLINE", "TEXT", "MTEXT", "HATCH", "REGION", "LEADER", "INSERT",
                          "POINT", "DIMENSION", "ATTDEF"})
        EXPECT_GT(types[QLatin1String(t)].toInt(), 0) << t;
}

// Texts beyond one group's length and beyond code page 1252: split where
// no escape is cut, read back as they were, accepted by ezdxf; an empty
// drawing is a valid file too.
TEST(DrawingFile, LongAndForeignTextsAndAnEmptyDrawing) {
    Database db;
    QString longText;
    for (int i = 0; i < 90; ++i) longText += QString::fromUtf8("ab☃Ω€ "); // escapes fall on every chunk border
    db.ModelSpace().AddMText({0, 0}, 50, longText);
    db.ModelSpace().AddText(QString::fromUtf8("Κύκλος · №5 · ∅ 30"), {0, 10}, 2);
    auto back = Reread(db);
    EXPECT_EQ(DescribeDrawing(*back).toStdString(), DescribeDrawing(db).toStdString());

    testsupport::TempDir dir;
    Database empty;
    for (const Database* d : {&db, &empty}) {
        const QString path = dir.path() + QStringLiteral("/t.dxf");
        dxf::WriteDrawingFile(*d, path);
        ExpectCleanFile(path, *d);
    }
}

// A drawing of entities we do not model, written by ezdxf: what we model is
// read, the rest is skipped and counted by kind.
TEST(DrawingFile, OtherProgramsFilesLoadWithASkipCount) {
    testsupport::TempDir dir;
    const QString path = dir.path() + QStringLiteral("/altro.dxf");
    const QString script = QStringLiteral(R"(
import sys, ezdxf
doc = ezdxf.new('R2000')
doc.layers.add('STRADA', color=3)
msp = doc.modelspace()
msp.add_line((0, 0), (10, 0), dxfattribs={'layer': 'STRADA'})
msp.add_circle((5, 5), 2)
msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (10, 0), (10, 10)], format='xyseb', close=True)
msp.add_text('città', dxfattribs={'height': 2.5}).set_pos((1, 1), align='MIDDLE_CENTER')
msp.add_spline([(0, 0), (3, 4), (6, 0), (9, 4)])
msp.add_spline([(0, 1), (3, 5), (6, 1)])
msp.add_ellipse((0, 0), major_axis=(4, 0), ratio=0.5)
msp.add_solid([(0, 0), (1, 0), (0, 1)])
msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1)])
msp.add_xline((0, 0), (1, 1))
msp.add_polyline2d([(0, 0), (4, 0), (4, 4)], close=True)
msp.add_polyline3d([(0, 0, 0), (1, 1, 1)])
h = msp.add_hatch(color=2)
h.paths.add_edge_path().add_ellipse((0, 0), (3, 0), 0.5)
b = doc.blocks.new('*U1')
b.add_line((0, 0), (1, 1))
msp.add_blockref('*U1', (0, 0))
doc.saveas(sys.argv[1])
)");
    QString out;
    ASSERT_EQ(testsupport::RunPython(script, {path}, &out), 0) << out.toStdString();
    dxf::ReadReport report;
    auto db = dxf::ReadDrawingFile(path, &report);
    EXPECT_EQ(report.skippedByType.value(QStringLiteral("SPLINE")), 2);
    EXPECT_EQ(report.skippedByType.value(QStringLiteral("ELLIPSE")), 1);
    EXPECT_EQ(report.skippedByType.value(QStringLiteral("SOLID")), 1);
    EXPECT_EQ(report.skippedByType.value(QStringLiteral("3DFACE")), 1);
    EXPECT_EQ(report.skippedByType.value(QStringLiteral("XLINE")), 1);
    EXPECT_EQ(report.skippedByType.value(QStringLiteral("POLYLINE")), 1); // the 3D one
    EXPECT_EQ(report.skippedByType.value(QStringLiteral("HATCH")), 1); // an elliptic boundary
    EXPECT_EQ(report.skippedByType.value(QStringLiteral("INSERT")), 1); // of an anonymous block
    EXPECT_EQ(report.skippedBlocks, 1);
    EXPECT_EQ(report.skippedEntities, 9);
    EXPECT_EQ(CountEntities(*db, EntityType::Line), 1);
    EXPECT_EQ(CountEntities(*db, EntityType::Circle), 1);
    EXPECT_EQ(CountEntities(*db, EntityType::LWPolyline), 2); // one of them was an old 2D polyline
    ASSERT_EQ(CountEntities(*db, EntityType::Text), 1);
    for (Entity* e : db->ModelSpaceEntities()) {
        if (auto* t = dynamic_cast<Text*>(e)) {
            EXPECT_EQ(t->TextString(), QString::fromUtf8("città"));
            EXPECT_EQ(t->Alignment(), acAlignmentMiddleCenter);
        }
        if (auto* l = dynamic_cast<Line*>(e)) {
            EXPECT_EQ(l->Layer(), QStringLiteral("STRADA"));
        }
        if (auto* p = dynamic_cast<LWPolyline*>(e); p && p->NumberOfVertices() == 3 && p->GetBulge(0) != 0) {
            EXPECT_DOUBLE_EQ(p->GetBulge(0), 0.5);
        }
    }
    EXPECT_EQ(db->Layers().Item(QStringLiteral("STRADA")).Color(), 3);
    EXPECT_EQ(db->Name(), QStringLiteral("altro.dxf"));

    // Written again by us, the drawing is a clean file.
    const QString again = dir.path() + QStringLiteral("/di_nuovo.dxf");
    dxf::WriteDrawingFile(*db, again);
    ExpectCleanFile(again, *db);
}

// Other versions that other programs write: R12 (no handles needed, no
// block records) and R2018 (UTF-8 text) read as well as R2000.
TEST(DrawingFile, OtherVersionsRead) {
    const QString script = QStringLiteral(R"(
import sys, ezdxf
doc = ezdxf.new(sys.argv[2])
doc.layers.add('CORDOLI', color=41)
msp = doc.modelspace()
msp.add_line((0, 0), (10, 0), dxfattribs={'layer': 'CORDOLI'})
msp.add_arc((0, 0), 5, 0, 90)
msp.add_text('città ☃', dxfattribs={'height': 2.5})
b = doc.blocks.new('SEGNO')
b.add_circle((0, 0), 1)
msp.add_blockref('SEGNO', (3, 3))
doc.saveas(sys.argv[1])
)");
    testsupport::TempDir dir;
    for (const char* version : {"R12", "R2018"}) {
        SCOPED_TRACE(version);
        const QString path = dir.path() + QStringLiteral("/v.dxf");
        QString out;
        ASSERT_EQ(testsupport::RunPython(script, {path, QLatin1String(version)}, &out), 0) << out.toStdString();
        dxf::ReadReport report;
        auto db = dxf::ReadDrawingFile(path, &report);
        EXPECT_EQ(report.skippedEntities, 0);
        EXPECT_EQ(db->ModelSpace().Count(), 4);
        EXPECT_EQ(db->Layers().Item(QStringLiteral("CORDOLI")).Color(), 41);
        EXPECT_EQ(db->Blocks().Item(QStringLiteral("SEGNO")).Count(), 1);
        for (Entity* e : db->ModelSpaceEntities())
            if (auto* t = dynamic_cast<Text*>(e)) {
                EXPECT_EQ(t->TextString(), QString::fromUtf8("città ☃"));
            }
        // And what we make of it is a clean R2000 file.
        const QString again = dir.path() + QStringLiteral("/r2000.dxf");
        dxf::WriteDrawingFile(*db, again);
        ExpectCleanFile(again, *db);
    }
}

// Broken files: each gives its own message, with the line where it applies,
// and never a crash.
TEST(DrawingFile, BrokenFilesGiveTheirError) {
    struct Case {
        const char* what;
        QByteArray data;
        const char* message;
        int line; // -1: no line to check
    };
    const QByteArray head = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    const std::vector<Case> cases = {
        {"empty", "", "vuoto", -1},
        {"blanks only", "\n\n  \n", "vuoto", -1},
        {"real DWG", QByteArray("AC1015\0\0\0\0\0\0\x01\x03", 14), "DWG", -1},
        {"binary DXF", QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 22), "binario", -1},
        {"not a DXF", "Questo non è un disegno\n", "non è un file DXF", 1},
        {"bad group code", head + "  0\r\nLINE\r\nxyz\r\n8\r\n", "codice di gruppo non valido", 7},
        {"code without value", head + "  0\r\nLINE\r\n  8\r\n", "senza il suo valore", 7},
        {"bad real", head + "  0\r\nLINE\r\n 10\r\n1,5\r\n 20\r\n0\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n",
         "valore numerico non valido", 8},
        {"bad integer", head + "  0\r\nLINE\r\n 62\r\nrosso\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n",
         "valore intero non valido", 8},
        {"bad handle", head + "  0\r\nLINE\r\n  5\r\nXYZ\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n", "handle", 8},
        {"section not closed", head + "  0\r\nLINE\r\n  8\r\n0\r\n  0\r\nEOF\r\n", "ENDSEC", 10},
        {"file cut in a section", head + "  0\r\nLINE\r\n  8\r\n0\r\n", "ENDSEC", -1},
        {"no section start", "  2\r\nENTITIES\r\n", "SECTION", 2},
        {"section without name", "  0\r\nSECTION\r\n  8\r\nX\r\n", "nome", 2},
        {"more after EOF", head + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n",
         "dopo la fine", 10},
        {"every section name garbled",
         "  0\r\nSECTION\r\n  2\r\nENTXTIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n",
         "alcuna sezione DXF riconosciuta (ENTXTIES)", -1},
        {"lost record start",
         head + "  0\r\nLINE\r\n  5\r\n1A\r\n  8\r\n0\r\n  8\r\nLINE\r\n  5\r\n1B\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n",
         "codice di gruppo 8 ripetuto in LINE", 12},
        {"lost record start, handle", head + "  0\r\nCIRCLE\r\n  5\r\n1A\r\n  5\r\n1B\r\n  0\r\nENDSEC\r\n",
         "codice di gruppo 5 ripetuto in CIRCLE", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            dxf::DrawingFromDxf(c.data);
            ADD_FAILURE() << "accepted";
        } catch (const dxf::DxfError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
            if (c.line >= 0) {
                EXPECT_EQ(e.line(), c.line) << e.message().toStdString();
            }
        }
    }
}

// Blocks that hold themselves, directly or through another block, cannot
// be drawn or measured: those references are left out and counted.
TEST(DrawingFile, BlocksThatHoldThemselvesAreBroken) {
    const QString script = QStringLiteral(R"(
import sys, ezdxf
doc = ezdxf.new('R2000')
a = doc.blocks.new('A')
b = doc.blocks.new('B')
a.add_line((0, 0), (1, 0))
a.add_blockref('B', (1, 1))
b.add_blockref('A', (2, 2))
b.add_blockref('B', (3, 3))
doc.modelspace().add_blockref('A', (0, 0))
doc.saveas(sys.argv[1])
)");
    testsupport::TempDir dir;
    const QString path = dir.path() + QStringLiteral("/ciclo.dxf");
    QString out;
    ASSERT_EQ(testsupport::RunPython(script, {path}, &out), 0) << out.toStdString();
    dxf::ReadReport report;
    auto db = dxf::ReadDrawingFile(path, &report);
    EXPECT_EQ(report.skippedByType.value(QStringLiteral("INSERT")), 2);
    Point3 lo, hi;
    EXPECT_TRUE(db->Extents(lo, hi));
    EXPECT_FALSE(dxf::DrawingToDxf(*db).empty());
}

// Damaged copies of a good file (a line dropped, a value replaced, the
// file cut short) are read or refused with a DxfError, never a crash.
TEST(DrawingFile, DamagedFilesNeverCrash) {
    const QByteArray good = QByteArray::fromStdString(dxf::DrawingToDxf(*MakeTestDrawing()));
    const QList<QByteArray> lines = good.split('\n');
    const QByteArray junk[] = {"",    "x",       "-1",  "1e308", "nan", "99999999999999999999",
                               "  0", "SECTION", "EOF", "-32768"};
    QRandomGenerator rng(7);
    int refused = 0, read = 0;
    for (int round = 0; round < 400; ++round) {
        QList<QByteArray> copy = lines;
        const int at = static_cast<int>(rng.bounded(static_cast<quint32>(copy.size())));
        switch (round % 3) {
        case 0: copy.removeAt(at); break;
        case 1: copy[at] = junk[rng.bounded(static_cast<quint32>(std::size(junk)))] + "\r"; break;
        default: copy = copy.mid(0, at); break;
        }
        try {
            auto db = dxf::DrawingFromDxf(copy.join('\n'));
            // What was read can be written again.
            EXPECT_FALSE(dxf::DrawingToDxf(*db).empty());
            ++read;
        } catch (const dxf::DxfError&) {
            ++refused;
        }
    }
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

// ".dwg" and ".dwt" names hold DXF; a real DWG is refused by name and
// content; a missing file says so.
TEST(DrawingFile, DwgNamesHoldDxf) {
    testsupport::TempDir dir;
    auto db = MakeTestDrawing();
    for (const char* name : {"tavola.dwg", "modello.DWT"}) {
        const QString path = dir.path() + QLatin1Char('/') + QLatin1String(name);
        dxf::WriteDrawingFile(*db, path);
        auto back = dxf::ReadDrawingFile(path);
        EXPECT_EQ(back->ModelSpace().Count(), db->ModelSpace().Count()) << name;
        EXPECT_EQ(back->Name(), QLatin1String(name));
    }
    const QString real = dir.Write(QStringLiteral("vero.dwg"), QByteArray("AC1018\0\0\0\0\0\0\x01\x03", 14));
    try {
        dxf::ReadDrawingFile(real);
        ADD_FAILURE() << "a real DWG was read";
    } catch (const dxf::DxfError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("DWG")));
    }
    EXPECT_THROW(dxf::ReadDrawingFile(dir.path() + QStringLiteral("/manca.dwg")), dxf::DxfError);
}

// A file that cannot be written is an error naming it, and leaves no
// partial file behind.
TEST(DrawingFile, UnwritableFileIsAnError) {
    testsupport::TempDir dir;
    const QString path = dir.path() + QStringLiteral("/manca/tavola.dxf");
    auto db = MakeTestDrawing();
    try {
        dxf::WriteDrawingFile(*db, path);
        ADD_FAILURE() << "written into a missing folder";
    } catch (const dxf::DxfError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("tavola.dxf"))) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(path));
}

// A whole drawing file inserted as a block brings its nested blocks, layers
// and styles; a second insert keeps the definition it has.
TEST(DrawingFile, InsertBlockFromAFile) {
    dxf::InstallDrawingReader();
    testsupport::TempDir dir;
    auto source = MakeTestDrawing();
    const QString path = dir.path() + QStringLiteral("/Rotatoria_tipo.dwg");
    dxf::WriteDrawingFile(*source, path);

    Database db;
    BlockReference& ref = db.ModelSpace().InsertBlock({100, 100}, path, 1, 1, 1, 0);
    EXPECT_EQ(ref.Name(), QStringLiteral("Rotatoria_tipo"));
    BlockRecord& block = db.Blocks().Item(QStringLiteral("Rotatoria_tipo"));
    EXPECT_EQ(block.Count(), source->ModelSpace().Count());
    EXPECT_TRUE(db.Blocks().Contains(QStringLiteral("SEGNALE")));
    EXPECT_EQ(db.Layers().Item(QStringLiteral("KYKLO_CAD_QUOTE")).Color(), 3);
    EXPECT_TRUE(db.TextStyles().Contains(QStringLiteral("KykloCAD")));

    // The file changes; the drawing keeps the definition it loaded.
    auto other = std::make_unique<Database>();
    other->ModelSpace().AddLine({0, 0}, {1, 1});
    dxf::WriteDrawingFile(*other, path);
    db.ModelSpace().InsertBlock({0, 0}, path, 1, 1, 1, 0);
    EXPECT_EQ(db.Blocks().Item(QStringLiteral("Rotatoria_tipo")).Count(), source->ModelSpace().Count());

    // A broken file is a clear error of the insert, not a crash.
    const QString broken =
        dir.Write(QStringLiteral("rotto.dwg"), "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n 10\r\nx\r\n");
    try {
        db.ModelSpace().InsertBlock({0, 0}, broken, 1, 1, 1, 0);
        ADD_FAILURE() << "a broken file was inserted";
    } catch (const vb::Error& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("rotto.dwg"))) << e.Description().toStdString();
        EXPECT_TRUE(e.Description().contains(QStringLiteral("riga 8"))) << e.Description().toStdString();
    }
    EXPECT_FALSE(db.Blocks().Contains(QStringLiteral("rotto")));
}

// What other programs read: the header's dimension variables are the
// current style's; a dimension's group 11 is where its text stands (flag
// 128 only for a moved text, which comes back moved); an aligned TEXT's
// group 10 starts the text its group 11 places.
TEST(DrawingFile, OtherProgramsDrawTextsAndDimensionsWhereWeDo) {
    Database db;
    DimStyle& style = db.DimStyles().Add(QStringLiteral("KykloCAD"));
    style.SetTextHeight(1.2);
    style.SetArrowSize(0.8);
    style.SetTextGap(0.3);
    style.SetExtensionOffset(0.2);
    style.SetExtensionExtend(0.5);
    style.SetDecimals(2);
    db.SetActiveDimStyle(style);
    auto& ms = db.ModelSpace();
    DimAligned& plain = ms.AddDimAligned(Point3(0, 0), Point3(10, 0), Point3(0, 5));
    plain.SetStyleName(QStringLiteral("KykloCAD"));
    DimAligned& moved = ms.AddDimAligned(Point3(0, 20), Point3(3, 20), Point3(0, 22));
    moved.SetStyleName(QStringLiteral("KykloCAD"));
    moved.MoveText(Point3(8, 22.9));
    // A label placed by its right end, created elsewhere and moved there.
    Text& label = ms.AddText(QStringLiteral("Ramo 1 : <"), Point3(500, 500), 2.0);
    label.SetAlignment(acAlignmentMiddleRight);
    label.SetTextAlignmentPoint(Point3(40, 10));

    testsupport::TempDir dir;
    const QString path = dir.path() + QStringLiteral("/quote.dxf");
    dxf::WriteDrawingFile(db, path);
    QString out;
    ASSERT_EQ(
        testsupport::RunPython("import ezdxf,sys\n"
                               "d=ezdxf.readfile(sys.argv[1])\n"
                               "h=d.header\n"
                               "print(h['$DIMSTYLE'],h['$DIMTXT'],h['$DIMASZ'],h['$DIMGAP'],h['$DIMEXO'],h['$DIMEXE'],"
                               "h['$DIMDEC'],h['$DIMDSEP'],h['$DIMTAD'])\n"
                               "for e in d.modelspace():\n"
                               "  if e.dxftype()=='DIMENSION':\n"
                               "    p=e.dxf.text_midpoint\n"
                               "    print('D %.4f %.4f %d'%(p.x,p.y,e.dxf.dimtype&128))\n"
                               "  if e.dxftype()=='TEXT':\n"
                               "    a=e.dxf.insert; b=e.dxf.align_point\n"
                               "    print('T %.4f %.4f %.4f %.4f'%(a.x,a.y,b.x,b.y))\n",
                               {path}, &out),
        0)
        << out.toStdString();
    const QStringList lines = out.trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4) << out.toStdString();
    EXPECT_EQ(lines[0].trimmed(), QStringLiteral("KykloCAD 1.2 0.8 0.3 0.2 0.5 2 44 1"));
    // The plain text stands above the middle of its line, by the gap and half its height.
    EXPECT_EQ(lines[1].trimmed(), QStringLiteral("D 5.0000 5.9000 0"));
    EXPECT_EQ(lines[2].trimmed(), QStringLiteral("D 8.0000 22.9000 128"));
    const QStringList t = lines[3].split(QLatin1Char(' '));
    ASSERT_EQ(t.size(), 5);
    const double x10 = t[1].toDouble(), y10 = t[2].toDouble(), x11 = t[3].toDouble(), y11 = t[4].toDouble();
    // Right-aligned: the start lies left of the end, by about the text's length, half a height lower.
    EXPECT_NEAR(x11 - x10, 10 * 2.0 * 0.6, 1e-3);
    EXPECT_NEAR(y11 - y10, 1.0, 1e-3);

    auto back = dxf::ReadDrawingFile(path);
    std::vector<Dimension*> dims;
    for (Entity* e : back->ModelSpaceEntities())
        if (e->IsDimension()) dims.push_back(static_cast<Dimension*>(e));
    ASSERT_EQ(dims.size(), 2u);
    EXPECT_FALSE(dims[0]->TextMoved());
    EXPECT_NEAR(dxf::DimensionPicture(*dims[0]).textY, 5.9, 1e-9);
    EXPECT_TRUE(dims[1]->TextMoved());
    EXPECT_NEAR(dims[1]->MovedTextPoint().x, 8, 1e-9);
    // Its dimension line reaches under the text it stands beyond.
    const dxf::DimPicture p = dxf::DimensionPicture(*dims[1]);
    double reach = 0;
    for (const auto& l : p.lines) reach = std::max({reach, l.x1, l.x2});
    EXPECT_GT(reach, 8.0);
}

// Our files from before the text point was written (the flag set, group 11
// on the dimension line) keep their texts where the style puts them.
TEST(DrawingFile, OlderFilesKeepTheirDimensionTextsInPlace) {
    const QByteArray dxf =
        "0\nSECTION\n2\nENTITIES\n"
        "0\nDIMENSION\n8\n0\n2\n*D1\n10\n10\n20\n5\n30\n0\n11\n0\n21\n5\n31\n0\n70\n161\n"
        "42\n10\n100\nAcDbAlignedDimension\n13\n0\n23\n0\n33\n0\n14\n10\n24\n0\n34\n0\n"
        "0\nENDSEC\n0\nEOF\n";
    auto db = dxf::DrawingFromDxf(dxf);
    ASSERT_EQ(db->ModelSpaceEntities().size(), 1u);
    auto* d = static_cast<Dimension*>(db->ModelSpaceEntities().front());
    EXPECT_FALSE(d->TextMoved());
    EXPECT_NEAR(dxf::DimensionPicture(*d).textX, 5, 1e-9);
}

// A section of a name we do not read is left out, and the report says so.
TEST(DrawingFile, UnknownSectionsAreToldInTheReport) {
    const QByteArray data =
        "  0\r\nSECTION\r\n  2\r\nPIPPO\r\n  0\r\nLINE\r\n  0\r\nENDSEC\r\n"
        "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n0\r\n 20\r\n0\r\n 11\r\n1\r\n"
        " 21\r\n1\r\n  0\r\nSPLINE\r\n  8\r\n0\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    dxf::ReadReport report;
    auto db = dxf::DrawingFromDxf(data, &report);
    EXPECT_EQ(CountEntities(*db, EntityType::Line), 1);
    EXPECT_EQ(report.skippedSections, QStringList{QStringLiteral("PIPPO")});
    EXPECT_EQ(report.Summary(), QStringLiteral("1 oggetti non letti (1 SPLINE); sezioni ignorate: PIPPO"));
    dxf::ReadReport clean;
    dxf::DrawingFromDxf(QByteArray::fromStdString(dxf::DrawingToDxf(*db)), &clean);
    EXPECT_EQ(clean.Summary(), QString());
}

// Long texts are cut into chunks in time proportional to their length, and
// no escape is cut in two.
TEST(DrawingFile, LongTextChunksKeepEscapesWhole) {
    Database db;
    QString t;
    for (int i = 0; t.size() < 200000; ++i) t += (i % 7 == 0) ? QString::fromUtf8("☃") : QStringLiteral("abc");
    db.ModelSpace().AddMText({0, 0}, 50, t);
    const std::string dxf = dxf::DrawingToDxf(db);
    auto back = dxf::DrawingFromDxf(QByteArray::fromStdString(dxf));
    EXPECT_EQ(DescribeDrawing(*back).toStdString(), DescribeDrawing(db).toStdString());
}

TEST(DrawingFile, FullDiskIsToldAndTheOldDrawingKept) {
    testsupport::FullDisk disk;
    if (!disk.ok()) GTEST_SKIP() << "no right to mount a small disk here";
    disk.Prepare("tavola.dxf", "vecchio");
    disk.Fill();
    auto db = MakeTestDrawing();
    for (int i = 0; i < 2000; ++i) db->ModelSpace().AddLine({0, double(i), 0}, {10, double(i), 0});
    const QString path = disk.path() + QStringLiteral("/tavola.dxf");
    try {
        dxf::WriteDrawingFile(*db, path);
        ADD_FAILURE() << "written on a full disk";
    } catch (const dxf::DxfError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("spazio su disco esaurito"))) << e.message().toStdString();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "vecchio");
}
