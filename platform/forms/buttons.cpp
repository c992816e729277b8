/*
 * Wraps Qt's push, check and radio buttons as form controls and builds spin and up-down controls
 * from pairs of tool buttons. User clicks come in through Qt signals and code comes in through the
 * setters; both end in RaiseClick or RaiseChange. State is updated before an event is raised, so
 * handlers read the new value. An up-down control reads and writes its buddy through TextOf and
 * SetTextOf, which find the control's type at run time.
 */
#include "platform/forms/buttons.h"

#include "common/vbnum.h"
#include "platform/forms/containers.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QImageReader>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace forms {

// --------------------------------------------------------- CommandButton

CommandButton::CommandButton(QWidget* container, const QString& name, const QString& caption)
    : Control(ControlKind::CommandButton, container, name), button_(new QPushButton(caption, this)) {
    // Otherwise, in a dialog, Enter could press whichever button has the focus instead of the one
    // marked as default.
    button_->setAutoDefault(false);
    SetInner(button_);
    connect(button_, &QPushButton::clicked, this, [this] { RaiseClick(); });
}

QString CommandButton::Caption() const { return button_->text(); }
void CommandButton::SetCaption(const QString& c) { button_->setText(c); }
void CommandButton::SetPicture(const QPixmap& p) {
    button_->setIcon(QIcon(p));
    // Without this a picture larger than the style's icon size would be scaled down. A null
    // picture removes the icon and leaves the size alone.
    if (!p.isNull()) button_->setIconSize(p.size());
}
bool CommandButton::LoadPicture(const QString& path) {
    QImageReader r(path);
    const QImage img = r.read();
    if (img.isNull()) return false;
    SetPicture(QPixmap::fromImage(img));
    return true;
}
void CommandButton::SetDefault(bool on) {
    default_ = on;
    button_->setDefault(on); // drawn as the default one
}
void CommandButton::SetCancel(bool on) { cancel_ = on; }
// Raises Click directly, without going through the Qt button. isEnabled is also false when a
// parent is disabled, and then nothing happens.
void CommandButton::Press() {
    if (isEnabled()) RaiseClick();
}

// -------------------------------------------------------------- CheckBox

CheckBox::CheckBox(QWidget* container, const QString& name, const QString& caption)
    : Control(ControlKind::CheckBox, container, name), box_(new QCheckBox(caption, this)) {
    SetInner(box_);
    // stateChanged also fires for changes made by code; quiet_ lets SetValue keep those out.
    connect(box_, &QCheckBox::stateChanged, this, [this] {
        if (!quiet_) RaiseClick();
    });
}

QString CheckBox::Caption() const { return box_->text(); }
void CheckBox::SetCaption(const QString& c) { box_->setText(c); }
int CheckBox::Value() const {
    switch (box_->checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
    }
}
void CheckBox::SetValue(int v) {
    // Setting the present value raises no Click.
    if (v == Value()) return;
    if (v == vbGrayed) box_->setTristate(true);
    // Without the mute, setCheckState would raise Click through the handler and the line below
    // would raise it a second time. The flag is cleared before RaiseClick, so a handler may itself
    // call SetValue.
    quiet_ = true;
    box_->setCheckState(v == vbChecked ? Qt::Checked : v == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    quiet_ = false;
    RaiseClick();
}

// ---------------------------------------------------------- OptionButton

OptionButton::OptionButton(QWidget* container, const QString& name, const QString& caption)
    : Control(ControlKind::OptionButton, container, name), button_(new QRadioButton(caption, this)) {
    // The group is the container, not this control's own widget.
    button_->setAutoExclusive(false);
    SetInner(button_);
    // Without auto-exclusivity, Qt unchecks a checked radio button when it is clicked again.
    // SetValue(true) checks it once more, so a user can't leave the group empty by clicking.
    connect(button_, &QRadioButton::clicked, this, [this] {
        if (!quiet_) SetValue(true);
    });
}

QString OptionButton::Caption() const { return button_->text(); }
void OptionButton::SetCaption(const QString& c) { button_->setText(c); }
bool OptionButton::Value() const { return button_->isChecked(); }

void OptionButton::SetValue(bool on) {
    quiet_ = true;
    button_->setChecked(on);
    quiet_ = false;
    // Setting False clears this button alone: the others stay as they are and no Click is raised.
    if (!on) return;
    // The group is made of the option buttons directly inside the same parent; those in a nested
    // frame form their own. The others are cleared before Click is raised, so a handler sees just
    // one chosen button.
    if (QWidget* p = parentWidget())
        for (auto* o : p->findChildren<OptionButton*>(QString(), Qt::FindDirectChildrenOnly))
            if (o != this) {
                o->quiet_ = true;
                o->button_->setChecked(false);
                o->quiet_ = false;
            }
    RaiseClick();
}

// ------------------------------------------------------------ SpinButton

namespace {
QToolButton* Arrow(QWidget* parent, Qt::ArrowType t) {
    auto* b = new QToolButton(parent);
    b->setArrowType(t);
    // Holding an arrow down repeats clicked, and with it the step.
    b->setAutoRepeat(true);
    // Keeps the keyboard focus where it was, for instance in a buddy box being edited.
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return b;
}
// Sets up and down to the new arrows, which belong to the returned box.
QWidget* ArrowPair(QWidget* parent, bool horizontal, QToolButton*& up, QToolButton*& down) {
    auto* box = new QWidget(parent);
    auto* lay = new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, box);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    if (horizontal) {
        down = Arrow(box, Qt::LeftArrow);
        up = Arrow(box, Qt::RightArrow);
        lay->addWidget(down);
        lay->addWidget(up);
    } else {
        up = Arrow(box, Qt::UpArrow);
        down = Arrow(box, Qt::DownArrow);
        lay->addWidget(up);
        lay->addWidget(down);
    }
    return box;
}
} // namespace

