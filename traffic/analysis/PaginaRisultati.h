#pragma once
// What the engine's result pages share beyond the page base (title band,
// place beside the tree): a toolbar of their own buttons, the
// run of an engine procedure with its failure and warnings told to the user,
// and the grid cells' colours.

#include "traffic/engine/EsitoCalcolo.h"
#include "traffic/shell/PaginaKyklo.h"

#include <QStringList>

namespace forms {
class Image;
class Label;
class Toolbar;
class ToolButton;
class ImageList;
class MSFlexGrid;
} // namespace forms

class PaginaRisultati : public PaginaKyklo {
    Q_OBJECT
public:
    struct Pulsante {
        const char* key;
        const char* tip;
        const char* immagine;
    };
    PaginaRisultati(const QString& nome, const QString& titolo, int larghezza, int altezza);

    forms::Toolbar* ctlToolbar = nullptr;

    // What activation does once the page is placed.
    virtual void Attiva() {}
    virtual void ctlToolbar_ButtonClick(forms::ToolButton* Button) = 0;

protected:
    void OnActivate() override;
    void CreaToolbar(std::initializer_list<Pulsante> pulsanti, int left, int top, int width, int height);
    // A grid of the results pages in `contenitore`: no fixed rows or columns,
    // 8-point regular text; with `aCapo` the cells' text wraps.
    static forms::MSFlexGrid* CreaGriglia(QWidget* contenitore, const QString& nome, int left, int top, int width,
                                          int height, bool aCapo);
    // The note that sends the user to the guide: the information icon
    // ("Image1") and the italic warning ("lblAttenzione1").
    void CreaAvvisoGuida(forms::Image*& icona, forms::Label*& testo, int xIcona, int yIcona, int xTesto, int yTesto);
    // Tells a failed run (logged and shown under its label) or its warnings;
    // true when the run succeeded.
    static bool Esito(const modCalcolo::EsitoCalcolo& esito);
    // A message in the program's warning box.
    static void Avvisa(const QString& testo);

private:
    forms::ImageList* immagini_ = nullptr;
};

// Colours one cell of a grid (background, text; -1 leaves it as it is).
void ColoraCella(forms::MSFlexGrid& g, int r, int c, long back, long fore = -1);

// The results grids' colours.
long VerdeScuro(); // headings and row labels
long VerdeGiallo(); // marked rows
long Grigio(); // marked cells

// "KYKLO 2014 - Attenzione"
QString TitoloAvviso();
