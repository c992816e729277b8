/*
 * Keeps a QTreeWidget and a vector of ListItems in step, so that position n in one is position n
 * in the other. Adding, removing and clearing rows change both, and each ListItem holds a plain
 * pointer to its tree item, through which it reads and writes texts and selection. Columns live in
 * two parallel vectors, one of keys and headings and one of alignments, that grow and empty
 * together. Callers count rows and columns from 1 and the tree from 0, so indices are shifted on
 * the way through. A bad index or key is reported by throwing vb::Error.
 */
#include "platform/forms/listview.h"

#include "common/vbnum.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/twips.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace forms {

namespace {
constexpr int kErrIndexOutOfBounds = 35600;
}

// Searches the rows on every call, so the result follows insertions and removals before this row;
// 0 means the view does not hold it.
int ListItem::Index() const {
    for (int i = 0; i < view_->Count(); ++i)
        if (view_->rows_[size_t(i)].get() == this) return i + 1;
    return 0;
}
QString ListItem::Text() const { return item_->text(0); }
void ListItem::SetText(const QString& t) { item_->setText(0, t); }
QString ListItem::SubItems(int i) const {
    // Column 0 is the row's own Text and is refused here. With three columns 1 and 2 are valid;
    // with none, max(1, 0) makes every index fail.
    if (i < 1 || i >= std::max(1, view_->ColumnCount()))
        throw vb::Error(kErrIndexOutOfBounds, QStringLiteral("Index out of bounds"));
    return item_->text(i);
}
void ListItem::SetSubItems(int i, const QString& text) {
    if (i < 1 || i >= std::max(1, view_->ColumnCount()))
        throw vb::Error(kErrIndexOutOfBounds, QStringLiteral("Index out of bounds"));
    item_->setText(i, text);
    // The check above also keeps i inside align_, which has one entry per added column. The
    // alignment is applied as the text is written, so columns must be added before the sub-items
    // are filled.
    item_->setTextAlignment(i, view_->align_[size_t(i)]);
}
bool ListItem::Selected() const { return item_->isSelected(); }
void ListItem::SetSelected(bool on) {
    QTreeWidget* w = item_->treeWidget();
    // Keeps the tree's own selection signals from reaching anyone when code selects a row.
    const QSignalBlocker block(w);
    // Selecting also moves the current item here; deselecting leaves the current item where it is.
    if (on) w->setCurrentItem(item_);
    item_->setSelected(on);
    w->viewport()->update();
}
void ListItem::EnsureVisible() { item_->treeWidget()->scrollToItem(item_); }

ListView::ListView(QWidget* container, const QString& name) : Control(ControlKind::ListView, container, name) {
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One column exists from the start, so row texts have a place before any AddColumn; the first
    // added column takes it over.
    list_->setColumnCount(1);
    list_->header()->setStretchLastSection(false);
    SetInner(list_);
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        if (ListItem* li = Of(item)) RunGuarded(Name() + QStringLiteral(":ItemClick"), [&] { emit ItemClick(li); });
    });
    connect(list_->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { RunGuarded(Name() + QStringLiteral(":ColumnClick"), [&] { emit ColumnClick(c + 1); }); });
}

ListView::~ListView() = default;

QTreeWidget* ListView::Widget() const { return list_; }

int ListView::AddColumn(const QString& key, const QString& text, int widthTwips, int alignment) {
    // Only non-empty keys must be unique; any number of columns may go without one.
    if (!key.isEmpty())
        for (const auto& c : columns_)
            if (c.first == key) throw vb::Error(kErrKeyNotUnique, QStringLiteral("Key is not unique in collection"));
    columns_.emplace_back(key, text);
    const int n = int(columns_.size());
    list_->setColumnCount(n);
    QStringList heads;
    for (const auto& c : columns_) heads << c.second;
    list_->setHeaderLabels(heads);
    const Qt::Alignment al = alignment == vbRightJustify ? Qt::AlignRight
                             : alignment == vbCenter     ? Qt::AlignHCenter
                                                         : Qt::AlignLeft;
    list_->headerItem()->setTextAlignment(n - 1, al | Qt::AlignVCenter);
    // Must grow together with columns_, since SetSubItems checks against the column count and then
    // indexes this vector.
    align_.push_back(al | Qt::AlignVCenter);
    if (widthTwips >= 0)
        list_->setColumnWidth(n - 1, TwipsToPixelsX(widthTwips));
    else
        list_->setColumnWidth(n - 1, list_->header()->fontMetrics().horizontalAdvance(text) + 16);
    return n;
}

