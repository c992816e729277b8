/*
 * Measures the angle between an entry's tangent line and an exit's, draws it as an angular
 * dimension and writes the verdicts into the beta table. In mode 1 DisegnaAngoliBeta measures the
 * exit chosen for each leg, stores the angles in BetaRami and removes the tangents and arcs left
 * without a use. In mode 3 it turns the position in the wizard into a condition for TabellaBeta.
 * Condition 1 only reads stored angles and so must follow the measuring, whereas condition 4
 * measures every pair itself.
 */
#include "cad/legs/beta/KykloCAD_AngoliBeta.h"

#include "cad/legs/beta/KykloCADVerificaBETA.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"
#include "platform/cad/errors.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"

#include "common/msgbox.h"
#include "common/vbnum.h"

#include <QPointer>

#include <cmath>
#include <vector>

namespace kyklocad {

namespace {

const QString kAngoloBeta = QStringLiteral("KYKLO_CAD_ANGOLOBETA");
constexpr int kEstendiNessuno = 0, kEstendiEntrambi = 3;
constexpr double kAllungamento = 8, kDistanzaTesto = 6;

// A lost host ends the program elsewhere; every other CAD error only means
// that this manoeuvre cannot be measured.
void RilanciaSePerso(const vb::Error& e) {
    if (e.Number() == cad::err::kHostLost) throw e;
}

bool PrimoPunto(const std::vector<double>& xyz, cad::Point3& p) {
    // No crossing comes back as a list too short for one point; of several crossings only the
    // first is taken.
    if (xyz.size() < 3) return false;
    p = {xyz[0], xyz[1], xyz[2]};
    return true;
}

// The entity goes, and with it every reference the program keeps to it.
void Cancella(CadRef& ref) {
    // The entity is fetched before the reference is emptied, as the reference is the only way to
    // it here. The reference stays empty even if the CAD then refuses the deletion.
    const cad::AcadEntity e = EntitaDi(ref);
    ref.reset();
    if (e.IsNothing()) return;
    try {
        DimenticaEntita(e);
        e.Delete();
    } catch (const vb::Error& err) {
        RilanciaSePerso(err);
    }
}

cad::AcadLine Linea(const CadRef& ref) { return EntitaDi(ref).As<cad::AcadLine>(); }

void Grigia(forms::MSFlexGrid& g, int riga) {
    // Starts at column 1, so the leading column keeps its header colour.
    for (int c = 1; c <= 4; ++c) {
        g.SetRow(riga);
        g.SetCol(c);
        g.SetCellBackColor(forms::RGB(200, 200, 200));
    }
}

QString TestoBeta(double beta) { return vb::CStr(vb::Round(beta, 2)); }

void MessaggioBetaFallito(int i, int j) {
    MsgBox(QStringLiteral("[Ramo ") + QString::number(i) + QStringLiteral("]: ") +
               QStringLiteral("Impossibile disegnare l'angolo BETA tra i rami: ") + QString::number(i) +
               QStringLiteral(" e ") + QString::number(j),
           vbInformation | vbSystemModal, kTitoloInformazione);
}

// The leg form that owns the table; forgotten when that form goes.
QPointer<QWidget> ProprietarioTabella;
// Kept between calls together with the owner, so a call without an owner still shows the table for
// the last form that gave one.
bool TabellaDellaModifica = false;

} // namespace

// Leg 2 becomes "RAMO B". The table form finds the leg again from that last letter, so the letter
// must stay at the end.
QString NomeRamoBeta(int ramo) { return QStringLiteral("RAMO ") + QChar(u'A' + (ramo - 1)); }

// Direction of the bisector between the entry line looking back and the exit line looking ahead,
// so the text falls inside the measured angle. With aE = 90° and aU = 30°, s is 120° and the
// result -30°, midway between -90° and 30°. With 10° and 330° s is -140° and the result 260°,
// midway between 190° and 330°.
double DirezioneTestoBeta(double aE, double aU) {
    const double pi = GradiInRadianti(180);
    const double d = aE - aU;
    const double s = pi - std::abs(d);
    return d >= 0 ? aE - pi + s / 2 : aE + pi - s / 2;
}

// The single check compares the angle as measured, the total check the angle rounded as displayed:
// 44.996 fails the first and passes the second.
bool BetaVerificataSingola(double beta) { return beta >= 45; }
bool BetaVerificataTotale(double beta) { return vb::Round(beta, 2) >= 45; }

// Returns degrees and leaves the dimension in the drawing, or returns nothing if a line is
// missing, the lines do not cross or the CAD refuses a step. The lines themselves may come out
// longer.
std::optional<double> MisuraBeta(const cad::AcadLine& E, const cad::AcadLine& U, bool controllaDirezione) {
    if (E.IsNothing() || U.IsNothing() || !DocCAD) return std::nullopt;
    cad::AcadDimension quota;
    try {
        const cad::AcadDocument doc = DocCAD->Automazione();
        const cad::AcadUtility u = doc.Utility();
        cad::Point3 p;
        // The lines as drawn first: extending them at once would measure the
        // supplement when they only meet beyond an end.
        if (!PrimoPunto(E.IntersectWith(U, kEstendiNessuno), p)) {
            if (!PrimoPunto(E.IntersectWith(U, kEstendiEntrambi), p)) return std::nullopt;
            // The crossing lies on the line's own extension, so moving the end there either keeps
            // the direction or turns it by half a turn. One decimal of a radian is enough to tell
            // these apart and ignores rounding noise.
            const double prima = vb::Round(E.Angle(), 1);
            E.SetEndPoint(p);
            // A turned entry line means that the crossing lies behind its start. In mode 1 the
            // caller then deletes the line, so its moved end is not restored.
            if (controllaDirezione && vb::Round(E.Angle(), 1) != prima) return std::nullopt;
            E.SetEndPoint(u.PolarPoint(E.EndPoint(), E.Angle(), kAllungamento));
            // The exit line keeps its direction: a crossing behind its start
            // leaves it as drawn, its end still ahead of the crossing.
            const cad::Point3 fineU = U.EndPoint();
            const double direzioneU = vb::Round(U.Angle(), 1);
            U.SetEndPoint(p);
            if (vb::Round(U.Angle(), 1) != direzioneU)
                U.SetEndPoint(fineU);
            else
                U.SetEndPoint(u.PolarPoint(U.EndPoint(), U.Angle(), kAllungamento));
        }
        const cad::Point3 testo = u.PolarPoint(p, DirezioneTestoBeta(E.Angle(), U.Angle()), kDistanzaTesto);
        // The angle is taken at the crossing between the entry line's start and the exit line's
        // end; using the opposite end of one line would give the supplement.
        quota = doc.ModelSpace().AddDimAngular(p, E.StartPoint(), U.EndPoint(), testo);
        ScriviXData(quota, TipiXDataRamo, ValoriXDataRamo);
        quota.SetLayer(kAngoloBeta);
        return RadiantiInGradi(quota.Measurement());
    } catch (const vb::Error& e) {
        RilanciaSePerso(e);
        // A dimension that was created but could not be tagged, moved to its layer or read is
        // removed, so a failed measurement leaves none behind.
        if (!quota.IsNothing()) {
            try {
                quota.Delete();
            } catch (const vb::Error& e2) {
                RilanciaSePerso(e2);
            }
        }
        return std::nullopt;
    }
}

void DisegnaAngoliBeta(int16_t& modo, FormBeta& form) {
    // A form without the check box counts as one where the check was not asked for.
    const bool verifica = form.CheckBoxDM && form.CheckBoxDM->Value() != 0;
    if (modo == 1) {
        std::array<bool, kMaxRami> uscita{};
        // Zero means not measured and is shown by TabellaBeta as "Non selezionata", so angles from
        // an earlier run must be cleared first.
        for (int i = 1; i <= NumRami; ++i) BetaRami.leg(i) = 0;
        for (int i = 1; i <= NumRami; ++i) {
            const int j = UscitaBeta.leg(i);
            // No exit was chosen for this leg: its entry construction goes without any message.
            if (j == 0) {
                Cancella(ArchiBetaIngresso.leg(i));
                Cancella(TangentiBetaIngresso.leg(i));
                continue;
            }
            std::optional<double> beta;
            // An exit number outside the existing legs leaves beta empty and takes the same path
            // as a failed measurement.
            if (j >= 1 && j <= NumRami)
                beta = MisuraBeta(Linea(TangentiBetaIngresso.leg(i)), Linea(TangentiBetaUscita.leg(j)), true);
            if (!beta) {
                MessaggioBetaFallito(i, j);
                Cancella(ArchiBetaIngresso.leg(i));
                Cancella(TangentiBetaIngresso.leg(i));
                continue;
            }
            BetaRami.leg(i) = *beta;
            AngoliBeta.leg(i) = float(*beta);
            uscita[std::size_t(j - 1)] = true;
        }
        // Exits are cleared only after all the entries are measured, since several legs may share
        // one exit and its tangent is needed until the last of them.
        for (int i = 1; i <= NumRami; ++i) {
            if (uscita[std::size_t(i - 1)]) continue;
            Cancella(ArchiBetaUscita.leg(i));
            Cancella(TangentiBetaUscita.leg(i));
        }
        if (verifica) {
            int16_t condizione = 1;
            TabellaBeta(condizione, form.ProprietarioTabella, form.Modifica);
        } else {
            MsgBox(QStringLiteral("[Progetto ") + (form.tbNomeProg ? form.tbNomeProg->Text() : QString()) +
                       QStringLiteral("]: ") + QStringLiteral("Verifica deflessione - D.M. 19.04.06 non eseguita!"),
                   vbInformation | vbSystemModal, kTitoloInformazione);
        }
        return;
    }
    if (modo != 3 || !verifica) return;
    double mostrato = 0;
    if (form.lbRamoNum) vb::TryParse(form.lbRamoNum->Caption(), mostrato);
    const int indice = form.cBoxBeta ? form.cBoxBeta->ListIndex() : 0;
    const int voci = form.cBoxBeta ? form.cBoxBeta->ListCount() : 0;
    int16_t condizione = 3;
    // The last leg with the last but one entry of the list ends the walk and shows the full table;
    // leg 1 at index 2 prepares the grid. With four legs and a list of five, the end is leg 4 at
    // index 3. Any other position stays at 3, which changes only the caption.
    if (int(mostrato) == NumRami && indice == voci - 2)
        condizione = 4;
    else if (int(mostrato) == 1 && indice == 2)
        condizione = 2;
    TabellaBeta(condizione, form.ProprietarioTabella, form.Modifica);
}

void TabellaBeta(int16_t& condizione, QWidget* proprietario, bool modifica) {
    if (proprietario) {
        ProprietarioTabella = proprietario;
        TabellaDellaModifica = modifica;
    }
    KykloCADVerificaBETA& f = FormKykloCADVerificaBETA.Get();
    f.SetUpGrid(condizione);
    forms::MSFlexGrid& g = *f.GRID;
    if (condizione == 1) {
        for (int a = 1; a <= NumRami; ++a) {
            g.SetTextMatrix(a, 1, NomeRamoBeta(a));
            const double beta = BetaRami.leg(a);
            if (beta == 0) {
                g.SetTextMatrix(a, 2, QStringLiteral("Non selezionata"));
                g.SetTextMatrix(a, 3, QStringLiteral("-"));
                g.SetTextMatrix(a, 4, QString());
                continue;
            }
            const int j = UscitaBeta.leg(a);
            g.SetTextMatrix(a, 2, j >= 1 && j <= kMaxRami ? NomeRamoBeta(j) : QString());
            g.SetTextMatrix(a, 3, TestoBeta(beta));
            const bool ok = BetaVerificataSingola(beta);
            g.SetTextMatrix(a, 4, ok ? QStringLiteral("VERIFICATA") : QStringLiteral("NON VERIFICATA"));
            if (!ok) Grigia(g, a);
        }
    } else if (condizione == 4) {
        // The grid of the walk's first pair may be missing (a walk begun
        // elsewhere): the rows are made for every pair.
        if (g.Rows() < NumRami * (NumRami - 1) + 1) {
            // Condition 2 is passed because SetUpGrid leaves the rows alone for 4.
            int16_t prepara = 2;
            f.SetUpGrid(prepara);
        }
        int riga = 0;
        for (int e = 1; e <= NumRami; ++e) {
            for (int u = 1; u <= NumRami; ++u) {
                if (u == e) continue;
                // Rows follow entry then exit, without a leg paired with itself: with four legs,
                // entry 2 and exit 1 fall on row 4.
                ++riga;
                g.SetTextMatrix(riga, 1, NomeRamoBeta(e));
                g.SetTextMatrix(riga, 2, NomeRamoBeta(u));
                // The direction check is off here, so an entry line that turns round is still
                // measured. A pair without a result shows "-" and counts as not verified.
                const std::optional<double> beta =
                    MisuraBeta(Linea(TangentiBetaIngresso.leg(e)), Linea(TangentiBetaUscita.leg(u)), false);
                const bool ok = beta && BetaVerificataTotale(*beta);
                g.SetTextMatrix(riga, 3, beta ? TestoBeta(*beta) : QStringLiteral("-"));
                g.SetTextMatrix(riga, 4, ok ? QStringLiteral("VERIFICATA") : QStringLiteral("NON VERIFICATA"));
                if (!ok) Grigia(g, riga);
            }
        }
    } else {
        // Conditions 2 and 3 end here: grid or caption is ready, but the form is not shown yet.
        return;
    }
    // Must be set before Show, which is modal and returns only when the table is closed; saving
    // from the table depends on this flag.
    f.ApertaDallaModifica = TabellaDellaModifica;
    f.SetOnTop(true);
    f.Show(forms::vbModal, ProprietarioTabella);
}

} // namespace kyklocad
