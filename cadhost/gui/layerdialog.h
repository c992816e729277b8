#pragma once
// The layer dialog: every layer of the drawing with its colour and its on,
// frozen and locked states; new layers, the current layer, deletion. Each
// change goes to the drawing at once; a refused one (freezing the current
// layer, deleting a layer in use) is told and changes nothing.

#include "cadhost/engine/database.h"

#include <QDialog>

class QTableWidget;

namespace kyklodraw {

class LayerDialog : public QDialog {
    Q_OBJECT
public:
    LayerDialog(cadhost::Database& db, QWidget* parent = nullptr);
    QTableWidget* Table() const { return table_; }
    // The last refusal, as shown to the user.
    const QString& LastError() const { return lastError_; }

    void NewLayer(const QString& name);
    void MakeCurrent(int row);
    void DeleteLayer(int row);

private:
    void Fill();
    void CellChanged(int row, int column);
    void Refuse(const QString& text);

    cadhost::Database& db_;
    QTableWidget* table_;
    bool filling_ = false;
    QString lastError_;
};

} // namespace kyklodraw
