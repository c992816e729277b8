/*
 * Shows a row of buttons on a QToolBar, pairing each button record with one QAction. The record
 * holds the state: its setters store a value and then call Refresh, which copies everything to the
 * action. Clicks come the other way, from the action's triggered signal into the record and then
 * out as ButtonClick. Positions count from 1 and are renewed by Renumber after an insertion, while
 * pictures are looked up in the image lists at each Refresh.
 */
#include "platform/forms/toolbar.h"

#include "common/vbnum.h"
#include "platform/forms/imagelist.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace forms {

namespace {
constexpr int kErrIndexOutOfBounds = 35600;
}

void ToolButton::SetCaption(const QString& c) {
    caption_ = c;
    bar_->Refresh(this);
}
void ToolButton::SetToolTipText(const QString& t) {
    tip_ = t;
    bar_->Refresh(this);
}
void ToolButton::SetEnabled(bool on) {
    enabled_ = on;
    bar_->Refresh(this);
}
void ToolButton::SetVisible(bool on) {
    visible_ = on;
    bar_->Refresh(this);
}
void ToolButton::SetValue(int v) {
    value_ = v;
    bar_->Refresh(this);
}
void ToolButton::SetImage(const QVariant& image) {
    // Resolved before it is stored, so a failure leaves the button with its former picture. With
    // no list yet, the reference is kept unchecked until SetImageList refreshes the buttons.
    if (bar_->images_) bar_->images_->Resolve(image); // raises for a missing picture
    image_ = image;
    bar_->Refresh(this);
}

Toolbar::Toolbar(QWidget* container, const QString& name) : Control(ControlKind::Toolbar, container, name) {
    bar_ = new QToolBar(this);
    bar_->setMovable(false);
    bar_->setFloatable(false);
    // A click must not take the focus from the field being edited; Add does the same for each
    // button's widget.
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    SetInner(bar_);
    setFocusPolicy(Qt::NoFocus);
}

Toolbar::~Toolbar() = default;

void Toolbar::SetImageList(ImageList* list) {
    images_ = list;
    // The first picture sets the icon size for the whole bar; an empty list leaves the size as it
    // was.
    if (list && list->Count() > 0) {
        const QPixmap p = list->Picture(1);
        if (!p.isNull()) bar_->setIconSize(p.size());
    }
    for (auto& b : buttons_) Refresh(b.get());
}

void Toolbar::SetDisabledImageList(ImageList* list) {
    disabled_ = list;
    for (auto& b : buttons_) Refresh(b.get());
}

void Toolbar::SetButtonSize(int w, int h) { bar_->setIconSize(QSize(w, h)); }

void Toolbar::SetBackColor(long c) {
    const QColor q = ToQColor(c);
    // The buttons' captions stay readable on the colour: light on a dark
    // toolbar, dark on a light one, and fainter while disabled.
    const bool scuro = q.lightnessF() < 0.5;
    bar_->setStyleSheet(QStringLiteral("QToolBar { background: %1; border: none; }"
                                       " QToolButton { color: %2; } QToolButton:disabled { color: %3; }")
                            .arg(q.name(), scuro ? QStringLiteral("#ffffff") : QStringLiteral("#000000"),
                                 scuro ? QStringLiteral("#8fb4dc") : QStringLiteral("#8c8c8c")));
}

void Toolbar::Renumber() {
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->index_ = int(i) + 1;
}

