/*
 * Turns Qt's focus, key and mouse events into VB-style signals and gives controls their twips
 * geometry, colours and fonts. The first control built installs one application-wide filter, which
 * sees an event before the widget does and finds the control it belongs to through Control::Of.
 * The filter and the control share state: focusRaised_ and the form's activeControl_ record which
 * control has had its GotFocus, and the input numbers let Raise tell a handler's own doing from
 * the user's. When the focus leaves a control that has something to check, RunValidate runs before
 * LostFocus. RunGuarded wraps the key, mouse, validation, Click and Change handlers, so an
 * exception there ends in the log.
 */
#include "platform/forms/control.h"

#include "common/logger.h"
#include "common/vbnum.h"
#include "platform/forms/form.h"
#include "platform/forms/twips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QTimer>

namespace forms {

namespace {
// Every press of a key or a mouse button that reaches a control gets the
// next number.
quint64 NextInputSerial() {
    // One count serves all controls and starts at 1, so a control whose number is still 0 has had
    // no input yet.
    static quint64 serial = 0;
    return ++serial;
}
} // namespace

// Red sits in the low byte, the reverse of the usual RRGGBB order: RGB(255, 128, 0) gives 255 +
// 128 * 256 = 33023, or &H0080FF. Each part is cut to its low 8 bits, so 256 counts as 0.
long RGB(int red, int green, int blue) {
    return long(red & 0xFF) | (long(green & 0xFF) << 8) | (long(blue & 0xFF) << 16);
}

// The top bit marks a system colour, whose low byte picks a role of the application palette; an
// index without a case gets the window colour. The role is resolved at the call, so the result
// does not follow a later palette change.
QColor ToQColor(long c) {
    if (c & 0x80000000L) {
        const QPalette p = QApplication::palette();
        switch (c & 0xFF) {
        case 0x05: return p.color(QPalette::Base);
        case 0x08: return p.color(QPalette::Text);
        case 0x0C: return p.color(QPalette::Dark);
        case 0x0D: return p.color(QPalette::Highlight);
        case 0x0F: return p.color(QPalette::Button);
        case 0x11: return p.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return p.color(QPalette::ButtonText);
        case 0x17: return p.color(QPalette::ToolTipText);
        case 0x18: return p.color(QPalette::ToolTipBase);
        default: return p.color(QPalette::Window);
        }
    }
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A VB error is logged under its own number, other standard exceptions under 0. The rest of the
// body is skipped, so a result the body hands out by reference keeps the value it had at the
// throw.
void RunGuarded(const QString& where, const std::function<void()>& body) {
    try {
        body();
    } catch (const vb::Error& e) {
        ScriviLogErrore(e.Number(), where, e.Description(), true);
    } catch (const std::exception& e) {
        ScriviLogErrore(0, where, QString::fromUtf8(e.what()), true);
    }
}

// Letters and digits have the same numbers in both sets; F5 becomes 112 + 4 = 116. A key without a
// code gives 0, and the callers then raise no KeyDown or KeyUp for it.
int VbKeyCode(int k) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k; // same numbers
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    default: return 0;
    }
}

// The bits add up: Shift with Ctrl gives 1 | 2 = 3.
int VbShift(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? vbShiftMask : 0) | (m & Qt::ControlModifier ? vbCtrlMask : 0) |
           (m & Qt::AltModifier ? vbAltMask : 0);
}

