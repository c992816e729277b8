/*
 * Builds a small drawing in memory, writes it with WriteDocument and has the result checked twice:
 * by ezdxf through EzdxfReport, which needs a file on disk, and by ParseSections on the same text.
 * Handles tie the parts together: entities 0x20 and 0x21 name 0x3F as a reactor, and the group
 * with handle 0x3F lists both. The handles chosen here stay below firstFreeHandle.
 */
#include "cadhost/dxf/dxfskeleton.h"
#include "cadhost/dxf/dxfparse.h"
#include "common/testsupport/testsupport.h"
#include "ezdxforacle.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace dxf;

namespace {

// Writes a line from the origin to (x2, 10, 0). The head goes first because type, handle, owner
// and layer come before the AcDbLine marker.
void Line(DxfWriter& w, Handle h, Handle owner, const char* layer, double x2, std::vector<Handle> reactors = {}) {
    EntityHead e;
    e.type = "LINE";
    e.handle = h;
    e.owner = owner;
    e.layer = QString::fromLatin1(layer);
    e.reactors = std::move(reactors);
    WriteEntityHead(w, e);
    w.Raw(100, "AcDbLine");
    w.Point(10, 0, 0, 0);
    w.Point(11, x2, 10, 0);
}

} // namespace

// The skeleton alone, with a few entities in model space and in a block,
// a group and extended data: ezdxf finds nothing to fix and sees what we wrote.
TEST(DxfSkeleton, AcceptedByEzdxfAudit) {
    DocumentOut d;
    d.firstFreeHandle = 0x40;
    LayerRecord a;
    a.name = QStringLiteral("KYKLO_CAD_ASSI");
    a.color = 1;
    LayerRecord b = a;
    b.name = QStringLiteral("KYKLO_CAD_TEMP");
    // DXF marks a layer that is off by a negative colour number, so 41 together with on = false
    // must still be reported as colour 41.
    b.color = 41;
    b.on = false;
    b.frozen = true;
    b.locked = true;
    b.linetype = QStringLiteral("TRATTEGGIO");
    d.layers = {a, b};
    d.linetypes.push_back(LinetypeRecord{QStringLiteral("TRATTEGGIO"), QStringLiteral("__ __"), {5.0, -2.5}, 0});
    d.appIds.push_back(AppIdRecord{QStringLiteral("KykloCAD"), 0});
    StyleRecord st;
    st.name = QStringLiteral("KykloCAD");
    st.font = QStringLiteral("arial.ttf");
    d.styles.push_back(st);
    BlockOut model;
    model.name = QStringLiteral("*Model_Space");
    model.entities = [](DxfWriter& w, Handle owner) {
        Line(w, 0x20, owner, "KYKLO_CAD_ASSI", 100, {0x3F});
        // Extended data belongs to the entity written just before it, so these tags must stay
        // between the two Line calls. The name after 1001 has to be registered in d.appIds.
        w.Raw(1001, "KykloCAD");
        w.Text(1000, QString::fromUtf8("Ramo1 città ☃"));
        w.Real(1040, 4.5);
        Line(w, 0x21, owner, "KYKLO_CAD_TEMP", 50, {0x3F});
    };
    BlockOut blk;
    blk.name = QStringLiteral("SEGNALE");
    blk.entities = [](DxfWriter& w, Handle owner) { Line(w, 0x22, owner, "0", 5); };
    d.blocks = {blk, model}; // model space is moved first
    d.groups.push_back(GroupOut{QStringLiteral("ASSE"), QStringLiteral("asse del ramo"), true, {0x20, 0x21}, 0x3F});

    std::string text = WriteDocument(d);
    testsupport::TempDir dir;
    QString path = dir.Write(QStringLiteral("skeleton.dxf"), QByteArray::fromStdString(text));
    QJsonObject r = EzdxfReport(path);
    // An empty report would also give empty errors and fixes arrays, and the next two checks would
    // pass without ezdxf having read anything.
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r[QStringLiteral("errors")].toArray().size(), 0) << Json(r[QStringLiteral("errors")]);
    EXPECT_EQ(r[QStringLiteral("fixes")].toArray().size(), 0) << Json(r[QStringLiteral("fixes")]);
    EXPECT_EQ(r[QStringLiteral("version")].toString(), QStringLiteral("AC1015"));
    QJsonObject blocks = r[QStringLiteral("blocks")].toObject();
    EXPECT_EQ(blocks[QStringLiteral("*Model_Space")].toInt(), 2);
    EXPECT_EQ(blocks[QStringLiteral("SEGNALE")].toInt(), 1);
    QJsonObject temp = r[QStringLiteral("layers")].toObject()[QStringLiteral("KYKLO_CAD_TEMP")].toObject();
    EXPECT_EQ(temp[QStringLiteral("color")].toInt(), 41);
    EXPECT_FALSE(temp[QStringLiteral("on")].toBool());
    EXPECT_TRUE(temp[QStringLiteral("frozen")].toBool());
    EXPECT_TRUE(temp[QStringLiteral("locked")].toBool());
    EXPECT_EQ(temp[QStringLiteral("linetype")].toString(), QStringLiteral("TRATTEGGIO"));
    // The report keys extended data by hexadecimal handle. Each entry pairs an application name
    // with its list of code and value pairs, so [0][1][0][1] is the text under code 1000.
    QJsonArray x = r[QStringLiteral("xdata")].toObject()[QStringLiteral("20")].toArray();
    ASSERT_EQ(x.size(), 1);
    EXPECT_EQ(x[0].toArray()[0].toString(), QStringLiteral("KykloCAD"));
    EXPECT_EQ(x[0].toArray()[1].toArray()[0].toArray()[1].toString(), QString::fromUtf8("Ramo1 città ☃"));

    // Our own parser reads it back with the same structure.
    DxfSections s = ParseSections(QByteArray::fromStdString(text));
    // The line in SEGNALE is stored with its block, so only 0x20 and 0x21 count here.
    EXPECT_EQ(s.entities.size(), 2u);
    EXPECT_EQ(s.HeaderTag("$HANDSEED", 5)->Handle() > 0x40, true);
}
