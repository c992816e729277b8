// The ring drawn on the loopback host for several diameters, widths and lane
// counts: every entity in its order with its radius, layer and tag, the
// dimensions' measures, the hatches' patterns, scales and areas, the kept
// circles; the drawing saved and read by an independent DXF reader; a
// picture of it.

#include "ringtest.h"

#include "cad/ring/KykloCAD_Anello.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Modelli.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cadhost/automation/server.h"
#include "cadhost/render/cadpainter.h"
#include "cadhost/render/drawingrenderer.h"
#include "platform/testsupport/formtestutil.h"

#include <QDir>
#include <QFile>

#include <cmath>

using namespace kyklocad;

namespace {

const QString kProgetto = QStringLiteral("Prova");

// One ring to draw: outer diameter d, ring width w, width b of the band between ring and island,
// number of lanes, and the centre, at the origin unless given.
struct Anello {
    double d, w, b;
    int corsie;
    double cx = 0, cy = 0;
};

// DisegnaAnello takes no arguments: it works from the shared state, so a test calls Imposta first
// and then draws. SetUp prepares the tag "R" of project "Prova", which the tests expect on the
// drawn entities.
class DisegnoAnello : public RingTest {
protected:
    void SetUp() override {
        RingTest::SetUp();
        ApriDisegnoKyklo();
        Etichetta(kProgetto, QStringLiteral("R"));
    }
    static void Imposta(const Anello& a) {
        CentroRotatoria = {a.cx, a.cy, 0};
        RaggioEsterno = a.d / 2;
        LargCorsiaAnello = a.w;
        LargFasciaVal = a.b;
        NumeroCorsie = int16_t(a.corsie);
    }
    // An expected entity: its class, layer and radius (circles) or measure
    // (dimensions) or area (hatches).
    struct Atteso {
        QString classe, layer;
        double valore;
    };
    // The list is in drawing order, and the tests rely on the positions: 0 the outer circle, 3 the
    // conflict circle, 4 the width dimension, 6 the visibility circle when there is one. For {100,
    // 11, 2, 1}, r = 50, isola = 37 and vis = 34.5, which makes ten entities: circles of 50, 39,
    // 44.5, 37 and 34.5, dimensions of 100, 11 and 2, and two hatches.
    static std::vector<Atteso> Attesi(const Anello& a) {
        const double r = a.d / 2, isola = r - a.w - a.b, vis = isola - 2.5;
        std::vector<Atteso> e = {
            {"AcDbCircle", "KYKLO_CAD_COSTRUZIONI", r},       {"AcDbDiametricDimension", "KYKLO_CAD_QUOTE", a.d},
            {"AcDbCircle", "KYKLO_CAD_DISEGNO", r - a.w},     {"AcDbCircle", "KYKLO_CAD_ANGOLOCONFLITTO", r - a.w / 2},
            {"AcDbAlignedDimension", "KYKLO_CAD_QUOTE", a.w}, {"AcDbCircle", "KYKLO_CAD_DISEGNO", isola},
        };
        // For {14, 5, 0.1, 2} the island is 7 - 5 - 0.1 = 1.9 and vis is -0.6, so the circle is
        // left out and the later entities move up one place.
        if (vis > 0) e.push_back({"AcDbCircle", "KYKLO_CAD_VISIBILITA", vis});
        e.push_back({"AcDbAlignedDimension", "KYKLO_CAD_QUOTE", a.b});
        // Lane lines divide the width evenly, one fewer than the lanes: {60, 10, 3, 3} gives 26.67
        // and 23.33. With 0 lanes the loop does not run, so the division by the count is not
        // reached.
        for (int i = 1; i <= a.corsie - 1; ++i) e.push_back({"AcDbCircle", "KYKLO_CAD_CORSIE", r - a.w / a.corsie * i});
        e.push_back({"AcDbHatch", "KYKLO_CAD_RETINO", M_PI * isola * isola});
        // The band is a ring, so the island's disc is subtracted: for {100, 11, 2, 1} the area is
        // pi * (39 * 39 - 37 * 37), about 477.5.
        e.push_back({"AcDbHatch", "KYKLO_CAD_RETINO_FV", M_PI * ((r - a.w) * (r - a.w) - isola * isola)});
        return e;
    }
    // Runs the Python script on the saved file and returns what it printed. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    QString Audit(const QString& file) {
        QFile script(QStringLiteral(RING_TEST_DATA "/anello_dxf.py"));
        EXPECT_TRUE(script.open(QIODevice::ReadOnly));
        QString out;
        EXPECT_EQ(testsupport::RunPython(QString::fromUtf8(script.readAll()), {file}, &out), 0) << out.toStdString();
        return out;
    }
};

