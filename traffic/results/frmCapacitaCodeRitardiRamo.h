#pragma once
// "Risultati: Verifiche prestazionali" of one leg: the simulation run on
// "Calcola", the table per time segment with its extremes, level of service
// and marker colours, the four charts over the time of day and the level of
// service chart on a tab strip with their summaries, the text file.
//
// RamoSelezionato is this page's own leg; the program's current leg is
// pubObjRamo().

#include "traffic/results/TabellaRisultatiRamo.h"
#include "traffic/shell/PaginaKyklo.h"

#include <array>
#include <memory>

namespace chart {
class ChartView;
}
namespace forms {
class CheckBox;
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
class clsRamo;

class frmCapacitaCodeRitardiRamo : public PaginaKyklo {
    Q_OBJECT
public:
    frmCapacitaCodeRitardiRamo();

    forms::TextBox* txtDescrizioneRamo = nullptr;
    forms::Toolbar* ctlToolbar = nullptr;
    forms::Toolbar* Toolbar1 = nullptr;
    forms::TabStrip* TabStrip1 = nullptr;
    forms::Frame* frSimulazione = nullptr;
    forms::MSFlexGrid* ctlGrid = nullptr;
    // Chart pages: capacity, saturation, queue, delay, level of service.
    std::array<forms::Frame*, 5> frGrafico{};
    chart::ChartView* ctlChartCapacita = nullptr;
    chart::ChartView* ctlChartSaturazione = nullptr;
    chart::ChartView* ctlChartCode = nullptr;
    chart::ChartView* ctlChartRitardi = nullptr;
    chart::ChartView* ctlChartLOS = nullptr;
    // Summary rows in the same order.
    std::array<forms::Frame*, 5> frRiassunto{};
    std::array<forms::TextBox*, 5> txtMinimo{}, txtMassimo{}, txtMedio{};
    forms::Frame* frOpzioniGrafico = nullptr;
    forms::CheckBox* Check1 = nullptr;
    forms::OptionButton* Option1LINEE = nullptr;
    forms::OptionButton* Option2BAR = nullptr;
    forms::Frame* frameLEGENDA = nullptr;
    std::array<forms::Label*, 5> lblLegenda{}; // MINIMO, MASSIMO, CRITICO, SUPERIORE, INFERIORE
    forms::Label* lblAttenzione = nullptr;

    void ReadData() override;
    void ImpostaTabella();
    void RiempiTabella();
    void AggiornaRiassunto();
    void EseguiCalcolo();
    void AzzeraEvidenziazioni();
    void EvidenziaMassimo(int riga, int colonna);
    void EvidenziaMinimo(int riga, int colonna);
    void VisualizzaMarker();
    void Anteprima();
    void DoTheChart(const QString& nome, int colonna);
    void DoTheChartLOS();
    void ctlToolbar_ButtonClick(forms::ToolButton* Button);
    void Toolbar1_ButtonClick(forms::ToolButton* Button);
    // The per-leg chart report of every leg, in a document (report options).
    static void StampaGrafico2_old();
    // One leg's refresh and charts, as its activation does them.
    void MostraRamo(int ramo);
    void TabStrip1_Click();

    // The leg shown (1-based), taken from the tree's selected node on every
    // activation; set by hand where no tree says.
    clsRamo& RamoSelezionato() const;
    const risultati::TabellaRamo& Tabella() const { return tabella_; }
    const risultati::Estremi& Estremi() const { return estremi_; }
    bool MostraValoriGrafico() const { return mostraValori_; }
    chart::ChartView* Grafico(const QString& nome) const;

protected:
    void OnInitialize() override;
    void OnActivate() override;

private:
    void Stile(int r, int c, bool bold, long back, long fore);
    void StileValore(int r, int c);
    void Check1_MouseDown();
    void ctlGrid_MouseDown(int Button);
    void AggiornaGrafici();
    void CalcolaMedie();
    void PreparaLegenda();
    void MostraAvvisi();

    risultati::TabellaRamo tabella_;
    risultati::Estremi estremi_;
    bool mostraValori_ = false;
    forms::ImageList* immagini_ = nullptr;
};
