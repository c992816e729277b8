#pragma once
// Menus and toolbars that automation clients add to the drawing host at run
// time: the first menu group's pop-up menus (some of them on the menu bar)
// and toolbars. The host's window shows them; each item runs its macro on
// the command line.

#include <QString>
#include <memory>
#include <vector>

namespace cadserver {

// `owner`: the client that added it (0: the host, or a client in its own
// process); what a client added goes with it.
struct MenuItem {
    quint32 id = 0;
    int owner = 0;
    bool separator = false;
    QString label, macro; // toolbar buttons: label is the name
    QString helpString;
    QString smallBitmap, largeBitmap;
    bool enabled = true, checked = false;
};

struct PopupMenu {
    quint32 id = 0;
    int owner = 0;
    QString name;
    std::vector<MenuItem> items;
};

struct Toolbar {
    quint32 id = 0;
    int owner = 0;
    QString name;
    std::vector<MenuItem> items;
    bool visible = true;
    int left = 40, top = 40;
    int dockStatus = -1; // -1 floating, 0 top, 1 bottom, 2 left, 3 right
};

class MenuModel {
public:
    std::vector<std::shared_ptr<PopupMenu>> menus; // the group's pop-up menus
    std::vector<quint32> menuBar; // menus shown on the bar, in order
    std::vector<std::shared_ptr<Toolbar>> toolbars;
    quint32 NewId() { return ++lastId_; }

    PopupMenu* FindMenu(quint32 id) const;
    Toolbar* FindToolbar(quint32 id) const;
    // The menu or toolbar holding an item, and the item's place there.
    bool FindItem(quint32 id, PopupMenu** menu, Toolbar** toolbar, int* index) const;
    // Removes the menus, toolbars and items that `owner` added (0 removes
    // nothing); true when anything went.
    bool RemoveOwnedBy(int owner);

private:
    quint32 lastId_ = 0;
};

} // namespace cadserver
