#pragma once
// The list view in report view: column headers by key, rows (ListItems)
// with a key, a text, a small icon from an image list and sub-items for the
// other columns. ItemClick is raised when the user clicks a row, not when
// code selects one. A key is unique among the rows (35602); a lookup of a
// missing key raises 35601, of an index outside the rows 35600.

#include "platform/forms/control.h"

#include <QVariant>
#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace forms {

class ImageList;
class ListView;

constexpr int lvwReport = 3;

class ListItem {
public:
    int Index() const; // 1-based
    QString Key() const { return key_; }
    QString Text() const;
    void SetText(const QString& t);
    QString Tag() const { return tag_; }
    void SetTag(const QString& t) { tag_ = t; }
    // Column i of the row (1 .. columns - 1).
    QString SubItems(int i) const;
    void SetSubItems(int i, const QString& text);
    bool Selected() const;
    void SetSelected(bool on);
    void EnsureVisible();
    QTreeWidgetItem* Item() const { return item_; }

private:
    friend class ListView;
    ListView* view_ = nullptr;
    QTreeWidgetItem* item_ = nullptr;
    QString key_, tag_;
};

class ListView : public Control {
    Q_OBJECT
public:
    ListView(QWidget* container, const QString& name);
    ~ListView() override;

    void SetSmallIcons(ImageList* list) { icons_ = list; }
    // --- ColumnHeaders ------------------------------------------------------
    // Width in twips (-1: fitted to the heading). Returns the 1-based index.
    int AddColumn(const QString& key, const QString& text, int widthTwips = -1, int alignment = vbLeftJustify);
    int ColumnCount() const { return int(columns_.size()); }
    int ColumnIndex(const QString& key) const; // raises 35601
    QString ColumnText(int index) const;
    void SetColumnWidth(int index, int twips);
    void ClearColumns();

    // --- ListItems ----------------------------------------------------------
    ListItem* Add(const QString& key = QString(), const QString& text = QString(),
                  const QVariant& smallIcon = QVariant(), int before = 0);
    void Remove(int index);
    void Clear();
    int Count() const { return int(rows_.size()); }
    ListItem* Items(int index) const; // 1-based
    ListItem* Items(const QString& key) const;
    ListItem* Find(const QString& key) const;
    ListItem* SelectedItem() const;
    void SetSelectedItem(ListItem* item);

    void SetGridLines(bool on);
    void SetFullRowSelect(bool on);
    QTreeWidget* Widget() const;

signals:
    void ItemClick(forms::ListItem* Item);
    void ColumnClick(int Column);

private:
    friend class ListItem;
    ListItem* Of(const QTreeWidgetItem* item) const;
    QTreeWidget* list_;
    ImageList* icons_ = nullptr;
    std::vector<std::pair<QString, QString>> columns_; // key, heading
    std::vector<Qt::Alignment> align_;
    std::vector<std::unique_ptr<ListItem>> rows_;
};

} // namespace forms
