#include "cadhost/render/drawingrenderer.h"
#include "cadhost/dxf/drawingfile.h"
#include "cadhost/render/aci.h"
#include "cadhost/render/cadpainter.h"
#include "common/testsupport/testsupport.h"
#include "testdrawing.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace cadhost;

namespace {

// A pixel of colour `c`, or of `c` thinned towards white by antialiasing.
bool OfColor(QRgb p, const QColor& c) {
    const double wr = 255 - qRed(p), wg = 255 - qGreen(p), wb = 255 - qBlue(p);
    const double cr = 255 - c.red(), cg = 255 - c.green(), cb = 255 - c.blue();
    const double n = cr * cr + cg * cg + cb * cb;
    if (n == 0) return false;
    const double t = (wr * cr + wg * cg + wb * cb) / n;
    if (t < 0.6) return false;
    const double dr = wr - t * cr, dg = wg - t * cg, db = wb - t * cb;
    return std::sqrt(dr * dr + dg * dg + db * db) < 30;
}

int CountColor(const QImage& image, const QColor& c) {
    QImage img = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (OfColor(row[x], c)) ++n;
    }
    return n;
}

QRect InkBox(const QImage& image) {
    QImage img = image.convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((row[x] & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
    }
    return box;
}

void Keep(const QImage& image, const QString& name) {
    QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
    render::SavePng(image, QStringLiteral(KYKLO_BINARY_ROOT "/looks/") + name);
}

} // namespace

// The test drawing: every layer's colour is on the picture, the layers that
// are off or frozen are not, and zoom extents fills the image.
TEST(DrawingRenderer, DrawsEveryVisibleLayerInItsColour) {
    auto db = MakeTestDrawing();
    QImage image = render::RenderDrawing(*db, QSize(1200, 900));
    Keep(image, QStringLiteral("drawing.png"));
    for (const TestLayer& l : TestDrawingLayers())
        EXPECT_GT(CountColor(image, render::AciColor(l.color)), 40) << l.name;
    EXPECT_EQ(CountColor(image, render::AciColor(2)), 0) << "a layer that is off";
    EXPECT_EQ(CountColor(image, render::AciColor(4)), 0) << "a frozen layer";
    QRect ink = InkBox(image);
    EXPECT_GE(ink.height(), 900 - 2 * 8 - 4); // the drawing is taller than wide: it fills the height
    EXPECT_GE(ink.top(), 6);
    EXPECT_LE(ink.bottom(), 900 - 6);
}

// Drawn from the DXF file, the drawing looks exactly as drawn from memory.
TEST(DrawingRenderer, DxfFileDrawsAsTheDrawing) {
    auto db = MakeTestDrawing();
    testsupport::TempDir dir;
    const QString path = dir.path() + QStringLiteral("/tavola.dwg");
    dxf::WriteDrawingFile(*db, path);
    QImage fromFile = render::RenderDxfFile(path, QSize(600, 450));
    QImage fromMemory = render::RenderDrawing(*db, QSize(600, 450));
    EXPECT_TRUE(fromFile == fromMemory);
    EXPECT_THROW(render::RenderDxfFile(dir.Write(QStringLiteral("rotto.dxf"), "rotto"), QSize(10, 10)), dxf::DxfError);
}

