/*
 * Keeps the whole menu as a flat list of records and redraws the Qt menus from it. Attach makes a
 * record and a QMenu for each top-level menu; Add and Clear change the records below them, then
 * Rebuild empties the top-level QMenu concerned and Fill recreates its actions and submenus.
 * Cleared records are marked dead instead of erased, so the indices of the others do not shift
 * until Attach or Detach empties the list. Attach has to come first, because Add needs a live
 * parent.
 */
#include "traffic/shell/ctlMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

ctlMenu::ctlMenu(QObject* parent) : QObject(parent) {}
ctlMenu::~ctlMenu() { Detach(); }

void ctlMenu::Attach(QMenuBar* bar, const std::vector<std::pair<QString, QString>>& topMenus) {
    Detach();
    bar_ = bar;
    items_.clear();
    for (const auto& [key, caption] : topMenus) {
        Item it;
        it.key = key;
        it.caption = caption;
        it.menu = bar->addMenu(caption);
        it.menu->setObjectName(key);
        items_.push_back(it);
    }
}

void ctlMenu::Detach() {
    // The menus are children of the bar, so a destroyed bar has taken them with it; bar_ is then
    // null and the old menu pointers are left alone.
    if (bar_) {
        for (Item& it : items_)
            if (it.menu) {
                bar_->removeAction(it.menu->menuAction());
                delete it.menu;
            }
    }
    bar_ = nullptr;
    items_.clear();
}

// Answers null for a dead record and for an index outside 1 to the list size. The 0 that IndexOf
// gives for an unknown key therefore passes through the lookups as "no item".
const ctlMenu::Item* ctlMenu::At(int index) const {
    if (index < 1 || index > int(items_.size())) return nullptr;
    const Item& it = items_[size_t(index - 1)];
    return it.live ? &it : nullptr;
}

int ctlMenu::TopOf(int index) const {
    const Item* it = At(index);
    while (it && it->parent != 0) {
        index = it->parent;
        it = At(index);
    }
    return it ? index : 0;
}

void ctlMenu::Clear(const QString& key) {
    const int root = IndexOf(key);
    if (!root) return;
    // Items come after their parents, so one pass in order finds every depth.
    std::vector<bool> sotto(items_.size() + 1, false);
    // The flags are addressed by 1-based index, hence the extra slot. With root 2, item 5 below 2
    // and item 6 below 5, marking 5 makes 6 match later in the pass; the root itself stays live.
    sotto[size_t(root)] = true;
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& it = items_[i];
        if (it.live && it.parent && sotto[size_t(it.parent)]) {
            sotto[i + 1] = true;
            it.live = false;
        }
    }
    Rebuild(TopOf(root));
}

int ctlMenu::Add(const QString& caption, const QString& key, const QString& help, long itemData, int parent, int icon,
                 bool tick, bool enabled) {
    // Parent 0 is refused too, so top-level items come from Attach alone.
    if (!At(parent)) return 0;
    Item it;
    it.caption = caption;
    it.key = key;
    it.parent = parent;
    it.icon = icon;
    it.tick = tick;
    it.enabled = enabled;
    items_.push_back(it);
    Rebuild(TopOf(parent));
    return int(items_.size());
}

int ctlMenu::IndexOf(const QString& key) const {
    if (key.isEmpty()) return 0;
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].live && items_[i].key == key) return int(i + 1);
    return 0;
}

QString ctlMenu::KeyOf(int index) const { return At(index) ? At(index)->key : QString(); }
QString ctlMenu::CaptionOf(int index) const { return At(index) ? At(index)->caption : QString(); }
int ctlMenu::ParentOf(int index) const { return At(index) ? At(index)->parent : 0; }
int ctlMenu::IconOf(int index) const { return At(index) ? At(index)->icon : -1; }
bool ctlMenu::EnabledOf(int index) const { return At(index) && At(index)->enabled; }

std::vector<int> ctlMenu::Children(int index) const {
    std::vector<int> r;
    // Top-level records have parent 0, so index 0 is ruled out; otherwise it would list them as
    // children.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].live && items_[i].parent == index && index) r.push_back(int(i + 1));
    return r;
}

void ctlMenu::SetCaption(const QString& key, const QString& caption) {
    const int i = IndexOf(key);
    if (!i) return;
    items_[size_t(i - 1)].caption = caption;
    if (items_[size_t(i - 1)].menu) items_[size_t(i - 1)].menu->setTitle(caption);
    Rebuild(TopOf(i));
}

void ctlMenu::SetEnabled(const QString& key, bool enabled) {
    const int i = IndexOf(key);
    if (!i) return;
    Item& it = items_[size_t(i - 1)];
    it.enabled = enabled;
    // Only top-level records hold a Qt object to change in place; for an item below them the whole
    // menu is redrawn.
    if (it.menu) it.menu->menuAction()->setEnabled(enabled);
    else Rebuild(TopOf(i));
}

bool ctlMenu::Enabled(const QString& key) const { return EnabledOf(IndexOf(key)); }

void ctlMenu::SetVisible(const QString& key, bool visible) {
    const int i = IndexOf(key);
    if (i && items_[size_t(i - 1)].menu) items_[size_t(i - 1)].menu->menuAction()->setVisible(visible);
}

bool ctlMenu::IsVisible(const QString& key) const {
    const int i = IndexOf(key);
    return i && items_[size_t(i - 1)].menu && items_[size_t(i - 1)].menu->menuAction()->isVisible();
}

void ctlMenu::Click(int index) {
    if (At(index) && At(index)->enabled) emit ItemClick(index);
}

QMenu* ctlMenu::TopMenu(const QString& key) const {
    const int i = IndexOf(key);
    return i ? items_[size_t(i - 1)].menu : nullptr;
}

void ctlMenu::Rebuild(int top) {
    const Item* t = At(top);
    if (!t || !t->menu) return;
    t->menu->clear();
    Fill(t->menu, top);
}

void ctlMenu::Fill(QMenu* menu, int parent) {
    for (int i : Children(parent)) {
        const Item& it = items_[size_t(i - 1)];
        if (it.caption == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        const QIcon icon = it.icon >= 0 && it.icon < int(icons_.size()) ? icons_[size_t(it.icon)].second : QIcon();
        // A head with live children opens a submenu and gets no click connection, so it reports no
        // index.
        if (!Children(i).empty()) {
            QMenu* sub = menu->addMenu(icon, it.caption);
            sub->setEnabled(it.enabled);
            Fill(sub, i);
            continue;
        }
        QAction* a = menu->addAction(icon, it.caption);
        a->setEnabled(it.enabled);
        a->setCheckable(it.tick);
        a->setChecked(it.tick);
        // The index is captured by value, since the loop variable is gone when the click arrives.
        connect(a, &QAction::triggered, this, [this, i] { Click(i); });
    }
}
