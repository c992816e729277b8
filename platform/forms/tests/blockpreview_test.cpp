/*
 * Tests the drawing preview by comparing the pictures it renders. A small drawing is generated
 * with Python and ezdxf, loaded into a BlockPreview on a shown form, and each later picture is
 * compared pixel for pixel with an earlier one or judged by its count of dark pixels. One test
 * goes through zooming and block choice, the other through failed loads. Both need Python with
 * ezdxf, and rendering that gives identical pixels for identical state.
 */
#include "platform/forms/blockpreview.h"
#include "common/testsupport/testsupport.h"
#include "platform/forms/form.h"
#include "platform/forms/imagelist.h"
#include "platform/testsupport/formtestutil.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QWheelEvent>

using namespace forms;
using formtest::ErrorOf;

namespace {

// A drawing written by another program: a circle and a cross in the model,
// a triangular sign as a block.
QString WriteTestDrawing(const testsupport::TempDir& dir) {
    // ezdxf writes DXF text whatever the extension, so this is a DXF file under a .dwg name.
    const QString path = dir.path() + "/4ATTRAVERSAMENTO PEDONALE - Fig.II 303 Art.135.dwg";
    const QString script = QStringLiteral(R"(
import sys, ezdxf
doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_circle((0, 0), 10)
msp.add_line((-12, 0), (12, 0))
msp.add_line((0, -12), (0, 12))
blk = doc.blocks.new(name="SEGNALE")
blk.add_lwpolyline([(0, 0), (20, 0), (10, 17), (0, 0)])
blk.add_line((10, 3), (10, 11))
msp.add_blockref("SEGNALE", (30, 0))
doc.saveas(sys.argv[1])
)");
    QString out;
    // Not fatal: the path is returned even if the script fails, and the test then goes on to fail
    // at loading.
    EXPECT_EQ(testsupport::RunPython(script, {path}, &out), 0) << out.toStdString();
    return path;
}

// Counts pixels whose grey value, from 0 to 255, is below 160.
int Ink(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 160;
    return n;
}

TEST(BlockPreview, DrawingZoomAllWheelZoomAndBlocks) {
    testsupport::TempDir dir;
    const QString path = WriteTestDrawing(dir);
    Form f("frmSegnali");
    f.SetClientSize(6000, 5000);
    BlockPreview v(&f, "AvViewX1");
    v.Move(120, 120, 4500, 3600);
    v.SetLayout("0");
    v.SetUserInterface("DisableRightClickMenu, DisableFileOpen, DisableMarkupMenu");
    v.SetFontPath("/nessuna/cartella/Fonts");
    v.SetView("View=( 1, 0)( 0, 1)");
    formtest::ShowActive(f);
    // Taken before loading, so that the ink count below measures the drawing and not the control's
    // own frame or background.
    const QImage empty = v.Picture();
    v.SetSrc(path);
    v.SetZoom("ZoomAll");
    EXPECT_FALSE(v.RightClickMenu());
    const QImage all = v.Picture();
    EXPECT_GT(Ink(all), Ink(empty) + 100);
    const QString dir0 = QString(qgetenv("KYKLO_FORMS_GALLERY"));
    if (!dir0.isEmpty()) {
        QDir().mkpath(dir0);
        all.save(dir0 + "/anteprima.png");
    }

    // Two notches of the wheel at the middle zoom in about it.
    const QPointF mid(v.width() / 2.0, v.height() / 2.0);
    // One wheel notch is 120 units of angle, so 240 is two; at 1.25 per notch the zoom becomes
    // 1.25 * 1.25 = 1.5625.
    QWheelEvent wheel(mid, v.mapToGlobal(mid), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&v, &wheel);
    EXPECT_NEAR(v.Zoom(), 1.5625, 1e-9);
    const QImage zoomed = v.Picture();
    EXPECT_NE(zoomed, all);
    if (!dir0.isEmpty()) zoomed.save(dir0 + "/anteprima_zoom.png");
    // Zooming out never goes past the whole drawing; ZoomAll brings it back.
    v.ZoomAt(mid, -10);
    EXPECT_DOUBLE_EQ(v.Zoom(), 1.0);
    v.ZoomAt(mid, 3);
    v.SetZoom("ZoomAll");
    EXPECT_EQ(v.Picture(), all);

    // One block of the drawing, and back to the whole drawing.
    v.SetBlock("SEGNALE");
    const QImage sign = v.Picture();
    EXPECT_NE(sign, all);
    EXPECT_GT(Ink(sign), 50);
    // The failed choice must raise the error and leave the current block in place, as the next
    // line checks.
    EXPECT_EQ(ErrorOf([&] { v.SetBlock("MANCANTE"); }), kErrElementNotFound);
    EXPECT_EQ(v.Block(), "SEGNALE");
    v.SetBlock("");
    EXPECT_EQ(v.Picture(), all);
}

TEST(BlockPreview, BadFilesKeepWhatIsShown) {
    testsupport::TempDir dir;
    const QString good = WriteTestDrawing(dir);
    // Group code 10 holds the line's start x, and here its value is text instead of a number.
    const QString broken = dir.Write("rotto.dwg", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnon un numero\n");
    // The length is given because the data contains a zero byte, at which a plain string would
    // end: six characters and four bytes make 10.
    const QString binary = dir.Write("vero.dwg", QByteArray("AC1015\0\1\2\3", 10));
    Form f("frmParticolari");
    f.SetClientSize(6000, 5000);
    BlockPreview v(&f, "AvViewX1");
    v.Move(120, 120, 4500, 3600);
    formtest::ShowActive(f);
    v.SetSrc(good);
    const QImage shown = v.Picture();
    struct Case {
        QString path;
        int error;
    } cases[] = {
        {dir.path() + "/manca.dwg", kErrFileNotFound},
        {broken, kErrInvalidFileFormat},
        {binary, kErrInvalidFileFormat},
        {dir.path(), kErrFileNotFound},
    };
    // All cases run on the same control, so damage done by one failed load would also show in the
    // next.
    for (const auto& k : cases) {
        EXPECT_EQ(ErrorOf([&] { v.SetSrc(k.path); }), k.error) << k.path.toStdString();
        EXPECT_EQ(v.Src(), good);
        EXPECT_EQ(v.Picture(), shown);
    }
    // Unlike a failed load, Clear does drop the drawing.
    v.Clear();
    EXPECT_FALSE(v.HasDrawing());
}

} // namespace
