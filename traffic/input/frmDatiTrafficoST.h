#pragma once
// "Dati di traffico" of a leg as vehicles per time segment: a grid with one
// row per segment of the modelling window, edited in place, its summary and
// bar chart.
#include "traffic/input/PaginaTraffico.h"

#include "common/project/matrice.h"

#include <memory>
#include <optional>
#include <vector>

class EditorCella;
class clsRamo;
namespace chart {
class ChartView;
}
namespace forms {
class CheckBox;
class MSFlexGrid;
class TextBox;
} // namespace forms

class frmDatiTrafficoST : public PaginaTraffico {
    Q_OBJECT
public:
    frmDatiTrafficoST();

    void ReadData() override;
    void SaveData() override;
    void DoTheChart();
    void ImpostaGriglia();
    void CalcolaRiepilogo();

    // The grid's events, as the user raises them.
    void ctlGrid_Click();
    void TextFlex_KeyPress(int& KeyAscii);
    void TextFlex_LostFocus();
    void ctlGrid_LeaveCell();

    forms::TextBox* txtDescrizioneRamo = nullptr;
    forms::MSFlexGrid* ctlGrid = nullptr;
    forms::TextBox* TextFlex = nullptr;
    forms::TextBox* txtFlussoTotale = nullptr;
    forms::TextBox* txtFlussoMedio = nullptr;
    forms::TextBox* txtFlussoOrario = nullptr;
    forms::TextBox* txtIntervalloTempo = nullptr;
    forms::CheckBox* Check1 = nullptr;
    chart::ChartView* ctlGraph = nullptr;

    const std::vector<float>& ValoriGrafico() const { return valori_; }
    const QStringList& EtichetteGrafico() const { return etichette_; }

    // The activation's steps after the placing (public for tests).
    void Attiva() override;

protected:
    void ctlToolbar_ButtonClick(const QString& key) override;

private:
    void PrendiRamo();
    // The most vehicles a segment takes; none without a segment length.
    std::optional<double> FlussoMassimo() const;
    EditorCella* editor_ = nullptr;
    std::shared_ptr<clsRamo> ramo_;
    MatriceSingle tabella_;
    std::vector<float> valori_;
    QStringList etichette_;
    bool nascondiValori_ = true;
};

// The number a cell's text starts with (comma decimal); 0 when none.
float NumeroIniziale(const QString& testo);
