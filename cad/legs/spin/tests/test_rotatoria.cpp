// Whole roundabouts: every leg drawn, then the edge and shoulder pieces
// between them, audited by another reader and pictured.

#include "ramitest.h"

#include "cad/legs/KykloCAD_Rami.h"
#include "cad/legs/archi/KykloCAD_Archi.h"
#include "cad/session/CadAutomazione.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cadhost/render/cadpainter.h"
#include "cadhost/render/drawingrenderer.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace kyklocad;

namespace {

// Draws two complete roundabouts in turn, one of 60 with four legs and one of 120 with seven, and
// counts the arcs that close the gaps between the legs. The ring, the shoulder width and all the
// legs must be in place before DisegnaArchiBanchina runs, since its pieces start and end where the
// legs do. Both cases share the session's global state, so each begins with an emptied drawing and
// a reset.
class Rotatoria : public RamiTest {};

TEST_F(Rotatoria, BordiEBanchineTraIRamiDisegnati) {
    struct {
        const char* nome;
        double d;
        std::vector<double> angoli;
    } casi[] = {{"rotatoria4", 60, {20, 110, 200, 290}}, {"rotatoria7", 120, {0, 51, 103, 154, 206, 257, 309}}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        for (const cad::AcadEntity& e : Entita()) e.Delete();
        // DocCAD and AppCAD are assigned after the reset, so that it cannot undo them.
        AzzeraStato();
        DocCAD = DocumentoSu(doc);
        AppCAD = ApplicazioneDaAutomazione(app);
        const int n = int(c.angoli.size());
        Anello(c.d, n);
        LargBanchina = 1.5;
        for (int k = 1; k <= n; ++k) {
            Dati(k, {});
            ASSERT_TRUE(AsseRadiale(k, c.angoli[std::size_t(k - 1)]));
            ASSERT_TRUE(DisegnaRamiProtetto(int16_t(k), *form));
        }
        Etichetta(kProgetto, QStringLiteral("R"));
        DisegnaArchiBanchina();
        int bordi = 0, banchine = 0;
        for (const cad::AcadEntity& e : Entita()) {
            // The type is tested before the cast below, and arcs with another tag stay out of the
            // counts.
            if (e.ObjectName() != QStringLiteral("AcDbArc") || Tag(e) != QStringLiteral("R")) continue;
            const cad::AcadArc a = e.As<cad::AcadArc>();
            if (std::abs(a.Radius() - raggio) < 1e-9 && e.Layer() == QStringLiteral("KYKLO_CAD_DISEGNO")) {
                ++bordi;
                // Each piece runs from one leg's entry to the next leg's exit,
                // short of the next axis.
                EXPECT_LT(a.TotalAngle(), 2 * M_PI / n);
            }
            if (std::abs(a.Radius() - raggio - 1.5) < 1e-9 && e.Layer() == QStringLiteral("KYKLO_CAD_BANCHINA"))
                ++banchine;
        }
        // Round a closed ring n legs leave n gaps: four legs give four edge pieces and four
        // shoulder pieces.
        EXPECT_EQ(bordi, n);
        EXPECT_EQ(banchine, n);
        const QString out = Audit(QString::fromLatin1(c.nome) + QStringLiteral(".dxf"));
        EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
        QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
        const QImage img = render::RenderDrawing(server->ActiveDatabase(), QSize(1200, 1200));
        EXPECT_TRUE(render::SavePng(img, QStringLiteral(KYKLO_BINARY_ROOT "/looks/") + c.nome + ".png"));
    }
}

} // namespace
