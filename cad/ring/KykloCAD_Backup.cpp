/*
 * Turns a picked circle into a dated backup by copying it, moving the original to the backup layer
 * and adding a text at its centre. The boxes of the backup texts already in the drawing are
 * gathered first, and the new text then steps down until it overlaps none of them. Trouble listing
 * those texts or setting the text style is only logged, while other CAD errors reach the caller.
 */
#include "cad/ring/KykloCAD_Backup.h"

#include "cad/ring/KykloCAD_Geometria.h"

#include "common/logger.h"
#include "common/vbdate.h"
#include "common/vbnum.h"

#include <algorithm>
#include <vector>

namespace kyklocad {

namespace {

const QString kBak = QStringLiteral("KYKLO_CAD_BAK");

struct Riquadro {
    cad::Point3 min, max;
    // Strict comparisons: boxes that merely share an edge do not touch.
    bool Tocca(const Riquadro& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

Riquadro RiquadroDi(const cad::AcadEntity& e) {
    Riquadro r;
    e.GetBoundingBox(r.min, r.max);
    return r;
}

// The texts of the backups already there.
std::vector<Riquadro> TestiDeiBackup() {
    std::vector<Riquadro> out;
    try {
        cad::AcadSelectionSet insieme = NuovoSelectionSet(QStringLiteral("TestiBAK"));
        insieme.Select(5, {}, {}, {0, 8}, {cad::Variant(QStringLiteral("Text")), cad::Variant(kBak)});
        for (int i = 0; i < insieme.Count(); ++i) out.push_back(RiquadroDi(insieme.Item(i)));
        insieme.Delete();
    } catch (const vb::Error& err) {
        // Whatever was collected before the failure is still returned, so the backup goes ahead
        // with fewer texts to avoid.
        traceLog(QStringLiteral("Backup texts: ") + err.Description());
    }
    return out;
}

// The text one line lower, and again, until it covers none of `altri`.
void SottoGliAltri(const cad::AcadText& t, const std::vector<Riquadro>& altri) {
    const cad::Point3 inizio = t.InsertionPoint();
    const double riga = 1.6 * t.Height();
    Riquadro r = RiquadroDi(t);
    for (int n = 1; n <= 1000; ++n) {
        if (std::none_of(altri.begin(), altri.end(), [&](const Riquadro& a) { return a.Tocca(r); })) return;
        // Measured from the starting point, not from the last position: at height 1.0 the steps
        // are 1.6, 3.2, 4.8 below it.
        const double dy = n * riga;
        t.SetInsertionPoint({inizio.x, inizio.y - dy, inizio.z});
        r = RiquadroDi(t);
    }
}

} // namespace

bool SuLayerBackup(const cad::AcadEntity& e) {
    try {
        return e.Layer().compare(kBak, Qt::CaseInsensitive) == 0;
    } catch (const vb::Error& err) {
        traceLog(QStringLiteral("SuLayerBackup: ") + err.Description());
        // An unreadable layer counts as backup, which makes CreaBackupRotatoria return -1 before
        // changing anything.
        return true;
    }
}

int16_t CreaBackupRotatoria(const cad::AcadDocument& doc, const cad::AcadCircle& cerchio, const QString& nomeProgetto,
                            cad::AcadText* testoBackup) {
    if (SuLayerBackup(cerchio)) return -1;
    // Must run before AddText, or the new text's own box would be among those to avoid.
    const std::vector<Riquadro> altri = TestiDeiBackup();
    doc.Layers().Add(kBak);
    // The copy keeps the record and the place; the picked circle itself
    // becomes the backup.
    cerchio.Copy();
    // Must follow Copy, so that the copy stays on the circle's former layer.
    cerchio.SetLayer(kBak);
    const QDateTime ora = vb::Now();
    const QString testo = QStringLiteral("Nome progetto: ") + nomeProgetto + QStringLiteral("**") +
                          vb::FormatDate(ora.date()) + QStringLiteral("**") + vb::FormatTime(ora.time());
    cad::AcadText t = doc.ModelSpace().AddText(testo, cerchio.Center(), 1.0);
    try {
        t.SetStyleName(QStringLiteral("KykloCAD"));
    } catch (const vb::Error& err) {
        traceLog(QStringLiteral("Backup text style: ") + err.Description());
    }
    t.SetLayer(kBak);
    SottoGliAltri(t, altri);
    if (testoBackup) *testoBackup = t;
    return 0;
}

} // namespace kyklocad
