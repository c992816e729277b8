/*
 * Wraps a QTreeWidget as a control whose nodes have keys. TreeView owns the Node objects in nodes_
 * and finds them by key through byKey_ or by Qt item through byItem_; Insert fills these, Forget
 * and Clear empty them, and they must change together. A Node keeps little itself and mostly reads
 * or writes its QTreeWidgetItem. TreeWidget overrides the mouse and drag events, turns them into
 * TreeView's signals, and then acts on what the handlers left in the reference arguments.
 */
#include "platform/forms/treeview.h"

#include "common/vbnum.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/twips.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>

namespace forms {

const char* const kTreeDragMime = "application/x-kyklo-tree-node";

namespace {
constexpr int kErrNoImageList = 35617;

// Both bits may be set: effects 3 gives CopyAction and MoveAction together, 0 gives no action.
int ToQtActions(int effects) {
    int a = 0;
    if (effects & vbDropEffectCopy) a |= Qt::CopyAction;
    if (effects & vbDropEffectMove) a |= Qt::MoveAction;
    return a;
}
} // namespace

class TreeWidget : public QTreeWidget {
public:
    explicit TreeWidget(TreeView* owner) : QTreeWidget(owner), t_(owner) {
        setHeaderHidden(true);
        setColumnCount(1);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setDragDropMode(QAbstractItemView::NoDragDrop);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setExpandsOnDoubleClick(true);
        setRootIsDecorated(true);
    }
    // Qt gives drop points in viewport pixels. The result is in twips of the whole control, the
    // same coordinates HitTest takes, so a drag handler can pass its X and Y straight on.
    QPointF ToControlTwips(QPoint viewportPos) const {
        const QPoint p = viewport()->mapTo(t_, viewportPos);
        return QPointF(p.x() * TwipsPerPixelX(), p.y() * TwipsPerPixelY());
    }

protected:
    // True when the base class must not see the event. Other buttons pass at once. The handler of
    // LeftButtonMessage is asked first, and the colour rule is tried only if it did not swallow.
    bool Swallowed(QMouseEvent* e, int msg) {
        if (e->button() != Qt::LeftButton) return false;
        const QPoint p = e->position().toPoint();
        bool swallow = false;
        RunGuarded(t_->Name() + QStringLiteral(":LeftButtonMessage"),
                   [&] { emit t_->LeftButtonMessage(msg, p.x(), p.y(), swallow); });
        if (!swallow && t_->colourRule_) {
            // The stored VB numbers are compared, not the colours they show as, so an enabled node
            // must carry exactly the number given to IgnoreClicksUnlessColor. A click on empty
            // space finds no node and passes.
            if (Node* n = t_->NodeOf(itemAt(p))) swallow = n->ForeColor() != t_->enabledColor_;
        }
        return swallow;
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (Swallowed(e, WM_LBUTTONDOWN)) return;
        QTreeWidget::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (Swallowed(e, WM_LBUTTONUP)) return;
        QTreeWidget::mouseReleaseEvent(e);
    }
    // Replaces the base class's drag, which would carry its own item data and remove the dragged
    // row after a move. The handler of OLEStartDrag must put a text in data, else no drag begins.
    void startDrag(Qt::DropActions) override {
        Node* n = t_->SelectedItem();
        if (!n) return;
        DataObject data;
        int allowed = vbDropEffectMove | vbDropEffectCopy;
        RunGuarded(t_->Name() + QStringLiteral(":OLEStartDrag"), [&] { emit t_->OLEStartDrag(data, allowed); });
        if (!data.HasData() || allowed == vbDropEffectNone) return;
        auto* mime = new QMimeData;
        mime->setData(QString::fromLatin1(kTreeDragMime), data.GetData().toUtf8());
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        // exec returns only when the drag is over, so the OLEDragOver and OLEDragDrop handlers
        // have run before OLECompleteDrag is raised.
        const Qt::DropAction done = drag->exec(Qt::DropActions(ToQtActions(allowed)), Qt::MoveAction);
        int effect = done == Qt::MoveAction   ? vbDropEffectMove
                     : done == Qt::CopyAction ? vbDropEffectCopy
                                              : vbDropEffectNone;
        RunGuarded(t_->Name() + QStringLiteral(":OLECompleteDrag"), [&] { emit t_->OLECompleteDrag(effect); });
    }
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (e->mimeData()->hasFormat(QString::fromLatin1(kTreeDragMime)))
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* e) override {
        if (!e->mimeData()->hasFormat(QString::fromLatin1(kTreeDragMime))) {
            e->ignore();
            return;
        }
        DataObject data;
        data.SetData(QString::fromUtf8(e->mimeData()->data(QString::fromLatin1(kTreeDragMime))));
        // A handler that leaves the effect alone accepts a move; vbDropEffectNone refuses the drop
        // at this point.
        int effect = vbDropEffectMove;
        const QPointF p = ToControlTwips(e->position().toPoint());
        RunGuarded(t_->Name() + QStringLiteral(":OLEDragOver"), [&] {
            emit t_->OLEDragOver(data, effect, VbButton(Qt::LeftButton), VbShift(e->modifiers()), float(p.x()),
                                 float(p.y()), 2);
        });
        if (effect == vbDropEffectNone) {
            e->ignore();
        } else {
            // With both bits set (3) the move wins.
            e->setDropAction(effect & vbDropEffectMove ? Qt::MoveAction : Qt::CopyAction);
            e->accept();
        }
    }
    void dropEvent(QDropEvent* e) override {
        if (!e->mimeData()->hasFormat(QString::fromLatin1(kTreeDragMime))) {
            e->ignore();
            return;
        }
        DataObject data;
        data.SetData(QString::fromUtf8(e->mimeData()->data(QString::fromLatin1(kTreeDragMime))));
        int effect = vbDropEffectMove;
        const QPointF p = ToControlTwips(e->position().toPoint());
        RunGuarded(t_->Name() + QStringLiteral(":OLEDragDrop"), [&] {
            emit t_->OLEDragDrop(data, effect, VbButton(Qt::LeftButton), VbShift(e->modifiers()), float(p.x()),
                                 float(p.y()));
        });
        // The tree never moves the node itself.
        e->setDropAction(Qt::IgnoreAction);
        e->accept();
    }

private:
    TreeView* t_;
};

