/*
 * Draws two kinds of curved outline in the model space of the attached drawing and tags each new
 * entity with the leg's extended data. The fillet's centre is found by offsetting both arcs by its
 * radius and taking the point where the offsets cross. The ring pieces come from the entry and
 * exit angles, radius and centre held in the session state. A failed fillet is reported through
 * ArcoFallito, while CAD errors met on the ring pieces go up to the caller.
 */
#include "cad/legs/archi/KykloCAD_Archi.h"

#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"
#include "platform/cad/errors.h"

#include "common/vbnum.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace kyklocad {

namespace {

const QString kDisegno = QStringLiteral("KYKLO_CAD_DISEGNO");
const QString kBanchina = QStringLiteral("KYKLO_CAD_BANCHINA");

cad::AcadDocument Documento() {
    if (!DocCAD) throw vb::Error(91, QStringLiteral("Nessun disegno collegato"));
    cad::AcadDocument d = DocCAD->Automazione();
    if (d.IsNothing()) throw vb::Error(91, QStringLiteral("Nessun disegno collegato"));
    return d;
}

// Clean-up helper: an empty entity is skipped and a refused deletion is swallowed, so the clean-up
// after it still runs; only a lost host reaches the caller.
void Elimina(const cad::AcadEntity& e) {
    if (e.IsNothing()) return;
    try {
        e.Delete();
    } catch (const vb::Error& err) {
        if (err.Number() == cad::err::kHostLost) throw;
    }
}

// Brings an angle into one turn from zero so that angles can be compared. fmod keeps the sign, so
// -30° stays -30° until the added turn makes it 330°.
double Normale(double a) {
    const double giro = 2 * GradiInRadianti(180);
    a = std::fmod(a, giro);
    return a < 0 ? a + giro : a;
}

} // namespace

cad::AcadArc DisegnaArco(cad::AcadArc& A1, cad::AcadArc& A2, double& r) {
    ArcoFallito = 0;
    cad::AcadArc o1, o2, raccordo;
    try {
        const cad::AcadDocument doc = Documento();
        const cad::AcadBlock ms = doc.ModelSpace();
        const cad::AcadUtility u = doc.Utility();
        // A circle of radius r that touches an arc from outside has its centre r beyond that arc,
        // so each offset holds the possible centres for one side.
        o1 = ms.AddArc(A1.Center(), A1.Radius() + r, A1.StartAngle(), A1.EndAngle());
        ScriviXData(o1, TipiXDataRamo, ValoriXDataRamo);
        o2 = ms.AddArc(A2.Center(), A2.Radius() + r, A2.StartAngle(), A2.EndAngle());
        ScriviXData(o2, TipiXDataRamo, ValoriXDataRamo);
        // Option 0 extends neither arc, so a crossing outside either sweep counts as none. The
        // list is flat x, y, z; the first crossing is used.
        const std::vector<double> xyz = o1.IntersectWith(o2, 0);
        if (xyz.size() >= 3) {
            const cad::Point3 c{xyz[0], xyz[1], xyz[2]};
            const cad::Point3 c1 = A1.Center(), c2 = A2.Center();
            // Arcs run counter-clockwise, so the order of the two angles matters: swapped, they
            // would draw the rest of the circle.
            raccordo = ms.AddArc(c, r, u.AngleFromXAxis(c, c1), u.AngleFromXAxis(c, c2));
            ScriviXData(raccordo, TipiXDataRamo, ValoriXDataRamo);
            raccordo.SetLayer(kDisegno);
            // The arcs change only once the fillet stands.
            const double fine2 = u.AngleFromXAxis(c2, c), inizio1 = u.AngleFromXAxis(c1, c);
            A2.SetEndAngle(fine2);
            A1.SetStartAngle(inizio1);
        } else {
            ArcoFallito = -1;
        }
    } catch (const vb::Error& e) {
        if (e.Number() == cad::err::kHostLost) throw;
        ArcoFallito = -1;
        Elimina(raccordo);
        raccordo = {};
    }
    Elimina(o1);
    Elimina(o2);
    return raccordo;
}

void DisegnaArchiBanchina() {
    const int n = NumRami;
    if (n < 1) return;
    const cad::AcadDocument doc = Documento();
    const cad::AcadBlock ms = doc.ModelSpace();
    const cad::Point3 c{CentroRotatoria.x, CentroRotatoria.y, CentroRotatoria.z};
    const double limite = GradiInRadianti(315);

    // Legs in counter-clockwise order of their entries: the piece from a
    // leg's entry goes to the exit of the leg that follows it there.
    std::vector<int> giro(static_cast<std::size_t>(n));
    std::iota(giro.begin(), giro.end(), 1);
    // Angles are normalised only for the comparison; legs with equal entries keep their numeric
    // order.
    std::stable_sort(giro.begin(), giro.end(), [](int a, int b) {
        return Normale(AngoliIngressoRami.leg(a)) < Normale(AngoliIngressoRami.leg(b));
    });
    // The last leg wraps round to the first, and a single leg is followed by itself.
    const auto seguente = [&](int ramo) {
        const auto it = std::find(giro.begin(), giro.end(), ramo);
        return std::next(it) == giro.end() ? giro.front() : *std::next(it);
    };

    for (int i = 1; i <= n; ++i) {
        const int j = seguente(i);
        const cad::AcadArc pezzo = ms.AddArc(c, RaggioEsterno, AngoliIngressoRami.leg(i), AngoliUscitaRami.leg(j));
        ScriviXData(pezzo, TipiXDataRamo, ValoriXDataRamo);
        pezzo.SetLayer(kDisegno);
        // A hair over the limit is rounding in the angles, not a longer piece.
        if (pezzo.TotalAngle() > limite + 1e-9) {
            pezzo.Delete();
            continue;
        }
        // Built from the piece as drawn, so edge and shoulder share the same angles; a dropped
        // piece never gets this far and has no shoulder.
        const cad::AcadArc banchina = ms.AddArc(c, pezzo.Radius() + LargBanchina, pezzo.StartAngle(), pezzo.EndAngle());
        ScriviXData(banchina, TipiXDataRamo, ValoriXDataRamo);
        banchina.SetLayer(kBanchina);
    }
}

} // namespace kyklocad
