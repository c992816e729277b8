#pragma once
// "Analizzatore": every leg's value of one quantity at one time instant as
// horizontal bars, the instants played back one after another on a timer,
// and the chart in a Word document. Every activation recomputes the
// simulation and goes back to the first quantity in vehicles per hour at the
// first instant.

#include "traffic/analysis/ConfrontoIngressi.h"
#include "traffic/analysis/PaginaRisultati.h"

#include <QTimer>

namespace chart {
class ChartView;
}
namespace forms {
class CommandButton;
class ComboBox;
class Frame;
class Image;
class Label;
class OptionButton;
class Slider;
class TextBox;
} // namespace forms

class frmConfronti : public PaginaRisultati {
    Q_OBJECT
public:
    frmConfronti();

    forms::TextBox* txtdescrizioneGRAFICO = nullptr;
    chart::ChartView* ctlChartConfronti = nullptr;
    forms::Image* ImagePLAY = nullptr;
    forms::Image* ImageSTOP = nullptr;
    forms::Image* ImagePIU = nullptr;
    forms::Image* ImageMENO = nullptr;
    forms::Slider* Slider1 = nullptr;
    forms::ComboBox* txtTipoVariabile = nullptr;
    forms::ComboBox* listTEMPO = nullptr;
    forms::Frame* frOpzioniGrafico = nullptr;
    forms::OptionButton* Option2veicmin = nullptr;
    forms::OptionButton* Option1veich = nullptr;
    // The image commands' bodies.
    forms::CommandButton* cmdPLAY = nullptr;
    forms::CommandButton* Command1 = nullptr;
    forms::CommandButton* Command3 = nullptr;
    forms::CommandButton* Command4 = nullptr;
    // State kept as numbers in hidden boxes: the chosen instant, the step
    // or slider position last drawn, the chosen quantity's list position.
    forms::TextBox* txtIstanteTEMPO = nullptr;
    forms::TextBox* txtSIM = nullptr;
    forms::TextBox* txtVARselezionata = nullptr;

    void Attiva() override;
    void ctlToolbar_ButtonClick(forms::ToolButton* Button) override;

    void EseguiCalcolo();
    void AggiornaConfronto();
    void DoTheChart(int Istante);
    void DoTheChartLOS(int Istante);
    // Start the playback; it runs on a timer and these return at once.
    void DoTheChartSIM();
    void DoTheChartSIMLOS();
    void StampaGrafico();

    void txtTipoVariabile_Click();
    void listTEMPO_Click();
    void Option1veich_Click();
    void Option2veicmin_Click();
    void Slider1_Scroll();
    void cmdPLAY_Click();
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();

    int IstanteScelto() const;
    int PassoMostrato() const;
    int PAUSA() const { return riproduzione_.Pausa(); }
    float sngMaxValue() const { return sngMaxValue_; }
    bool InRiproduzione() const { return riproduzione_.InCorso(); }
    confronti::Riproduzione& Riproduzione() { return riproduzione_; }
    // Tests drive the playback on their own clock.
    void ImpostaOrologio(confronti::Riproduzione::Orologio orologio);
    // Engine runs since the page was made.
    int Calcoli() const { return calcoli_; }

protected:
    void OnLoad() override;
    void OnUnload(int& Cancel) override;
    void hideEvent(QHideEvent* e) override;

private:
    void Carica();
    QString Etichetta() const;
    bool HaIstanti() const;
    static bool SenzaRisultati();
    void Disegna(const confronti::DatiGrafico& d);
    void DisegnaVuoto();
    void PassoRiproduzione(int passo, int n);
    void FineRiproduzione(bool completa, int passo);
    void AvviaRiproduzione();
    // Stops a running playback where it stands, without a refresh.
    void InterrompiRiproduzione();
    void AbilitaComandi();
    void ScegliIstante(int k);
    void SelezionaSenzaAggiornare(int k);
    void Descrizione(const QString& coda);
    static int Numero(const forms::TextBox* t);
    static void Imposta(forms::TextBox* t, int v);

    QTimer timer_;
    confronti::Riproduzione riproduzione_;
    float sngMaxValue_ = 0;
    // Inside one activation (or the first load) the engine runs once.
    bool inLotto_ = false;
    bool calcolato_ = false;
    bool silenzioso_ = false; // a selection by code that must not refresh
    bool interruzione_ = false; // the playback ends because the page goes
    int calcoli_ = 0;
};