// ------------------------------------------------------------------ Node

QString Node::Text() const { return item_->text(0); }
void Node::SetText(const QString& t) { item_->setText(0, t); }
void Node::SetForeColor(long c) {
    // The VB number is kept beside the brush because ForeColor and the colour rule need it back
    // unchanged.
    fore_ = c;
    item_->setForeground(0, QBrush(ToQColor(c)));
}
bool Node::Bold() const { return item_->font(0).bold(); }
void Node::SetBold(bool on) {
    QFont f = item_->font(0);
    f.setBold(on);
    item_->setFont(0, f);
}
bool Node::Expanded() const { return item_->isExpanded(); }
void Node::SetExpanded(bool on) { item_->setExpanded(on); }
bool Node::Selected() const { return item_->isSelected(); }
// SelectedItem wants an item that is both current and selected, so both are set here. When
// deselecting, the current item is reset only if it is this one, so another node keeps its place.
void Node::SetSelected(bool on) {
    QTreeWidget* w = item_->treeWidget();
    if (on) {
        w->setCurrentItem(item_);
        item_->setSelected(true);
    } else {
        item_->setSelected(false);
        if (w->currentItem() == item_) w->setCurrentItem(nullptr);
    }
}
void Node::EnsureVisible() { item_->treeWidget()->scrollToItem(item_); }
void Node::SetImage(const QVariant& image) {
    // IconFor may raise; image_ is assigned after it, so a bad image leaves the node as it was.
    item_->setIcon(0, tree_->IconFor(image));
    image_ = image;
}

