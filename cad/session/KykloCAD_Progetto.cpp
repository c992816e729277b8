#include "cad/session/KykloCAD_Progetto.h"

#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Servizi.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/regional.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "platform/system/waits.h"

#include <memory>

namespace kyklocad {

namespace {

const QString kCostruzioni = QStringLiteral("KYKLO_CAD_COSTRUZIONI");

QString Chiave(int n) { return QStringLiteral("Ramo") + QString::number(n); }

// Text to number as the fields hold it (the program's format, or "."); 0
// for an empty or foreign text, as an empty field reads in the wizard.
double Numero(const QString& testo) {
    double d = 0;
    if (vb::TryParse(testo.trimmed(), d, vb::ParseMode::DotOrComma)) return d;
    if (vb::TryParse(testo.trimmed(), d)) return d;
    return 0;
}

// Widened from single precision, then two decimals half to even.
double DaSingola(float v) { return vb::Round(double(v), 2); }

// The leg count of step 1 as the default project needs it.
int16_t RamiDelCampo(const ufKykGen& g) {
    double d = 0;
    if (vb::TryParse(g.tbNumRami->Text().trimmed(), d) && d >= 3 && d <= 7) return vb::CInt(d);
    return 3;
}

void Avviso(const QString& testo, int stile) { MsgBox(testo, stile | vbSystemModal, kTitoloInformazione); }

bool Salva(const QString& percorso, ufKykGen& g, ufKykGEN1& r) {
    clsRotonda& p = RotondaCAD();
    const QString nome = g.tbNomeProg->Text();
    const QString testa = QStringLiteral("[Progetto ") + nome + QStringLiteral("]: ");
    if (p.NumeroRami() != NumRami || NumRami < 3 || NumRami > 7) {
        Avviso(testa + QStringLiteral("Il numero dei rami del progetto (%1) non corrisponde a quello della "
                                      "rotatoria (%2): dati non salvati.")
                           .arg(p.NumeroRami())
                           .arg(NumRami),
               vbCritical);
        return false;
    }
    p.DataProgetto(QDate::currentDate());
    p.Localita(g.tbLocalità->Text());
    p.Comune(g.tbComune->Text());
    p.NomeProgetto(nome);
    p.ParametroAnello1(r.tbLargCorsiaAnello->Text());
    p.ParametroAnello2(r.tbLargFasciaVal->Text());
    p.ParametroAnello4(r.tbNumeroCorsie->Text());
    p.ParametroAnello3(r.tbLargBanchina->Text());
    const float d = float(Numero(r.tbDi->Text()));
    for (int n = 1; n <= NumRami; ++n) {
        clsRamo& ramo = p.Ramo(Chiave(n));
        ramo.MisuraRamo06(d);
        ramo.NomeRamo(g.tbDescrRamo(n)->Text());
    }
    for (int n = 1; n <= NumRami; ++n) {
        clsRamo& ramo = p.Ramo(Chiave(n));
        const int i = n - 1;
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
        ramo.CoordinataAsse1(AsseX1[i]);
        ramo.CoordinataAsse3(AsseY1[i]);
        ramo.CoordinataAsse2(AsseX2[i]);
        ramo.CoordinataAsse4(AsseY2[i]);
    }
    QString motivo;
    if (!p.Salva(percorso, motivo)) {
        QString testo = testa + QStringLiteral("Errore durante il salvataggio dei dati!");
        if (!motivo.isEmpty()) testo += QStringLiteral("\r\r") + motivo;
        Avviso(testo, vbCritical);
        return false;
    }
    Avviso(testa + QStringLiteral("Dati rotonda salvati in: ") + percorso, vbExclamation);
    return true;
}

// Layers of the program that a wizard step needs to see and change.
struct StatoLayer {
    const char* nome;
    bool scongela;
    bool acceso;
};
constexpr StatoLayer kLayerPreparati[] = {
    {"KYKLO_CAD_ANGOLOBETA", true, true}, {"KYKLO_CAD_ANGOLOCONFLITTO", true, true},
    {"KYKLO_CAD_ASSI", true, true},       {"KYKLO_CAD_BANCHINA", true, true},
    {"KYKLO_CAD_CORSIE", true, true},     {"KYKLO_CAD_COSTRUZIONI", false, true},
    {"KYKLO_CAD_DISEGNO", true, true},    {"KYKLO_CAD_QUOTE", true, true},
    {"KYKLO_CAD_TESTO", true, true},      {"KYKLO_CAD_VISIBILITA", true, false},
};

// One statement of CAD housekeeping: a failure is logged and skipped.
template <class F>
void Passo(const char* cosa, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        traceLog(
            QStringLiteral("KykloCAD_Progetto %1: %2").arg(QString::fromLatin1(cosa), QString::fromUtf8(e.what())));
    }
}

cad::AcadDocument DocumentoAutomazione() { return DocCAD ? DocCAD->Automazione() : cad::AcadDocument(); }

} // namespace

