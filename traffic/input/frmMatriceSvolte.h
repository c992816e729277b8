#pragma once
// "Matrice delle svolte": the turning matrix of the project, in vehicles or
// in percent of each entry (as the project says; nothing is converted), with
// the entry and exit totals, the balance hints of a matrix in percent, the
// legs' names and the picture of the selected movement.
#include "traffic/input/PaginaTraffico.h"

#include "common/project/matrice.h"

#include <QList>
#include <array>
#include <optional>

class EditorCella;
namespace forms {
class Frame;
class Image;
class ImageList;
class Label;
class MSFlexGrid;
class TextBox;
} // namespace forms

class frmMatriceSvolte : public PaginaTraffico {
    Q_OBJECT
public:
    frmMatriceSvolte();

    void ReadData() override;
    void SaveData() override;
    void AggiornaTotali();
    void ControllaPercentuali();
    void Archivo();

    // The grid's events, as the user raises them.
    void ctlGrid_Click();
    void TextFlex_KeyPress(int& KeyAscii);
    void ctlGrid_LeaveCell();

    forms::MSFlexGrid* ctlGrid = nullptr;
    forms::MSFlexGrid* ctlGridEntrate = nullptr;
    forms::MSFlexGrid* ctlGridUscite = nullptr;
    forms::TextBox* TextFlex = nullptr;
    forms::TextBox* txt = nullptr;
    forms::TextBox* txtDA = nullptr;
    forms::TextBox* txtA = nullptr;
    forms::Label* lblPercentualeROSSO = nullptr;
    forms::Image* ctlPicture = nullptr;
    forms::Image* IMG = nullptr;
    forms::Frame* FrameEntrate = nullptr;
    forms::Frame* FrameUscite = nullptr;
    std::array<forms::Label*, 7> lblVeicoliEntrate{};
    std::array<forms::Label*, 7> lblVeicoliUscite{};
    std::array<forms::Label*, 7> lblIngresso{};
    std::array<forms::TextBox*, 7> txtIngresso{};

    // The code of the movement shown in IMG (0 none).
    int CodiceMostrato() const { return codice_; }
    // The image lists of the movements of n legs.
    const QList<forms::ImageList*>& ListeSvolte(int n);

    // The activation's steps after the placing (public for tests).
    void Attiva() override;

protected:
    void ctlToolbar_ButtonClick(const QString& key) override;

    // The largest value a movement from leg `r` takes: 100 in percent; in
    // vehicles the leg's total entering flow, or what a cell shows before
    // that flow is given.
    std::optional<double> MassimoCella(int r) const;
    static constexpr double kMassimoMostrato = 99999;

private:
    int N() const;
    EditorCella* editor_ = nullptr;
    void MostraSvolta(int codice);
    MatriceSingle matrice_;
    int codice_ = 0;
    // The text the edit box was opened with: a commit normalises only what was typed.
    QString testoAperto_;
    QList<forms::ImageList*> liste_[8];
};