Node* Node::Parent() const { return tree_->NodeOf(item_->parent()); }
Node* Node::Child() const { return item_->childCount() ? tree_->NodeOf(item_->child(0)) : nullptr; }
// A root has no parent item, so its index and the count come from the tree itself. Past either end
// the result is null, which NodeOf passes on: Next of the last sibling is nullptr.
static QTreeWidgetItem* Sibling(QTreeWidgetItem* item, int delta) {
    QTreeWidgetItem* p = item->parent();
    QTreeWidget* w = item->treeWidget();
    const int i = (p ? p->indexOfChild(item) : w->indexOfTopLevelItem(item)) + delta;
    const int n = p ? p->childCount() : w->topLevelItemCount();
    if (i < 0 || i >= n) return nullptr;
    return p ? p->child(i) : w->topLevelItem(i);
}
Node* Node::Next() const { return tree_->NodeOf(Sibling(item_, 1)); }
Node* Node::Previous() const { return tree_->NodeOf(Sibling(item_, -1)); }
Node* Node::FirstSibling() const {
    QTreeWidgetItem* p = item_->parent();
    return tree_->NodeOf(p ? p->child(0) : item_->treeWidget()->topLevelItem(0));
}
Node* Node::LastSibling() const {
    QTreeWidgetItem* p = item_->parent();
    QTreeWidget* w = item_->treeWidget();
    return tree_->NodeOf(p ? p->child(p->childCount() - 1) : w->topLevelItem(w->topLevelItemCount() - 1));
}
int Node::Children() const { return item_->childCount(); }
QPoint Node::CentreTwips() const {
    QTreeWidget* w = item_->treeWidget();
    const QRect r = w->visualItemRect(item_);
    // The point lies at most 20 pixels into the row, so a wide one still gives a point near its
    // start: left 40 and width 300 give x 60, or 900 twips at 96 dpi before the viewport's offset.
    const QPoint p = w->viewport()->mapTo(tree_, QPoint(r.left() + std::min(r.width() / 2, 20), r.center().y()));
    return QPoint(PixelsToTwipsX(p.x()), PixelsToTwipsY(p.y()));
}

// ------------------------------------------------------------------ TreeView

TreeView::TreeView(QWidget* container, const QString& name) : Control(ControlKind::TreeView, container, name) {
    tree_ = new TreeWidget(this);
    SetInner(tree_);
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        if (Node* n = NodeOf(item)) RunGuarded(Name() + QStringLiteral(":NodeClick"), [&] { emit NodeClick(n); });
    });
    // Qt emits itemExpanded and itemCollapsed for changes made by code too, so SetExpanded can
    // raise Expand and Collapse, unlike NodeClick.
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (Node* n = NodeOf(item)) RunGuarded(Name() + QStringLiteral(":Expand"), [&] { emit Expand(n); });
    });
    connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (Node* n = NodeOf(item)) RunGuarded(Name() + QStringLiteral(":Collapse"), [&] { emit Collapse(n); });
    });
}

TreeView::~TreeView() = default;

QTreeWidget* TreeView::Tree() const { return tree_; }

// An invalid or null value, an empty string and the number 0 all mean no picture and need no image
// list. The string "0" is not empty and is looked up as a key.
QIcon TreeView::IconFor(const QVariant& image) const {
    const bool empty = !image.isValid() || image.isNull() ||
                       (image.typeId() == QMetaType::QString && image.toString().isEmpty()) ||
                       (image.typeId() != QMetaType::QString && image.toInt() == 0);
    if (empty) return QIcon();
    if (!images_)
        throw vb::Error(kErrNoImageList, QStringLiteral("ImageList must be initialized before it can be used"));
    return images_->Icon(images_->Resolve(image));
}

Node* TreeView::Add(const QString& relative, int relationship, const QString& key, const QString& text,
                    const QVariant& image) {
    Node* rel = nullptr;
    if (!relative.isEmpty()) rel = Item(relative);
    return Insert(rel, relationship, key, text, image);
}

Node* TreeView::Add(Node* relative, int relationship, const QString& key, const QString& text, const QVariant& image) {
    return Insert(relative, relationship, key, text, image);
}