int VbButton(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

// One application-wide filter gives every control its VB focus, key and
// mouse events. Qt has no focus change that can be refused, so a refusal is
// made by putting the focus straight back before the handler runs: a message
// box the handler shows then returns the focus to the refusing control, and
// the mouse press that moved the focus is eaten.
// Hands an event to a widget's own handler, past the filters.
class EventAccess : public QWidget {
public:
    static bool Deliver(QObject* o, QEvent* e) {
        // Naming the protected member through the derived class is what the language allows here.
        // The call through the pointer is still virtual, so it runs the event() of the widget's
        // real class. The object must be a widget, which the callers check first.
        auto handler = &EventAccess::event; // a member of QWidget, reached legally
        return (static_cast<QWidget*>(o)->*handler)(e);
    }
};

// Holds the state that spans several events: a focus bounce in progress, the control being
// validated, and the press to eat after a refusal. It is a friend of Control because it writes
// focusRaised_ and the form's activeControl_.
class FocusWatcher : public QObject {
public:
    // The static is set up once, so the filter is installed once; a second filter would raise the
    // events twice. qApp must exist before the first control is built.
    static FocusWatcher& Get() {
        static FocusWatcher* w = [] {
            auto* f = new FocusWatcher;
            qApp->installEventFilter(f);
            return f;
        }();
        return *w;
    }

    // True stops the event before it reaches the widget, false lets it through.
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FocusIn: return FocusIn(o, static_cast<QFocusEvent*>(e));
        case QEvent::FocusOut: return FocusOut(o, static_cast<QFocusEvent*>(e));
        case QEvent::KeyPress: return KeyPress(o, static_cast<QKeyEvent*>(e));
        case QEvent::KeyRelease: return KeyRelease(o, static_cast<QKeyEvent*>(e));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: return Mouse(o, static_cast<QMouseEvent*>(e));
        default: return false;
        }
    }

