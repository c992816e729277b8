/*
 * Wraps Qt's combo box and list widget so that they raise Change, Click and ItemCheck in a fixed
 * order. In both classes last_ is the chosen row, -1 for none, and it is what ListIndex reports,
 * whatever Qt selects by itself. Code that alters the widget sets quiet_ first so that Qt's
 * signals are ignored, then puts Qt's current row back in line with last_. User choices arrive
 * through the connected signals, choices by code through SetListIndex.
 */
#include "platform/forms/lists.h"

#include "platform/forms/choicelist.h"
#include "platform/forms/textbox.h"

#include <algorithm>

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace forms {

// -------------------------------------------------------------- ComboBox

ComboBox::ComboBox(QWidget* container, const QString& name, int style)
    : Control(ControlKind::ComboBox, container, name), combo_(new QComboBox(this)), style_(style) {
    combo_->setEditable(style == vbComboDropdown);
    // Keeps Qt from adding typed text to the list when Enter is pressed.
    if (combo_->isEditable()) combo_->setInsertPolicy(QComboBox::NoInsert);
    SetInner(combo_);
    // Qt sends activated for user choices only, and also when the same row is picked again, which
    // is how a repeated pick still raises Click.
    connect(combo_, &QComboBox::activated, this, [this](int i) {
        if (quiet_) return;
        // Qt has already switched rows by now, so a locked box is put back to last_ and no event
        // is raised.
        if (locked_) {
            quiet_ = true;
            combo_->setCurrentIndex(last_);
            quiet_ = false;
            return;
        }
        Selected(i);
    });
    if (combo_->isEditable())
        connect(combo_, &QComboBox::editTextChanged, this, [this] {
            if (!quiet_ && !locked_) RaiseChange();
        });
}

// Stores the row before raising anything, so handlers already read the new ListIndex. Change comes
// first and only for a different row; Click follows in either case.
void ComboBox::Selected(int i) {
    if (i != last_) {
        last_ = i;
        RaiseChange();
    }
    RaiseClick();
}

void ComboBox::AddItem(const QString& item, int index) {
    quiet_ = true;
    if (index < 0 || index > combo_->count())
        combo_->addItem(item);
    else {
        combo_->insertItem(index, item);
        // The choice stays on the same item, not the same number: with row 2 chosen, inserting at
        // 1 makes it 3, while inserting at 3 leaves it. No choice (-1) is never shifted.
        if (last_ >= index) ++last_;
    }
    // Qt selects the first item it gets; VB leaves the list without a choice.
    if (combo_->currentIndex() != last_) combo_->setCurrentIndex(last_);
    if (last_ < 0 && combo_->isEditable()) combo_->setEditText(QString());
    quiet_ = false;
}

void ComboBox::RemoveItem(int index) {
    if (index < 0 || index >= combo_->count()) return;
    quiet_ = true;
    combo_->removeItem(index);
    // With row 2 chosen, removing row 0 makes it 1, and removing row 2 leaves no choice. Qt may
    // pick a neighbour instead, hence the reset below. No event is raised.
    if (last_ == index)
        last_ = -1;
    else if (last_ > index)
        --last_;
    combo_->setCurrentIndex(last_);
    quiet_ = false;
}

void ComboBox::Clear() {
    quiet_ = true;
    combo_->clear();
    if (combo_->isEditable()) combo_->setEditText(QString());
    last_ = -1;
    quiet_ = false;
}

int ComboBox::ListCount() const { return combo_->count(); }
int ComboBox::MissingTextWidth() const {
    // At the control's size: the inner box follows it only once laid out.
    QStyleOptionComboBox opt;
    opt.initFrom(combo_);
    opt.rect = QRect(QPoint(0, 0), size());
    const QRect field =
        combo_->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo_);
    const QFontMetrics fm(combo_->font());
    int need = 0;
    for (int i = 0; i < combo_->count(); ++i) need = std::max(need, fm.horizontalAdvance(combo_->itemText(i)));
    // Pixels by which the widest item overruns the text field: 95 against 80 gives 15. An empty
    // list, or one that fits, gives 0.
    return std::max(0, need - field.width());
}
QString ComboBox::List(int i) const { return i >= 0 && i < combo_->count() ? combo_->itemText(i) : QString(); }
void ComboBox::SetList(int i, const QString& t) {
    if (i >= 0 && i < combo_->count()) combo_->setItemText(i, t);
}
long ComboBox::ItemData(int i) const {
    // Answers 0 both for a row outside the list and for one that was never given a number.
    return i >= 0 && i < combo_->count() ? long(combo_->itemData(i).toLongLong()) : 0;
}
void ComboBox::SetItemData(int i, long d) {
    if (i >= 0 && i < combo_->count()) combo_->setItemData(i, qlonglong(d));
}
int ComboBox::ListIndex() const { return last_; }

