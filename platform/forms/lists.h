#pragma once
// Combo box and list box. Selecting an item, by the user or by code (ListIndex),
// raises Change when the selection differs and Click every time, each once;
// an index outside -1 .. ListCount-1 is ignored, and List(i) outside the list
// reads "". With no item chosen the box's Text is "".

#include "platform/forms/control.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;

namespace forms {

// Style: 0 drop-down combo (typing allowed), 2 drop-down list (choice only).
constexpr int vbComboDropdown = 0, vbComboDropdownList = 2;

class ComboBox : public Control {
    Q_OBJECT
public:
    ComboBox(QWidget* container, const QString& name, int style = vbComboDropdownList);

    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    void SetList(int index, const QString& text);
    long ItemData(int index) const;
    void SetItemData(int index, long data);
    int ListIndex() const;
    bool SetListIndex(int index);
    QString Text() const;
    // Drop-down combo: the typed text. Drop-down list: selects the item of
    // that text, or none.
    void SetText(const QString& t);
    bool Locked() const { return locked_; }
    void SetLocked(bool on);
    // The text selection of a drop-down combo; 0 for a drop-down list.
    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int pos);
    void SetSelLength(int len);
    int Style() const { return style_; }
    QComboBox* Combo() const { return combo_; }
    // Pixels the box lacks to show its longest entry whole beside its arrow
    // with its font (0 when it has enough).
    int MissingTextWidth() const;

private:
    void Selected(int index);
    QComboBox* combo_;
    int style_;
    bool locked_ = false;
    int last_ = -1;
    bool quiet_ = false;
};

// Style: 0 standard, 1 a check box per item (ItemCheck).
constexpr int vbListBoxStandard = 0, vbListBoxCheckbox = 1;

class ListBox : public Control {
    Q_OBJECT
public:
    ListBox(QWidget* container, const QString& name, int style = vbListBoxStandard);

    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    long ItemData(int index) const;
    void SetItemData(int index, long data);
    int ListIndex() const;
    bool SetListIndex(int index);
    QString Text() const;
    // Checked state in a check-box list, selection otherwise. Setting it
    // from code in a check-box list raises ItemCheck as a click does.
    bool Selected(int index) const;
    void SetSelected(int index, bool on);
    int SelCount() const;
    int Style() const { return style_; }
    QListWidget* ListWidget() const { return list_; }

signals:
    // A check box was ticked or cleared; ListIndex is that item.
    void ItemCheck(int Item);

private:
    void CurrentChanged(int index);
    QListWidget* list_;
    int style_;
    int last_ = -1;
    bool quiet_ = false;
};

} // namespace forms
