#pragma once
// What every project data page shares: the title band, the toolbar with
// "Archivio", "AggiornaDati" and "Refresh", the place beside the project tree
// on each activation and the refusal of SaveData (a message, the validation
// flag raised, nothing stored).

#include "platform/forms/form.h"

class clsRotonda;
namespace forms {
class HeaderPanel;
class Toolbar;
class ToolButton;
class ImageList;
} // namespace forms

class PaginaDati : public forms::Form {
    Q_OBJECT
public:
    PaginaDati(const QString& nome, const QString& titolo, int larghezza, int altezza);

    forms::HeaderPanel* ctlPanel = nullptr;
    forms::Toolbar* ctlToolbar = nullptr;

    void ctlToolbar_ButtonClick(forms::ToolButton* Button);

    // The leg a page of one leg works on (1-based): taken on every activation
    // from the selected tree node (its key's last character) and kept, so that
    // the page stores into the leg it shows even once the tree has moved on.
    // Set by hand where no tree says (tests, a page opened before the tree).
    void ImpostaRamo(int ramo) { ramo_ = ramo; }
    int NumeroRamo() const { return ramo_; }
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
    void PrendiRamo();
    int ramo_ = 1;
    bool rifiutato_ = false;
    forms::ImageList* immagini_ = nullptr;
};

// "KYKLO 2014 - Attenzione" and "KYKLO 2014 - Errore".
QString TitoloAttenzione();
QString TitoloErrore();