private:
    static Form* FormOf(const QObject* o) {
        for (; o; o = o->parent())
            if (auto* f = qobject_cast<const Form*>(o)) return const_cast<Form*>(f);
        return nullptr;
    }

    bool FocusIn(QObject* o, QFocusEvent* e) {
        // The bounce in FocusOut causes focus events of its own, which neither the widgets nor the
        // handlers may see.
        if (bouncing_) return true;
        Control* c = Control::Of(o);
        if (!c || !o->isWidgetType()) return false;
        Form* f = c->ParentForm();
        Control* prev = f ? f->activeControl_.data() : nullptr;
        // The focus comes back from another window or a message box to the control that never gave
        // it up, so there is no second GotFocus.
        if (prev == c && c->focusRaised_) return false;
        // Let the widget take the focus first, so that a GotFocus handler's
        // selection is not undone by the widget's own focus handling.
        EventAccess::Deliver(o, e);
        // The former control can still be marked as focused when its FocusOut was taken for the
        // focus leaving the window. Its LostFocus is made up for here, ahead of the new control's
        // GotFocus.
        if (prev && prev != c && prev->focusRaised_) {
            prev->focusRaised_ = false;
            emit prev->LostFocus();
        }
        if (f) f->activeControl_ = c;
        if (!c->focusRaised_) {
            c->focusRaised_ = true;
            emit c->GotFocus();
        }
        // The widget already had the event through Deliver; false would hand it over twice.
        return true;
    }

    // Qt has already moved the focus when this runs, so QApplication::focusWidget() is the new
    // widget. The method sorts out moves inside the control and moves out of the window, then
    // either validates with the focus put back or leaves at once.
    bool FocusOut(QObject* o, QFocusEvent* e) {
        if (bouncing_) return true;
        Control* c = Control::Of(o);
        if (!c || !c->focusRaised_ || !o->isWidgetType()) return false;
        QWidget* now = QApplication::focusWidget();
        if (now && Control::Of(now) == c) return false;
        Form* f = c->ParentForm();
        // Focus leaving the window (another window, a message box, a menu):
        // the control keeps its focus state and raises nothing.
        if (!now || FormOf(now) != f || e->reason() == Qt::ActiveWindowFocusReason ||
            e->reason() == Qt::PopupFocusReason || e->reason() == Qt::MenuBarFocusReason)
            return false;
        Control* next = Control::Of(now);
        // A widget that belongs to no control counts as one that causes validation.
        const bool causes = !next || next->CausesValidation();
        static const QMetaMethod validate = QMetaMethod::fromSignal(&Control::Validate);
        static const QMetaMethod exitSig = QMetaMethod::fromSignal(&Control::Exit);
        const bool watched = c->isSignalConnected(validate) || c->isSignalConnected(exitSig) || c->ChecksOwnValue();
        // Only a control with something to check pays for the bounce. A Validate handler that
        // moves the focus itself comes back here with validating_ equal to c and takes the plain
        // path below, which prevents endless validation.
        if (causes && watched && validating_ != c) {
            QWidget* self = static_cast<QWidget*>(o);
            bouncing_ = true;
            self->setFocus(Qt::OtherFocusReason);
            bouncing_ = false;
            QPointer<QWidget> target(now);
            // The reason is copied because the event is gone by the time the timer runs.
            const Qt::FocusReason reason = e->reason();
            QPointer<Control> guard(c);
            validating_ = c;
            const bool refused = c->RunValidate();
            validating_ = nullptr;
            // A handler may have destroyed the control. validating_ is cleared before this test so
            // that it never keeps a dead pointer.
            if (!guard) return true;
            if (refused) {
                if (reason == Qt::MouseFocusReason) {
                    swallow_ = target;
                    // The press that moved the focus is delivered right after this event. The mark
                    // goes away on the next turn of the event loop, so later clicks on the same
                    // widget work again.
                    QTimer::singleShot(0, this, [this] { swallow_ = nullptr; });
                }
                return true;
            }
            // LostFocus comes before the target gets the focus and raises GotFocus. Leave also
            // clears focusRaised_, so the FocusOut caused by the delayed setFocus stops at the
            // first test and goes to the widget as usual, without a second validation.
            Leave(c, f);
            QTimer::singleShot(0, target, [target, reason] {
                if (target) target->setFocus(reason);
            });
            return true;
        }
        // The widget finishes its own handling of the loss before the LostFocus handler runs.
        EventAccess::Deliver(o, e);
        Leave(c, f);
        return true;
    }

    // The state is cleared before the signal, so a LostFocus handler already finds HasFocusNow()
    // false.
    static void Leave(Control* c, Form* f) {
        c->focusRaised_ = false;
        if (f && f->activeControl_ == c) f->activeControl_ = nullptr;
        emit c->LostFocus();
    }

    bool KeyPress(QObject* o, QKeyEvent* e) {
        // An unhandled key event travels up the parents and passes the filter for each of them;
        // only the focus widget's turn counts.
        if (o != QApplication::focusWidget()) return false;
        Control* c = Control::Of(o);
        if (!c || !c->isEnabled()) return false;
        c->NoteUserInput();
        bool eaten = false;
        RunGuarded(c->Name() + QStringLiteral(":KeyPress"), [&] {
            const int code = VbKeyCode(e->key());
            if (code) {
                int k = code;
                emit c->KeyDown(k, VbShift(e->modifiers()));
                // Only 0 has an effect here; another code put in by a KeyDown handler is not used.
                if (k == 0) {
                    eaten = true;
                    return;
                }
            }
            const QString t = e->text();
            // Tab and Delete move or edit without a character: no KeyPress, as in VB.
            if (t.size() != 1 || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Delete ||
                t.at(0).unicode() == 127)
                return;
            int ascii = t.at(0).unicode();
            if (e->key() == Qt::Key_Backspace) ascii = vbKeyBack;
            const int before = ascii;
            emit c->KeyPress(ascii);
            if (ascii == 0) {
                eaten = true;
                return;
            }
            // A handler that turns "a" (97) into "A" (65) gets TypeChar(65), and the key itself is
            // eaten so that the "a" is not typed as well. If the handler throws, eaten stays false
            // and the key goes on to the widget.
            if (ascii != before) {
                c->TypeChar(ascii);
                eaten = true;
            }
        });
        return eaten;
    }

    bool KeyRelease(QObject* o, QKeyEvent* e) {
        // The releases of auto-repeat are skipped: a key held down gives many KeyDown but one
        // KeyUp.
        if (o != QApplication::focusWidget() || e->isAutoRepeat()) return false;
        Control* c = Control::Of(o);
        if (!c || !c->isEnabled()) return false;
        const int code = VbKeyCode(e->key());
        if (!code) return false;
        int k = code;
        RunGuarded(c->Name() + QStringLiteral(":KeyUp"), [&] { emit c->KeyUp(k, VbShift(e->modifiers())); });
        return k == 0;
    }

    bool Mouse(QObject* o, QMouseEvent* e) {
        if (!o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        // Tested before the control is looked up, so that a press on a plain widget or on a child
        // of the target is eaten too.
        if (swallow_ && (w == swallow_ || swallow_->isAncestorOf(w))) return true;
        Control* c = Control::Of(o);
        if (!c || !c->isEnabled()) return false;
        // A release belongs to its press and takes no number of its own.
        if (e->type() != QEvent::MouseButtonRelease) c->NoteUserInput();
        // Mouse events travel up the parents; raise once per event.
        if (c == lastCtrl_ && e->timestamp() == lastTs_ && e->type() == lastType_) return false;
        lastCtrl_ = c;
        lastTs_ = e->timestamp();
        lastType_ = e->type();
        // The position is converted to the control's own coordinates, since the event may have hit
        // a widget inside it.
        const QPointF p = c->mapFromGlobal(e->globalPosition());
        const float x = float(p.x() * TwipsPerPixelX()), y = float(p.y() * TwipsPerPixelY());
        const int b = VbButton(e->button());
        const int s = VbShift(e->modifiers());
        RunGuarded(c->Name() + QStringLiteral(":Mouse"), [&] {
            // Qt sends a double-click event in place of the second press, so a double click raises
            // MouseDown, MouseUp, DblClick, MouseUp.
            if (e->type() == QEvent::MouseButtonPress)
                emit c->MouseDown(b, s, x, y);
            else if (e->type() == QEvent::MouseButtonRelease)
                emit c->MouseUp(b, s, x, y);
            else
                emit c->DblClick();
        });
        return false;
    }

    bool bouncing_ = false;
    Control* validating_ = nullptr;
    QPointer<QWidget> swallow_;
    QPointer<Control> lastCtrl_;
    quint64 lastTs_ = 0;
    QEvent::Type lastType_ = QEvent::None;
};