int ListView::ColumnIndex(const QString& key) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].first == key) return int(i) + 1;
    throw vb::Error(kErrElementNotFound, QStringLiteral("Element not found"));
}
QString ListView::ColumnText(int index) const {
    if (index < 1 || index > ColumnCount())
        throw vb::Error(kErrIndexOutOfBounds, QStringLiteral("Index out of bounds"));
    return columns_[size_t(index - 1)].second;
}
void ListView::SetColumnWidth(int index, int twips) {
    if (index < 1 || index > ColumnCount())
        throw vb::Error(kErrIndexOutOfBounds, QStringLiteral("Index out of bounds"));
    list_->setColumnWidth(index - 1, TwipsToPixelsX(twips));
}
void ListView::ClearColumns() {
    columns_.clear();
    align_.clear();
    // The rows stay, shown in a single column with a blank heading. Until columns are added again,
    // SubItems rejects every index.
    list_->setColumnCount(1);
    list_->setHeaderLabels({QString()});
}

ListItem* ListView::Add(const QString& key, const QString& text, const QVariant& smallIcon, int before) {
    // The key and the icon are checked before anything is inserted, so a throw here leaves the
    // rows as they were.
    if (!key.isEmpty() && Find(key))
        throw vb::Error(kErrKeyNotUnique, QStringLiteral("Key is not unique in collection"));
    QIcon icon;
    // An invalid, null or empty-text value means no icon, and then no image list is needed.
    const bool hasIcon = smallIcon.isValid() && !smallIcon.isNull() && smallIcon.toString() != QString();
    if (hasIcon) {
        if (!icons_) throw vb::Error(35617, QStringLiteral("ImageList must be initialized before it can be used"));
        icon = icons_->Icon(icons_->Resolve(smallIcon));
    }
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setIcon(0, icon);
    int at = Count();
    // With three rows, before = 1 inserts at position 0, while 0 or 5 falls outside 1 to 3 and
    // appends at position 3.
    if (before >= 1 && before <= Count()) at = before - 1;
    list_->insertTopLevelItem(at, item);
    auto li = std::make_unique<ListItem>();
    li->view_ = this;
    li->item_ = item;
    li->key_ = key;
    // The pointer stays good when the vector shifts or grows, because the vector moves only the
    // unique_ptrs. It ends with Remove, Clear or the view itself.
    ListItem* raw = li.get();
    rows_.insert(rows_.begin() + at, std::move(li));
    return raw;
}

void ListView::Remove(int index) {
    ListItem* li = Items(index);
    // Deleting a QTreeWidgetItem takes it out of its tree. The ListItem does not own it, so both
    // must be removed, and pointers to this ListItem are dead afterwards.
    delete li->item_;
    rows_.erase(rows_.begin() + (index - 1));
}

void ListView::Clear() {
    // While the tree deletes its items, rows_ still points at them; with its signals blocked, no
    // handler can be called by the tree in between.
    const QSignalBlocker block(list_);
    list_->clear();
    rows_.clear();
}

ListItem* ListView::Items(int index) const {
    if (index < 1 || index > Count()) throw vb::Error(kErrIndexOutOfBounds, QStringLiteral("Index out of bounds"));
    return rows_[size_t(index - 1)].get();
}
ListItem* ListView::Find(const QString& key) const {
    // Rows without a key are stored with an empty one, so an empty key must match nothing; this
    // also lets Add accept many such rows.
    if (key.isEmpty()) return nullptr;
    for (const auto& r : rows_)
        if (r->key_ == key) return r.get();
    return nullptr;
}
ListItem* ListView::Items(const QString& key) const {
    ListItem* li = Find(key);
    if (!li) throw vb::Error(kErrElementNotFound, QStringLiteral("Element not found"));
    return li;
}
ListItem* ListView::Of(const QTreeWidgetItem* item) const {
    for (const auto& r : rows_)
        if (r->item_ == item) return r.get();
    return nullptr;
}
ListItem* ListView::SelectedItem() const {
    const auto sel = list_->selectedItems();
    // The tree is in single-selection mode, so the first selected item is the only one.
    return sel.isEmpty() ? nullptr : Of(sel.first());
}
void ListView::SetSelectedItem(ListItem* item) {
    if (item)
        item->SetSelected(true);
    else
        list_->clearSelection();
}
void ListView::SetGridLines(bool on) {
    list_->setStyleSheet(
        on ? QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }")
           : QString());
}
void ListView::SetFullRowSelect(bool on) {
    list_->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

} // namespace forms