// Accepts -1 to drop the choice; any other row outside the list is refused without an event.
// Setting the row already chosen still raises Click.
bool ComboBox::SetListIndex(int index) {
    if (index < -1 || index >= combo_->count()) return false;
    quiet_ = true;
    combo_->setCurrentIndex(index);
    if (index < 0 && combo_->isEditable()) combo_->setEditText(QString());
    quiet_ = false;
    // Called once quiet_ is down again, because handlers may change the list themselves and need
    // the signals live.
    Selected(index);
    return true;
}

QString ComboBox::Text() const {
    if (combo_->isEditable()) return combo_->currentText();
    return last_ < 0 ? QString() : combo_->itemText(last_);
}

void ComboBox::SetText(const QString& t) {
    if (combo_->isEditable()) {
        if (t == combo_->currentText()) return;
        // This match ignores case, so setting "abc" selects an item "ABC" and the field shows the
        // list's spelling.
        const int i = combo_->findText(t, Qt::MatchFixedString);
        if (i >= 0) {
            SetListIndex(i);
            return;
        }
        quiet_ = true;
        // Dropping the index empties the edit field, so it has to come before the new text is set.
        combo_->setCurrentIndex(-1);
        combo_->setEditText(t);
        quiet_ = false;
        last_ = -1;
        // Free text belongs to no row, so Change is raised without Click.
        RaiseChange();
        return;
    }
    // Without an edit field, text that matches no item yields -1 and so drops the choice.
    SetListIndex(combo_->findText(t, Qt::MatchFixedString));
}

void ComboBox::SetLocked(bool on) {
    locked_ = on;
    // Read-only stops typing; picks from the list are undone by the activated handler. Only an
    // editable box has a line edit.
    if (combo_->lineEdit()) combo_->lineEdit()->setReadOnly(on);
}

int ComboBox::SelStart() const { return combo_->lineEdit() ? LineSelStart(combo_->lineEdit()) : 0; }
int ComboBox::SelLength() const { return combo_->lineEdit() ? LineSelLength(combo_->lineEdit()) : 0; }
void ComboBox::SetSelStart(int pos) {
    if (combo_->lineEdit()) LineSetSelStart(combo_->lineEdit(), pos);
}
void ComboBox::SetSelLength(int len) {
    if (combo_->lineEdit()) LineSetSelLength(combo_->lineEdit(), len);
}

// --------------------------------------------------------------- ListBox

ListBox::ListBox(QWidget* container, const QString& name, int style)
    : Control(ControlKind::ListBox, container, name), list_(new detail::ChoiceList(this)), style_(style) {
    SetInner(list_);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!quiet_) CurrentChanged(row);
    });
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (quiet_ || style_ != vbListBoxCheckbox) return;
        // Ticking row 3 while row 1 is current raises Change and Click for row 3 first, then
        // ItemCheck(3).
        const int row = list_->row(it);
        // The toggled item is the list's current one when its handler runs.
        if (row != last_) {
            quiet_ = true;
            list_->setCurrentRow(row);
            quiet_ = false;
            CurrentChanged(row);
        }
        RunGuarded(Name() + QStringLiteral(":ItemCheck"), [&] { emit ItemCheck(row); });
    });
}

