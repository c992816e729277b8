/*
 * Mirrors a menu bar in a map from index to Item, each holding its state and guarded pointers to
 * its QAction and, for a head, its QMenu. Attach records the bar's existing menus, Add hangs new
 * items below them, and a triggered action comes back as Click with the item's index. Calls by key
 * go through IndexOf and then Find, so an unknown key becomes index 0, which is never given out
 * and finds nothing. The map's references stay valid while other items are added, which Add and
 * EnsureMenu rely on.
 */
#include "platform/forms/menucontrol.h"

#include "platform/forms/control.h"
#include "platform/forms/imagelist.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace forms {

MenuControl::MenuControl(const QString& name, QObject* parent) : QObject(parent) { setObjectName(name); }
MenuControl::~MenuControl() = default;

bool MenuControl::Attach(QWidget* window) {
    Detach();
    if (!window) return false;
    QMenuBar* bar = nullptr;
    // A QMainWindow creates its menu bar on request, so for one this succeeds even with no menus;
    // other windows need a QMenuBar among their children.
    if (auto* mw = qobject_cast<QMainWindow*>(window)) bar = mw->menuBar();
    if (!bar) bar = window->findChild<QMenuBar*>();
    if (!bar) return false;
    bar_ = bar;
    for (QAction* a : bar->actions()) {
        QMenu* m = a->menu();
        // Plain actions placed directly in the bar have no menu and are not taken over.
        if (!m) continue;
        Item it;
        // next_ is not reset by Detach, so an index kept from an earlier attachment cannot match a
        // new item.
        it.index = next_++;
        it.caption = m->title();
        it.key = m->objectName();
        it.top = true;
        it.action = a;
        it.menu = m;
        items_[it.index] = it;
    }
    return true;
}

void MenuControl::Detach() {
    // The guarded pointer reads null if the bar was never attached or has since been destroyed;
    // then only the records are dropped, without touching any menu.
    if (!bar_) {
        items_.clear();
        return;
    }
    ClearAll();
    items_.clear();
    bar_ = nullptr;
}

MenuControl::Item* MenuControl::Find(int index) {
    auto it = items_.find(index);
    return it == items_.end() ? nullptr : &it->second;
}
const MenuControl::Item* MenuControl::Find(int index) const {
    auto it = items_.find(index);
    return it == items_.end() ? nullptr : &it->second;
}

void MenuControl::ApplyIcon(Item& it) {
    if (!it.action) return;
    // Item icons count from 0 and the image list from 1, so icon 5 fetches picture 6. Icon -1 or
    // one past the end clears the icon. SetImageList does not refresh existing items, so the list
    // should be set before they are added.
    if (images_ && it.icon >= 0 && it.icon < images_->Count())
        it.action->setIcon(images_->Icon(it.icon + 1));
    else
        it.action->setIcon(QIcon());
}

void MenuControl::Hook(Item& it) {
    // The index is captured by value, so the handler does not depend on the Item record.
    const int index = it.index;
    connect(it.action, &QAction::triggered, this,
            [this, index] { RunGuarded(objectName() + QStringLiteral(":Click"), [&] { emit Click(index); }); });
}

// An item that gets children becomes a submenu head in its place.
QMenu* MenuControl::EnsureMenu(Item& it) {
    if (it.menu) return it.menu;
    Item* parent = Find(it.parent);
    // Recurses upwards until it meets an item that already has a menu, which a top-level menu has
    // from Attach on.
    QMenu* holder = parent ? EnsureMenu(*parent) : nullptr;
    auto* m = new QMenu(it.caption, holder ? static_cast<QWidget*>(holder) : bar_.data());
    QAction* head = m->menuAction();
    head->setEnabled(it.enabled);
    if (holder && it.action) {
        // The head goes in before the old action and only then is the old one removed, which keeps
        // the position. The item keeps its index and key, but the head is not hooked, so it raises
        // no Click.
        holder->insertAction(it.action, head);
        holder->removeAction(it.action);
        // Deferred deletion keeps the action alive if this runs inside its own Click.
        it.action->deleteLater();
    }
    it.action = head;
    it.menu = m;
    ApplyIcon(it);
    return m;
}

int MenuControl::Add(const QString& caption, const QString& key, const QString& help, long itemData, int parent,
                     int icon, bool tick, bool enabled) {
    Item* p = Find(parent);
    // The default parent 0 finds nothing, so such a call adds no item, uses up no index and
    // returns 0.
    if (!p) return 0;
    QMenu* holder = EnsureMenu(*p);
    Item it;
    it.index = next_++;
    it.caption = caption;
    it.key = key;
    it.help = help;
    it.data = itemData;
    it.parent = parent;
    it.icon = icon;
    it.tick = tick;
    it.enabled = enabled;
    if (caption == QLatin1String("-")) {
        it.action = holder->addSeparator();
    } else {
        it.action = holder->addAction(caption);
        it.action->setCheckable(tick);
        it.action->setChecked(tick);
        it.action->setEnabled(enabled);
        it.action->setStatusTip(help);
    }
    Item& stored = items_[it.index] = it;
    // A separator gets no icon and no handler, so it never raises Click, yet it has an index and
    // is removed like other items.
    if (caption != QLatin1String("-")) {
        ApplyIcon(stored);
        Hook(stored);
    }
    return stored.index;
}

