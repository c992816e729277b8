/*
 * Builds a Word report on a roundabout project from a template and hands it over to be saved.
 * compilaRelazioneWord and CompilaRelazioneAllegati pack the open project into a request through
 * Compila, and EseguiRelazione carries it out. That first settles whether results go in, which may
 * ask the user and run the calculation, then fills or hides the template's sections in a fixed
 * order while reporting progress, and last runs the save dialogue. A flag shared by the whole
 * module is held for that entire time, so a second request is turned away.
 */
#include "traffic/report/modStampaRelazione.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/project/clsRotonda.h"
#include "common/vbdate.h"
#include "platform/forms/commonctls.h"
#include "platform/office/wordapp.h"
#include "traffic/analysis/TabelleRisultati.h"
#include "traffic/analysis/modCalcoloCorsiaDX.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/results/modStampaGrafico.h"
#include "traffic/shell/ControlloRisultati.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/frmRelazioneProgressBar.h"
#include "traffic/shell/modGestioneFinestre.h"

namespace relazione {

namespace {

// Written only by the InCorso guard below and read through RelazioneInCorso; it is a plain bool
// with no locking.
bool inCorso = false;

// Holds the flag for one build. Clearing it in the destructor covers each early return and any
// exception, and copying is barred because the end of a copy would clear the flag while the build
// still runs.
struct InCorso {
    InCorso() { inCorso = true; }
    ~InCorso() { inCorso = false; }
    InCorso(const InCorso&) = delete;
    InCorso& operator=(const InCorso&) = delete;
};

const QString kEtichettaBuilder = QStringLiteral("modStampaRelazione:compilaRelazioneWord");

// Omessi still writes a report, with the results tables left unfilled; NessunaRelazione stops
// before Word is started.
enum class Risultati { Inseriti, Omessi, NessunaRelazione };

// The results go in when they are current, or when the user has them
// computed now. A computation that fails then writes no report, and the
// results-only report is never written without them.
Risultati RisultatiDaInserire(const RichiestaRelazione& q) {
    // An input-only report has no use for results, so it leaves before their state is looked up
    // and the user is never asked.
    if (q.tipo == TipoRelazione::Ingresso) return Risultati::Omessi;
    const modCalcolo::StatoRisultati stato = modCalcolo::StatoRisultatiProgetto(*q.rotonda);
    if (stato == modCalcolo::StatoRisultati::Correnti) return Risultati::Inseriti;
    const bool soloRisultati = q.tipo == TipoRelazione::Allegati;
    const int risposta =
        MsgBox(modCalcolo::TestoStatoRisultati(stato) +
                   QString::fromUtf8("\n\nEseguire ora il calcolo e inserire i risultati nella relazione?\n") +
                   (soloRisultati ? QString::fromUtf8("Con \"No\" la relazione non viene compilata.")
                                  : QString::fromUtf8("Con \"No\" la relazione viene compilata senza i risultati.")),
               vbYesNo + vbQuestion, TitoloProgramma());
    // A request without a calcola function counts as "No" even if the user answers yes. "No" ends
    // a results-only report but lets the other kinds go on without results.
    if (risposta != vbYes || !q.calcola) return soloRisultati ? Risultati::NessunaRelazione : Risultati::Omessi;
    // Success reported by calcola is not enough: the project is checked again, so results that
    // still do not match the input never reach the report.
    if (!q.calcola() || !modCalcolo::RisultatiCorrenti(*q.rotonda)) return Risultati::NessunaRelazione;
    return Risultati::Inseriti;
}

} // namespace

TipoRelazione TipoDaModello(const QString& modello) {
    // Folder, extension and letter case are dropped before comparing: "RelazioneMasterIN-OUT.dot"
    // becomes "RELAZIONEMASTERIN-OUT" and gives IngressoUscita.
    const QString nome = WithoutExtension(FileNameOf(modello)).toUpper();
    if (nome == QLatin1String("RELAZIONEMASTERIN")) return TipoRelazione::Ingresso;
    if (nome == QLatin1String("RELAZIONEMASTERIN-OUT")) return TipoRelazione::IngressoUscita;
    if (nome == QLatin1String("RELAZIONEMASTEROUT")) return TipoRelazione::Allegati;
    // There is no test for the complete template's name: it ends here together with any name not
    // listed above.
    return TipoRelazione::Completa;
}

QString NomeRelazioneProposto(TipoRelazione tipo, const QString& nomeProgetto, const QDateTime& quando) {
    const QString inizio =
        tipo == TipoRelazione::Allegati ? QStringLiteral("Relazione_ALLEGATI_") : QStringLiteral("Relazione_");
    // In these Qt patterns "MM" is the month and "mm" the minutes, so their case matters. The time
    // uses a dash because a colon cannot stand in a Windows file name.
    return inizio + risultati::NomeFileSicuro(nomeProgetto) + QLatin1Char('_') +
           quando.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("--") +
           quando.toString(QStringLiteral("hh-mm")) + QStringLiteral(".docx");
}

bool RelazioneInCorso() { return inCorso; }

EsitoRelazione EseguiRelazione(const RichiestaRelazione& q, QString* salvato) {
    // Tested before the guard exists: were the guard made first, its destructor on this return
    // would clear the flag of the build that is still running.
    if (inCorso) {
        MsgBox(QString::fromUtf8("È già in corso la compilazione di una relazione: attendere che sia terminata."),
               vbInformation, TitoloProgramma());
        return EsitoRelazione::Occupato;
    }
    // Taken before the question on the results, so a request that arrives while that box or the
    // calculation is open is refused too.
    InCorso guardia;
    const auto passo = [&](int k) {
        if (q.avanzamento) q.avanzamento(k);
    };
    const auto fine = [&] {
        if (q.fineAvanzamento) q.fineAvanzamento();
    };
    forms::MousePointerReset ripristino;
    // Settled before Word starts and before the first progress step, so a refusal has neither a
    // document nor a progress window to clean up.
    const Risultati risultati = RisultatiDaInserire(q);
    if (risultati == Risultati::NessunaRelazione) return EsitoRelazione::Annullato;
    const bool conRisultati = risultati == Risultati::Inseriti;
    const clsRotonda& r = *q.rotonda;
    try {
        // Declared inside the try so that, when something throws, it is destroyed before a catch
        // block writes the error.
        office::WordApplication word;
        word.Documents().Add(q.modello);
        forms::SetScreenMousePointer(forms::vbHourglass);
        // Step 0 comes ahead of the numbered steps; the callback set in Compila uses it to show
        // the progress window.
        passo(0);
        StampaRelazione s(word, r, q.veicoliEquivalenti, q.corsiaDX);
        s.riempiAnagraficaRotonda();
        if (q.tipo == TipoRelazione::Allegati) {
            // The annex has none of the input sections, so steps 1 to 12 are sent at once and the
            // bar still ends at 13 like the other kinds.
            for (int k = 1; k <= 12; ++k) passo(k);
            if (conRisultati) {
                s.riempiCapacitaUltima();
                s.riempiCapacitaCodeRitardi();
            }
            passo(13);
        } else {
            passo(1);
            s.riempiToponomasticaIngressi();
            passo(2);
            s.riempiGeometriaIngressi();
            passo(3);
            // One section is filled and its counterpart hidden. A value other than 1 or 2 does
            // neither and leaves both as the template has them.
            if (r.TipoDatiTraffico() == 1) {
                s.riempiDatiTraffico();
                s.nascondiDatiTrafficoST();
            } else if (r.TipoDatiTraffico() == 2) {
                s.riempiDatiTrafficoST();
                s.nascondiDatiTraffico();
            }
            passo(4);
            // The totals read this report's vehicle matrix, whichever
            // matrix section is written.
            s.LeggiMatriceSvolteVeicoli();
            s.riempiMatriceSvoltePerc();
            passo(5);
            if (r.TipoMatriceSvolte() == 0)
                s.riempiMatriceSvolte();
            else
                s.nascondiMatriceSvolte();
            passo(6);
            s.riempiTotaliMatriceSvolte();
            passo(7);
            s.riempiVeicoliEquivalenti();
            passo(8);
            if (r.TipoComposizione() == 0) {
                s.riempiComposizioneTraffico();
                s.nascondiComposizioneTrafficoST();
            } else if (r.TipoComposizione() == 1) {
                s.riempiComposizioneTrafficoST();
                s.nascondiComposizioneTraffico();
            }
            passo(9);
            s.riempiCondizioniEsterne();
            passo(10);
            s.riempiTempoModellazione();
            passo(11);
            // The step is counted even when the results are left out, so the progress sequence
            // does not depend on the user's answer.
            if (conRisultati) s.riempiCapacitaUltima();
            passo(12);
            if (conRisultati) s.riempiCapacitaCodeRitardi();
            passo(13);
            // Only the complete kind touches the bypass section; the two other kinds that reach
            // this point neither fill nor hide it.
            if (q.tipo == TipoRelazione::Completa) {
                if (q.corsiaDX.esporta)
                    s.riempiCorsiaDX();
                else
                    s.nascondiCorsiaDX();
            }
        }
        // The progress window and the hourglass go before the save dialogue opens, since from here
        // on the user is the one being waited for.
        fine();
        forms::SetScreenMousePointer(forms::vbDefault);
        // The folder, the save dialog, the save and the question, as every
        // report of the program closes.
        switch (risultati::SalvaRelazioneGrafico(word, q.cartellaRelazioni,
                                                 NomeRelazioneProposto(q.tipo, r.NomeFile(), q.quando), salvato, {})) {
        case risultati::EsitoStampaGrafici::Annullato: return EsitoRelazione::Annullato;
        case risultati::EsitoStampaGrafici::Aperto: return EsitoRelazione::Aperto;
        case risultati::EsitoStampaGrafici::Salvato: return EsitoRelazione::Salvato;
        case risultati::EsitoStampaGrafici::Errore: break;
        }
        return EsitoRelazione::Errore;
    } catch (const vb::Error& e) {
        // The save above is inside the try as well, so this can be the second call of fine(), or
        // come before any step when Word did not start. fineAvanzamento must accept both.
        fine();
        forms::SetScreenMousePointer(forms::vbDefault);
        ScriviLogErrore(e.Number(), kEtichettaBuilder, e.Description(), true);
    } catch (const std::exception& e) {
        fine();
        forms::SetScreenMousePointer(forms::vbDefault);
        ScriviLogErrore(5, kEtichettaBuilder, QString::fromUtf8(e.what()), true);
    }
    // Our document goes with our Word: nothing on disk, no process to end.
    return EsitoRelazione::Errore;
}

} // namespace relazione