// The control joins the nearest form above its container, and none if there is no form. Register
// gets it while only the Control part is built: Inner() is still null and a derived class's
// overrides are not in force yet.
Control::Control(ControlKind kind, QWidget* container, const QString& name) : QWidget(container), kind_(kind) {
    FocusWatcher::Get();
    setObjectName(name);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    for (QObject* o = container; o; o = o->parent())
        if (auto* f = qobject_cast<Form*>(o)) {
            f->Register(this);
            break;
        }
}

Control::~Control() = default;

Form* Control::ParentForm() const {
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* f = qobject_cast<Form*>(o)) return f;
    return nullptr;
}

// The form never shrinks. Positions are taken through all containers: a control 24 pixels high at
// 300 in a frame at 50 has its bottom at 374, so a form 350 high grows to 374.
void Control::GrowFormToBottom() {
    QWidget* form = ParentForm();
    if (!form) return;
    const int bottom = mapTo(form, QPoint(0, height())).y();
    if (bottom > form->height()) form->resize(form->width(), bottom);
}

// The search stops at the form, so a widget placed straight on a form belongs to no control.
Control* Control::Of(const QObject* o) {
    for (; o; o = o->parent()) {
        if (auto* c = qobject_cast<const Control*>(o)) return const_cast<Control*>(c);
        if (qobject_cast<const Form*>(o)) return nullptr;
    }
    return nullptr;
}

// The focus proxy sends a focus request for the control on to the inner widget. The focus policy
// is copied once, so a later change on the inner widget is not followed.
void Control::SetInner(QWidget* w) {
    inner_ = w;
    layout()->addWidget(w);
    setFocusProxy(w);
    setFocusPolicy(w->focusPolicy());
}

// Only Qt's whole pixels are stored, so a twips value read back can differ from the one set.
int Control::Left() const { return PixelsToTwipsX(x()); }
int Control::Top() const { return PixelsToTwipsY(y()); }
int Control::Width() const { return PixelsToTwipsX(width()); }
int Control::Height() const { return PixelsToTwipsY(height()); }
void Control::SetLeft(int t) { move(TwipsToPixelsX(t), y()); }
void Control::SetTop(int t) { move(x(), TwipsToPixelsY(t)); }
void Control::SetWidth(int t) { resize(TwipsToPixelsX(t), height()); }
void Control::SetHeight(int t) { resize(width(), TwipsToPixelsY(t)); }
// A negative width or height keeps the present one; 0 is taken as a real size.
void Control::Move(int left, int top, int w, int h) {
    setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), w < 0 ? width() : TwipsToPixelsX(w),
                h < 0 ? height() : TwipsToPixelsY(h));
}