void MenuControl::Remove(int index) {
    // Children go first, down to the deepest. ChildrenOf returns its own list, so erasing from the
    // map during the loop is harmless.
    for (int child : ChildrenOf(index)) Remove(child);
    Item* it = Find(index);
    if (!it) return;
    Item* parent = Find(it->parent);
    // Taken out of the parent at once, because deleteLater leaves the object alive until the event
    // loop runs.
    if (parent && parent->menu && it->action) parent->menu->removeAction(it->action);
    if (it->menu)
        it->menu->deleteLater();
    else if (it->action)
        it->action->deleteLater();
    items_.erase(index);
}

void MenuControl::Clear(const QString& belowKey) {
    const int index = IndexOf(belowKey);
    if (!index) return;
    for (int child : ChildrenOf(index)) Remove(child);
    // A submenu head left without items stays a head; a top-level menu
    // stays in the bar.
}

void MenuControl::ClearAll() {
    for (int top : ChildrenOf(0)) Clear(KeyOf(top));
}

int MenuControl::IndexOf(const QString& key) const {
    if (key.isEmpty()) return 0;
    // The map runs in index order, so of several items with one key the oldest is found. Items
    // without a key can be reached only by index.
    for (const auto& [index, it] : items_)
        if (it.key == key) return index;
    return 0;
}

QString MenuControl::KeyOf(int index) const {
    const Item* it = Find(index);
    return it ? it->key : QString();
}
QString MenuControl::Caption(int index) const {
    const Item* it = Find(index);
    return it ? it->caption : QString();
}
bool MenuControl::Enabled(int index) const {
    const Item* it = Find(index);
    return it && it->enabled;
}
bool MenuControl::Ticked(int index) const {
    const Item* it = Find(index);
    return it && it->tick;
}
long MenuControl::ItemData(int index) const {
    const Item* it = Find(index);
    return it ? it->data : 0;
}
int MenuControl::ParentOf(int index) const {
    const Item* it = Find(index);
    return it ? it->parent : 0;
}
std::vector<int> MenuControl::ChildrenOf(int index) const {
    std::vector<int> v;
    for (const auto& [i, it] : items_)
        if (index == 0 ? it.top : (!it.top && it.parent == index)) v.push_back(i);
    return v;
}

bool MenuControl::SetCaption(const QString& key, const QString& caption) {
    Item* it = Find(IndexOf(key));
    if (!it) return false;
    it->caption = caption;
    if (it->menu)
        it->menu->setTitle(caption);
    else if (it->action)
        it->action->setText(caption);
    return true;
}

bool MenuControl::SetEnabledIndex(int index, bool on) {
    Item* it = Find(index);
    if (!it) return false;
    // Kept in the record as well as in the action, since Choose tests it and EnsureMenu copies it
    // to a new head.
    it->enabled = on;
    if (it->action) it->action->setEnabled(on);
    return true;
}

bool MenuControl::SetEnabled(const QString& key, bool on) { return SetEnabledIndex(IndexOf(key), on); }

bool MenuControl::SetTicked(const QString& key, bool on) {
    Item* it = Find(IndexOf(key));
    if (!it || !it->action) return false;
    it->tick = on;
    // An item added without a tick becomes checkable here and remains so after it is unticked.
    it->action->setCheckable(true);
    it->action->setChecked(on);
    return true;
}

bool MenuControl::SetVisible(const QString& key, bool on) {
    Item* it = Find(IndexOf(key));
    if (!it || !it->top || !it->action) return false;
    it->action->setVisible(on);
    return true;
}

bool MenuControl::Visible(const QString& key) const {
    const Item* it = Find(IndexOf(key));
    return it && it->action && it->action->isVisible();
}

QMenu* MenuControl::PopupMenu(const QString& key, QPoint globalPos) {
    Item* it = Find(IndexOf(key));
    if (!it || !it->menu) return nullptr;
    // popup returns without waiting for a choice, which arrives later through Click. The returned
    // menu lets the caller close it.
    it->menu->popup(globalPos);
    return it->menu;
}

void MenuControl::Choose(int index) {
    Item* it = Find(index);
    if (it && it->action && it->enabled && !it->menu) it->action->trigger();
}

QAction* MenuControl::ActionOf(int index) const {
    const Item* it = Find(index);
    return it ? it->action.data() : nullptr;
}
QMenu* MenuControl::MenuOf(int index) const {
    const Item* it = Find(index);
    return it ? it->menu.data() : nullptr;
}

} // namespace forms