clsRotonda& RotondaCAD() {
    static std::unique_ptr<clsRotonda> r;
    if (!r) r = std::make_unique<clsRotonda>();
    return *r;
}

QString TitoloFase1(const QString& nomeProgetto) {
    return QStringLiteral("KYKLO CAD - Disegno assistito rotatorie   FASE 1 di 3  [") + nomeProgetto +
           QStringLiteral(".kyk]");
}

void InizializzaNuovoProgetto() {
    if (ProgettoNuovo != -1) return;
    CaricaProgettoDefault();
    CreaXDataRotatoria();
}

void CaricaProgettoDefault() {
    ufKykGen& g = FormufKykGen.Get();
    NumRami = RamiDelCampo(g);
    clsRotonda& p = RotondaCAD();
    const QString file = JoinProgramPath(
        PercorsoProgramma, QStringLiteral("support\\default") + QString::number(NumRami) + QStringLiteral(".kyk"));
    if (!p.Carica(file, 0)) {
        // Without its default project the wizard still starts, from the
        // project component's own defaults.
        MsgBox(QStringLiteral("Il file di sistema non è stato trovato!") + QStringLiteral("\r\r") + file +
                   QStringLiteral("\r\r") + kAssistenza,
               vbExclamation | vbSystemModal, kTitoloAttenzione);
        p.Azzera();
        p.NumeroRami(NumRami);
    }
    g.SetCaption(TitoloFase1(p.NomeProgetto()));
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
    ufKykGEN1& r = FormufKykGEN1.Get();
    r.tbDi->SetText(QStringLiteral("100"));
    r.tbLargBanchina->SetText(QStringLiteral("2"));
    r.tbLargCorsiaAnello->SetText(QStringLiteral("11"));
    r.tbLargFasciaVal->SetText(QStringLiteral("2"));
    r.tbNumeroCorsie->SetText(QStringLiteral("1"));
}

void CaricaProgetto(const QString& percorso) {
    clsRotonda& p = RotondaCAD();
    const bool caricato = p.Carica(percorso, 0);
    if (ProgettoNuovo == -1) {
        CaricaProgettoDefault();
        CreaXDataRotatoria();
        return;
    }
    if (!caricato || p.NumeroRami() < 3 || p.NumeroRami() > 7) {
        MsgBox(QStringLiteral("Il file selezionato non è corretto!"), vbExclamation | vbSystemModal, kTitoloAttenzione);
        // The wizard goes on with a new project of the leg count it shows.
        ProgettoNuovo = -1;
        CaricaProgettoDefault();
        CreaXDataRotatoria();
        return;
    }
    NumRami = p.NumeroRami();
    ufKykGen& g = FormufKykGen.Get();
    g.SetCaption(TitoloFase1(p.NomeProgetto()));
    g.tbNumRami->SetText(QString::number(NumRami));
    g.tbLocalità->SetText(p.Localita());
    g.tbComune->SetText(p.Comune());
    g.tbNomeProg->SetText(p.NomeProgetto());

    ufKykGEN1& r = FormufKykGEN1.Get();
    r.tbNumeroCorsie->SetText(p.ParametroAnello4());
    r.tbLargCorsiaAnello->SetText(p.ParametroAnello1());
    r.tbLargFasciaVal->SetText(p.ParametroAnello2());
    r.tbLargBanchina->SetText(p.ParametroAnello3());
    r.tbDi->SetText(vb::CStr(p.Ramo(QStringLiteral("Ramo1")).MisuraRamo06()));

    for (int n = 1; n <= NumRami; ++n) {
        const clsRamo& ramo = p.Ramo(Chiave(n));
        const int i = n - 1;
        DescrRami[i] = ramo.NomeRamo();
        LargIngresso[i] = DaSingola(ramo.MisuraRamo01());
        LargAccesso[i] = DaSingola(ramo.MisuraRamo02());
        LungSvasatura[i] = DaSingola(ramo.MisuraRamo03());
        RaggioIngresso[i] = DaSingola(ramo.MisuraRamo05());
        AngoloConflitto[i] = DaSingola(ramo.MisuraRamo04());
        CorsieIngresso[i] = ramo.CorsieIngresso();
        LargUscita[i] = DaSingola(ramo.MisuraRamo07());
        LargStradaUscita[i] = DaSingola(ramo.MisuraRamo08());
        OffsetIsola[i] = DaSingola(ramo.MisuraRamo10());
        RaggioSmussoIsola[i] = DaSingola(ramo.MisuraRamo11());
        LargIsola[i] = DaSingola(ramo.MisuraRamo12());
        RaggioUscita[i] = DaSingola(ramo.MisuraRamo09());
        CorsieUscita[i] = vb::CInt(double(ramo.MisuraRamo13()));
        UscitaBeta[i] = 0;
        AngoloAsseRami[i] = QVariant();
    }
    for (int n = 1; n <= 7; ++n)
        if (n <= 3 || NumRami >= n) g.tbDescrRamo(n)->SetText(p.Ramo(Chiave(n)).NomeRamo());
    CreaXDataRotatoria();
}