namespace {

frmRelazioneProgressBar* BarraAvanzamento() {
    return qobject_cast<frmRelazioneProgressBar*>(FinestraCaricata(QStringLiteral("frmRelazioneProgressBar")));
}

relazione::DatiCorsiaDX CorsiaDXDelProgetto(const clsRotonda& r) {
    relazione::DatiCorsiaDX dx;
    const StatoCorsiaDX& st = StatoDX(r);
    dx.griglia = st.griglia;
    // Bypass lanes are exported only for four legs, even if the stored state asks for them; with
    // three or five legs the complete report hides the section.
    dx.esporta = st.esporta && r.NumeroRami() == 4;
    const std::array<bool, 4> pos = PosizioniDX(r);
    for (int p = 1; p <= 4; ++p) {
        // Positions count from 1 and the arrays from 0: position 4 lands in slot 3.
        dx.posizioni[size_t(p - 1)] = pos[size_t(p - 1)];
        dx.voci[size_t(p - 1)] = TestoPosizioneDX(p);
        dx.didascalie[size_t(p - 1)] = DidascaliaPosizioneDX(r, p);
    }
    return dx;
}

relazione::EsitoRelazione Compila(const QString& modello, relazione::TipoRelazione tipo) {
    clsRotonda& r = ObjRotonda();
    relazione::RichiestaRelazione q;
    q.tipo = tipo;
    q.modello = modello;
    q.rotonda = &r;
    q.veicoliEquivalenti = pubVeicoliEquivalenti;
    q.corsiaDX = CorsiaDXDelProgetto(r);
    q.cartellaRelazioni = JoinProgramPath(ProgramFolder(), QStringLiteral("Relazioni"));
    q.quando = vb::Now();
    // Captures the open project by reference, which holds because the request is used up before
    // Compila returns.
    q.calcola = [&r] { return CalcolaProgetto(r); };
    q.avanzamento = [](int k) {
        if (k == 0) {
            if (forms::Form* f = Finestra(QStringLiteral("frmRelazioneProgressBar"))) f->Show(0, nullptr);
        }
        // The window is looked up at each step instead of being kept, so a step that finds none
        // loaded is just skipped.
        if (frmRelazioneProgressBar* b = BarraAvanzamento()) b->AggiornaValore(k);
    };
    q.fineAvanzamento = [] { ScaricaFinestra(QStringLiteral("frmRelazioneProgressBar")); };
    return relazione::EseguiRelazione(q);
}

} // namespace

// The name must bring its own extension if one is needed; the same string gives both the path and
// the kind of report.
relazione::EsitoRelazione compilaRelazioneWord(QString& NomeModello) {
    return Compila(JoinProgramPath(ProgramFolder(), QStringLiteral("Modelli\\") + NomeModello),
                   relazione::TipoDaModello(NomeModello));
}

// Here ".dot" is appended, so the name comes without it, and the kind is fixed instead of being
// read from the name.
relazione::EsitoRelazione CompilaRelazioneAllegati(QString& NomeModello) {
    return Compila(JoinProgramPath(ProgramFolder(), QStringLiteral("modelli\\") + NomeModello + QStringLiteral(".dot")),
                   relazione::TipoRelazione::Allegati);
}
