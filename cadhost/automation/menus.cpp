/*
 * Finds menus, toolbars and items by id with linear searches, and takes out everything one client
 * added in a single pass.
 */
#include "cadhost/automation/menus.h"

#include <algorithm>

namespace cadserver {

PopupMenu* MenuModel::FindMenu(quint32 id) const {
    for (const auto& m : menus)
        if (m->id == id) return m.get();
    return nullptr;
}

Toolbar* MenuModel::FindToolbar(quint32 id) const {
    for (const auto& t : toolbars)
        if (t->id == id) return t.get();
    return nullptr;
}

// Menus are searched before toolbars. On success exactly one of menu and toolbar is set; on
// failure both are null and index keeps its old value.
bool MenuModel::FindItem(quint32 id, PopupMenu** menu, Toolbar** toolbar, int* index) const {
    *menu = nullptr;
    *toolbar = nullptr;
    for (const auto& m : menus)
        for (size_t i = 0; i < m->items.size(); ++i)
            if (m->items[i].id == id) {
                *menu = m.get();
                *index = int(i);
                return true;
            }
    for (const auto& t : toolbars)
        for (size_t i = 0; i < t->items.size(); ++i)
            if (t->items[i].id == id) {
                *toolbar = t.get();
                *index = int(i);
                return true;
            }
    return false;
}

bool MenuModel::RemoveOwnedBy(int owner) {
    if (owner == 0) return false;
    bool removed = false;
    auto ownedItems = [&](std::vector<MenuItem>& items) {
        const auto end =
            std::remove_if(items.begin(), items.end(), [&](const MenuItem& i) { return i.owner == owner; });
        // Compared before the erase, which invalidates end.
        removed = removed || end != items.end();
        items.erase(end, items.end());
    };
    for (auto it = menus.begin(); it != menus.end();) {
        // Someone else's menu stays and loses only this owner's items; the owner's own menu goes
        // whole, with whatever items others put in it.
        if ((*it)->owner != owner) {
            ownedItems((*it)->items);
            ++it;
            continue;
        }
        const quint32 id = (*it)->id;
        // The bar holds ids, not pointers, so the id has to go too or the bar would name a menu
        // that FindMenu no longer finds.
        menuBar.erase(std::remove(menuBar.begin(), menuBar.end(), id), menuBar.end());
        it = menus.erase(it);
        removed = true;
    }
    for (auto it = toolbars.begin(); it != toolbars.end();) {
        if ((*it)->owner != owner) {
            ownedItems((*it)->items);
            ++it;
            continue;
        }
        it = toolbars.erase(it);
        removed = true;
    }
    return removed;
}

} // namespace cadserver
