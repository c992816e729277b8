/*
 * Plane geometry in degrees for the drawing, together with the calls that ask the CAD for input,
 * write to its command line or rebuild a selection set. The geometry ignores z. PuntoPolare hands
 * its point back through PuntoPolareX/Y, so a second call overwrites the first, and
 * TangenteInterna copies the pair out after each call for that reason. ChiediDistanza and
 * NuovoSelectionSet reach the drawing through Documento(), which raises error 91 when none is
 * attached. Failed picks go through RichiestaCADFallita, whose plain return means that the caller
 * may ask again.
 */
#include "cad/ring/KykloCAD_Geometria.h"

#include "cad/session/Classe_Eventi.h"
#include "cad/session/KykloCAD_Stato.h"
#include "platform/cad/errors.h"
#include "platform/system/processes.h"

#include "common/msgbox.h"
#include "common/regional.h"
#include "common/vbnum.h"

#include <cmath>

namespace kyklocad {

namespace {

// Both levels are checked: DocCAD itself may be null, or it may be set while its automation object
// holds nothing.
cad::AcadDocument Documento() {
    if (!DocCAD) throw vb::Error(91, QStringLiteral("Nessun disegno collegato"));
    cad::AcadDocument d = DocCAD->Automazione();
    if (d.IsNothing()) throw vb::Error(91, QStringLiteral("Nessun disegno collegato"));
    return d;
}

// Errors that are neither a cancel nor the end of the line still leave the
// request unanswered; so many in a row mean the CAD cannot answer it.
constexpr int kMaxErroriDiFila = 20;

} // namespace

double GradiInRadianti(double gradi) { return gradi / 180 * kPiGreco; }
double RadiantiInGradi(double radianti) { return radianti * 180 / kPiGreco; }

double DistanzaPunti(const std::array<double, 3>& p, const std::array<double, 3>& q) {
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]));
}

double DistanzaPunti(const cad::Point3& p, const cad::Point3& q) {
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
}

double DistanzaXY(double x1, double y1, double x2, double y2) {
    const double dy = std::abs(y1 - y2), dx = std::abs(x1 - x2);
    return std::sqrt(dy * dy + dx * dx);
}

void PuntoPolare(double x, double y, double d, double a) {
    PuntoPolareX = x + d * std::cos(kPiGreco / 180 * a);
    PuntoPolareY = y + d * std::sin(kPiGreco / 180 * a);
}

double AngoloDirezione(double x1, double y1, double x2, double y2) {
    const double dx = x1 - x2, dy = y1 - y2;
    double e = 0;
    // Handled apart because dx == 0 would divide by zero below. Two coinciding points end in the
    // last branch and give 0.
    if (dx == 0 || dy == 0) {
        if (dx == 0 && y2 > y1)
            e = 90;
        else if (dx == 0 && y2 < y1)
            e = 270;
        else if (dy == 0 && x2 < x1)
            e = 180;
        else
            e = 0;
    } else {
        // The arctangent covers just -90..90, so the quadrant comes from the coordinates. From
        // (0,0) to (-1,1) it gives -45, and 180 is added: 135. From (0,0) to (1,-1) it also gives
        // -45, and 360 is added: 315.
        e = std::atan(dy / dx) * 180 / kPiGreco;
        if (x1 > x2)
            e += 180;
        else if (y1 > y2)
            e += 360;
    }
    // A tiny negative angle plus 360 can round to exactly 360, which must come back as 0.
    if (e >= 360) e -= 360;
    return e;
}