TEST_F(DisegnoAnello, OgniEntitaConRaggioLayerEdEtichettaPerPiuDiametriECorsie) {
    const Anello casi[] = {
        {100, 11, 2, 1}, // the default project's ring
        {40, 8, 1.5, 2},
        {60, 10, 3, 3},
        {200, 12, 3, 4},
        {30, 6, 0.5, 0}, // no lane count: no lane line either
        {14, 5, 0.1, 2}, // island of 1.9: no visibility circle
        {80, 9, 2, 3, 1512345.25, 4987654.5}, // national-grid coordinates
    };
    for (const Anello& a : casi) {
        SCOPED_TRACE(testing::Message() << "D " << a.d << " w " << a.w << " b " << a.b << " n " << a.corsie);
        // The comparison below covers all that Entita() returns, so the previous case's ring has
        // to go first. The redraw counter restarts for the same reason.
        for (const cad::AcadEntity& e : Entita()) e.Delete();
        host->regens = 0;
        Imposta(a);
        ASSERT_NO_THROW(DisegnaAnello());

        const std::vector<cad::AcadEntity> ent = Entita();
        const std::vector<Atteso> att = Attesi(a);
        // Fatal on a mismatch, since the loop uses the same index for both lists.
        ASSERT_EQ(ent.size(), att.size());
        // The tolerance grows with the coordinates: near 5 million neighbouring doubles are about
        // 1e-9 apart, so a fixed 1e-9 would leave no room for rounding. The last case gets about
        // 0.0065.
        const double tol = 1e-9 * std::max(1.0, std::abs(a.cx) + std::abs(a.cy));
        for (std::size_t i = 0; i < ent.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "entity " << i);
            const cad::AcadEntity& e = ent[i];
            EXPECT_EQ(e.ObjectName(), att[i].classe);
            EXPECT_EQ(e.Layer(), att[i].layer);
            EXPECT_EQ(TagDi(e, kProgetto), "R");
            if (att[i].classe == "AcDbCircle") {
                const cad::AcadCircle c(e);
                EXPECT_NEAR(c.Radius(), att[i].valore, 1e-9);
                EXPECT_NEAR(c.Center().x, a.cx, tol);
                EXPECT_NEAR(c.Center().y, a.cy, tol);
            } else if (att[i].classe == "AcDbHatch") {
                // Relative tolerance, because the areas run from a few square units to tens of
                // thousands.
                EXPECT_NEAR(cad::AcadHatch(e).Area(), att[i].valore, 1e-6 * att[i].valore);
            } else {
                EXPECT_NEAR(cad::AcadDimension(e).Measurement(), att[i].valore, 1e-6);
            }
        }
        // One redraw after the island, one after each lane line.
        EXPECT_EQ(host->regens, 1 + std::max(0, a.corsie - 1));

        // The kept circles are the ones drawn now.
        EXPECT_EQ(EntitaDi(CerchioEsterno), ent[0]);
        // Position 3 holds in all cases, as the optional visibility circle comes later.
        EXPECT_EQ(EntitaDi(CerchioConflitto), ent[3]);
        // The same condition as in Attesi. The 14 case follows rings that had a visibility circle,
        // so the null check also proves that the old reference was cleared.
        const bool vis = a.d / 2 - a.w - a.b - 2.5 > 0;
        if (vis)
            EXPECT_EQ(EntitaDi(CerchioVisibilita), ent[6]);
        else
            EXPECT_EQ(CerchioVisibilita, nullptr);
    }
}

