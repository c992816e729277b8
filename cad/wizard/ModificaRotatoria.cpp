#include "cad/wizard/ModificaRotatoria.h"

#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Progetto.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vbnum.h"

namespace kyklocad {

namespace {

QString Chiave(int n) { return QStringLiteral("Ramo") + QString::number(n); }

// A measure of the component (single) as the per-leg data hold it.
double Misura(float v) { return vb::Round(double(v), 2); }

struct LayerRidisegno {
    const char* nome;
    bool scongela;
};
constexpr LayerRidisegno kLayerRidisegno[] = {
    {"KYKLO_CAD_ANGOLOBETA", true}, {"KYKLO_CAD_ANGOLOCONFLITTO", true}, {"KYKLO_CAD_ASSI", true},
    {"KYKLO_CAD_BANCHINA", true},   {"KYKLO_CAD_CORSIE", true},          {"KYKLO_CAD_DISEGNO", true},
    {"KYKLO_CAD_QUOTE", true},      {"KYKLO_CAD_TESTO", true},           {"KYKLO_CAD_COSTRUZIONI", false},
};

// A housekeeping statement on the drawing: a failure is traced and passed over.
template <class F>
void Passo(const char* cosa, F&& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        traceLog(QStringLiteral("ContrLayerZentrik ") + QLatin1String(cosa) + QStringLiteral(": ") + e.Description());
    }
}

} // namespace

QString PercorsoCopiaLavoro() { return JoinProgramPath(PercorsoProgramma, QStringLiteral("tmp\\TEMP_.kyk")); }

bool LeggiDatiFileKYK_MODIFICA() {
    // Without a working copy (the form opened by no modify command) there is
    // nothing to read and the forms keep what they hold.
    if (!EsisteFile(PercorsoCopiaLavoro())) {
        traceLog(QStringLiteral("LeggiDatiFileKYK_MODIFICA: no working copy ") + PercorsoCopiaLavoro());
        return false;
    }
    clsRotonda& p = RotondaCAD();
    if (!p.Carica(PercorsoCopiaLavoro(), 0) || p.NumeroRami() < 3 || p.NumeroRami() > 7) {
        MsgBox(QStringLiteral("Il file selezionato non è corretto!") + QStringLiteral("\r\r") + PercorsoCopiaLavoro(),
               vbCritical | vbSystemModal, kTitoloInformazione);
        return false;
    }
    ufKykGen& g = FormufKykGen_MODIFICA.Get();
    g.SetCaption(QStringLiteral("KYKLO CAD - Disegno assistito rotatorie   FASE 1 di 3  [") + p.NomeProgetto() +
                 QStringLiteral(".kyk]"));
    NumRami = p.NumeroRami();
    g.tbNumRami->SetText(QString::number(NumRami));
    g.tbLocalità->SetText(p.Localita());
    g.tbComune->SetText(p.Comune());
    g.tbNomeProg->SetText(p.NomeProgetto());

    for (int n = 1; n <= NumRami; ++n) {
        const clsRamo& ramo = p.Ramo(Chiave(n));
        const int i = n - 1;
        DescrRami[i] = ramo.Descrizione();
        LargIngressoRami[i] = Misura(ramo.MisuraRamo01());
        LargAccessoRami[i] = Misura(ramo.MisuraRamo02());
        LungSvasaturaRami[i] = Misura(ramo.MisuraRamo03());
        AngoloConflittoRami[i] = Misura(ramo.MisuraRamo04());
        RaggioIngressoRami[i] = Misura(ramo.MisuraRamo05());
        LargUscitaRami[i] = Misura(ramo.MisuraRamo07());
        LargStradaUscitaRami[i] = Misura(ramo.MisuraRamo08());
        RaggioUscitaRami[i] = Misura(ramo.MisuraRamo09());
        OffsetIsolaRami[i] = Misura(ramo.MisuraRamo10());
        RaggioSmussoIsolaRami[i] = Misura(ramo.MisuraRamo11());
        LargIsolaRami[i] = Misura(ramo.MisuraRamo12());
        CorsieUscitaRami[i] = vb::CInt(double(ramo.MisuraRamo13()));
        CorsieIngressoRami[i] = 1;
        AsseX1Rami[i] = ramo.CoordinataAsse1();
        AsseY1Rami[i] = ramo.CoordinataAsse3();
        AsseX2Rami[i] = ramo.CoordinataAsse2();
        AsseY2Rami[i] = ramo.CoordinataAsse4();
    }
    for (int n = 1; n <= 7; ++n)
        if (n <= 3 || NumRami >= n) g.tbDescrRamo(n)->SetText(DescrRami[n - 1]);

    ufKykGEN1& r = FormufKykGEN1_MODIFICA.Get();
    r.tbDi->SetText(vb::CStr(p.Ramo(Chiave(1)).MisuraRamo06()));
    r.tbLargCorsiaAnello->SetText(p.ParametroAnello1());
    r.tbLargFasciaVal->SetText(p.ParametroAnello2());
    r.tbLargBanchina->SetText(p.ParametroAnello3());
    r.tbNumeroCorsie->SetText(p.ParametroAnello4());
    return true;
}

void ContrLayerZentrik() {
    if (!DocCAD) return;
    cad::AcadDocument doc;
    Passo("Automazione", [&] { doc = DocCAD->Automazione(); });
    if (doc.IsNothing()) return;
    cad::AcadLayers tabella;
    Passo("Layers", [&] { tabella = doc.Layers(); });
    if (tabella.IsNothing()) return;
    // Add gives back the layer "0" the drawing has.
    Passo("ActiveLayer", [&] { doc.SetActiveLayer(tabella.Add(QStringLiteral("0"))); });
    int conta = 0;
    Passo("Count", [&] { conta = tabella.Count(); });
    for (int i = 0; i < conta; ++i) {
        cad::AcadLayer l;
        Passo("Item", [&] { l = tabella.Item(i); });
        if (l.IsNothing()) continue;
        QString nome;
        Passo("Name", [&] { nome = l.Name(); });
        for (const LayerRidisegno& s : kLayerRidisegno) {
            // Layer names are the same in any case, as the CAD compares them.
            if (nome.compare(QLatin1String(s.nome), Qt::CaseInsensitive) != 0) continue;
            if (s.scongela) Passo("Freeze", [&] { l.SetFreeze(false); });
            Passo("Lock", [&] { l.SetLock(false); });
            Passo("LayerOn", [&] { l.SetLayerOn(true); });
        }
    }
}

} // namespace kyklocad
