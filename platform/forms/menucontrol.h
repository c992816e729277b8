#pragma once
// The pop-up menu control the main window builds its menus with (ctlMenu).
// Attached to a window, it takes over the window's design-time top-level
// menus (the QMenus of its menu bar, each named as in the design) and adds
// items below them by index: Add returns the item's index, and an item
// added below another item turns that one into a submenu head.
//
// Indices start at 1 in the order items are attached or added and are never
// given twice while the control stays attached, so an index kept from
// before a Clear never names a newer item: after Clear it names nothing
// (KeyOf gives "", IndexOf of a removed key 0).
//
// A caption "-" makes a separator. Icons are 0-based indices into the image
// list given with SetImageList, -1 for none. Click(Index) is raised when an
// item is chosen, from the menu bar or from a pop-up.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <map>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
class QWidget;

namespace forms {

class ImageList;

class MenuControl : public QObject {
    Q_OBJECT
public:
    explicit MenuControl(const QString& name = QStringLiteral("ctlMenu"), QObject* parent = nullptr);
    ~MenuControl() override;

    // The window's menu bar (a QMainWindow's, or the first QMenuBar among
    // its children); its top-level QMenus join under their object names.
    bool Attach(QWidget* window);
    void Detach();
    bool Attached() const { return bar_ != nullptr; }
    void SetImageList(ImageList* list) { images_ = list; }

    int Add(const QString& caption, const QString& key = QString(), const QString& help = QString(), long itemData = 0,
            int parent = 0, int icon = -1, bool tick = false, bool enabled = true);
    // Removes every item below the item with this key (the item stays).
    void Clear(const QString& belowKey);
    // Every item below every top-level menu.
    void ClearAll();

    int IndexOf(const QString& key) const; // 0 when no item has the key
    QString KeyOf(int index) const; // "" for an index that names nothing
    QString Caption(int index) const;
    bool Enabled(int index) const;
    bool Ticked(int index) const;
    long ItemData(int index) const;
    int ParentOf(int index) const;
    // Items directly below an item, in order (0 for the menu bar itself).
    std::vector<int> ChildrenOf(int index) const;

    bool SetCaption(const QString& key, const QString& caption);
    bool SetEnabled(const QString& key, bool on);
    bool SetEnabledIndex(int index, bool on);
    bool SetTicked(const QString& key, bool on);
    // Top-level menus only, as the menu bar shows or hides them.
    bool SetVisible(const QString& key, bool on);
    bool Visible(const QString& key) const;

    // Shows the items below `key` as a pop-up menu at a global position.
    QMenu* PopupMenu(const QString& key, QPoint globalPos);
    // Chooses an item as the user would (tests, keyboard accelerators).
    void Choose(int index);
    QAction* ActionOf(int index) const;
    QMenu* MenuOf(int index) const;

signals:
    void Click(int Index);

private:
    struct Item {
        int index = 0;
        QString caption, key, help;
        long data = 0;
        int parent = 0;
        int icon = -1;
        bool tick = false, enabled = true, top = false;
        QPointer<QAction> action;
        QPointer<QMenu> menu; // submenu heads and top-level menus
    };
    Item* Find(int index);
    const Item* Find(int index) const;
    QMenu* EnsureMenu(Item& it);
    void Remove(int index);
    void ApplyIcon(Item& it);
    void Hook(Item& it);

    QPointer<QMenuBar> bar_;
    ImageList* images_ = nullptr;
    std::map<int, Item> items_;
    int next_ = 1;
};

} // namespace forms