void Control::SetBackColor(long c) {
    backColor_ = c;
    colorsSet_ = true;
    ApplyColors();
}

void Control::SetForeColor(long c) {
    foreColor_ = c;
    colorsSet_ = true;
    ApplyColors();
}

// Until a colour is set the widget keeps its native palette. The first set applies both colours,
// the other one with its default. Several roles are set because widget classes paint from
// different ones.
void Control::ApplyColors() {
    if (!colorsSet_ || !inner_) return;
    QPalette p = inner_->palette();
    const QColor b = ToQColor(backColor_), f = ToQColor(foreColor_);
    for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button}) p.setColor(role, b);
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) p.setColor(role, f);
    inner_->setPalette(p);
    inner_->setAutoFillBackground(true);
}

// A frame's font is its caption's, as in VB: the controls in the frame keep
// their own.
QWidget* Control::FontTarget() const {
    return kind_ == ControlKind::Frame && inner_ ? inner_ : const_cast<Control*>(this);
}

QString Control::FontName() const { return FontTarget()->font().family(); }
// The font is read, changed in one point and set back, so that its other attributes survive.
void Control::SetFontName(const QString& n) {
    QFont f = FontTarget()->font();
    f.setFamily(n);
    FontTarget()->setFont(f);
}
double Control::FontSize() const { return FontTarget()->font().pointSizeF(); }
void Control::SetFontSize(double s) {
    QFont f = FontTarget()->font();
    // Qt accepts only sizes above 0; others leave the size as it was.
    if (s > 0) f.setPointSizeF(s);
    FontTarget()->setFont(f);
}
bool Control::FontBold() const { return FontTarget()->font().bold(); }
void Control::SetFontBold(bool on) {
    QFont f = FontTarget()->font();
    f.setBold(on);
    FontTarget()->setFont(f);
}
bool Control::FontItalic() const { return FontTarget()->font().italic(); }
void Control::SetFontItalic(bool on) {
    QFont f = FontTarget()->font();
    f.setItalic(on);
    FontTarget()->setFont(f);
}

void Control::SetToolTipText(const QString& t) {
    setToolTip(t);
    if (inner_) inner_->setToolTip(t);
}

// The control that has the focus now may check its value first. Then the focus has not moved when
// this returns: it arrives on a later turn of the event loop, or not at all after a refusal.
void Control::SetFocus() {
    QWidget* w = inner_ ? inner_ : this;
    if (QWidget* fw = w->focusProxy()) w = fw;
    w->setFocus(Qt::OtherFocusReason);
}

// A refusal by an earlier step skips the later ones. A handler that throws before it sets Cancel
// counts as accepting.
bool Control::RunValidate() {
    bool cancel = false;
    if (!CheckOwnValue()) return true;
    RunGuarded(Name() + QStringLiteral(":Validate"), [&] {
        emit Validate(cancel);
        if (!cancel) emit Exit(cancel);
    });
    return cancel;
}

void Control::NoteUserInput() { input_ = NextInputSerial(); }

void Control::Raise(const QString& what, void (Control::*signal)()) {
    // Click and Change share this state. With input 7 a handler starts with raisedAfter_ 7; when
    // it sets its own control, 7 equals 7 and the nested raise is dropped. If the user has
    // meanwhile pressed a key there and input_ is 9, the raise goes through.
    if (raising_ && input_ == raisedAfter_) return;
    const quint64 outer = raisedAfter_;
    raisedAfter_ = input_;
    ++raising_;
    // The handler may end the form, and this control with it.
    QPointer<Control> self(this);
    RunGuarded(Name() + what, [&] { emit(this->*signal)(); });
    // No member may be touched once the control is gone.
    if (!self) return;
    --raising_;
    raisedAfter_ = outer;
}

void Control::RaiseClick() { Raise(QStringLiteral(":Click"), &Control::Click); }

void Control::RaiseChange() { Raise(QStringLiteral(":Change"), &Control::Change); }

} // namespace forms
