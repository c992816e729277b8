#pragma once
// One leg's vehicle composition per time segment: a grid of vehicles by
// segment and category, the cars' column kept as what the segment's entry
// flow leaves after the other six, the entry flow beside it.
//
// After a change of the window's segment count the grid comes from the copy
// taken before the change (BackUpComposizioneST) until the leg is saved.

#include "traffic/input/PaginaDati.h"

#include <array>
#include <vector>

class EditorCella;
class clsRotonda;
namespace forms {
class MSFlexGrid;
class SmartTextBox;
class TextBox;
} // namespace forms

// The flow of leg `ramo` (1-based) at the start of each segment of the
// window, vehicles per minute, as the engine reads the three-point curve;
// empty when the engine cannot read it.
std::vector<float> FlussiDaCurva(const clsRotonda& rotonda, int ramo);

class frmComposizioneTrafficoST : public PaginaDati {
    Q_OBJECT
public:
    frmComposizioneTrafficoST();

    void ReadData() override;
    // Every cell is read first: one that is not a number stores nothing.
    void SaveData() override;
    void ReadBackUpData();

    void ctlGrid_Click();
    void ctlGrid_LeaveCell();
    void TextFlex_KeyPress(int& KeyAscii);

    forms::MSFlexGrid* ctlGrid = nullptr;
    forms::TextBox* TextFlex = nullptr;
    forms::TextBox* txt = nullptr;
    forms::TextBox* txtDescrizioneRamo = nullptr;
    std::array<forms::SmartTextBox*, 7> txtVE{};

    // Vehicles each segment lets in (the cars' remainder and the check),
    // unknown in traffic mode 0.
    const std::vector<double>& Ingresso() const { return ingresso_; }

    void Attiva() override;

private:
    void ImpostaGrigliaComposizione();
    void CalcolaTotaliSegmento();
    void CalcolaFlussiDaCurva();
    bool CalcolaAutovettureSegmento(double valore, int riga, int colonna);
    void ApriEditor();
    int Segmenti() const;

    // The most vehicles a cell takes.
    static constexpr double kMassimoVeicoli = 999999999.0;

    std::vector<double> ingresso_;
    bool ingressoNoto_ = false;
    EditorCella* editor_ = nullptr;
};