// Unlike SetListIndex, raises nothing when the row is the one already chosen.
void ListBox::CurrentChanged(int row) {
    if (row != last_) {
        last_ = row;
        RaiseChange();
        RaiseClick();
    }
}

void ListBox::AddItem(const QString& item, int index) {
    quiet_ = true;
    auto* it = new QListWidgetItem(item);
    if (style_ == vbListBoxCheckbox) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // Qt draws the box only for an item that has a check state, so an unticked one needs it
        // set too.
        it->setCheckState(Qt::Unchecked);
    }
    if (index < 0 || index > list_->count())
        list_->addItem(it);
    else {
        list_->insertItem(index, it);
        if (last_ >= index) ++last_;
    }
    if (list_->currentRow() != last_) list_->setCurrentRow(last_);
    quiet_ = false;
}

void ListBox::RemoveItem(int index) {
    if (index < 0 || index >= list_->count()) return;
    quiet_ = true;
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete list_->takeItem(index);
    if (last_ == index)
        last_ = -1;
    else if (last_ > index)
        --last_;
    list_->setCurrentRow(last_);
    quiet_ = false;
}

void ListBox::Clear() {
    quiet_ = true;
    list_->clear();
    last_ = -1;
    quiet_ = false;
}

int ListBox::ListCount() const { return list_->count(); }
QString ListBox::List(int i) const { return i >= 0 && i < list_->count() ? list_->item(i)->text() : QString(); }
long ListBox::ItemData(int i) const {
    return i >= 0 && i < list_->count() ? long(list_->item(i)->data(Qt::UserRole).toLongLong()) : 0;
}
void ListBox::SetItemData(int i, long d) {
    if (i >= 0 && i < list_->count()) list_->item(i)->setData(Qt::UserRole, qlonglong(d));
}
int ListBox::ListIndex() const { return last_; }

bool ListBox::SetListIndex(int index) {
    if (index < -1 || index >= list_->count()) return false;
    quiet_ = true;
    list_->setCurrentRow(index);
    // Current row and selection are separate in Qt; this makes sure no row stays highlighted once
    // there is no choice.
    if (index < 0) list_->clearSelection();
    quiet_ = false;
    if (index != last_) {
        last_ = index;
        RaiseChange();
    }
    RaiseClick();
    return true;
}

QString ListBox::Text() const { return List(last_); }

bool ListBox::Selected(int i) const {
    if (i < 0 || i >= list_->count()) return false;
    QListWidgetItem* it = list_->item(i);
    // In the checkbox style the tick counts, not the highlight.
    return style_ == vbListBoxCheckbox ? it->checkState() == Qt::Checked : it->isSelected();
}

void ListBox::SetSelected(int i, bool on) {
    if (i < 0 || i >= list_->count()) return;
    QListWidgetItem* it = list_->item(i);
    if (style_ != vbListBoxCheckbox) {
        // Selecting goes through SetListIndex and therefore raises its events; deselecting raises
        // none here.
        if (on)
            SetListIndex(i);
        else
            it->setSelected(false);
        return;
    }
    if ((it->checkState() == Qt::Checked) == on) return;
    // Muted so that Qt's itemChanged does not report the tick as well; ItemCheck is then raised
    // once below. The current row stays where it is, unlike after a user's tick.
    quiet_ = true;
    it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    quiet_ = false;
    RunGuarded(Name() + QStringLiteral(":ItemCheck"), [&] { emit ItemCheck(i); });
}

int ListBox::SelCount() const {
    int n = 0;
    for (int i = 0; i < list_->count(); ++i) n += Selected(i) ? 1 : 0;
    return n;
}

} // namespace forms
