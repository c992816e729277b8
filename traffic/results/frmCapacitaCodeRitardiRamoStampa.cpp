// The per-leg chart report, driven from the per-leg results page.

#include "common/paths.h"
#include "common/project/clsRotonda.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "platform/chart/chartrender.h"
#include "platform/chart/chartview.h"
#include "platform/forms/flexgrid.h"
#include "traffic/results/frmCapacitaCodeRitardiRamo.h"
#include "traffic/results/modStampaGrafico.h"
#include "traffic/shell/ControlloRisultati.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/frmRelazioneProgressBar.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QDir>

namespace {
// The order ties three things together: index k picks the chart name here, the image path
// percorsi[k] and, for the first four charts, grid column k + 2, so k = 0 reads column 2 and k = 3
// reads column 5.
const char* const kGrafici[risultati::kGraficiRamo] = {"ctlChartCapacita", "ctlChartSaturazione", "ctlChartCode",
                                                       "ctlChartRitardi", "ctlChartLOS"};
}

// None of the later calls takes a leg, so ImpostaRamo has to come first. The report reads the grid
// and the charts as soon as this returns, so both must be complete by then.
void frmCapacitaCodeRitardiRamo::MostraRamo(int ramo) {
    ImpostaRamo(ramo);
    ReadData();
    ImpostaTabella();
    AzzeraEvidenziazioni();
    RiempiTabella();
    AggiornaRiassunto();
    AggiornaGrafici();
}

void frmCapacitaCodeRitardiRamo::StampaGrafico2_old() {
    clsRotonda& r = ObjRotonda();
    // The charts of results that stand, or none.
    if (!RisultatiDaStampare(r, modCalcolo::Calcolo::Simulazione, [&r] { CalcolaProgetto(r); })) return;
    risultati::StampaGrafici s;
    s.modello = JoinProgramPath(ProgramFolder(), QStringLiteral("Modelli/Grafico.dotx"));
    s.cartellaImmagini = pubObjIniFile.CartellaRisultati();
    s.cartellaRelazioni = JoinProgramPath(ProgramFolder(), QStringLiteral("Relazioni"));
    s.nomeProgetto = r.NomeFile();
    s.quando = vb::Now();
    s.numeroRami = r.NumeroRami();
    s.nomeRamo = [&r](int i) { return r.Ramo(i).NomeRamo(); };
    // The bar is optional: when the window cannot be had, the report runs without it.
    if (forms::Form* barra = Finestra(QStringLiteral("frmRelazioneProgressBar"))) barra->Show(0, nullptr);
    s.avanzamento = [](int k) {
        // The window is looked up again at each step instead of keeping a pointer, so a bar that
        // has been closed meanwhile just skips the update.
        if (auto* b =
                qobject_cast<frmRelazioneProgressBar*>(FinestraCaricata(QStringLiteral("frmRelazioneProgressBar"))))
            b->AggiornaValore(k);
    };
    s.disegnaRamo = [](int i, const std::array<QString, risultati::kGraficiRamo>& percorsi) {
        // The tree shows the leg's node and page; the page is then bound to
        // the leg itself, whatever the tree ended up selecting.
        if (auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView"))))
            tree->UserClick(QStringLiteral("keyCodeRitardi_Out%1").arg(i));
        else
            MostraPagina(QStringLiteral("frmCapacitaCodeRitardiRamo"));
        auto* f =
            qobject_cast<frmCapacitaCodeRitardiRamo*>(FinestraCaricata(QStringLiteral("frmCapacitaCodeRitardiRamo")));
        // Being loaded is not enough: the page must also be the current form, otherwise the report
        // stops here with the leg number in the message.
        if (!f || pubFormCorrente != f)
            throw vb::Error(5, QStringLiteral("La pagina dei risultati del ramo %1 non è stata mostrata.").arg(i));
        f->MostraRamo(i);
        // The page's charts as drawn, laid out for the page of paper: each
        // bar under its segment's label from the table, with its value.
        QStringList segmenti;
        // Row 0 holds the headings, so the segments start at row 1, with their labels in column 0.
        for (int r = 1; r < f->ctlGrid->Rows(); ++r) segmenti << f->ctlGrid->TextMatrix(r, 0);
        for (int k = 0; k < risultati::kGraficiRamo; ++k) {
            const QString& p = percorsi[size_t(k)];
            QDir().mkpath(ParentFolder(p));
            QString errore;
            chart::ChartView* g = f->Grafico(QString::fromLatin1(kGrafici[k]));
            QStringList valori;
            // The fifth chart, level of service, gets an empty value list; the other four take one
            // text per segment, in the order of segmenti.
            if (k < 4)
                for (int r = 1; r < f->ctlGrid->Rows(); ++r) valori << f->ctlGrid->TextMatrix(r, k + 2);
            // The null test comes first, so a chart that is not found ends in the same error as a
            // failed save, with nothing after the colon.
            if (!g || !chart::SaveChartPng(risultati::GraficoPerRelazione(g->drawnChart(), segmenti, valori), p,
                                           risultati::DimensioneGraficoRelazione(), &errore))
                throw vb::Error(75, QStringLiteral("Impossibile salvare l'immagine %1: %2").arg(p, errore));
        }
    };
    s.chiudiPagine = [] {
        ScaricaFinestra(QStringLiteral("frmCapacitaCodeRitardiRamo"));
        ScaricaFinestra(QStringLiteral("frmCapacitaCodeRitardi"));
    };
    risultati::EseguiStampaGrafici(s);
    ScaricaFinestra(QStringLiteral("frmRelazioneProgressBar"));
}