ToolButton* Toolbar::Add(const QString& key, const QString& caption, int style, const QVariant& image, int before) {
    // The checks that can throw come before anything is created, so a refused button leaves the
    // bar unchanged.
    if (!key.isEmpty() && Find(key))
        throw vb::Error(kErrKeyNotUnique, QStringLiteral("Key is not unique in collection"));
    if (images_ && style != tbrSeparator) images_->Resolve(image);
    auto b = std::make_unique<ToolButton>();
    b->bar_ = this;
    b->key_ = key;
    b->caption_ = caption;
    b->style_ = style;
    b->image_ = image;
    QAction* at = nullptr;
    size_t pos = buttons_.size();
    // A position outside 1..Count appends: at stays null, which insertAction takes as the end.
    // With three buttons, before = 2 inserts at slot 1, and the old second button becomes the
    // third.
    if (before >= 1 && before <= Count()) {
        pos = size_t(before - 1);
        at = buttons_[pos]->action_;
    }
    QAction* a = nullptr;
    if (style == tbrSeparator) {
        a = new QAction(bar_);
        a->setSeparator(true);
    } else {
        a = new QAction(caption, bar_);
        a->setCheckable(style == tbrCheck || style == tbrButtonGroup);
    }
    bar_->insertAction(at, a);
    b->action_ = a;
    // Taken before the move. The record lives on the heap, so this pointer survives the vector's
    // growth and can be kept by the click handler and the caller.
    ToolButton* raw = b.get();
    buttons_.insert(buttons_.begin() + long(pos), std::move(b));
    Renumber();
    if (style != tbrSeparator) {
        connect(a, &QAction::triggered, this, [this, raw](bool checked) {
            // Stored before the event, so a ButtonClick handler already reads the new value.
            if (raw->style_ == tbrCheck || raw->style_ == tbrButtonGroup) raw->value_ = checked ? 1 : 0;
            RunGuarded(Name() + QStringLiteral(":ButtonClick"), [&] { emit ButtonClick(raw); });
        });
        // The widget exists only once the action is on the bar, so this has to follow
        // insertAction.
        if (QToolButton* w = WidgetOf(raw)) w->setFocusPolicy(Qt::NoFocus);
    }
    Refresh(raw);
    return raw;
}

void Toolbar::Refresh(ToolButton* b) {
    QAction* a = b->action_;
    if (!a) return;
    a->setVisible(b->visible_);
    if (b->style_ == tbrSeparator) return;
    a->setText(b->caption_);
    a->setToolTip(b->tip_.isEmpty() ? b->caption_ : b->tip_);
    a->setEnabled(b->enabled_);
    // setChecked does not emit triggered, so setting a value from code raises no ButtonClick.
    if (a->isCheckable()) a->setChecked(b->value_ != 0);
    QIcon icon;
    if (images_) {
        const int i = images_->Resolve(b->image_);
        if (i > 0) {
            icon.addPixmap(images_->Picture(i), QIcon::Normal);
            QPixmap grey;
            // Both lists are read by the same index. If the disabled list has 3 pictures, a button
            // with picture 4 gets a greyed copy of its normal one.
            if (disabled_ && i <= disabled_->Count()) grey = disabled_->Picture(i);
            icon.addPixmap(grey.isNull() ? GreyedPicture(images_->Picture(i)) : grey, QIcon::Disabled);
        }
    }
    // A button without a picture shows its caption.
    a->setIcon(icon);
}

ToolButton* Toolbar::Buttons(int index) const {
    if (index < 1 || index > Count()) throw vb::Error(kErrIndexOutOfBounds, QStringLiteral("Index out of bounds"));
    return buttons_[size_t(index - 1)].get();
}
ToolButton* Toolbar::Find(const QString& key) const {
    // Buttons without a key are never found by key, which also lets Add take any number of them.
    if (key.isEmpty()) return nullptr;
    for (const auto& b : buttons_)
        if (b->key_ == key) return b.get();
    return nullptr;
}
ToolButton* Toolbar::Buttons(const QString& key) const {
    ToolButton* b = Find(key);
    // Unlike Find, which returns null, an unknown key is an error here.
    if (!b) throw vb::Error(kErrElementNotFound, QStringLiteral("Element not found"));
    return b;
}

void Toolbar::Clear() {
    // Deleting an action takes it off the bar and ends its connection to the record freed next.
    // Button pointers handed out earlier are invalid afterwards.
    for (auto& b : buttons_) delete b->action_;
    buttons_.clear();
}

QToolButton* Toolbar::WidgetOf(const ToolButton* b) const {
    return b && b->action_ ? qobject_cast<QToolButton*>(bar_->widgetForAction(b->action_)) : nullptr;
}

void Toolbar::Press(const QString& key) {
    ToolButton* b = Buttons(key);
    // trigger() takes the same path as a mouse click, so a check button also flips its value.
    // Disabled or hidden buttons and separators are passed over silently; an unknown key throws in
    // Buttons.
    if (b->enabled_ && b->visible_ && b->style_ != tbrSeparator) b->action_->trigger();
}

} // namespace forms