SpinButton::SpinButton(QWidget* container, const QString& name, int orientation)
    : Control(ControlKind::SpinButton, container, name), orientation_(orientation) {
    // ArrowPair fills up_ and down_, so it must run before they are connected.
    SetInner(ArrowPair(this, orientation == fmOrientationHorizontal, up_, down_));
    connect(up_, &QToolButton::clicked, this, [this] { ClickUp(); });
    connect(down_, &QToolButton::clicked, this, [this] { ClickDown(); });
}

void SpinButton::SetValue(int v) {
    // Taking the smaller and larger bound lets Min exceed Max, as std::clamp needs its bounds in
    // order. With 0 and 100, a value of 120 becomes 100.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (v == value_) return;
    value_ = v;
    RaiseChange();
}

void SpinButton::ClickUp() {
    if (!isEnabled()) return;
    // Change, if the value moves, comes before SpinUp. At 100 of 100 the step is clamped back, so
    // only SpinUp is raised.
    SetValue(value_ + step_);
    RunGuarded(Name() + QStringLiteral(":SpinUp"), [&] { emit SpinUp(); });
}

void SpinButton::ClickDown() {
    if (!isEnabled()) return;
    SetValue(value_ - step_);
    RunGuarded(Name() + QStringLiteral(":SpinDown"), [&] { emit SpinDown(); });
}

// ---------------------------------------------------------------- UpDown

UpDown::UpDown(QWidget* container, const QString& name) : Control(ControlKind::UpDown, container, name) {
    SetInner(ArrowPair(this, false, up_, down_));
    connect(up_, &QToolButton::clicked, this, [this] { ClickUp(); });
    connect(down_, &QToolButton::clicked, this, [this] { ClickDown(); });
}

void UpDown::SetBuddyControl(Control* c) {
    // The new buddy's text is replaced by the current value at once. buddy_ turns null when the
    // control is destroyed, and WriteBuddy then does nothing.
    buddy_ = c;
    WriteBuddy();
}

void UpDown::SetValue(int v) {
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (v == value_) return;
    value_ = v;
    // Written before Change is raised, so a handler finds the box and the value in agreement.
    WriteBuddy();
    RaiseChange();
}

void UpDown::WriteBuddy() {
    if (buddy_) SetTextOf(buddy_, QString::number(value_));
}

void UpDown::Step(int delta) {
    if (!isEnabled()) return;
    int v = value_;
    double typed = 0;
    // A typed number replaces the stored value as the starting point, with any fraction cut off;
    // text that doesn't parse leaves the stored value in use. With value 3 and "7" typed, a step
    // of 1 gives 8.
    if (sync_ && buddy_ && vb::TryParse(TextOf(buddy_), typed)) v = int(typed);
    v += delta;
    const int lo = std::min(min_, max_), hi = std::max(min_, max_);
    // Wrapping goes to the opposite end and drops the excess: in 0..10, 9 plus 3 is 12 and becomes
    // 0, not 1 or 2. Without wrap it becomes 10.
    if (v > hi) v = wrap_ ? lo : hi;
    if (v < lo) v = wrap_ ? hi : lo;
    const bool moved = v != value_;
    value_ = v;
    // Written even when the value hasn't moved. With value 10 in 0..10 and "50" typed, a step up
    // gives 51, clamped to 10: no Change, but the box must go back to "10".
    WriteBuddy();
    if (moved) RaiseChange();
}

void UpDown::ClickUp() {
    Step(inc_);
    RunGuarded(Name() + QStringLiteral(":UpClick"), [&] { emit UpClick(); });
}

void UpDown::ClickDown() {
    Step(-inc_);
    RunGuarded(Name() + QStringLiteral(":DownClick"), [&] { emit DownClick(); });
}

// ------------------------------------------------------------------ texts

QString TextOf(const Control* c) {
    // A null control fails each cast and gives "".
    if (auto* t = qobject_cast<const TextBox*>(c)) return t->Text();
    if (auto* t = qobject_cast<const SmartTextBox*>(c)) return t->Text();
    if (auto* t = qobject_cast<const MaskEdBox*>(c)) return t->Text();
    if (auto* t = qobject_cast<const ComboBox*>(c)) return t->Text();
    if (auto* t = qobject_cast<const ListBox*>(c)) return t->Text();
    if (auto* t = qobject_cast<const Label*>(c)) return t->Caption();
    return QString();
}

void SetTextOf(Control* c, const QString& s) {
    // A control of a type not tested here, or a null one, is left untouched.
    if (auto* t = qobject_cast<TextBox*>(c))
        t->SetText(s);
    else if (auto* t = qobject_cast<SmartTextBox*>(c))
        t->SetText(s);
    else if (auto* t = qobject_cast<MaskEdBox*>(c))
        t->SetText(s);
    else if (auto* t = qobject_cast<ComboBox*>(c))
        t->SetText(s);
    else if (auto* t = qobject_cast<Label*>(c))
        t->SetCaption(s);
}

} // namespace forms
