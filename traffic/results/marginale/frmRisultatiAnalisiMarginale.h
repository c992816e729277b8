#pragma once
// The marginal analysis of one leg: one of its six entry parameters moved
// through seven equally spaced values around its current value, the engine
// run for each, and the peak segment's capacity, queue and delay, with their
// variations against the current value, in one table per parameter; a chart
// of the parameter against the chosen result, a text file and a Word report.
//
// The tables are the only store of these results: the chart, the text file
// and the report read their cells as text. Nothing is written into the
// project: the engine returns each trial's results, so every leg keeps the
// results of its stored geometry.
//
// Aliases: MinimoParametro(k) = pubLimitiGeometria[k].minimo.

#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/shell/PaginaKyklo.h"

#include <array>

class clsRotonda;
namespace chart {
class ChartView;
}
namespace forms {
class Frame;
class HeaderPanel;
class ImageList;
class Label;
class MSFlexGrid;
class OptionButton;
class TabStrip;
class TextBox;
class Toolbar;
class ToolButton;
} // namespace forms

// The lowest value of parameter k (0..5) whose results are shown.
float MinimoParametro(int k);

// The cells of one table, [row][column], as shown.
using CelleTabella = std::array<std::array<QString, 8>, 8>;

// The variation of `valore` against `riferimento` as "#0.00%"; "-" when
// either is not a number, "n.d." against a reference of 0 (unless the value
// is 0 too).
QString TestoVariazione(const QString& valore, const QString& riferimento);

// The text file of one table (CR LF line ends), for a project file name,
// a version text ("2014.1.0") and a date.
QString TestoRisultatiMarginale(const CelleTabella& celle, const QString& versione, const QDate& data,
                                const QString& nomeProgetto);

class frmRisultatiAnalisiMarginale : public PaginaKyklo {
    Q_OBJECT
public:
    frmRisultatiAnalisiMarginale();

    // The six parameters: tab caption, table label, chart title, chart unit.
    static QString CaptionScheda(int k);
    static QString EtichettaTabella(int k);

    // ---- public members, as the other parts call them
    void DoTheChart(const QString& SerieX, const QString& SerieY);
    void ReadData() override;
    void StampaGraficoAM();
    float minX = 0;
    float maxX = 0;
    float controllo = 0.001f;

    // ---- own operations
    void AbilitaSchede();
    void PreparaTabelle();
    // The seven runs of the current tab's parameter; true when they all ran
    // (a step the engine refused is part of a complete run: it shows why).
    bool EseguiCalcolo();
    QString CostruisciSerieX(int k) const;
    QString CostruisciSerieY(int riga, int k) const;
    void ImpostaTabella(int k, const QString& etichetta, double s, double c);
    // Writes step i's column of table k from the trial's results for leg n.
    void ScriviRisultatiPasso(int n, int k, int i, const modCalcolo::RisultatiCalcolo& prova);
    void Anteprima();

    // What every activation does once the page is placed: the leg, its
    // tabs, its tables and the empty chart.
    void Attiva();
    // The current tab, 0..5.
    int SchedaCorrente() const;
    void SelezionaScheda(int k);
    bool SchedaAbilitata(int k) const;
    CelleTabella Celle(int k) const;
    // Why each step of table k's last run failed ("" for a step that ran).
    const std::array<QString, 7>& MotiviPassi(int k) const { return motivi_[size_t(k)]; }
    // Whether table k holds results a report may print: current after a run
    // whose middle step (the leg's own geometry) succeeded, failed when that
    // step failed, not current when the table has not been run.
    modCalcolo::StatoRisultati StatoTabella(int k) const;

    forms::Toolbar* ctlToolbar = nullptr;
    forms::TextBox* txtDescrizioneRamo = nullptr;
    forms::Frame* frmOttimizzazione = nullptr;
    forms::TabStrip* ctlTab = nullptr;
    std::array<forms::MSFlexGrid*, 6> ctlGrid{};
    chart::ChartView* ctlChartLA = nullptr;
    forms::Frame* FrameVariabili = nullptr;
    forms::OptionButton* OptCAPACITA = nullptr;
    forms::OptionButton* OptCODA = nullptr;
    forms::OptionButton* OptRITARDO = nullptr;
    forms::TextBox* txtX = nullptr;
    forms::TextBox* txtY = nullptr;
    forms::Label* lblEsitoPassi = nullptr;
    forms::Label* lblNota = nullptr;

    void ctlToolbar_ButtonClick(forms::ToolButton* Button);
    void ctlTab_Click();
    void ScegliVariabile(const QString& riga);

protected:
    void OnActivate() override;

private:
    void DisegnaVuoto();
    void MostraMotivi();
    void AbilitaRelazione(bool on);

    forms::ImageList* immagini_ = nullptr;
    bool cambioScheda_ = false;
    // What each table was last set up for: the project, the leg, the step
    // and the value.
    struct Impostazione {
        const clsRotonda* progetto = nullptr;
        int ramo = 0;
        double passo = 0, valore = 0;
        bool valida = false;
    };
    std::array<Impostazione, 6> impostazioni_{};
    static bool StessaImpostazione(const Impostazione& a, const Impostazione& b);
    // The table "Relazione" was last enabled for.
    struct Pronta {
        bool attiva = false;
        int scheda = -1;
        QString variabile;
        Impostazione impostazione;
    };
    Pronta pronta_;
    std::array<std::array<QString, 7>, 6> motivi_{};
    std::array<std::array<bool, 7>, 6> fallito_{};
};
