#pragma once
// The project tree window, docked at the main window's left edge: it shows
// the project and opens a node's page. This holds what the shell needs of it
// (the project's root and legs, selection by key, the page of a key, the
// rebuild of the menus that match its layout).

#include "platform/forms/form.h"

class QTreeWidget;
class QTreeWidgetItem;

class frmTreeView : public forms::Form {
    Q_OBJECT
public:
    frmTreeView();

    void LoadTreeView() override;
    void UserClick(const QString& key) override;
    // Fits the window to the main window's inner height.
    void ResizeMe();
    void Mostra();
    bool SelezionaNodo(const QString& key);
    QString ChiaveSelezionata() const;
    void AbilitaNodo(const QString& key, bool enabled);
    QTreeWidget* ctlTree() const { return tree_; }

    // The page role a node key opens; empty for none.
    static QString FinestraDiChiave(const QString& key);

protected:
    void OnActivate() override;

private:
    QTreeWidgetItem* Nodo(const QString& key) const;
    QTreeWidget* tree_;
    QString precedente_;
};
