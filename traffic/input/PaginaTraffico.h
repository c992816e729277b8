#pragma once
// What the traffic data pages of one leg, the matrix and the options share
// beyond the page base (the title band): a toolbar of the page's buttons, the place beside the
// project tree on each activation (which also gives the boxes their focus
// look and help pages) and the key of the tree's selected node.
#include "traffic/shell/PaginaKyklo.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>
#include <vector>

namespace forms {
class ImageList;
class Toolbar;
class ToolButton;
class WebBrowser;
} // namespace forms

class PaginaTraffico : public PaginaKyklo {
    Q_OBJECT
public:
    // `pulsanti`: key and tool tip of each toolbar button, left to right.
    PaginaTraffico(const QString& nome, const QString& titolo, int larghezza, int altezza,
                   const QList<QPair<QString, QString>>& pulsanti);

    forms::Toolbar* ctlToolbar = nullptr;

    // The key of the project tree's selected node; "" when none is selected.
    // With no tree (tests, a page opened before the tree) the key set here.
    QString ChiaveNodo() const;
    void ImpostaChiaveNodo(const QString& key) { chiavePredefinita_ = key; }

    // The toolbar's button: a failure of the step is ignored.
    void PremiPulsante(const QString& key);

protected:
    void OnActivate() override;
    virtual void Attiva() { ReadData(); }
    virtual void ctlToolbar_ButtonClick(const QString& key) {}

    // Top of the page's own controls, below the band and the toolbar (twips).
    static constexpr int kTopContenuto = 1020;

private:
    QString chiavePredefinita_;
    forms::ImageList* immagini_ = nullptr;
};

// "KYKLO 2014 - Attenzione".
QString TitoloAttenzioneTraffico();
// Numbers as the pages show and read them: the program's format, "," decimal.
QString TestoNumero(float v);
// The value of a box's text; false for "," alone, "" or any other non-number.
bool LeggiNumero(const QString& testo, float& valore);

namespace chart {
class ChartView;
}
// The bar chart of the traffic pages: one horizontal bar per time segment,
// the segments' labels on the left, values "." decimal.
void GraficoSegmenti(chart::ChartView& vista, const std::vector<float>& valori, const QStringList& etichette,
                     double massimo, int dimensioneCarattere, const QString& titoloValori, bool mostraValori);
// The value axis maximum of the curve page (a multiple of 5 at or above the
// peak) and of the per-segment page (the next multiple of 5 above it).
double MassimoAsseCurva(double picco);
double MassimoAsseSegmenti(double picco);
// The height of the project tree window (twips), 0 without a tree.
int AltezzaAlbero();

namespace forms {
class CommonDialog;
class TextBox;
} // namespace forms
class clsRotonda;

// "Denominazione ramo:" and its read-only box, where every page of one leg has them.
forms::TextBox* CampoNomeRamo(QWidget* pagina, int top);
// A read-only summary box with its label and unit, in a frame's box.
forms::TextBox* BoxRiepilogo(QWidget* contenitore, const QString& nome, const QString& label, const QString& unita,
                             int y);

// The "Dati progetto" frame of the import previews and its filling.
struct DatiProgettoAnteprima {
    forms::TextBox* txtNumeroRami = nullptr;
    forms::TextBox* txtNomeProgetto = nullptr;
    forms::TextBox* txtTitolo = nullptr;
    forms::TextBox* txtNote = nullptr;
};
DatiProgettoAnteprima CreaDatiProgetto(QWidget* pannello, int larghezza);
void MostraDatiProgetto(const DatiProgettoAnteprima& d, const clsRotonda& r);
// The open dialog of the imports: project files, the preview's events, Cancel as 20001.
void PreparaDialogoProgetti(forms::CommonDialog& dialogo, const QString& cartella, QWidget* owner);
// Shows the dialog; true when the user confirmed the very file the preview
// loaded (`caricato`). Another file gets a message; a cancel is silent and any
// other fault goes to the error log under `etichetta`.
bool ConfermaFileCaricato(forms::CommonDialog& dialogo, const std::function<QString()>& caricato,
                          const QString& etichetta);
// The chart's height on a traffic page: the tree window's height less 1500
// twips, within what the page leaves below the chart's top.
void AdattaAltezzaGrafico(QWidget& grafico, const forms::Form& pagina);
