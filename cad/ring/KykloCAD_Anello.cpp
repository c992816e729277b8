#include "cad/ring/KykloCAD_Anello.h"

#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"

#include "common/vbnum.h"

namespace kyklocad {

namespace {

const QString kCostruzioni = QStringLiteral("KYKLO_CAD_COSTRUZIONI");
const QString kQuote = QStringLiteral("KYKLO_CAD_QUOTE");
const QString kDisegno = QStringLiteral("KYKLO_CAD_DISEGNO");
const QString kConflitto = QStringLiteral("KYKLO_CAD_ANGOLOCONFLITTO");
const QString kVisibilita = QStringLiteral("KYKLO_CAD_VISIBILITA");
const QString kCorsie = QStringLiteral("KYKLO_CAD_CORSIE");
const QString kRetino = QStringLiteral("KYKLO_CAD_RETINO");
const QString kRetinoFV = QStringLiteral("KYKLO_CAD_RETINO_FV");

constexpr double kDistanzaVisibilita = 2.5;

struct Disegno {
    cad::AcadDocument doc;
    cad::AcadBlock ms;
    cad::AcadUtility u;
    cad::Point3 c;

    cad::Point3 Punto(double gradi, double raggio) const { return u.PolarPoint(c, GradiInRadianti(gradi), raggio); }
    // The record first, then the layer.
    template <class E>
    E Marca(const E& e, const QString& layer) const {
        ScriviXData(e, TipiXDataRamo, ValoriXDataRamo);
        e.SetLayer(layer);
        return e;
    }
    // A circle of the ring; none where the radius leaves nothing to draw.
    cad::AcadCircle Cerchio(double raggio, const QString& layer) const {
        if (!(raggio > 0)) return {};
        return Marca(ms.AddCircle(c, raggio), layer);
    }
    // The CAD's metric units (any other value counts as imperial).
    bool Metrico() const { return NumeroVoce(doc.GetVariable(QStringLiteral("measurement")).ToQVariant()) == 1; }
};

} // namespace

void DisegnaAnello() {
    // A call that stops half-way must not leave the legs constructing on the
    // circles of an earlier ring.
    CerchioEsterno.reset();
    CerchioConflitto.reset();
    CerchioVisibilita.reset();

    if (!DocCAD) throw vb::Error(91, QStringLiteral("Nessun disegno collegato"));
    Disegno d;
    d.doc = DocCAD->Automazione();
    if (d.doc.IsNothing()) throw vb::Error(91, QStringLiteral("Nessun disegno collegato"));
    d.ms = d.doc.ModelSpace();
    d.u = d.doc.Utility();
    d.c = {CentroRotatoria.x, CentroRotatoria.y, CentroRotatoria.z};

    const double r = RaggioEsterno, w = LargCorsiaAnello, b = LargFasciaVal;
    const int n = NumeroCorsie;
    const bool brics = FamigliaProgramma == FamigliaCAD::BricsCAD;

    // 1-2: the inscribed circle and its diameter.
    const cad::AcadCircle esterno = d.Cerchio(r, kCostruzioni);
    CerchioEsterno = RifDi(esterno);
    d.Marca(d.ms.AddDimDiametric(d.Punto(45, r), d.Punto(225, r), 0), kQuote);

    // 3-5: the carriageway's inner edge, its centre line and its width.
    const cad::AcadCircle interno = d.Cerchio(r - w, kDisegno);
    CerchioConflitto = RifDi(d.Cerchio(r - w / 2, kConflitto));
    d.Marca(d.ms.AddDimAligned(d.Punto(315, r - w), d.Punto(315, r), d.Punto(315, r - w / 2)), kQuote);

    // 6-8: the island's edge and the visibility circle 2.5 inside it.
    const cad::AcadCircle isola = d.Cerchio(r - w - b, kDisegno);
    CerchioVisibilita = RifDi(d.Cerchio(r - w - b - kDistanzaVisibilita, kVisibilita));
    d.doc.Regen(1);

    // 9: the band's width (its text stands at R - (w - b) / 2).
    d.Marca(d.ms.AddDimAligned(d.Punto(315, r - w - b), d.Punto(315, r - w), d.Punto(315, r - (w - b) / 2)), kQuote);

    // 10: n lanes of equal width, the first next to the outer edge.
    for (int i = 1; i <= n - 1; ++i) {
        const double raggio = r - (w / n) * i;
        if (raggio > 0) {
            cad::AcadCircle corsia = d.ms.AddCircle(d.c, raggio);
            corsia.SetLayer(kCorsie);
            ScriviXData(corsia, TipiXDataRamo, ValoriXDataRamo);
        }
        d.doc.Regen(1);
    }

    // 11: the island hatch.
    if (isola.IsNothing()) return;
    const cad::AcadHatch retino = d.ms.AddHatch(1, QStringLiteral("ANSI31"), true);
    retino.SetPatternScale(brics || d.Metrico() ? 0.2 : 5.0);
    retino.AppendOuterLoop({isola});
    retino.Evaluate();
    d.Marca(retino, kRetino);

    // 12: the band hatch between the carriageway's edge and the island.
    if (interno.IsNothing()) return;
    if (brics) {
        const cad::AcadHatch fascia = d.ms.AddHatch(1, QStringLiteral("HERRING_V"), true);
        fascia.AppendOuterLoop({interno});
        fascia.AppendInnerLoop({isola});
        fascia.SetPatternScale(0.03);
        fascia.Evaluate();
        d.Marca(fascia, kRetinoFV);
    } else {
        const cad::AcadHatch fascia = d.ms.AddHatch(1, QStringLiteral("AR-HBONE"), true);
        fascia.SetPatternScale(d.Metrico() ? 0.01 : 0.5);
        fascia.AppendOuterLoop({interno});
        fascia.AppendInnerLoop({isola});
        fascia.Evaluate();
        d.Marca(fascia, kRetinoFV);
    }
}

} // namespace kyklocad
