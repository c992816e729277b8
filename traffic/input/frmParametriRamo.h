#pragma once
// "Geometria ingresso": the six entry parameters of one leg and its
// pedestrian crossing, with the drawing and the help page of the focused
// parameter, the cross check of e and v, the decree and the import of a leg
// of another project.
#include "traffic/input/PaginaTraffico.h"

#include <array>
#include <memory>

class clsRamo;
namespace forms {
class CheckBox;
class Image;
class SmartTextBox;
class TextBox;
class WebBrowser;
} // namespace forms

// The six boxes in their order top to bottom (e, v, l', phi, r, D).
struct ParametroIngresso {
    const char* box;
    const char* etichetta; // "1 - Larghezza ingresso"
    const char* nome; // "Larghezza ingresso", for messages
    const char* unita;
    double minimo;
    double massimo; // < 0: none
    double predefinito;
    const char* tag; // help page
    const char* disegno; // picture
};
const std::array<ParametroIngresso, 6>& ParametriIngresso();

// The messages of the e/v cross check, by the box being left (0 e, 1 v).
QString MessaggioLarghezze(int box);
// Checks six values against the boxes' bounds and v < e; "" when they pass.
QString VerificaGeometria(const std::array<float, 6>& valori);

class frmParametriRamo : public PaginaTraffico {
    Q_OBJECT
public:
    frmParametriRamo();

    void ReadData() override;
    void SaveData() override;
    void Archivo();

    forms::TextBox* txtDescrizioneRamo = nullptr;
    forms::SmartTextBox* txtLarghezzaIngresso = nullptr;
    forms::SmartTextBox* txtSemiLarghezza = nullptr;
    forms::SmartTextBox* txtLungSvasatura = nullptr;
    forms::SmartTextBox* txtAngoloConflitto = nullptr;
    forms::SmartTextBox* txtRaggioCurvatura = nullptr;
    forms::SmartTextBox* txtDiametroInscritto = nullptr;
    forms::CheckBox* chkAttraversamentoPedonale = nullptr;
    forms::Image* MyImage = nullptr;
    forms::Image* AttraversamentoPedonale = nullptr;
    forms::WebBrowser* ctlHelp = nullptr;

    // The boxes in table order.
    std::array<forms::SmartTextBox*, 6> Boxes() const;
    // The drawing shown now ("VUOTA" and the parameters' names).
    QString DisegnoMostrato() const { return disegno_; }
    // The decree document under the program folder.
    static QString PercorsoDecreto();

protected:
    void Attiva() override;
    void ctlToolbar_ButtonClick(const QString& key) override;

private:
    void MostraDisegno(const QString& nome);
    void ValidaLarghezze(int box, bool& Cancel);
    void ApriDecreto();

    QString chiave_;
    std::shared_ptr<clsRamo> ramo_;
    QString disegno_;
};

// Gives the project tree's node of `key` the text `testo`.
void ImpostaTestoNodo(const QString& key, const QString& testo);