TEST_F(DisegnoAnello, QuoteSuiRaggiA45E315Gradi) {
    Imposta({50, 8, 2, 1, 100, 200});
    DisegnaAnello();
    const std::vector<cad::AcadEntity> ent = Entita();
    // The visibility radius here is 25 - 8 - 2 - 2.5 = 12.5, so that circle exists and the band's
    // dimension is at position 7.
    const cad::AcadDimension larghezza(ent[4]), fascia(ent[7]);
    const double s = std::sqrt(0.5);
    // Checks that p lies on the 315 degree ray from the centre (100, 200): x grows and y falls by
    // raggio * s. At radius 25 that is about (117.68, 182.32).
    const auto su = [&](const cad::Point3& p, double raggio) {
        EXPECT_NEAR(p.x, 100 + raggio * s, 1e-9);
        EXPECT_NEAR(p.y, 200 - raggio * s, 1e-9);
    };
    su(larghezza.ExtLine1Point(), 25 - 8);
    su(larghezza.ExtLine2Point(), 25);
    su(fascia.ExtLine1Point(), 25 - 8 - 2);
    su(fascia.ExtLine2Point(), 25 - 8);
    EXPECT_DOUBLE_EQ(cad::AcadDimension(ent[1]).LeaderLength(), 0);
}

TEST_F(DisegnoAnello, RetiniEScaleSecondoLUnitaDelDisegnoEIlCAD) {
    struct Caso {
        FamigliaCAD famiglia;
        int misura;
        QString fascia;
        double scalaIsola, scalaFascia;
    };
    // For AutoCAD the scales depend on MEASUREMENT: 0.2 and 0.01 at 1, 5.0 and 0.5 at 0. BricsCAD
    // has its own band pattern and keeps 0.2 and 0.03 at both values. KykloDraw is expected to
    // match AutoCAD at 0.
    const Caso casi[] = {
        {FamigliaCAD::AutoCAD, 1, "AR-HBONE", 0.2, 0.01},   {FamigliaCAD::AutoCAD, 0, "AR-HBONE", 5.0, 0.5},
        {FamigliaCAD::KykloDraw, 0, "AR-HBONE", 5.0, 0.5},  {FamigliaCAD::BricsCAD, 1, "HERRING_V", 0.2, 0.03},
        {FamigliaCAD::BricsCAD, 0, "HERRING_V", 0.2, 0.03},
    };
    Imposta({100, 11, 2, 1});
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << int(c.famiglia) << " measurement " << c.misura);
        for (const cad::AcadEntity& e : Entita()) e.Delete();
        // The family and the variable must be set before drawing, which picks the pattern and the
        // scales from them.
        FamigliaProgramma = c.famiglia;
        doc.SetVariable(QStringLiteral("MEASUREMENT"), c.misura);
        DisegnaAnello();
        const std::vector<cad::AcadEntity> ent = Entita();
        // Counted from the end, where the two hatches are drawn last whatever the number of lanes.
        const cad::AcadHatch isola(ent[ent.size() - 2]), fascia(ent.back());
        EXPECT_EQ(isola.PatternName(), "ANSI31");
        EXPECT_EQ(isola.PatternType(), 1);
        EXPECT_TRUE(isola.AssociativeHatch());
        EXPECT_EQ(isola.NumberOfLoops(), 1);
        EXPECT_DOUBLE_EQ(isola.PatternScale(), c.scalaIsola);
        EXPECT_EQ(fascia.PatternName(), c.fascia);
        // Two loops, the band's outer edge and the island cut out of it; the island's own hatch
        // has one.
        EXPECT_EQ(fascia.NumberOfLoops(), 2);
        EXPECT_DOUBLE_EQ(fascia.PatternScale(), c.scalaFascia);
    }
}

TEST_F(DisegnoAnello, DueVolteSenzaCancellareLasciaDueAnelliEIRiferimentiAlSecondo) {
    Imposta({100, 11, 2, 2});
    DisegnaAnello();
    const std::size_t uno = Entita().size();
    DisegnaAnello();
    const std::vector<cad::AcadEntity> ent = Entita();
    ASSERT_EQ(ent.size(), 2 * uno);
    // Two lanes give 11 entities a ring, so the second ring starts at index 11 and its visibility
    // circle is at 17.
    EXPECT_EQ(EntitaDi(CerchioEsterno), ent[uno]);
    EXPECT_EQ(EntitaDi(CerchioVisibilita), ent[uno + 6]);
}

