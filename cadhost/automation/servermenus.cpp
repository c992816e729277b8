/*
 * Answers calls on the menu group, popup menus, the menu bar, toolbars and their items, all kept
 * in the server's menu model. A menu, toolbar or item is named by the id the model gave it and
 * looked up again on each call, so a reference to something deleted raises an error. What a client
 * adds gets a new id and that client as owner. The host is told through MenusChanged after most
 * changes, once the model is up to date. Nothing here belongs to a document, so references carry
 * serial 0.
 */
#include "cadhost/automation/server_p.h"

namespace cadserver {

using namespace cadhost;
using detail::Call;
using detail::Kind;

namespace {
// Turns a position argument into one from 0 to size, where size means at the end. With three items
// 7 gives 3 and -1 gives 0. Text is read as a number if it can be, so "1" gives 1, but "x" and
// "-1" both give 3, the end.
size_t InsertPos(const Call& c, int i, size_t size) {
    const Variant& v = c.Arg(i);
    if (v.IsString()) {
        bool ok = false;
        const int n = v.ToString().toInt(&ok);
        return ok && n >= 0 ? std::min(size_t(n), size) : size;
    }
    const qint64 n = v.ToInt();
    // The sign is tested before the cast, since -1 as a size_t is a huge number and would land at
    // the end instead of at the front.
    return n < 0 ? 0 : std::min(size_t(n), size);
}
} // namespace

// A case returns for each member it knows and otherwise breaks out to the Unknown call at the end.
// The index matters only for a single menu, toolbar or item. The collections and the group ignore
// it.
Variant AutomationServer::Impl::Menus(Kind k, quint32 index, Call& c) {
    MenuModel& mm = s.menus_;
    auto changed = [&] { s.host_->MenusChanged(); };
    // Menu items and toolbar items differ in kind only. Both are found again by id through the
    // same lookup.
    auto itemRef = [&](const MenuItem& it, bool toolbar) {
        return Ref(toolbar ? Kind::ToolbarItem : Kind::PopupMenuItem, it.id, 0);
    };
    switch (k) {
    case Kind::MenuGroups:
        if (c.Get(u"count")) return 1;
        if (c.Get(u"item")) {
            const Variant& key = c.Arg(0);
            // The one group answers to its name in any letter case or to the number 0. Any other
            // key raises.
            if (!(key.IsString() ? key.ToString().compare(u"KYKLODRAW", Qt::CaseInsensitive) == 0 : key.ToInt() == 0))
                RaiseKeyNotFound(key.ToString());
            return Ref(Kind::MenuGroup, 0, 0);
        }
        break;
    case Kind::MenuGroup:
        if (c.Get(u"name")) return QStringLiteral("KYKLODRAW");
        if (c.Get(u"menus")) return Ref(Kind::PopupMenus, 0, 0);
        if (c.Get(u"toolbars")) return Ref(Kind::Toolbars, 0, 0);
        break;
    case Kind::PopupMenus:
    case Kind::MenuBar: {
        const bool bar = k == Kind::MenuBar;
        std::vector<PopupMenu*> list;
        // The bar holds ids in its own order and the model holds the menus. Both are brought into
        // one list of pointers, so count and item below serve either. This relies on each id on
        // the bar naming a menu that the model still holds.
        if (bar) {
            for (quint32 id : mm.menuBar) list.push_back(mm.FindMenu(id));
        } else {
            for (const auto& m : mm.menus) list.push_back(m.get());
        }
        if (c.Get(u"count")) return int(list.size());
        if (c.Get(u"item")) {
            const Variant& key = c.Arg(0);
            if (key.IsString()) {
                // If several menus share a name the first in the list wins, since add does not
                // test for duplicates.
                for (PopupMenu* m : list)
                    if (m->name.compare(key.ToString(), Qt::CaseInsensitive) == 0)
                        return Ref(Kind::PopupMenu, m->id, 0);
                RaiseKeyNotFound(key.ToString());
            }
            const qint64 i = key.ToInt();
            if (i < 0 || i >= qint64(list.size())) RaiseKeyNotFound(QString::number(i));
            return Ref(Kind::PopupMenu, list[size_t(i)]->id, 0);
        }
        // The bar itself has no add: a menu is made in the collection and then put on the bar with
        // insertinmenubar. The host is not told yet, as the new menu is not on the bar and has no
        // items.
        if (!bar && c.Get(u"add")) {
            auto m = std::make_shared<PopupMenu>();
            m->id = mm.NewId();
            m->owner = caller;
            m->name = c.S(0);
            mm.menus.push_back(m);
            return Ref(Kind::PopupMenu, m->id, 0);
        }
        break;
    }
    case Kind::PopupMenu: {
        PopupMenu* m = mm.FindMenu(index);
        if (!m) Raise(err::kObjectErased, "object erased: the menu was removed");
        // Points into the bar's list, or at its end if the menu is not there. It is good only
        // until that list changes, so the branches below use it once and return.
        auto onBar = std::find(mm.menuBar.begin(), mm.menuBar.end(), m->id);
        if (c.Get(u"name")) return m->name;
        if (c.Get(u"count")) return int(m->items.size());
        if (c.Get(u"item")) {
            const qint64 i = c.I(0);
            if (i < 0 || i >= qint64(m->items.size())) RaiseKeyNotFound(QString::number(i));
            return itemRef(m->items[size_t(i)], false);
        }
        if (c.Get(u"addmenuitem") || c.Get(u"addseparator")) {
            MenuItem it;
            it.id = mm.NewId();
            it.owner = caller;
            it.separator = c.Is(u"addseparator");
            // A separator takes just the position, argument 0. A menu item has its label at 1 and
            // its macro at 2.
            if (!it.separator) {
                it.label = c.S(1);
                it.macro = c.S(2);
            }
            const size_t pos = InsertPos(c, 0, m->items.size());
            // The list gets a copy. The id was set before that, so the reference built from the
            // local item names the stored one.
            m->items.insert(m->items.begin() + qsizetype(pos), it);
            changed();
            return itemRef(it, false);
        }
        if (c.Get(u"insertinmenubar")) {
            // A menu stands on the bar once at most. A second insert leaves it where it is, does
            // not read the position and does not tell the host.
            if (onBar == mm.menuBar.end()) {
                mm.menuBar.insert(mm.menuBar.begin() + qsizetype(InsertPos(c, 0, mm.menuBar.size())), m->id);
                changed();
            }
            return {};
        }
        if (c.Get(u"removefrommenubar")) {
            if (onBar != mm.menuBar.end()) {
                // Takes only the id off the bar. The menu stays in the model, so references to it
                // go on working and it can be inserted again.
                mm.menuBar.erase(onBar);
                changed();
            }
            return {};
        }
        if (c.Get(u"onmenubar")) return onBar != mm.menuBar.end();
        break;
    }
    case Kind::Toolbars:
        if (c.Get(u"count")) return int(mm.toolbars.size());
        if (c.Get(u"item")) {
            const Variant& key = c.Arg(0);
            if (key.IsString()) {
                for (const auto& t : mm.toolbars)
                    if (t->name.compare(key.ToString(), Qt::CaseInsensitive) == 0) return Ref(Kind::Toolbar, t->id, 0);
                RaiseKeyNotFound(key.ToString());
            }
            const qint64 i = key.ToInt();
            if (i < 0 || i >= qint64(mm.toolbars.size())) RaiseKeyNotFound(QString::number(i));
            return Ref(Kind::Toolbar, mm.toolbars[size_t(i)]->id, 0);
        }
        if (c.Get(u"add")) {
            auto t = std::make_shared<Toolbar>();
            t->id = mm.NewId();
            t->owner = caller;
            t->name = c.S(0);
            mm.toolbars.push_back(t);
            // Unlike a new popup menu, a new toolbar is reported to the host at once, since there
            // is no later insert step for it.
            changed();
            return Ref(Kind::Toolbar, t->id, 0);
        }
        break;
    case Kind::Toolbar: {
        Toolbar* t = mm.FindToolbar(index);
        if (!t) Raise(err::kObjectErased, "object erased: the toolbar was deleted");
        if (c.Get(u"name")) return t->name;
        if (c.Get(u"count")) return int(t->items.size());
        if (c.Get(u"item")) {
            const qint64 i = c.I(0);
            if (i < 0 || i >= qint64(t->items.size())) RaiseKeyNotFound(QString::number(i));
            return itemRef(t->items[size_t(i)], true);
        }
        if (c.Get(u"addtoolbarbutton") || c.Get(u"addseparator")) {
            MenuItem it;
            it.id = mm.NewId();
            it.owner = caller;
            it.separator = c.Is(u"addseparator");
            // A toolbar button has a help string at argument 2, so its macro is at 3 and not at 2
            // as for a menu item.
            if (!it.separator) {
                it.label = c.S(1);
                it.helpString = c.S(2);
                it.macro = c.S(3);
            }
            const size_t pos = InsertPos(c, 0, t->items.size());
            t->items.insert(t->items.begin() + qsizetype(pos), it);
            changed();
            return itemRef(it, true);
        }
        if (c.Get(u"visible")) return t->visible;
        if (c.Let(u"visible")) {
            t->visible = c.B(0);
            changed();
            return {};
        }
        if (c.Get(u"left")) return t->left;
        if (c.Let(u"left")) {
            t->left = int(c.I(0));
            changed();
            return {};
        }
        if (c.Get(u"top")) return t->top;
        if (c.Let(u"top")) {
            t->top = int(c.I(0));
            changed();
            return {};
        }
        if (c.Get(u"dockstatus")) return t->dockStatus;
        if (c.Get(u"dock")) {
            const qint64 side = c.I(0);
            // Docked sides are 0 to 3. The floating state, -1, is refused here and is set by float
            // instead.
            if (side < 0 || side > 3) RaiseInvalid("dock side");
            t->dockStatus = int(side);
            changed();
            return {};
        }
        if (c.Get(u"float")) {
            // The top edge comes first and the left edge second.
            t->top = int(c.I(0));
            t->left = int(c.I(1));
            t->dockStatus = -1;
            changed();
            return {};
        }
        if (c.Get(u"delete")) {
            // Compares addresses, not names, so another toolbar with the same name stays. The
            // erase may free the toolbar, so t is not used after it.
            mm.toolbars.erase(
                std::remove_if(mm.toolbars.begin(), mm.toolbars.end(), [&](const auto& p) { return p.get() == t; }),
                mm.toolbars.end());
            changed();
            return {};
        }
        break;
    }
    case Kind::PopupMenuItem:
    case Kind::ToolbarItem: {
        PopupMenu* m = nullptr;
        Toolbar* t = nullptr;
        int pos = 0;
        // The lookup gives the item's owner, in m for a menu or t for a toolbar, and its present
        // position. Because it goes by id, a reference still finds its item after an insert at the
        // front has moved it from 2 to 3.
        if (!mm.FindItem(index, &m, &t, &pos)) Raise(err::kObjectErased, "object erased: the item was deleted");
        std::vector<MenuItem>& items = m ? m->items : t->items;
        MenuItem& it = items[size_t(pos)];
        if (c.Get(u"label") || c.Get(u"name")) return it.label;
        if (c.Let(u"label") || c.Let(u"name")) {
            it.label = c.S(0);
            changed();
            return {};
        }
        if (c.Get(u"macro")) return it.macro;
        if (c.Let(u"macro")) {
            // The macro and the help string are stored without telling the host, while a new
            // label, state or bitmap is reported.
            it.macro = c.S(0);
            return {};
        }
        if (c.Get(u"helpstring")) return it.helpString;
        if (c.Let(u"helpstring")) {
            it.helpString = c.S(0);
            return {};
        }
        // The position in the list at this moment, not the id, so it changes as items before this
        // one come and go.
        if (c.Get(u"index")) return pos;
        if (c.Get(u"type")) return it.separator ? 1 : 0;
        if (c.Get(u"enable")) return it.enabled;
        if (c.Let(u"enable")) {
            it.enabled = c.B(0);
            changed();
            return {};
        }
        if (c.Get(u"check")) return it.checked;
        if (c.Let(u"check")) {
            it.checked = c.B(0);
            changed();
            return {};
        }
        if (c.Get(u"setbitmaps")) {
            it.smallBitmap = c.S(0);
            it.largeBitmap = c.S(1);
            changed();
            return {};
        }
        if (c.Get(u"getbitmaps"))
            return Variant(std::vector<Variant>{Variant(it.smallBitmap), Variant(it.largeBitmap)});
        if (c.Get(u"delete")) {
            // After this the reference it names the following item or nothing at all, so the
            // branch returns without touching it.
            items.erase(items.begin() + pos);
            changed();
            return {};
        }
        break;
    }
    default: break;
    }
    // Takes the members no case knows and also lets of read-only names, such as the name of a menu
    // or toolbar.
    c.Unknown();
}

} // namespace cadserver
