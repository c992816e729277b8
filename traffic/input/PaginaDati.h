#pragma once
// What every project data page shares beyond the page base (title band,
// place beside the tree, leg of the selected node): the toolbar with
// "Archivio", "AggiornaDati" and "Refresh", the leg taken on each activation
// and the refusal of SaveData (a message, the validation
// flag raised, nothing stored).

#include "traffic/shell/PaginaKyklo.h"

class clsRotonda;
namespace forms {
class Toolbar;
class ToolButton;
class ImageList;
} // namespace forms

class PaginaDati : public PaginaKyklo {
    Q_OBJECT
public:
    PaginaDati(const QString& nome, const QString& titolo, int larghezza, int altezza);

    forms::Toolbar* ctlToolbar = nullptr;

    void ctlToolbar_ButtonClick(forms::ToolButton* Button);

    // What activation does after placing the page: reads the project.
    virtual void Attiva() { ReadData(); }

protected:
    // Activation: placed beside the tree, the look applied, then Attiva().
    void OnActivate() override;
    // Top of the page's own controls, below the band and the toolbar (twips).
    static constexpr int kTopContenuto = 1020;
    // Shows the messages, raises the validation flag; true when `messaggi` was empty.
    bool Accetta(const QStringList& messaggi, int icona, const QString& titolo);
    // A refusal of SaveData has been told to the user: once the page is left
    // or stays through the toolbar, the flag must not hold up the next switch.
    void hideEvent(QHideEvent* e) override;

private:
    bool rifiutato_ = false;
    forms::ImageList* immagini_ = nullptr;
};

// "KYKLO 2014 - Attenzione" and "KYKLO 2014 - Errore".
QString TitoloAttenzione();
QString TitoloErrore();