bool SalvaProgetto(const QString& percorso) { return Salva(percorso, FormufKykGen.Get(), FormufKykGEN1.Get()); }

bool SalvaProgettoModifica(const QString& percorso) {
    return Salva(percorso, FormufKykGen_MODIFICA.Get(), FormufKykGEN1_MODIFICA.Get());
}

void PreparaLayer() {
    const cad::AcadDocument doc = DocumentoAutomazione();
    if (doc.IsNothing()) return;
    cad::AcadLayers tabella;
    int conta = 0;
    Passo("Layers", [&] {
        tabella = doc.Layers();
        conta = tabella.Count();
    });
    for (int i = 0; i < conta; ++i) {
        cad::AcadLayer l;
        Passo("Item", [&] { l = tabella.Item(i); });
        if (l.IsNothing()) continue;
        QString nome;
        Passo("Name", [&] { nome = l.Name(); });
        for (const StatoLayer& s : kLayerPreparati) {
            if (nome.compare(QLatin1String(s.nome), Qt::CaseInsensitive) != 0) continue;
            if (s.scongela) Passo("Freeze", [&] { l.SetFreeze(false); });
            Passo("Lock", [&] { l.SetLock(false); });
            Passo("LayerOn", [&] { l.SetLayerOn(s.acceso); });
        }
    }
}

void NuovaRotatoria() {
    if (FormufKykGen.IsLoaded() || FormufKykGen_MODIFICA.IsLoaded()) {
        MsgBox(QStringLiteral("Attenzione! Una rotatoria è già in fase di inserimento o di modifica.") +
                   QStringLiteral("\r\r") +
                   QStringLiteral("Completare o chiudere la procedura in corso prima di iniziarne una nuova."),
               vbExclamation | vbSystemModal, kTitoloAttenzione);
        return;
    }
    ProgettoNuovo = -1;
    CancellaTesti = -1;
    ValoriXDataRotatoria.assign(1, QVariant());
    TipiXDataRotatoria.assign(1, 0);
    UltimaVoceXData = 0;
    UscitaBeta.Fill(0);
    SeparatoreTasto = ProgramSeparators().decimal == u'.' ? 46 : 44;
    AssiRami.Fill(CadRef());
    TipiXDataRamo[0] = 1001;
    ValoriXDataRamo[0] = QStringLiteral("KykloCAD");
    AnteprimaInCorso = 0;
    RaccordoFallito = 0;

    if (!CaricaBlocchiSistema(QStringLiteral("_000_KykloCAD_sys.dwg"), 1)) FineProgramma();

    const cad::AcadDocument doc = DocumentoAutomazione();
    if (!doc.IsNothing()) {
        Passo("ActiveLayer", [&] { LayerAttivoIniziale = doc.ActiveLayer().Name(); });
        if (LayerAttivoIniziale.compare(kCostruzioni, Qt::CaseInsensitive) != 0) {
            // Add gives the layer back when the drawing has it already.
            Passo("Layers.Add", [&] {
                const cad::AcadLayer l = doc.Layers().Add(kCostruzioni);
                Passo("Freeze", [&] { l.SetFreeze(false); });
                doc.SetActiveLayer(l);
            });
        }
    } else if (DocCAD) {
        Passo("ActiveLayer", [&] { LayerAttivoIniziale = DocCAD->ActiveLayer(); });
    }

    DoEvents();
    ufKykGen& g = FormufKykGen.Get();
    g.SetOnTop(true);
    DoEvents();
    g.Show(forms::vbModeless, FormAvvioProgramma());
}

} // namespace kyklocad
