#pragma once
// The keyed tree view. Nodes are added by relative, relationship, key, text
// and image (a key or index of the tree's image list); a key is unique in
// the tree: a second one raises 35602, as does a lookup of a missing key,
// relative or image 35601.
//
// NodeClick is raised for mouse clicks only, never when code selects a
// node. A left-button press or release on the tree first goes to
// LeftButtonMessage, whose handler may swallow it (the way a disabled node
// is made deaf to the mouse); IgnoreClicksUnlessColor installs the common
// rule: a node drawn in any colour but the enabled one takes no left clicks.
//
// Drags carry one text in a type of the program's own, so that a drop from
// another program is never taken for a node key; the tree never moves a
// node itself, a drop is left to OLEDragDrop.

#include "platform/forms/control.h"

#include <QVariant>
#include <map>
#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace forms {

class ImageList;
class TreeView;
class TreeWidget;

// Relationship of Nodes.Add.
constexpr int tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4;
// Drop effects.
constexpr int vbDropEffectNone = 0, vbDropEffectCopy = 1, vbDropEffectMove = 2;
// The messages LeftButtonMessage reports.
constexpr int WM_LBUTTONDOWN = 513, WM_LBUTTONUP = 514;

// The MIME type of the texts the tree drags.
extern const char* const kTreeDragMime;

class Node {
public:
    QString Key() const { return key_; }
    QString Text() const;
    void SetText(const QString& t);
    QString Tag() const { return tag_; }
    void SetTag(const QString& t) { tag_ = t; }
    long ForeColor() const { return fore_; }
    void SetForeColor(long vbColor);
    bool Bold() const;
    void SetBold(bool on);
    bool Expanded() const;
    void SetExpanded(bool on);
    bool Selected() const;
    void SetSelected(bool on);
    void EnsureVisible();
    QVariant Image() const { return image_; }
    void SetImage(const QVariant& image); // raises 35601 for a missing key

    Node* Parent() const;
    Node* Child() const; // first child
    Node* Next() const; // next sibling
    Node* Previous() const;
    Node* FirstSibling() const;
    Node* LastSibling() const;
    int Children() const;
    // The node's line in the tree's own coordinates (twips), for tests and
    // for placing things beside a node.
    QPoint CentreTwips() const;

    QTreeWidgetItem* Item() const { return item_; }

private:
    friend class TreeView;
    Node(TreeView* tree, QTreeWidgetItem* item, const QString& key) : tree_(tree), item_(item), key_(key) {}
    TreeView* tree_;
    QTreeWidgetItem* item_;
    QString key_;
    QString tag_;
    long fore_ = vbWindowText;
    QVariant image_;
};

// The data a drag carries (VB's DataObject, text only).
class DataObject {
public:
    QString GetData() const { return text_; }
    void SetData(const QString& text) { text_ = text; }
    bool HasData() const { return !text_.isNull(); }

private:
    QString text_;
};

class TreeView : public Control {
    Q_OBJECT
public:
    TreeView(QWidget* container, const QString& name);
    ~TreeView() override;

    void SetImageList(ImageList* list) { images_ = list; }
    ImageList* ImageListOf() const { return images_; }

    // --- Nodes --------------------------------------------------------------
    // `relative` is a key (empty: none, the node becomes a root).
    Node* Add(const QString& relative = QString(), int relationship = tvwLast, const QString& key = QString(),
              const QString& text = QString(), const QVariant& image = QVariant());
    Node* Add(Node* relative, int relationship, const QString& key, const QString& text,
              const QVariant& image = QVariant());
    void Remove(const QString& key); // the node and its branch
    void Clear();
    int Count() const { return int(nodes_.size()); }
    Node* Item(const QString& key) const; // raises 35601
    bool Exists(const QString& key) const;
    Node* Find(const QString& key) const; // nullptr when missing
    // Every node in the order of adding.
    std::vector<Node*> Nodes() const;

    Node* SelectedItem() const;
    void SetSelectedItem(Node* n);
    // The node at a point of the control (twips), nullptr when none.
    Node* HitTest(float xTwips, float yTwips) const;
    Node* NodeOf(const QTreeWidgetItem* item) const;

    void IgnoreClicksUnlessColor(long enabledColor);
    void SetOLEDragAutomatic(bool on);
    QTreeWidget* Tree() const;

signals:
    void NodeClick(forms::Node* node);
    void Expand(forms::Node* node);
    void Collapse(forms::Node* node);
    // Before the tree acts on a left-button press or release (pixels of the
    // tree's area); Swallow keeps it from the tree.
    void LeftButtonMessage(int Msg, int X, int Y, bool& Swallow);
    void OLEStartDrag(forms::DataObject& Data, int& AllowedEffects);
    void OLEDragOver(forms::DataObject& Data, int& Effect, int Button, int Shift, float X, float Y, int State);
    void OLEDragDrop(forms::DataObject& Data, int& Effect, int Button, int Shift, float X, float Y);
    // The drag started here has ended, wherever it was dropped (or not).
    void OLECompleteDrag(int& Effect);

private:
    friend class Node;
    friend class TreeWidget;
    Node* Insert(Node* rel, int relationship, const QString& key, const QString& text, const QVariant& image);
    QIcon IconFor(const QVariant& image) const;
    void Forget(QTreeWidgetItem* item);

    TreeWidget* tree_;
    ImageList* images_ = nullptr;
    std::vector<std::unique_ptr<Node>> nodes_;
    std::map<QString, Node*> byKey_;
    std::map<const QTreeWidgetItem*, Node*> byItem_;
    bool colourRule_ = false;
    long enabledColor_ = vbWindowText;
};

} // namespace forms
