/*
 * Turns a leg by one step, either about its inner point or round the ring, and draws it again.
 * Both public functions read the stored axis and work out its two new ends, then pass them to
 * Ridisegna, which erases, redraws and updates the form. The points must be computed first,
 * because the old axis is erased along the way. DisegnoFallito links the stages: cleared before
 * the redraw, it reads -1 afterwards if the leg could not be drawn.
 */
#include "cad/legs/spin/KykloCAD_VariaRamo.h"

#include "cad/legs/FormRami.h"
#include "cad/legs/KykloCAD_AsseRamo.h"
#include "cad/legs/KykloCAD_Rami.h"
#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Stato.h"
#include "platform/forms/containers.h"
#include "platform/forms/control.h"
#include "platform/forms/textbox.h"

#include "common/msgbox.h"
#include "common/vbnum.h"

namespace kyklocad {

namespace {

// The step comes in degrees. Any sign other than "+" turns backwards: 90 with "-" gives about
// -1.571.
double Passo(const QString& segno, double passo) {
    const double p = GradiInRadianti(passo);
    return segno == QStringLiteral("+") ? p : -p;
}

void Cancella(const FormSpinRami& form, int16_t modo, int16_t ramo = 0) {
    const QString nome = form.NomeProgetto ? form.NomeProgetto() : QString();
    if (form.Modifica)
        CancellaRotatoriaModifica(nome, modo, ramo);
    else
        CancellaRotatoria(nome, modo, ramo);
}

// The erase, the axis from its new outer and inner points, the leg, and the
// form told how it went.
void Ridisegna(FormSpinRami& form, int16_t n, cad::Point3 esterno, cad::Point3 interno) {
    Cancella(form, 10);
    Cancella(form, n);
    RidisegnaAsseRamo(n, esterno.x, esterno.y, interno.x, interno.y);

    // Slot 1 is written below, so both arrays need at least two entries; slot 0 keeps what it
    // held.
    if (TipiXDataRamo.size() < 2) TipiXDataRamo.resize(2);
    if (ValoriXDataRamo.size() < 2) ValoriXDataRamo.resize(2);
    TipiXDataRamo[1] = 1000;
    ValoriXDataRamo[1] = QStringLiteral("Ramo") + QString::number(n);
    if (form.Disegno) DisegnaRamiProtetto(n, *form.Disegno);

    double mostrato = n;
    if (form.lbRamoNum) vb::TryParse(form.lbRamoNum->Caption(), mostrato);
    // A caption outside 1 to kMaxRami falls back to the leg just redrawn, which keeps the index
    // valid.
    const int m = int(mostrato) >= 1 && int(mostrato) <= kMaxRami ? int(mostrato) : n;
    if (DisegnoFallito == -1) {
        MsgBox(QStringLiteral("Parametri errati!Riposizionare manualmente l'asse ingresso"),
               vbExclamation | vbSystemModal, kTitoloInformazione);
        if (form.lbSelRamo) form.lbSelRamo->SetVisible(true);
        if (form.cbAntTOT) form.cbAntTOT->SetEnabled(false);
        if (form.cbAvanti) form.cbAvanti->SetEnabled(false);
        Cancella(form, n);
        AssiRami.leg(m).reset();
        if (DocCAD) DocCAD->Regen(0);
        return;
    }
    // Looked up again because the redraw replaced the axis.
    const cad::AcadLine asse = EntitaDi(AssiRami.leg(m)).As<cad::AcadLine>();
    if (form.tbAsseRamo && !asse.IsNothing())
        form.tbAsseRamo->SetText(vb::CStr(vb::Round(RadiantiInGradi(asse.Angle()))));
}

} // namespace

void VariaAngoloRamo(FormSpinRami& form, int16_t n, const QString& segno, double passo) {
    const cad::AcadLine asse = EntitaDi(AssiRami.leg(n)).As<cad::AcadLine>();
    if (asse.IsNothing() || !DocCAD) return;
    DisegnoFallito = 0;
    const cad::Point3 s = asse.StartPoint();
    const cad::Point3 inizio{s.x, s.y, 0};
    const double a = asse.Angle() + Passo(segno, passo);
    // Length and inner point are kept; only the direction changes.
    const cad::Point3 fine = DocCAD->Automazione().Utility().PolarPoint(inizio, a, asse.Length());
    Ridisegna(form, n, fine, inizio);
}

void VariaRotazioneRamo(FormSpinRami& form, int16_t n, const QString& segno, double passo) {
    const cad::AcadLine asse = EntitaDi(AssiRami.leg(n)).As<cad::AcadLine>();
    const cad::AcadLine radiale = EntitaDi(RadialiRami.leg(n)).As<cad::AcadLine>();
    const cad::AcadCircle cerchio = EntitaDi(CerchioEsterno).As<cad::AcadCircle>();
    if (asse.IsNothing() || radiale.IsNothing() || cerchio.IsNothing() || !DocCAD) return;
    DisegnoFallito = 0;
    const double r = radiale.Angle();
    // The axis keeps this angle to its radial. With the radial at 30 degrees, the axis at 40 and a
    // step of +5, they end at 35 and 45.
    const double d = asse.Angle() - r;
    const double r2 = r + Passo(segno, passo);
    const cad::AcadUtility u = DocCAD->Automazione().Utility();
    const cad::Point3 p = u.PolarPoint(cerchio.Center(), r2, radiale.Length());
    const cad::Point3 q = u.PolarPoint(p, r2 + d, asse.Length());
    Ridisegna(form, n, q, p);
}

} // namespace kyklocad