bool TangenteInterna(double x1, double y1, double r1, double x2, double y2, double r2, const QString& lato) {
    PuntoTangente1 = {0, 0, 0};
    PuntoTangente2 = {0, 0, 0};
    const double w = AngoloDirezione(x1, y1, x2, y2);
    const double a = DistanzaXY(x1, y1, x2, y2);
    if (r1 + r2 == 0) throw vb::Error(vb::kErrDivisionByZero, QStringLiteral("Divisione per zero"));
    // The tangent crosses the line of centres at distance d from the first one, splitting it in
    // the ratio of the radii. With r1 = 3, r2 = 2 and centres 10 apart, d = 6 and the rest is 4;
    // both angles below are then 60 degrees.
    const double d = r1 * a / (r1 + r2);
    // Besides refusing circles that overlap or touch, this keeps the square roots below off
    // negative values and the divisions off a single zero radius, for which d or a - d is 0.
    if (d <= r1 || a - d <= r2) return false;
    const double alfa1 = std::atan(std::sqrt(d * d - r1 * r1) / r1) * 180 / kPiGreco;
    const double alfa2 = std::atan(std::sqrt((a - d) * (a - d) - r2 * r2) / r2) * 180 / kPiGreco;
    const bool ingresso = lato == QLatin1String("Ingresso");
    const double t1 = ingresso ? w + alfa1 : w - alfa1;
    const double t2 = ingresso ? w + alfa2 - 180 : w - alfa2 - 180;
    PuntoPolare(x1, y1, r1, t1);
    PuntoTangente1 = {PuntoPolareX, PuntoPolareY, 0};
    PuntoPolare(x2, y2, r2, t2);
    PuntoTangente2 = {PuntoPolareX, PuntoPolareY, 0};
    return true;
}

void RichiestaCADFallita(const vb::Error& e) {
    switch (e.Number()) {
    case cad::err::kUserCancel: return;
    case cad::err::kHostLost: SessioneCADPersa();
    case cad::err::kNoAnswer:
        MsgBox(QStringLiteral("Nessuna risposta disponibile alla richiesta del CAD: comando interrotto."),
               vbExclamation | vbSystemModal, kTitoloInformazione);
        throw e;
    default: return;
    }
}

double ChiediDistanza(const QString& promptPunto, const QString& promptDistanza) {
    cad::AcadUtility u;
    try {
        u = Documento().Utility();
    } catch (const vb::Error& e) {
        RichiestaCADFallita(e);
        throw;
    }
    cad::Point3 p;
    for (int errori = 0;;) {
        try {
            p = u.GetPoint(cad::Variant(), promptPunto);
            break;
        } catch (const vb::Error& e) {
            RichiestaCADFallita(e);
            // A cancel is not counted and the pick is asked again; the twentieth other error is
            // raised to the caller.
            if (e.Number() != cad::err::kUserCancel && ++errori >= kMaxErroriDiFila) throw;
        }
    }
    for (int errori = 0;;) {
        double d = 0;
        try {
            d = u.GetDistance(cad::PointArg(p), promptDistanza);
        } catch (const vb::Error& e) {
            RichiestaCADFallita(e);
            if (e.Number() != cad::err::kUserCancel && ++errori >= kMaxErroriDiFila) throw;
            d = 0;
        }
        // A distance of 0 repeats this request alone, keeping the point already picked.
        if (d != 0) return d;
    }
}

void ScriviPrompt(const QString& testo, int16_t aCapo) {
    if (!DocCAD) throw vb::Error(91, QStringLiteral("Nessun disegno collegato"));
    QString t = testo.trimmed();
    // Added after the trim, which would otherwise remove it.
    if (aCapo) t += QChar(10);
    DocCAD->Prompt(t);
}

cad::AcadSelectionSet NuovoSelectionSet(const QString& nome) {
    const cad::AcadSelectionSets insiemi = Documento().SelectionSets();
    // The CAD tells set names apart without regard to case, so a set that
    // differs only in case would make the new one fail.
    const int n = insiemi.Count();
    for (int i = 0; i < n; ++i) {
        cad::AcadSelectionSet s = insiemi.Item(i);
        if (s.Name().compare(nome, Qt::CaseInsensitive) == 0) {
            s.Delete();
            // The loop must stop here: after the deletion n no longer matches the collection.
            break;
        }
    }
    return insiemi.Add(nome);
}

bool TerminaProcesso(const QString& nomeEseguibile) {
    try {
        return EndProcessByImageName(nomeEseguibile);
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbCritical | vbSystemModal | vbOKOnly, kTitoloAttenzione);
    } catch (...) {
        MsgBox(QStringLiteral("Errore imprevisto"), vbCritical | vbSystemModal | vbOKOnly, kTitoloAttenzione);
    }
    return false;
}

} // namespace kyklocad