Node* TreeView::Insert(Node* rel, int relationship, const QString& key, const QString& text, const QVariant& image) {
    if (!key.isEmpty() && byKey_.count(key))
        throw vb::Error(kErrKeyNotUnique, QStringLiteral("Key is not unique in collection"));
    // The key and the image are checked before the item is made, so a call that raises leaves the
    // tree unchanged. Nodes without a key are not entered in byKey_, and there may be many.
    const QIcon icon = IconFor(image);
    auto* item = new QTreeWidgetItem(QStringList{text});
    if (!rel) {
        if (relationship == tvwFirst)
            tree_->insertTopLevelItem(0, item);
        else
            tree_->addTopLevelItem(item);
    } else {
        QTreeWidgetItem* r = rel->item_;
        QTreeWidgetItem* parent = r->parent();
        auto insertAt = [&](int index) {
            if (parent)
                parent->insertChild(index, item);
            else
                tree_->insertTopLevelItem(index, item);
        };
        // With siblings A, B, C and B as the relative, at is 1 and n is 3: tvwPrevious inserts at
        // 1, tvwNext at 2, tvwFirst at 0 and tvwLast at 3. tvwChild appends below B instead.
        const int at = parent ? parent->indexOfChild(r) : tree_->indexOfTopLevelItem(r);
        const int n = parent ? parent->childCount() : tree_->topLevelItemCount();
        switch (relationship) {
        case tvwChild: r->addChild(item); break;
        case tvwFirst: insertAt(0); break;
        case tvwNext: insertAt(at + 1); break;
        case tvwPrevious: insertAt(at); break;
        default: insertAt(n); break;
        }
    }
    item->setIcon(0, icon);
    item->setFlags(item->flags() | Qt::ItemIsDragEnabled);
    auto node = std::unique_ptr<Node>(new Node(this, item, key));
    node->image_ = image;
    Node* raw = node.get();
    // nodes_ holds pointers, so the raw Node addresses in the two maps stay valid when the vector
    // grows.
    nodes_.push_back(std::move(node));
    if (!key.isEmpty()) byKey_[key] = raw;
    byItem_[item] = raw;
    return raw;
}

// Drops the Node objects of a whole branch, children first, but leaves the Qt items alone. The key
// is erased from byKey_ before nodes_ destroys the Node that holds it.
void TreeView::Forget(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) Forget(item->child(i));
    auto it = byItem_.find(item);
    if (it == byItem_.end()) return;
    Node* n = it->second;
    byItem_.erase(it);
    if (!n->key_.isEmpty()) byKey_.erase(n->key_);
    for (auto p = nodes_.begin(); p != nodes_.end(); ++p)
        if (p->get() == n) {
            nodes_.erase(p);
            break;
        }
}

void TreeView::Remove(const QString& key) {
    Node* n = Item(key);
    QTreeWidgetItem* item = n->item_;
    // Forget walks the children of item, so it must run before the delete, which frees the whole
    // branch. Node pointers a caller kept for the branch are then dead.
    Forget(item);
    delete item;
}

void TreeView::Clear() {
    // The maps are emptied first, so a signal raised while the tree clears finds no Node in
    // NodeOf.
    byKey_.clear();
    byItem_.clear();
    tree_->clear();
    nodes_.clear();
}

Node* TreeView::Find(const QString& key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : it->second;
}
bool TreeView::Exists(const QString& key) const { return Find(key) != nullptr; }
Node* TreeView::Item(const QString& key) const {
    Node* n = Find(key);
    if (!n) throw vb::Error(kErrElementNotFound, QStringLiteral("Element not found"));
    return n;
}
std::vector<Node*> TreeView::Nodes() const {
    std::vector<Node*> v;
    for (const auto& n : nodes_) v.push_back(n.get());
    return v;
}
Node* TreeView::NodeOf(const QTreeWidgetItem* item) const {
    if (!item) return nullptr;
    auto it = byItem_.find(item);
    return it == byItem_.end() ? nullptr : it->second;
}
Node* TreeView::SelectedItem() const {
    QTreeWidgetItem* c = tree_->currentItem();
    return c && c->isSelected() ? NodeOf(c) : nullptr;
}
void TreeView::SetSelectedItem(Node* n) {
    if (n)
        n->SetSelected(true);
    else
        tree_->setCurrentItem(nullptr);
}

Node* TreeView::HitTest(float x, float y) const {
    const QPoint p(int(x / TwipsPerPixelX()), int(y / TwipsPerPixelY()));
    const QPoint v = tree_->viewport()->mapFrom(this, p);
    // A point on a scroll bar or outside the tree gives no node.
    if (!tree_->viewport()->rect().contains(v)) return nullptr;
    return NodeOf(tree_->itemAt(v));
}

void TreeView::IgnoreClicksUnlessColor(long enabledColor) {
    colourRule_ = true;
    enabledColor_ = enabledColor;
}

void TreeView::SetOLEDragAutomatic(bool on) {
    // While this is off, Qt does not call startDrag and OLEStartDrag is not raised.
    tree_->setDragEnabled(on);
    tree_->setAcceptDrops(on);
    tree_->viewport()->setAcceptDrops(on);
    tree_->setDragDropMode(on ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    tree_->setDefaultDropAction(Qt::MoveAction);
}

} // namespace forms
