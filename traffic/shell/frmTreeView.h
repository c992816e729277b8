#pragma once
// The project tree window, docked at the main window's left edge: it lists
// the project's pages in one of two layouts (grouped by kind of data, or by
// leg), opens a node's page, greys the nodes that cannot be used and lets a
// leg's traffic data or composition be dragged onto another leg.
//
// Node keys are the program's navigation vocabulary: a per-leg key is a stem
// followed by the leg's number ("keyDatiTraffico3"), and every per-leg page
// finds its leg from the last character of the selected node's key.

#include "platform/forms/form.h"
#include "traffic/shell/KykloGlobals.h"

#include <QString>

class clsRotonda;
namespace forms {
class DataObject;
class HeaderPanel;
class ImageList;
class TreeView;
} // namespace forms

// The text colours of enabled and disabled nodes.
long ColoreNodoAbilitato();
long ColoreNodoDisabilitato();

// Copies one leg's traffic data (or composition) into another, leg numbers
// as one-character texts. The target is written whole or not at all: a
// failure is logged and leaves it as it was. True when copied.
bool CopyDatiTraffico(clsRotonda& rotonda, const QString& sorgente, const QString& destinazione);
bool CopyComposizioneTraffico(clsRotonda& rotonda, const QString& sorgente, const QString& destinazione);

class frmTreeView : public forms::Form {
    Q_OBJECT
public:
    frmTreeView();
    ~frmTreeView() override;

    void LoadTreeView() override;
    void UserClick(const QString& key) override;
    void EnableNode(forms::Control* tree, const QString& key) override;
    void DisableNode(forms::Control* tree, const QString& key) override;
    // Fits the window to the main window's inner height.
    void ResizeMe();
    // Shows the window docked at (0, 0) without a frame.
    void Mostra();

    bool SelezionaNodo(const QString& key);
    QString ChiaveSelezionata() const;
    void AbilitaNodo(const QString& key, bool enabled);
    bool NodoAbilitato(const QString& key) const;
    forms::TreeView* ctlTree() const { return tree_; }
    forms::HeaderPanel* ctlPanel() const { return panel_; }

    // The page role a node key opens; empty for none (traffic input mode 0).
    static QString FinestraDiChiave(const QString& key);
    // The window's width for a screen of that size (twips).
    static int LarghezzaPerSchermo(int larghezzaSchermo, int altezzaSchermo);
    // The window's height in the main window's inner area (twips).
    static int AltezzaPerArea(int altezzaArea);
    // The credit line of the maker.
    static QString TestoCrediti();

    // ---- the tree's events (public so that tests can raise them)
    void ctlTree_NodeClick(const QString& key);
    void ctlTree_KeyDown(int& KeyCode, int Shift);
    void ctlTree_MouseDown(int Button, int Shift, float X, float Y);
    void ctlTree_OLEStartDrag(forms::DataObject& Data, int& AllowedEffects);
    void ctlTree_OLEDragOver(forms::DataObject& Data, int& Effect, int Button, int Shift, float X, float Y, int State);
    void ctlTree_OLEDragDrop(forms::DataObject& Data, int& Effect, int Button, int Shift, float X, float Y);
    void ctlTree_OLECompleteDrag(int& Effect);
    bool Trascinamento() const { return mbDragging; }

protected:
    void OnLoad() override;
    void OnUnload(int& Cancel) override;
    void OnActivate() override;
    void OnResize() override;

private:
    void LoadTreeViewMod1();
    void LoadTreeViewMod2();
    void GestioneAnalisiMarginale();
    void ImpostaColoreRamo(const QString& key, long colore);
    bool AccettaDestinazione(const QString& sorgente, const QString& destinazione) const;
    void CopiaTraRami(const QString& sorgente, const QString& destinazione);

    forms::HeaderPanel* panel_ = nullptr;
    forms::TreeView* tree_ = nullptr;
    forms::ImageList* images_ = nullptr;
    long mlDisabledColor = 0;
    long mlEnabledColor = 0;
    // The pressed node may be dragged; a drag started here is under way (and
    // the key it carries).
    bool mbDragAllowed = false;
    bool mbDragging = false;
    QString chiavePremuta_;
    QString chiaveTrascinata_;
};
