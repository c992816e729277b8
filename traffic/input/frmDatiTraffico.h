#pragma once
// "Dati di traffico" of a leg as a three-point time/flow curve: the times
// checked against each other and the modelling window, the curve evaluated
// per time segment, its summary and bar chart, and the curve built from a
// wanted total.
#include "traffic/input/PaginaTraffico.h"

#include <memory>
#include <vector>

class clsRamo;
namespace chart {
class ChartView;
}
namespace forms {
class CheckBox;
class DTPicker;
class Image;
class Label;
class Line;
class ProgressBar;
class SmartTextBox;
class TextBox;
} // namespace forms

class frmDatiTraffico : public PaginaTraffico {
    Q_OBJECT
public:
    frmDatiTraffico();

    void ReadData() override;
    void SaveData() override;
    void CalcolaCurva();
    void DoTheChart();
    // The construction from a total (the start image).
    void CostruisciCurva();
    void ImpostaCostruzione(bool attiva);

    forms::TextBox* txtDescrizioneRamo = nullptr;
    forms::DTPicker* txtTempo1 = nullptr;
    forms::DTPicker* txtTempo2 = nullptr;
    forms::DTPicker* txtTempo3 = nullptr;
    forms::SmartTextBox* txtFlussoTempo1 = nullptr;
    forms::SmartTextBox* txtFlussoTempo2 = nullptr;
    forms::SmartTextBox* txtFlussoTempo3 = nullptr;
    forms::TextBox* txtFlussoTotale = nullptr;
    forms::TextBox* txtFlussoMedio = nullptr;
    forms::TextBox* txtFlussoOrario = nullptr;
    forms::TextBox* txtIntervalloTempo = nullptr;
    forms::TextBox* Text1 = nullptr;
    forms::TextBox* Text2 = nullptr;
    forms::CheckBox* Check1 = nullptr;
    forms::CheckBox* Check2 = nullptr;
    forms::SmartTextBox* txtTarget = nullptr;
    forms::Label* Label5 = nullptr;
    forms::Label* Label6 = nullptr;
    forms::Image* imgAvvia = nullptr;
    forms::Line* Line1 = nullptr;
    forms::Label* lblApprox = nullptr;
    forms::ProgressBar* ctlProgressBar = nullptr;
    chart::ChartView* ctlGraphIstogramma = nullptr;

    const std::vector<float>& ValoriSegmenti() const { return valori_; }
    const QStringList& EtichetteSegmenti() const { return etichette_; }

    // The check of one picker (1..3), as its validation runs it.
    void ValidaTempo(int quale, bool& Cancel);

    // The activation's steps after the placing (public for tests).
    void Attiva() override;

protected:
    void ctlToolbar_ButtonClick(const QString& key) override;

private:
    void ValidaFlusso(forms::SmartTextBox* box);
    float Flusso(forms::SmartTextBox* box) const;
    int MinutiSegmento() const;

    std::shared_ptr<clsRamo> ramo_;
    std::vector<float> valori_;
    QStringList etichette_;
    bool nascondiValori_ = true;
    // The flat tail has replaced q3 once and the user was told.
    bool codaPiattaDetta_ = false;
};

// Said the first time t3 so near t2 makes q3 take the value of q2 (its text).
QString MessaggioCodaPiatta(const QString& q2);