TEST_F(DisegnoAnello, UnLayerMancanteFermaIlDisegnoLasciandoCioCheEStatoDisegnato) {
    Imposta({100, 11, 2, 3});
    DisegnaAnello();
    // The reference must be set at this point, or the null check at the end would prove nothing.
    ASSERT_NE(CerchioVisibilita, nullptr);
    // A drawing without the visibility layer: the ring stops at its circle.
    server->NewDocument();
    doc = app.ActiveDocument();
    // The drawing code works on DocCAD, so it has to be pointed at the new document, not just the
    // local doc.
    DocCAD = DocumentoSu(doc);
    for (const LayerProgramma& l : LayerKykloCAD())
        if (QString::fromUtf8(l.nome) != "KYKLO_CAD_VISIBILITA") doc.Layers().Add(QString::fromUtf8(l.nome));
    EXPECT_NE(formtest::ErrorOf([] { DisegnaAnello(); }), 0);
    const std::vector<cad::AcadEntity> ent = Entita();
    // Six entities precede the visibility circle; the seventh is that circle, already in the model
    // space when its layer turns out to be missing. Nothing is rolled back.
    ASSERT_EQ(ent.size(), 7u);
    EXPECT_EQ(EntitaDi(CerchioEsterno), ent[0]);
    EXPECT_EQ(EntitaDi(CerchioConflitto), ent[3]);
    // Not the visibility circle of the first drawing.
    EXPECT_EQ(CerchioVisibilita, nullptr);
}

TEST_F(DisegnoAnello, IlDisegnoSalvatoPassaLAuditEConservaLayerEdEtichette) {
    Imposta({60, 9, 2, 3, 1500000, 5000000});
    DisegnaAnello();
    const QString file = dir.path() + QStringLiteral("/anello.dxf");
    server->SaveDocument(server->ActiveDatabase(), file);
    const QString out = Audit(file);
    EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
    QStringList righe;
    for (const QString& r : out.split(u'\n'))
        if (r.startsWith(QLatin1String("entity "))) righe << r;
    const QString tag = QStringLiteral("KykloCAD - Prova|R");
    const QStringList attese = {
        "entity CIRCLE KYKLO_CAD_COSTRUZIONI " + tag + " 30.000000",
        "entity DIMENSION KYKLO_CAD_QUOTE " + tag + " ",
        "entity CIRCLE KYKLO_CAD_DISEGNO " + tag + " 21.000000",
        "entity CIRCLE KYKLO_CAD_ANGOLOCONFLITTO " + tag + " 25.500000",
        "entity DIMENSION KYKLO_CAD_QUOTE " + tag + " ",
        "entity CIRCLE KYKLO_CAD_DISEGNO " + tag + " 19.000000",
        "entity CIRCLE KYKLO_CAD_VISIBILITA " + tag + " 16.500000",
        "entity DIMENSION KYKLO_CAD_QUOTE " + tag + " ",
        "entity CIRCLE KYKLO_CAD_CORSIE " + tag + " 27.000000",
        "entity CIRCLE KYKLO_CAD_CORSIE " + tag + " 24.000000",
        "entity HATCH KYKLO_CAD_RETINO " + tag + " ANSI31 0.2000 1",
        "entity HATCH KYKLO_CAD_RETINO_FV " + tag + " AR-HBONE 0.0100 2",
    };
    EXPECT_EQ(righe, attese) << out.toStdString();
}

TEST_F(DisegnoAnello, UnaFiguraDellAnello) {
    Imposta({60, 9, 2, 2});
    // The visibility layer is off in the template: show it for the picture.
    doc.Layers().Item(QStringLiteral("KYKLO_CAD_VISIBILITA")).SetLayerOn(true);
    DisegnaAnello();
    const QImage img = render::RenderDrawing(server->ActiveDatabase(), QSize(900, 900));
    ASSERT_FALSE(img.isNull());
    QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
    EXPECT_TRUE(render::SavePng(img, QStringLiteral(KYKLO_BINARY_ROOT "/looks/anello.png")));
    // The drawing beside it, for a look in another CAD program.
    server->SaveDocument(server->ActiveDatabase(), QStringLiteral(KYKLO_BINARY_ROOT "/looks/anello.dxf"));
    // Something is drawn at the centre (the island's hatch) and at the rim.
    int scuri = 0;
    // Samples one pixel in nine, 300 by 300 points, and counts the dark ones. The threshold of 500
    // tells a drawn ring from a blank picture and does not check its shape.
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            if (qGray(img.pixel(x, y)) < 200) ++scuri;
    EXPECT_GT(scuri, 500);
}

} // namespace
