/*
 * Moves a roundabout's data between the project object, the per-leg arrays shared by the session
 * and the plain DatiRotatoria of the wizard, and readies the CAD's layers for drawing.
 * ProgettoDefault and LeggiProgetto load the one object behind RotondaCAD and set NumRami;
 * SalvaProgetto later writes the arrays and fields back into that same object, so it needs the two
 * leg counts to agree. PreparaNuovaRotatoria resets the session state before a new roundabout. The
 * layer calls go through Passo, so a refusal by the CAD is logged and the work goes on.
 */
#include "cad/session/KykloCAD_Progetto.h"

#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/regional.h"
#include "common/vbdate.h"
#include "common/vbnum.h"

#include <memory>

namespace kyklocad {

namespace {

const QString kCostruzioni = QStringLiteral("KYKLO_CAD_COSTRUZIONI");

// Legs are keyed from 1 (Ramo1, Ramo2 and so on), while the per-leg arrays start at 0, hence the n
// - 1 in the loops below.
QString Chiave(int n) { return QStringLiteral("Ramo") + QString::number(n); }

// Text to number as the fields hold it (the program's format, or "."); 0
// for an empty or foreign text, as an empty field reads in the wizard.
double Numero(const QString& testo) {
    double d = 0;
    // Accepts both 12.5 and 12,5 whatever the regional settings; text refused here gets a second
    // try in the parser's default mode.
    if (vb::TryParse(testo.trimmed(), d, vb::ParseMode::DotOrComma)) return d;
    if (vb::TryParse(testo.trimmed(), d)) return d;
    return 0;
}

// Widened from single precision, then two decimals half to even.
double DaSingola(float v) { return vb::Round(double(v), 2); }

void Avviso(const QString& testo, int stile) { MsgBox(testo, stile | vbSystemModal, kTitoloInformazione); }

} // namespace

bool SalvaProgetto(const QString& percorso, const DatiRotatoria& dati) {
    clsRotonda& p = RotondaCAD();
    const QString nome = dati.nomeProgetto;
    const QString testa = QStringLiteral("[Progetto ") + nome + QStringLiteral("]: ");
    // Tested before anything is written, so a refused save leaves the roundabout object as it was.
    // With a 4-leg project loaded and NumRami at 5, for example, the loops below would ask for a
    // leg Ramo5 that the project does not count.
    if (p.NumeroRami() != NumRami || NumRami < 3 || NumRami > 7) {
        Avviso(testa + QStringLiteral("Il numero dei rami del progetto (%1) non corrisponde a quello della "
                                      "rotatoria (%2): dati non salvati.")
                           .arg(p.NumeroRami())
                           .arg(NumRami),
               vbCritical);
        return false;
    }
    p.DataProgetto(QDate::currentDate());
    p.Localita(dati.localita);
    p.Comune(dati.comune);
    p.NomeProgetto(nome);
    // The ring's values are stored as the text of the fields, without conversion. The parameter
    // numbers must match those DatiDalProgetto reads: 3 is the largBanchina field and 4 the number
    // of lanes.
    p.ParametroAnello1(dati.largCorsiaAnello);
    p.ParametroAnello2(dati.largFasciaVal);
    p.ParametroAnello4(dati.numeroCorsie);
    p.ParametroAnello3(dati.largBanchina);
    // The project has no diameter of its own for the ring: the same value goes to every leg as
    // measure 06, and DatiDalProgetto takes it back from leg 1 alone. An empty field is stored as
    // 0.
    const float d = float(Numero(dati.diametro));
    for (int n = 1; n <= NumRami; ++n) {
        clsRamo& ramo = p.Ramo(Chiave(n));
        ramo.MisuraRamo06(d);
        ramo.NomeRamo(dati.nomiRami[std::size_t(n - 1)]);
    }
    for (int n = 1; n <= NumRami; ++n) {
        clsRamo& ramo = p.Ramo(Chiave(n));
        const int i = n - 1;
        // The measure numbers do not follow the order of these lines (05 is the entry radius, 04
        // the conflict angle), and DatiDalProgetto holds the same pairing in reverse. A number
        // changed on one side only would swap values between saving and reading.
        ramo.MisuraRamo01(float(LargIngresso[i]));
        ramo.MisuraRamo02(float(LargAccesso[i]));
        ramo.MisuraRamo03(float(LungSvasatura[i]));
        ramo.MisuraRamo05(float(RaggioIngresso[i]));
        ramo.MisuraRamo04(float(AngoloConflitto[i]));
        ramo.MisuraRamo07(float(LargUscita[i]));
        ramo.MisuraRamo08(float(LargStradaUscita[i]));
        ramo.MisuraRamo09(float(RaggioUscita[i]));
        ramo.MisuraRamo13(float(CorsieUscita[i]));
        ramo.MisuraRamo10(float(OffsetIsola[i]));
        ramo.MisuraRamo12(float(LargIsola[i]));
        ramo.MisuraRamo11(float(RaggioSmussoIsola[i]));
        ramo.CorsieIngresso(CorsieIngresso[i]);
        ramo.IndiceRamo(float(UscitaBeta[i]));
        ramo.AngoloBeta(AngoliBeta[i]);
        // Coordinates 1 and 2 are the two X values and 3 and 4 the two Y values, not point by
        // point.
        ramo.CoordinataAsse1(AsseX1[i]);
        ramo.CoordinataAsse3(AsseY1[i]);
        ramo.CoordinataAsse2(AsseX2[i]);
        ramo.CoordinataAsse4(AsseY2[i]);
    }
    QString motivo;
    // A failed save does not undo the values already put into the roundabout object.
    if (!p.Salva(percorso, motivo)) {
        QString testo = testa + QStringLiteral("Errore durante il salvataggio dei dati!");
        if (!motivo.isEmpty()) testo += QStringLiteral("\r\r") + motivo;
        Avviso(testo, vbCritical);
        return false;
    }
    Avviso(testa + QStringLiteral("Dati rotonda salvati in: ") + percorso, vbExclamation);
    return true;
}

namespace {

// Layers of the program that a wizard step needs to see and change.
constexpr StatoLayer kLayerPreparati[] = {
    {"KYKLO_CAD_ANGOLOBETA", true, true}, {"KYKLO_CAD_ANGOLOCONFLITTO", true, true},
    {"KYKLO_CAD_ASSI", true, true},       {"KYKLO_CAD_BANCHINA", true, true},
    {"KYKLO_CAD_CORSIE", true, true},     {"KYKLO_CAD_COSTRUZIONI", false, true},
    {"KYKLO_CAD_DISEGNO", true, true},    {"KYKLO_CAD_QUOTE", true, true},
    {"KYKLO_CAD_TESTO", true, true},      {"KYKLO_CAD_VISIBILITA", true, false},
};

// One statement of CAD housekeeping: a failure is traced under `etichetta`
// and skipped.
template <class F>
void Passo(const QString& etichetta, const char* cosa, F&& f) {
    // The exception stops here so that the next CAD calls still run. A variable that f was to fill
    // then keeps its earlier value, so callers give it a harmless one first, such as a count of 0
    // or a Nothing layer, and test it afterwards.
    try {
        f();
    } catch (const vb::Error& e) {
        traceLog(QStringLiteral("%1 %2: %3").arg(etichetta, QString::fromLatin1(cosa), e.Description()));
    } catch (const std::exception& e) {
        traceLog(QStringLiteral("%1 %2: %3").arg(etichetta, QString::fromLatin1(cosa), QString::fromUtf8(e.what())));
    }
}
template <class F>
void Passo(const char* cosa, F&& f) {
    Passo(QStringLiteral("KykloCAD_Progetto"), cosa, std::forward<F>(f));
}

// Gives a Nothing document while no drawing is bound, so callers test IsNothing before using it.
cad::AcadDocument DocumentoAutomazione() { return DocCAD ? DocCAD->Automazione() : cad::AcadDocument(); }

} // namespace

clsRotonda& RotondaCAD() {
    // Lives until the process ends, so each load or save works on what the previous one left in
    // it.
    static std::unique_ptr<clsRotonda> r;
    if (!r) r = std::make_unique<clsRotonda>();
    return *r;
}

QString TitoloFase1(const QString& nomeProgetto) {
    return QStringLiteral("KYKLO CAD - Disegno assistito rotatorie   FASE 1 di 3  [") + nomeProgetto +
           QStringLiteral(".kyk]");
}

DatiRotatoria ProgettoDefault(int16_t numRami) {
    NumRami = numRami;
    clsRotonda& p = RotondaCAD();
    // With four legs this is support\default4.kyk under the program folder.
    const QString file = JoinProgramPath(
        PercorsoProgramma, QStringLiteral("support\\default") + QString::number(NumRami) + QStringLiteral(".kyk"));
    if (!p.Carica(file, 0)) {
        // Without its default project the wizard still starts, from the
        // project component's own defaults.
        MsgBox(QStringLiteral("Il file di sistema non è stato trovato!") + QStringLiteral("\r\r") + file +
                   QStringLiteral("\r\r") + kAssistenza,
               vbExclamation | vbSystemModal, kTitoloAttenzione);
        // The leg count is set after the reset and before the loop below, which asks the object
        // for the name of every leg up to NumRami.
        p.Azzera();
        p.NumeroRami(NumRami);
    }
    // Only the legs' names come from the project; the measures are these fixed values, whatever
    // the default file holds.
    for (int n = 1; n <= NumRami; ++n) {
        const int i = n - 1;
        DescrRami[i] = p.Ramo(Chiave(n)).NomeRamo();
        LargIngresso[i] = 4;
        LargAccesso[i] = 3;
        LungSvasatura[i] = 20;
        RaggioIngresso[i] = 15;
        AngoloConflitto[i] = 10;
        LargUscita[i] = 4;
        LargStradaUscita[i] = 3;
        RaggioUscita[i] = 15;
        LargIsola[i] = 10;
        RaggioSmussoIsola[i] = 1;
        OffsetIsola[i] = 1;
        CorsieUscita[i] = 1;
        CorsieIngresso[i] = 1;
        // Nothing of the last roundabout's exit choices and axis angles.
        UscitaBeta[i] = 0;
        AngoloAsseRami[i] = QVariant();
    }
    DatiRotatoria d;
    d.nomeProgetto = p.NomeProgetto();
    d.diametro = QStringLiteral("100");
    d.largBanchina = QStringLiteral("2");
    d.largCorsiaAnello = QStringLiteral("11");
    d.largFasciaVal = QStringLiteral("2");
    d.numeroCorsie = QStringLiteral("1");
    return d;
}

DatiRotatoria DatiDalProgetto(const clsRotonda& p) {
    // The count is not checked here, yet it bounds every index below, so a caller must have made
    // sure that it lies in 3..7, as LeggiProgetto does.
    NumRami = p.NumeroRami();
    DatiRotatoria dati;
    dati.numeroRami = QString::number(NumRami);
    dati.localita = p.Localita();
    dati.comune = p.Comune();
    dati.nomeProgetto = p.NomeProgetto();
    dati.numeroCorsie = p.ParametroAnello4();
    dati.largCorsiaAnello = p.ParametroAnello1();
    dati.largFasciaVal = p.ParametroAnello2();
    dati.largBanchina = p.ParametroAnello3();
    dati.diametro = vb::CStr(p.Ramo(Chiave(1)).MisuraRamo06());
    for (int n = 1; n <= NumRami; ++n) {
        const clsRamo& ramo = p.Ramo(Chiave(n));
        const int i = n - 1;
        dati.nomiRami[std::size_t(i)] = ramo.NomeRamo();
        DescrRami[i] = ramo.NomeRamo();
        // Rounding removes the noise of single precision: a stored 3.1 widens to 3.0999999 and
        // would show so in the wizard, but comes back as 3.1.
        LargIngresso[i] = DaSingola(ramo.MisuraRamo01());
        LargAccesso[i] = DaSingola(ramo.MisuraRamo02());
        LungSvasatura[i] = DaSingola(ramo.MisuraRamo03());
        AngoloConflitto[i] = DaSingola(ramo.MisuraRamo04());
        RaggioIngresso[i] = DaSingola(ramo.MisuraRamo05());
        LargUscita[i] = DaSingola(ramo.MisuraRamo07());
        LargStradaUscita[i] = DaSingola(ramo.MisuraRamo08());
        RaggioUscita[i] = DaSingola(ramo.MisuraRamo09());
        OffsetIsola[i] = DaSingola(ramo.MisuraRamo10());
        RaggioSmussoIsola[i] = DaSingola(ramo.MisuraRamo11());
        LargIsola[i] = DaSingola(ramo.MisuraRamo12());
        CorsieUscita[i] = vb::CInt(double(ramo.MisuraRamo13()));
        // The stored count, 1 when the file holds none.
        CorsieIngresso[i] = ramo.CorsieIngresso();
        // Nothing of an earlier roundabout's exit choices and axis angles.
        UscitaBeta[i] = 0;
        AngoloAsseRami[i] = QVariant();
    }
    return dati;
}

ProgettoLetto LeggiProgetto(const QString& percorso, DatiRotatoria& dati) {
    clsRotonda& p = RotondaCAD();
    const bool caricato = p.Carica(percorso, 0);
    // The file has already been loaded into the roundabout object at this point, but NumRami, the
    // per-leg arrays and dati are still untouched.
    if (ProgettoNuovo == -1) return ProgettoLetto::Nuovo;
    if (!caricato || p.NumeroRami() < 3 || p.NumeroRami() > 7) {
        MsgBox(QStringLiteral("Il file selezionato non è corretto!"), vbExclamation | vbSystemModal, kTitoloAttenzione);
        // The wizard goes on with a new project of the leg count it shows.
        ProgettoNuovo = -1;
        return ProgettoLetto::Rifiutato;
    }
    dati = DatiDalProgetto(p);
    return ProgettoLetto::Letto;
}

void ImpostaLayer(const cad::AcadLayers& tabella, std::span<const StatoLayer> stati, const QString& etichetta) {
    if (tabella.IsNothing()) return;
    // If Count fails this stays 0 and the loop does not run.
    int conta = 0;
    Passo(etichetta, "Count", [&] { conta = tabella.Count(); });
    for (int i = 0; i < conta; ++i) {
        // Declared inside the loop, so that a failed Item leaves it Nothing and the layer is
        // skipped instead of the previous one being changed again.
        cad::AcadLayer l;
        Passo(etichetta, "Item", [&] { l = tabella.Item(i); });
        if (l.IsNothing()) continue;
        QString nome;
        Passo(etichetta, "Name", [&] { nome = l.Name(); });
        for (const StatoLayer& s : stati) {
            // Layer names are the same in any case, as the CAD compares them.
            if (nome.compare(QLatin1String(s.nome), Qt::CaseInsensitive) != 0) continue;
            // The construction layer has scongela false in kLayerPreparati: it is unlocked and
            // switched on, but a user's freezing stays.
            if (s.scongela) Passo(etichetta, "Freeze", [&] { l.SetFreeze(false); });
            Passo(etichetta, "Lock", [&] { l.SetLock(false); });
            Passo(etichetta, "LayerOn", [&] { l.SetLayerOn(s.acceso); });
        }
    }
}

void PreparaLayer() {
    const cad::AcadDocument doc = DocumentoAutomazione();
    if (doc.IsNothing()) return;
    cad::AcadLayers tabella;
    // When this fails the table stays Nothing and ImpostaLayer returns at once.
    Passo("Layers", [&] { tabella = doc.Layers(); });
    ImpostaLayer(tabella, kLayerPreparati, QStringLiteral("KykloCAD_Progetto"));
}

void PreparaNuovaRotatoria() {
    ProgettoNuovo = -1;
    CancellaTesti = -1;
    // Both lists shrink to a single blank entry at index 0, in step with UltimaVoceXData, so no
    // record of the last roundabout remains.
    ValoriXDataRotatoria.assign(1, QVariant());
    TipiXDataRotatoria.assign(1, 0);
    UltimaVoceXData = 0;
    UscitaBeta.Fill(0);
    // The character codes of the point (46) and the comma (44).
    SeparatoreTasto = ProgramSeparators().decimal == u'.' ? 46 : 44;
    AssiRami.Fill(CadRef());
    // 1001 is the extended-data code for the application name, which has to open the record; the
    // name follows at the same index of the value array.
    TipiXDataRamo[0] = 1001;
    ValoriXDataRamo[0] = QStringLiteral("KykloCAD");
    AnteprimaInCorso = 0;
    RaccordoFallito = 0;

    // FineProgramma does not return, so without the system blocks the layer work below is never
    // reached.
    if (!CaricaBlocchiSistema(QStringLiteral("_000_KykloCAD_sys.dwg"), 1)) FineProgramma();

    const cad::AcadDocument doc = DocumentoAutomazione();
    if (!doc.IsNothing()) {
        // Must be read before the construction layer becomes current, or the name of the user's
        // own layer would be lost.
        Passo("ActiveLayer", [&] { LayerAttivoIniziale = doc.ActiveLayer().Name(); });
        if (LayerAttivoIniziale.compare(kCostruzioni, Qt::CaseInsensitive) != 0) {
            // Add gives the layer back when the drawing has it already.
            Passo("Layers.Add", [&] {
                const cad::AcadLayer l = doc.Layers().Add(kCostruzioni);
                // The CAD refuses a frozen layer as the current one, so thawing comes first. It
                // has its own Passo, so that a failure here does not skip SetActiveLayer.
                Passo("Freeze", [&] { l.SetFreeze(false); });
                doc.SetActiveLayer(l);
            });
        }
    } else if (DocCAD) {
        // A bound drawing without an automation document only has its active layer's name noted;
        // the current layer is not changed.
        Passo("ActiveLayer", [&] { LayerAttivoIniziale = DocCAD->ActiveLayer(); });
    }
}

} // namespace kyklocad