// One block as it stands, its attribute definitions by their tags; a
// reference takes its layer's colour for what the block draws ByBlock or on
// layer "0", and a reference on a frozen layer hides its block.
TEST(DrawingRenderer, BlocksAndTheirReferences) {
    auto db = MakeTestDrawing();
    QImage block = render::RenderBlock(*db, QStringLiteral("SEGNALE"), QSize(300, 200));
    Keep(block, QStringLiteral("block.png"));
    EXPECT_GT(CountColor(block, QColor(0, 0, 0)), 100);
    EXPECT_EQ(CountColor(block, render::AciColor(6)), 0);
    EXPECT_THROW(render::RenderBlock(*db, QStringLiteral("MANCA"), QSize(10, 10)), vb::Error);

    Database d;
    d.Layers().Add(QStringLiteral("ROSSO")).SetColor(1);
    d.Layers().Add(QStringLiteral("GELATO")).SetColor(3);
    BlockRecord& b = d.Blocks().Add(QStringLiteral("B"));
    b.AddCircle({0, 0}, 5).SetColor(kColorByBlock);
    b.AddLine({-5, 0}, {5, 0});
    BlockReference& r = d.ModelSpace().InsertBlock({0, 0}, QStringLiteral("B"), 2, 2, 1, 0);
    r.SetLayer(QStringLiteral("ROSSO"));
    BlockReference& hidden = d.ModelSpace().InsertBlock({100, 0}, QStringLiteral("B"), 1, 1, 1, 0);
    hidden.SetLayer(QStringLiteral("GELATO"));
    d.Layers().Item(QStringLiteral("GELATO")).SetFreeze(true);
    QImage image = render::RenderDrawing(d, QSize(200, 200));
    EXPECT_GT(CountColor(image, render::AciColor(1)), 200);
    EXPECT_EQ(CountColor(image, render::AciColor(3)), 0);
    // Zoom extents ignores the hidden reference: the circle fills the image.
    QRect ink = InkBox(image);
    EXPECT_GE(ink.width(), 200 - 2 * 8 - 4);
}

// Zoom extents far from the origin, and an empty drawing.
TEST(DrawingRenderer, ZoomExtents) {
    Database d;
    d.ModelSpace().AddCircle({250000, 4800000}, 3);
    QImage image = render::RenderDrawing(d, QSize(400, 300));
    QRect ink = InkBox(image);
    EXPECT_NEAR(ink.center().x(), 200, 3);
    EXPECT_NEAR(ink.center().y(), 150, 3);
    EXPECT_GE(ink.height(), 300 - 2 * 8 - 4);
    Database empty;
    QImage blank = render::RenderDrawing(empty, QSize(64, 48));
    EXPECT_EQ(blank.size(), QSize(64, 48));
    EXPECT_TRUE(InkBox(blank).isNull());
}

// LibreCAD, a CAD program of its own, opens the file we write and prints it:
// every visible layer's colour is on its page, and the drawing fills it. The
// files are the test's own (the same test may run in another process at the
// same time); the page is copied where people look.
TEST(DrawingRenderer, LibreCadPrintsOurFile) {
    auto db = MakeTestDrawing();
    testsupport::TempDir dir;
    const QString out = dir.path();
    const QString dxfPath = out + QStringLiteral("/librecad.dxf");
    dxf::WriteDrawingFile(*db, dxfPath);
    QProcess lc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    lc.setProcessEnvironment(env);
    lc.setWorkingDirectory(out);
    lc.start(QStringLiteral("librecad"),
             {QStringLiteral("dxf2pdf"), QStringLiteral("-a"), QStringLiteral("librecad.dxf")});
    ASSERT_TRUE(lc.waitForFinished(120000));
    ASSERT_EQ(lc.exitCode(), 0) << lc.readAllStandardError().toStdString();
    ASSERT_TRUE(QFileInfo::exists(out + QStringLiteral("/librecad.pdf"))) << lc.readAll().toStdString();
    QProcess pp;
    pp.setWorkingDirectory(out);
    pp.start(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-aa"), QStringLiteral("no"),
              QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
              QStringLiteral("librecad.pdf"), QStringLiteral("librecad")});
    ASSERT_TRUE(pp.waitForFinished(60000));
    ASSERT_EQ(pp.exitCode(), 0) << pp.readAllStandardError().toStdString();
    QImage page(out + QStringLiteral("/librecad.png"));
    ASSERT_FALSE(page.isNull());
    QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
    render::SavePng(page, QStringLiteral(KYKLO_BINARY_ROOT "/looks/librecad.png"));
    for (const TestLayer& l : TestDrawingLayers()) EXPECT_GT(CountColor(page, render::AciColor(l.color)), 40) << l.name;
    QRect ink = InkBox(page);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GT(ink.width(), page.width() * 8 / 10);
}
