#include "cadhost/automation/menus.h"

namespace cad {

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

} // namespace cad
