#pragma once
// Command buttons, check boxes, option buttons, spin buttons and up-down
// controls.

#include "platform/forms/control.h"

#include <QPixmap>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace forms {

class CommandButton : public Control {
    Q_OBJECT
public:
    CommandButton(QWidget* container, const QString& name, const QString& caption = QString());
    QString Caption() const;
    void SetCaption(const QString& c);
    void SetPicture(const QPixmap& p);
    // From a file (GIF, PNG, BMP, JPG); false leaves the picture as it was.
    bool LoadPicture(const QString& path);
    // The Enter key presses the default button, Esc the cancel button.
    void SetDefault(bool on);
    void SetCancel(bool on);
    bool IsDefault() const { return default_; }
    bool IsCancel() const { return cancel_; }
    // Value = True presses the button from code.
    void SetValue(bool on) {
        if (on) Press();
    }
    void Press();
    QPushButton* Button() const { return button_; }

private:
    QPushButton* button_;
    bool default_ = false;
    bool cancel_ = false;
};

constexpr int vbUnchecked = 0, vbChecked = 1, vbGrayed = 2;

class CheckBox : public Control {
    Q_OBJECT
public:
    CheckBox(QWidget* container, const QString& name, const QString& caption = QString());
    QString Caption() const;
    void SetCaption(const QString& c);
    int Value() const;
    // Raises Click when the value changes, as a click does.
    void SetValue(int v);
    QCheckBox* Box() const { return box_; }

private:
    QCheckBox* box_;
    bool quiet_ = false;
};

// Option buttons with the same container form one group.
class OptionButton : public Control {
    Q_OBJECT
public:
    OptionButton(QWidget* container, const QString& name, const QString& caption = QString());
    QString Caption() const;
    void SetCaption(const QString& c);
    bool Value() const;
    // True selects it (the others of its group clear) and raises Click,
    // as choosing it does.
    void SetValue(bool on);
    QRadioButton* Button() const { return button_; }

private:
    QRadioButton* button_;
    bool quiet_ = false;
};

constexpr int fmOrientationVertical = 0, fmOrientationHorizontal = 1;

// A pair of arrows. Vertical: the upper arrow is SpinUp. Horizontal: the
// left arrow is SpinDown and the right one SpinUp. SpinUp and SpinDown come
// at every press, also at the ends of the range; Value stays within Min..Max
// and raises Change when it moves.
class SpinButton : public Control {
    Q_OBJECT
public:
    SpinButton(QWidget* container, const QString& name, int orientation = fmOrientationVertical);
    int Value() const { return value_; }
    void SetValue(int v);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetMin(int v) { min_ = v; }
    void SetMax(int v) { max_ = v; }
    int SmallChange() const { return step_; }
    void SetSmallChange(int s) { step_ = s; }
    int Orientation() const { return orientation_; }
    void ClickUp();
    void ClickDown();
    QToolButton* UpArrow() const { return up_; }
    QToolButton* DownArrow() const { return down_; }
signals:
    void SpinUp();
    void SpinDown();

private:
    QToolButton* up_;
    QToolButton* down_;
    int value_ = 0, min_ = 0, max_ = 100, step_ = 1;
    int orientation_;
};

// The up-down control with a buddy box whose text it keeps equal to its
// value. With SyncBuddy a number typed into an editable buddy is where the
// next step starts from.
class UpDown : public Control {
    Q_OBJECT
public:
    UpDown(QWidget* container, const QString& name);
    int Value() const { return value_; }
    void SetValue(int v);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetMin(int v) { min_ = v; }
    void SetMax(int v) { max_ = v; }
    int Increment() const { return inc_; }
    void SetIncrement(int i) { inc_ = i; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool on) { wrap_ = on; }
    Control* BuddyControl() const { return buddy_; }
    void SetBuddyControl(Control* c);
    bool SyncBuddy() const { return sync_; }
    void SetSyncBuddy(bool on) { sync_ = on; }
    void ClickUp();
    void ClickDown();
    QToolButton* UpArrow() const { return up_; }
    QToolButton* DownArrow() const { return down_; }
signals:
    void UpClick();
    void DownClick();

private:
    void Step(int delta);
    void WriteBuddy();
    QToolButton* up_;
    QToolButton* down_;
    QPointer<Control> buddy_;
    int value_ = 0, min_ = 0, max_ = 10, inc_ = 1;
    bool wrap_ = false, sync_ = true;
};

// Text of any text-like control (text box, masked box, numeric box, combo,
// list, label); "" for the others.
QString TextOf(const Control* c);
void SetTextOf(Control* c, const QString& t);

} // namespace forms
