/*
 * Shows the layers of one drawing in a table and writes each edit straight to the drawing, so
 * closing the dialog takes nothing back. Row i stands for item i of the drawing's layer
 * collection. Every action ends in Fill, which rebuilds the table from the drawing, so a refused
 * edit gives way to the real value. While Fill runs, filling_ keeps its own cell changes from
 * being taken for the user's.
 */
#include "cadhost/gui/layerdialog.h"

#include "cadhost/render/aci.h"
#include "common/msgbox.h"
#include "common/vbnum.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kyklodraw {

namespace {
// The header labels in the constructor follow this order, so a new column needs its place in both.
// ColCount must stay last, as it gives the number of columns.
enum Column { ColCurrent, ColName, ColOn, ColFrozen, ColLocked, ColColor, ColLinetype, ColCount };
}

// The drawing is held by reference and must outlive the dialog.
LayerDialog::LayerDialog(cadhost::Database& db, QWidget* parent) : QDialog(parent), db_(db) {
    setWindowTitle(QStringLiteral("Gestione layer"));
    table_ = new QTableWidget(0, ColCount, this);
    table_->setHorizontalHeaderLabels({QStringLiteral("Corr."), QStringLiteral("Nome"), QStringLiteral("Acceso"),
                                       QStringLiteral("Congelato"), QStringLiteral("Bloccato"),
                                       QStringLiteral("Colore"), QStringLiteral("Tipo linea")});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Nuovo..."), this);
    auto* current = new QPushButton(QStringLiteral("Corrente"), this);
    auto* del = new QPushButton(QStringLiteral("Elimina"), this);
    buttons->addWidget(add);
    buttons->addWidget(current);
    buttons->addWidget(del);
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(buttons);
    resize(720, 360);

    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(add, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString name = QInputDialog::getText(
            this, QStringLiteral("Nuovo layer"), QStringLiteral("Nome del layer:"), QLineEdit::Normal, QString(), &ok);
        // A cancelled box or a name of blanks only adds no layer.
        if (ok && !name.trimmed().isEmpty()) NewLayer(name.trimmed());
    });
    connect(current, &QPushButton::clicked, this, [this] { MakeCurrent(table_->currentRow()); });
    connect(del, &QPushButton::clicked, this, [this] { DeleteLayer(table_->currentRow()); });
    // Connected before the first Fill, whose changes filling_ holds back.
    connect(table_, &QTableWidget::cellChanged, this, &LayerDialog::CellChanged);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
        if (col == ColCurrent) MakeCurrent(row);
    });
    Fill();
}

// Replaces all items; the table deletes the old ones, so no pointer to an item may be kept across
// this call.
void LayerDialog::Fill() {
    filling_ = true;
    const auto& layers = db_.Layers();
    table_->setRowCount(layers.Count());
    const QString active = db_.ActiveLayer().Name();
    for (int i = 0; i < layers.Count(); ++i) {
        const cadhost::Layer& l = layers.Item(i);
        auto text = [&](int col, const QString& t, bool editable) {
            auto* it = new QTableWidgetItem(t);
            if (!editable) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            table_->setItem(i, col, it);
            return it;
        };
        auto check = [&](int col, bool on) {
            auto* it = new QTableWidgetItem;
            // The box can be ticked, but the cell takes no text.
            it->setFlags((it->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
            it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            table_->setItem(i, col, it);
        };
        // Names are compared without regard to case, so "Muri" and "MURI" count as the same layer.
        text(ColCurrent, l.Name().compare(active, Qt::CaseInsensitive) == 0 ? QStringLiteral("✔") : QString(), false);
        text(ColName, l.Name(), false);
        check(ColOn, l.LayerOn());
        check(ColFrozen, l.Freeze());
        check(ColLocked, l.Lock());
        QTableWidgetItem* c = text(ColColor, QString::number(l.Color()), true);
        c->setIcon([&] {
            QPixmap px(12, 12);
            px.fill(render::AciColor(l.Color()));
            return QIcon(px);
        }());
        text(ColLinetype, l.Linetype(), false);
    }
    filling_ = false;
}

void LayerDialog::Refuse(const QString& text) {
    lastError_ = text;
    MsgBox(text, vbExclamation, QStringLiteral(" Attenzione"));
}

void LayerDialog::CellChanged(int row, int column) {
    // Besides the changes made by Fill, this drops a row that no longer has a layer in the
    // drawing.
    if (filling_ || row < 0 || row >= db_.Layers().Count()) return;
    cadhost::Layer& l = db_.Layers().Item(row);
    QTableWidgetItem* it = table_->item(row, column);
    try {
        // Read for any column but used only by those with a box; a text cell simply reads as
        // unchecked.
        const bool on = it->checkState() == Qt::Checked;
        switch (column) {
        case ColOn: l.SetLayerOn(on); break;
        case ColFrozen:
            // Compares addresses, not names: both references come from the same drawing. Only
            // freezing the current layer is refused, thawing it goes through.
            if (on && &l == &db_.ActiveLayer()) {
                Refuse(QStringLiteral("Il layer corrente non può essere congelato."));
                break;
            }
            l.SetFreeze(on);
            break;
        case ColLocked: l.SetLock(on); break;
        case ColColor: {
            bool ok = false;
            const int aci = it->text().trimmed().toInt(&ok);
            // "7" is accepted; "0", "256" and "rosso" are refused, and the layer keeps its colour.
            if (!ok || aci < 1 || aci > 255) {
                Refuse(QStringLiteral("Il colore è un numero da 1 a 255."));
                break;
            }
            l.SetColor(aci);
            break;
        }
        default: break;
        }
    } catch (const vb::Error& e) {
        Refuse(e.Description());
    }
    db_.Touch();
    // Also reached after a refusal: when 300 is typed as a colour, the message appears and then
    // the old number comes back. It has to come last, since it deletes the item that "it" points
    // to.
    Fill();
}

void LayerDialog::NewLayer(const QString& name) {
    try {
        // When the drawing refuses the name with a vb::Error, Touch is skipped and the user reads
        // the error's text.
        db_.Layers().Add(name);
        db_.Touch();
    } catch (const vb::Error& e) {
        Refuse(e.Description());
    }
    Fill();
}

void LayerDialog::MakeCurrent(int row) {
    // currentRow() is -1 when no row is current, so the button then does nothing.
    if (row < 0 || row >= db_.Layers().Count()) return;
    try {
        db_.SetActiveLayer(db_.Layers().Item(row));
    } catch (const vb::Error& e) {
        Refuse(e.Description());
    }
    Fill();
}

void LayerDialog::DeleteLayer(int row) {
    if (row < 0 || row >= db_.Layers().Count()) return;
    try {
        // The layers after the deleted one move up: with row 2 gone, the old row 3 becomes row 2.
        // The Fill below restores the match between rows and layers.
        db_.Layers().Item(row).Delete();
        db_.Touch();
    } catch (const vb::Error& e) {
        Refuse(e.Description());
    }
    Fill();
}

} // namespace kyklodraw
