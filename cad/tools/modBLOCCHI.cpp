/*
 * Inserts library blocks into the active CAD drawing and takes signage through rounds of drawing,
 * asking and then keeping or erasing. A round draws on a temporary layer, and the answer moves
 * that layer's content to its final layer or erases it, so the layer name is the only record of
 * what is still unconfirmed. The two sign commands run their steps through Passo and carry on
 * after a failed one, while the road markings let an error end the command through
 * AttemptoFallito. The option source and the question are replaceable functions, and the answer
 * travels through the shared RispostaSegnaletica.
 */
#include "cad/tools/modBLOCCHI.h"

#include "cad/legs/KykloCAD_Cad.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/Classe_Eventi.h"
#include "cad/session/KykloCAD.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/frmRISPOSTA.h"
#include "platform/cad/errors.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vbnum.h"

#include <optional>

namespace kyklocad {

namespace {

constexpr int acSelectionSetAll = 5;
constexpr int acActiveViewport = 0;

// Empty until SetFonteOpzioniSegnale fills it. An empty function tests false, which is how
// OpzioniSegnaleCorrenti knows to read the saved settings instead.
FonteOpzioni& Fonte() {
    static FonteOpzioni f;
    return f;
}

DomandaSegnaletica& Domanda() {
    static DomandaSegnaletica d;
    return d;
}

const QString kSezione = QStringLiteral("Segnaletica");

// Degrees to radians, the unit of the CAD's angles: 90 / 180 * pi gives about 1.5708.
double Gradi(double g) { return g / 180 * kPiGrecoSegnali; }

// A step whose failure is passed over. A lost host ends the program and an
// exhausted answer queue the command (after its message): no retry can
// answer either.
template <class F>
bool Passo(F f) {
    // Only vb::Error is caught; an exception of another type passes through to the caller. The
    // result tells a caller whether going on makes sense: the sign commands stop when the step
    // that gets the drawing returns false.
    try {
        f();
        return true;
    } catch (const vb::Error& e) {
        if (e.Number() == cad::err::kHostLost || e.Number() == cad::err::kNoAnswer) RichiestaCADFallita(e);
        traceLog(QStringLiteral("segnaletica %1: %2").arg(e.Number()).arg(e.Description()));
        return false;
    }
}

// A point picked in the CAD; none when the pick failed.
std::optional<cad::Point3> Punto(const CadDisegno& d, const QString& prompt) {
    std::optional<cad::Point3> p;
    Passo([&] { p = d.u.GetPoint(cad::Variant(), prompt); });
    return p;
}

// Turns a missing point into error 13, which the enclosing Passo catches. Being evaluated as an
// argument, it throws before the CAD call is made, so a step that lacks its point draws nothing.
cad::Point3 Serve(const std::optional<cad::Point3>& p) {
    if (!p) throw vb::Error(13, QStringLiteral("Tipo non corrispondente"));
    return *p;
}

void Layer(const CadDisegno& d, const QString& nome, int colore) {
    Passo([&] { d.doc.Layers().Add(nome).SetColor(colore); });
}

// Each line has a Passo of its own, so one that fails does not hold back those after it.
void Prompt(const CadDisegno& d, std::initializer_list<QString> righe) {
    for (const QString& r : righe) Passo([&] { d.u.Prompt(r); });
}

void Regen(const CadDisegno& d) {
    Passo([&] { d.doc.Regen(acActiveViewport); });
}

// The layer change is a step of its own inside the caller's step: if it fails, the caller still
// goes on to mark the block.
void SuTemporaneo(const cad::AcadEntity& e, const QString& layer) {
    Passo([&] { e.SetLayer(layer); });
}

// The entities still on the temporary layers when the cycle ends without a
// "Si" go, so that nothing unconfirmed stays in the drawing.
void Scarta(std::initializer_list<QString> layers) {
    for (const QString& l : layers) Passo([&] { mod_SGNALETICA_PassPedonali::CancellaEntitaLayer(l); });
}

} // namespace

void SetFonteOpzioniSegnale(FonteOpzioni fonte) { Fonte() = std::move(fonte); }

// Asks the source again at each call, so a command gets the values of the moment it starts. The
// sign commands call this once before their loop, and a redraw after "No" therefore uses the same
// options.
OpzioniSegnale OpzioniSegnaleCorrenti() { return Fonte() ? Fonte()() : LeggiOpzioniSegnale(); }

// The values stay text here and are converted where a command uses them, so a text that is no
// number causes no error at this point.
OpzioniSegnale LeggiOpzioniSegnale() {
    OpzioniSegnale o;
    o.ModelloLeader = LeggiImpostazione(QStringLiteral("ModelloLeader"), QStringLiteral("2"), kSezione);
    o.Htesto = LeggiImpostazione(QStringLiteral("Htesto"), QStringLiteral("8"), kSezione);
    o.ScalaSimbolo = LeggiImpostazione(QStringLiteral("ScalaSimbolo"), QStringLiteral("5"), kSezione);
    return o;
}

void SalvaOpzioniSegnale(const OpzioniSegnale& o) {
    SalvaImpostazione(QStringLiteral("ModelloLeader"), o.ModelloLeader, kSezione);
    SalvaImpostazione(QStringLiteral("Htesto"), o.Htesto, kSezione);
    SalvaImpostazione(QStringLiteral("ScalaSimbolo"), o.ScalaSimbolo, kSezione);
}

// The model numbers do not follow the order of the CAD's leader types: "2" gives 3 and "4" gives
// 2. With an unknown text such as "7", the first round of InserisciSegnalePalina gets its starting
// value 0, a straight line without arrow.
int TipoLeader(const QString& modello, int precedente) {
    if (modello == u"1") return 1; // acSplineNoArrow
    if (modello == u"2") return 3; // acSplineWithArrow
    if (modello == u"3") return 0; // acLineNoArrow
    if (modello == u"4") return 2; // acLineWithArrow
    return precedente;
}

void SetDomandaSegnaletica(DomandaSegnaletica domanda) { Domanda() = std::move(domanda); }

// The CAD window is disabled while the question is open, so the drawing can't be changed by hand
// between drawing and answer. It is enabled again before it is brought to the front.
int16_t ChiediConfermaSegnaletica() {
    AbilitaFinestraCAD(false);
    // Zero lies outside 1 to 3, so if nothing sets an answer the range check below turns it into
    // 3.
    RispostaSegnaletica = 0;
    if (Domanda()) {
        RispostaSegnaletica = Domanda()();
    } else {
        frmRISPOSTA& f = FormfrmRISPOSTA.Get();
        f.SetOnTop(true);
        // The question belongs to the main form when that is loaded; otherwise it is shown without
        // an owner, so the main form isn't created just for this.
        f.Show(forms::vbModal, FormKykloCAD.IsLoaded() ? &FormKykloCAD.Get() : nullptr);
    }
    AbilitaFinestraCAD(true);
    if (AppCAD || hWndCAD) AttivaCAD();
    // This also covers a replaced question that gives another number: 0 or 7 becomes 3. Callers
    // can thus treat everything but 1 and 2 as the end without keeping.
    if (RispostaSegnaletica < 1 || RispostaSegnaletica > 3) RispostaSegnaletica = 3;
    return RispostaSegnaletica;
}

// With l = 5 and margine = 0.3 the limit is 4.7: the row gets 0.4, 1.2, 2.0, 2.8, 3.6 and 4.4, and
// 5.2 ends it. The test comes after the push, so even l = 0 gives one position, at 0.4.
std::vector<double> PosizioniTriangoli(double l, double margine) {
    std::vector<double> d;
    double x = 0.4;
    for (int i = 0; i < 100; ++i) {
        d.push_back(x);
        x = x + 0.8;
        if (x > l - margine) break;
    }
    return d;
}

namespace modBLOCCHI {

void MarcaSegnaletica(const cad::AcadEntity& blocco) {
    // In extended data, group 1001 names the application and 1000 carries a string. The name has
    // to come first, as the values after it belong to it.
    blocco.SetXData({1001, 1000}, {cad::Variant(kAppSegnaletica), cad::Variant(kMarcaSegnaletica)});
}

// The namespace qualifier is needed: without it the call would find this same function and recurse
// without end.
void CaricaBlocchiSistema(const QString& file, double scala) { kyklocad::CaricaBlocchiSistema(file, scala); }

// Has no temporary layer and no question: one try covers the whole command, and the first error
// ends it. Esc at the pick ends it silently, other errors show a message. The scale is converted
// before the insertion, so a text that can't be converted leaves no block behind.
void InserisciParticolare(const QString& percorso, const QString& scala) {
    try {
        const CadDisegno d = CadDisegno::Attivo();
        d.doc.Layers().Add(kLayerParticolari).SetColor(180);
        d.u.Prompt(QStringLiteral("\n") + QStringLiteral("Comando: "));
        const cad::Point3 p = d.u.GetPoint(cad::Variant(), QStringLiteral("Punto di inserimento particolare: "));
        const double s = vb::CDbl(scala);
        const cad::AcadBlockReference b = d.ms.InsertBlock(p, percorso, s, s, s, 0);
        b.SetLayer(kLayerParticolari);
        d.doc.Regen(acActiveViewport);
    } catch (const vb::Error& e) {
        if (e.Number() == cad::err::kUserCancel) return;
        if (e.Number() == cad::err::kHostLost || e.Number() == cad::err::kNoAnswer) RichiestaCADFallita(e);
        MsgBox(QString::number(e.Number()) + QStringLiteral(" Aggiungi PARTICOLARE: ") + e.Description(), vbOKOnly,
               kApplicazione);
    }
}

void InserisciSimboloSegnale(const QString& percorso) {
    CadDisegno d;
    if (!Passo([&] { d = CadDisegno::Attivo(); })) return;
    const OpzioniSegnale o = OpzioniSegnaleCorrenti();
    double h = 0;
    Passo([&] { h = vb::CDbl(o.Htesto); });
    Layer(d, kLayerSegnaletica, 41);
    Layer(d, kLayerTemporaneo, 41);
    for (;;) {
        Prompt(d, {QStringLiteral("\n"), QStringLiteral("*Simbolo segnale "), QStringLiteral("\n")});
        // A failed pick leaves p empty: the insertion below is skipped, but the question still
        // comes, and "No" gives the user another try.
        const auto p = Punto(d, QStringLiteral("Selezionare il punto di inserimento del segnale. "));
        Passo([&] {
            const cad::AcadBlockReference b = d.ms.InsertBlock(Serve(p), percorso, h, h, h, 0);
            SuTemporaneo(b, kLayerTemporaneo);
            MarcaSegnaletica(b);
        });
        Regen(d);
        switch (ChiediConfermaSegnaletica()) {
        case 1:
            // The move must come before the deletion, because the CAD refuses to delete a layer
            // that still holds entities. A refusal is only logged, and the block stays kept.
            Passo([] { mod_SGNALETICA_PassPedonali::SpostaEntitaLayer(kLayerTemporaneo, kLayerSegnaletica); });
            Passo([&] { d.doc.Layers().Item(kLayerTemporaneo).Delete(); });
            return;
        // Inside the switch, continue belongs to the enclosing for loop, so this starts a new
        // round with a new pick.
        case 2: Scarta({kLayerTemporaneo}); continue;
        default:
            Scarta({kLayerTemporaneo});
            Regen(d);
            return;
        }
    }
}

// One round takes the pole's point, the viewing angle, the leader's middle point and its end, then
// draws pole, symbol and leader. Each part is a separate step that needs only its own points:
// without p2 the leader is missing, but pole and symbol are still drawn.
void InserisciSegnalePalina(const QString& percorso) {
    CadDisegno d;
    if (!Passo([&] { d = CadDisegno::Attivo(); })) return;
    const OpzioniSegnale o = OpzioniSegnaleCorrenti();
    double h = 0, s = 0;
    Passo([&] { h = vb::CDbl(o.Htesto); });
    Passo([&] { s = vb::CDbl(o.ScalaSimbolo); });
    for (const QString& l : {kLayerSegnaletica, kLayerTemporaneo, kLayerLeader, kLayerTemporaneoLeader})
        Layer(d, l, 41);
    const QString palina =
        JoinProgramPath(PercorsoProgramma, QStringLiteral("dwg\\segnali\\9SOSTEGNO PALINA - 003.dwg"));
    // The one symbol that gets a pole block for both faces. The test further down compares whole
    // path strings, so percorso must be built in exactly this form, separators and case included.
    const QString dueFacce = JoinProgramPath(
        PercorsoProgramma, QStringLiteral("dwg\\segnali\\4ATTRAVERSAMENTO PEDONALE - Fig.II 303 Art.135.dwg"));
    Prompt(d, {QStringLiteral("\n"), QStringLiteral("*Simbolo segnale + palina e freccia direttrice"),
               QStringLiteral("\n")});
    // Declared outside the loop: when the angle can't be read, the pole takes the angle of the
    // round before, or 0 in the first round.
    double a = 0;
    int tipo = 0; // acLineNoArrow
    for (;;) {
        const auto p1 = Punto(d, QStringLiteral("Selezionare il punto di inserimento della palina segnale. "));
        Passo([&] {
            a = d.u.GetAngle(cad::PointArg(Serve(p1)),
                             QStringLiteral("Inserire punto di vista dal quale viene osservato il segnale: "));
        });
        // The pole block is turned a quarter turn from the viewing direction, and r2 is the
        // opposite face. A viewing angle of 0 gives 90 and 270 degrees.
        const double r1 = a + Gradi(90);
        const double r2 = r1 + Gradi(180);
        const auto palo = [&](double rot) {
            Passo([&] {
                const cad::AcadBlockReference b = d.ms.InsertBlock(Serve(p1), palina, s, s, s, rot);
                SuTemporaneo(b, kLayerTemporaneo);
                MarcaSegnaletica(b);
            });
        };
        palo(r1);
        if (percorso == dueFacce) palo(r2);
        const auto p2 = Punto(d, QStringLiteral("Punto inserimento n°2(punto intermedio): "));
        const auto p3 = Punto(d, QStringLiteral("Punto inserimento n°3(posizione simbolo segnale): "));
        std::optional<cad::Point3> p4;
        Passo([&] {
            const cad::Point3 c = Serve(p3);
            // The symbol goes beyond the leader's end, on the side away from the pole, so the
            // leader doesn't run through it. With h = 8 the shift is 6.4: a pole at x = 10 and an
            // end at x = 20 put it at 26.4, while an end at x = 0 puts it at -6.4.
            const double verso = Serve(p1).x < c.x ? 0 : Gradi(180);
            p4 = d.u.PolarPoint(c, verso, 0.8 * h);
        });
        tipo = TipoLeader(o.ModelloLeader, tipo);
        cad::AcadBlockReference simbolo;
        Passo([&] {
            simbolo = d.ms.InsertBlock(Serve(p4), percorso, h, h, h, 0);
            SuTemporaneo(simbolo, kLayerTemporaneo);
            MarcaSegnaletica(simbolo);
        });
        Passo([&] {
            const cad::Point3 a1 = Serve(p1), a2 = Serve(p2), a3 = Serve(p3);
            // The symbol is passed as the leader's annotation, so it has to be inserted first. The
            // leader has its own pair of layers and gets no signage mark.
            const cad::AcadLeader l =
                d.ms.AddLeader({a1.x, a1.y, a1.z, a2.x, a2.y, a2.z, a3.x, a3.y, a3.z}, simbolo, tipo);
            l.SetLayer(kLayerTemporaneoLeader);
        });
        Regen(d);
        switch (ChiediConfermaSegnaletica()) {
        case 1:
            Passo([] { mod_SGNALETICA_PassPedonali::SpostaEntitaLayer(kLayerTemporaneo, kLayerSegnaletica); });
            Passo([] { mod_SGNALETICA_PassPedonali::SpostaEntitaLayer(kLayerTemporaneoLeader, kLayerLeader); });
            return;
        case 2: Scarta({kLayerTemporaneo, kLayerTemporaneoLeader}); continue;
        default:
            Scarta({kLayerTemporaneo, kLayerTemporaneoLeader});
            Regen(d);
            return;
        }
    }
}

} // namespace modBLOCCHI

namespace mod_SGNALETICA_PassPedonali {

namespace {

// Collects everything in the drawing that lies on one layer, whoever put it there. The named set
// is shared by all calls: it is created when Item doesn't find it and emptied before use, or
// entities from an earlier call would be erased or moved too.
cad::AcadSelectionSet InsiemeLayer(const CadDisegno& d, const QString& layer) {
    cad::AcadSelectionSet ss;
    try {
        ss = d.doc.SelectionSets().Item(QStringLiteral("adBlockSS"));
    } catch (const vb::Error& e) {
        // Adding a set can't help when the host is gone, so this error goes up instead of being
        // taken for a missing set.
        if (e.Number() == cad::err::kHostLost) throw;
        ss = d.doc.SelectionSets().Add(QStringLiteral("adBlockSS"));
    }
    ss.Clear();
    // Filter code 8 is the layer name. The two empty arguments are the corner points, which a
    // selection of the whole drawing doesn't need.
    ss.Select(acSelectionSetAll, {}, {}, {8}, {cad::Variant(layer)});
    return ss;
}

// Layer names with wildcard characters would select more than one layer.
void NomeLetterale(const QString& layer) {
    for (QChar c : layer)
        if (QStringLiteral("*?#@.~[]`,").contains(c)) throw vb::Error(5, QStringLiteral("Nome di layer non valido"));
}

} // namespace

// Entities are erased one by one, so one that refuses is logged and the others still go. An
// invalid name or a missing drawing throws to the caller instead.
void CancellaEntitaLayer(const QString& layer) {
    NomeLetterale(layer);
    const CadDisegno d = CadDisegno::Attivo();
    const cad::AcadSelectionSet ss = InsiemeLayer(d, layer);
    for (const cad::AcadEntity& e : ss.Items()) Passo([&] { e.Delete(); });
    ss.Clear();
}

void SpostaEntitaLayer(const QString& da, const QString& a) {
    // Only the source name is checked, since only it serves as a selection pattern; the target is
    // simply assigned.
    NomeLetterale(da);
    const CadDisegno d = CadDisegno::Attivo();
    const cad::AcadSelectionSet ss = InsiemeLayer(d, da);
    for (const cad::AcadEntity& e : ss.Items()) Passo([&] { e.SetLayer(a); });
    ss.Clear();
}

void MarcaSegnaleticaTesto(const cad::AcadEntity& entita, const QString& testo) {
    // "NO" stands for the usual signage mark; any other text is stored as it is.
    const QString t = testo == u"NO" ? kMarcaSegnaletica : testo;
    entita.SetXData({1001, 1000}, {cad::Variant(kAppSegnaletica), cad::Variant(t)});
}

namespace {

// The end of a marking's cycle, as both markings have it.
bool FineCiclo(const CadDisegno& d) {
    // True ends the command, false asks the caller for another round. The temporary layer is
    // deleted only after "Si", once its content has moved.
    switch (ChiediConfermaSegnaletica()) {
    case 1:
        Passo([] { SpostaEntitaLayer(kLayerTemporaneo, kLayerSegnaletica); });
        Passo([&] { d.doc.Layers().Item(kLayerTemporaneo).Delete(); });
        return true;
    case 2: Scarta({kLayerTemporaneo}); return false;
    default:
        Scarta({kLayerTemporaneo});
        Regen(d);
        return true;
    }
}

// A marking attempt that failed part-way: what it drew goes, Esc ends
// quietly, another error is told.
void AttemptoFallito(const vb::Error& e) {
    // Cleaning comes first, so that it also happens on Esc and before RichiestaCADFallita, after
    // which the command doesn't go on.
    Passo([] { CancellaEntitaLayer(kLayerTemporaneo); });
    if (e.Number() == cad::err::kHostLost || e.Number() == cad::err::kNoAnswer) RichiestaCADFallita(e);
    if (e.Number() == cad::err::kUserCancel) return;
    MsgBox(QString::number(e.Number()) + QStringLiteral(" Aggiungi PARTICOLARE: ") + e.Description(), vbOKOnly,
           kApplicazione);
}

} // namespace

void DisegnaTriangoliPrecedenza() {
    try {
        const CadDisegno d = CadDisegno::Attivo();
        d.doc.Layers().Add(kLayerSegnaletica).SetColor(41);
        d.doc.Layers().Add(kLayerTemporaneo).SetColor(10);
        const QString triangolo = JoinProgramPath(
            PercorsoProgramma, QStringLiteral("dwg\\support\\6DARE PRECEDENZA - Fig.II 432C Art.144.dwg"));
        for (;;) {
            // The inner try ends the command when a round fails; the outer one covers the
            // preparation and the question. Both lead to AttemptoFallito, so an error from either
            // leaves nothing on the temporary layer.
            try {
                for (const char* r : {"\n", "*Triangoli dare precedenza", "\n"}) d.u.Prompt(QString::fromUtf8(r));
                const cad::Point3 f1 =
                    d.u.GetPoint({}, QStringLiteral("Direzione flusso traffico - Primo punto asse carreggiata: "));
                const cad::Point3 f2 =
                    d.u.GetPoint({}, QStringLiteral("Direzione flusso traffico - Secondo punto asse carreggiata: "));
                const cad::Point3 s = d.u.GetPoint({}, QStringLiteral("Punto Iniziale segnaletica: "));
                const cad::Point3 e = d.u.GetPoint({}, QStringLiteral("Punto Finale segnaletica: "));
                // Two independent directions: the row's angle places the triangles, the traffic's
                // angle turns them. The row may therefore cross the road at a slant while the
                // triangles still face along the flow.
                const double aRiga = d.u.AngleFromXAxis(s, e);
                const double aFlusso = d.u.AngleFromXAxis(f1, f2);
                const double l = DistanzaPunti(s, e);
                for (double dist : PosizioniTriangoli(l, 0.3)) {
                    const cad::Point3 p = d.u.PolarPoint(s, aRiga, dist);
                    // A flow at 90 degrees gives rotation 0, the block as it was drawn; a flow at
                    // 0 turns it by -90.
                    const cad::AcadBlockReference b = d.ms.InsertBlock(p, triangolo, 1, 1, 1, aFlusso - Gradi(90));
                    MarcaSegnaleticaTesto(b, QStringLiteral("NO"));
                    b.SetLayer(kLayerTemporaneo);
                }
                d.doc.Regen(acActiveViewport);
            } catch (const vb::Error& e) {
                AttemptoFallito(e);
                return;
            }
            if (FineCiclo(d)) return;
        }
    } catch (const vb::Error& e) {
        AttemptoFallito(e);
    }
}

void InserisciSimboloAsse(const QString& percorso) {
    try {
        const CadDisegno d = CadDisegno::Attivo();
        d.doc.Layers().Add(kLayerSegnaletica).SetColor(41);
        d.doc.Layers().Add(kLayerTemporaneo).SetColor(10);
        for (;;) {
            try {
                const cad::Point3 a = d.u.GetPoint({}, QStringLiteral("Punto Iniziale asse simbolo segnaletica "));
                const cad::Point3 b = d.u.GetPoint({}, QStringLiteral("Punto Finale asse simbolo segnaletica "));
                // The first point is the insertion point and the second gives only the direction;
                // the distance between them has no effect, as the scale stays 1.
                const cad::AcadBlockReference r =
                    d.ms.InsertBlock(a, percorso, 1, 1, 1, d.u.AngleFromXAxis(a, b) - Gradi(90));
                r.SetLayer(kLayerTemporaneo);
                MarcaSegnaleticaTesto(r, QStringLiteral("NO"));
                d.doc.Regen(acActiveViewport);
            } catch (const vb::Error& e) {
                AttemptoFallito(e);
                return;
            }
            if (FineCiclo(d)) return;
        }
    } catch (const vb::Error& e) {
        AttemptoFallito(e);
    }
}

} // namespace mod_SGNALETICA_PassPedonali

namespace modBLOCCHI {

// The result multiplies millimetres into drawing units: a detail 500 wide becomes 50 in a drawing
// in centimetres (0.1) and 0.5 in one in metres (0.001).
double ScalaParticolarePredefinita(int insunits) {
    // Millimetres per drawing unit.
    switch (insunits) {
    case 1: return 1 / 25.4; // inches
    case 2: return 1 / 304.8; // feet
    case 4: return 1; // millimetres
    case 5: return 0.1; // centimetres
    case 7: return 1e-6; // kilometres
    case 10: return 1 / 914.4; // yards
    case 14: return 0.01; // decimetres
    case 15: return 1e-4; // decametres
    case 16: return 1e-5; // hectometres
    default: return 0.001; // metres, or no unit stated
    }
}

} // namespace modBLOCCHI

} // namespace kyklocad
