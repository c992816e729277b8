#pragma once
// A list widget whose chosen entry is the one the user (or the code) chose.
// Internal to the forms layer: the file lists and the list box share it.

#include <QFocusEvent>
#include <QListWidget>
#include <QSignalBlocker>

namespace forms::detail {

// Qt makes the first row current when the list takes the keyboard focus; here
// the focus alone makes no row current and raises nothing, and a chosen row
// cannot be unchosen with Ctrl. The arrow keys then start from the first entry.
class ChoiceList : public QListWidget {
public:
    explicit ChoiceList(QWidget* owner) : QListWidget(owner) {
        setSelectionMode(QAbstractItemView::SingleSelection);
        setUniformItemSizes(true);
    }

protected:
    void focusInEvent(QFocusEvent* e) override {
        if (currentIndex().isValid() || !selectionModel()) {
            QListWidget::focusInEvent(e);
            return;
        }
        {
            // Nothing may hear the row that Qt makes current here.
            const QSignalBlocker quiet(selectionModel());
            QListWidget::focusInEvent(e);
            if (currentIndex().isValid() && selectionModel()->selectedIndexes().isEmpty())
                selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        viewport()->update();
    }
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override {
        const QItemSelectionModel::SelectionFlags c = QListWidget::selectionCommand(index, event);
        return c.testFlag(QItemSelectionModel::Deselect) ? QItemSelectionModel::NoUpdate : c;
    }
};

} // namespace forms::detail
