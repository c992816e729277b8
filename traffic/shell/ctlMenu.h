#pragma once
// The drop-down menu control of the main window: items kept by index and key
// below the window's top-level menus, with an icon from an image list, an
// enabled state and a tick; a click reports the item's index.
//
// Indices are 1-based and count every item ever added since the last clear,
// the top-level menus first (in the order they were attached). A head whose
// items are added below it becomes a submenu. The caption "-" is a separator.

#include <QIcon>
#include <QObject>
#include <QMenuBar>
#include <QPointer>
#include <QString>

#include <utility>
#include <vector>

class QMenu;
class QMenuBar;

class ctlMenu : public QObject {
    Q_OBJECT
public:
    explicit ctlMenu(QObject* parent = nullptr);
    ~ctlMenu() override;

    // Takes over the window's top-level menus (key, caption) in order.
    void Attach(QMenuBar* bar, const std::vector<std::pair<QString, QString>>& topMenus);
    void Detach();
    bool Attached() const { return bar_ != nullptr; }

    void SetImageList(std::vector<std::pair<QString, QIcon>> icons) { icons_ = std::move(icons); }
    const std::vector<std::pair<QString, QIcon>>& ImageList() const { return icons_; }

    // Removes every item below the item of `key` (at any depth).
    void Clear(const QString& key);
    // Adds an item below `parent` (an index) and answers its index; icon is a
    // 0-based index into the image list, -1 for none.
    int Add(const QString& caption, const QString& key, const QString& help, long itemData, int parent,
            int icon = -1, bool tick = false, bool enabled = true);

    int IndexOf(const QString& key) const;       // 0 when no item has that key
    QString KeyOf(int index) const;
    QString CaptionOf(int index) const;
    int ParentOf(int index) const;
    int IconOf(int index) const;
    bool EnabledOf(int index) const;
    // The items directly below an item, in order.
    std::vector<int> Children(int index) const;

    void SetCaption(const QString& key, const QString& caption);
    void SetEnabled(const QString& key, bool enabled);
    bool Enabled(const QString& key) const;
    // A top-level menu shown in the bar or not.
    void SetVisible(const QString& key, bool visible);
    bool IsVisible(const QString& key) const;

    // As if the user chose the item.
    void Click(int index);

    // The Qt menu of a top-level key (for showing it).
    QMenu* TopMenu(const QString& key) const;

signals:
    void ItemClick(int index);

private:
    struct Item {
        QString caption, key;
        int parent = 0;
        int icon = -1;
        bool tick = false, enabled = true, live = true;
        QMenu* menu = nullptr;   // top-level menus
    };
    const Item* At(int index) const;
    int TopOf(int index) const;
    void Rebuild(int top);
    void Fill(QMenu* menu, int parent);

    QPointer<QMenuBar> bar_;
    std::vector<Item> items_;
    std::vector<std::pair<QString, QIcon>> icons_;
};
