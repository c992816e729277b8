#include "platform/forms/form.h"
#include <QTimer>
#include <utility>

#include "platform/forms/buttons.h"
#include "platform/forms/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace forms {

namespace {
bool& Flag() {
    static bool f = false;
    return f;
}
// The form each MDI area last reported active, so that a child that comes
// back after a message box (Qt re-activates it) is not activated again.
QHash<QMdiArea*, QPointer<Form>>& LastActive() {
    static QHash<QMdiArea*, QPointer<Form>> h;
    return h;
}
// A window the user still has on the screen (pop-ups and tips are not).
bool WindowLeft() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isWindow() || !w->isVisible()) continue;
        const Qt::WindowType t = w->windowType();
        if (t == Qt::Popup || t == Qt::ToolTip || t == Qt::Desktop) continue;
        return true;
    }
    return false;
}

// Closing a form hides it, so the toolkit never sees the program's last
// window close: once the handler that unloaded a shown window has returned
// and no other is left, the program ends as it would then (a program that keeps
// running without windows says so with setQuitOnLastWindowClosed(false)).
void EndIfNoWindowLeft() {
    if (!QGuiApplication::quitOnLastWindowClosed()) return;
    QTimer::singleShot(0, qApp, [] {
        if (!QGuiApplication::quitOnLastWindowClosed() || WindowLeft()) return;
        // The unloaded forms go before the event loop ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::quit(); // nothing while the main loop does not run
    });
}
} // namespace

bool ValidationError() { return Flag(); }
void SetValidationError(bool on) { Flag() = on; }

bool ValidateForm(Form& f) {
    const bool passed = f.ValidateControls();
    if (!passed || Flag()) {
        Flag() = false;
        return false;
    }
    return true;
}

bool ValidateAndSave(Form& f) {
    if (!ValidateForm(f)) return false;
    RunGuarded(f.Name() + QStringLiteral(":SaveData"), [&] { f.SaveData(); });
    // SaveData may refuse too (a check that only runs on saving): the
    // page stays, as after a refused field.
    if (Flag()) {
        Flag() = false;
        return false;
    }
    return true;
}

ScopedHourglass::ScopedHourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
ScopedHourglass::~ScopedHourglass() { QApplication::restoreOverrideCursor(); }

Form::Form(const QString& name) : QWidget(nullptr, Qt::Window) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Forms are laid out in twips for an 8-point font; a larger desktop
    // font would cut every caption. A form may still set its own.
    QFont f = font();
    f.setPointSizeF(kDesignFontPoints);
    setFont(f);
}

Form::~Form() {
    // Not through mdiArea_: a child form goes while its area is already in
    // its own destructor, when the area is no longer a QMdiArea.
    LastActive().removeIf([this](const QHash<QMdiArea*, QPointer<Form>>::iterator it) { return it.value() == this; });
}

void Form::SetCaption(const QString& c) {
    setWindowTitle(c);
    if (sub_) sub_->setWindowTitle(c);
}

void Form::LoadForm() {
    if (state_ != State::Created) return;
    state_ = State::Loaded;
    RunGuarded(Name() + QStringLiteral(":Initialize"), [&] { OnInitialize(); });
    if (state_ != State::Loaded) return; // unloaded from its own Initialize
    RunGuarded(Name() + QStringLiteral(":Load"), [&] { OnLoad(); });
}

QWidget* Form::FrameWindow() const { return sub_ ? static_cast<QWidget*>(sub_.data()) : const_cast<Form*>(this); }

bool Form::Visible() const { return FrameWindow()->isVisible(); }

void Form::SetMdiParent(QMdiArea* area) {
    if (mdiArea_ == area) return;
    mdiArea_ = area;
    static QHash<QMdiArea*, bool> hooked;
    if (area && !hooked.value(area)) {
        hooked.insert(area, true);
        QObject::connect(area, &QMdiArea::subWindowActivated, area,
                         [area](QMdiSubWindow* w) { MdiActivated(area, w); });
        QObject::connect(area, &QObject::destroyed, [area] {
            hooked.remove(area);
            LastActive().remove(area);
        });
    }
}

void Form::MdiActivated(QMdiArea* area, QMdiSubWindow* w) {
    // nullptr: the main window lost the activation (a message box, another
    // program); nothing changes for the child.
    if (!w) return;
    auto* f = qobject_cast<Form*>(w->widget());
    if (!f || !f->IsLoaded() || !w->isVisible()) return;
    if (LastActive().value(area) == f) return;
    LastActive().insert(area, f);
    f->RaiseActivate();
}

void Form::RaiseActivate() {
    RunGuarded(Name() + QStringLiteral(":Activate"), [&] { OnActivate(); });
}

void Form::Show(int modal, QWidget* owner) {
    if (state_ == State::Created) LoadForm();
    if (state_ != State::Loaded) return;
    QPointer<Form> self(this);
    if (mdiArea_) {
        if (!sub_) {
            sub_ = mdiArea_->addSubWindow(this);
            sub_->setWindowTitle(windowTitle());
        }
        show();
        sub_->show();
        // The area reports the activation itself when it changes.
        mdiArea_->setActiveSubWindow(sub_);
        if (!self) return;
        if (LastActive().value(mdiArea_) != this) {
            LastActive().insert(mdiArea_, this);
            RaiseActivate();
        }
        if (!self || modal != vbModal || state_ != State::Loaded || !isVisible()) return;
        // A child shown modal: the other children and the main window's bars
        // wait until it is hidden or unloaded.
        std::vector<QPointer<QWidget>> fermi;
        const auto ferma = [&fermi](QWidget* w) {
            if (w && w->isEnabled()) {
                w->setEnabled(false);
                fermi.emplace_back(w);
            }
        };
        for (QMdiSubWindow* s : mdiArea_->subWindowList())
            if (s != sub_) ferma(s);
        if (QWidget* principale = mdiArea_->window(); principale != mdiArea_)
            for (QObject* o : principale->children())
                if (auto* w = qobject_cast<QWidget*>(o);
                    w && !w->isWindow() && w != mdiArea_ && !w->isAncestorOf(mdiArea_))
                    ferma(w);
        QEventLoop loop;
        modalLoop_ = &loop;
        loop.exec(QEventLoop::DialogExec);
        for (const QPointer<QWidget>& w : fermi)
            if (w) w->setEnabled(true);
        if (self) modalLoop_ = nullptr;
        return;
    }
    if (owner) {
        QWidget* ownerWindow = owner->window();
        if (ownerWindow != this && parentWidget() != ownerWindow) {
            const bool vis = isVisible();
            const QRect g = geometry();
            reshowing_ = true;
            setParent(ownerWindow, windowFlags() | Qt::Window);
            reshowing_ = false;
            if (vis) setGeometry(g);
        }
    }
    const bool wasVisible = isVisible();
    if (modal == vbModal) {
        if (wasVisible) {
            reshowing_ = true;
            QWidget::hide();
            reshowing_ = false;
        }
        setWindowModality(Qt::ApplicationModal);
    }
    show();
    RestoreHiddenGeometry();
    raise();
    activateWindow();
    if (!self) return;
    if (!wasVisible || modal == vbModal) RaiseActivate();
    if (!self || modal != vbModal || state_ != State::Loaded || !isVisible()) {
        if (self && modal == vbModal && !isVisible()) setWindowModality(Qt::NonModal);
        return;
    }
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (!self) return;
    modalLoop_ = nullptr;
    if (!isVisible()) setWindowModality(Qt::NonModal);
}

void Form::EndModal() {
    if (modalLoop_) modalLoop_->quit();
}

void Form::Hide() {
    if (sub_) {
        sub_->hide();
        if (mdiArea_ && LastActive().value(mdiArea_) == this) LastActive().remove(mdiArea_);
    } else {
        if (isWindow() && isVisible()) hiddenGeometry_ = geometry();
        QWidget::hide();
    }
    EndModal();
}

void Form::RestoreHiddenGeometry() {
    if (!hiddenGeometry_.isValid() || !isWindow()) return;
    const QRect g = std::exchange(hiddenGeometry_, QRect());
    if (geometry() != g) setGeometry(g);
    // The window manager places a window mapped again a moment later, by its
    // own reckoning of the frame: once framed, it is put back.
    QPointer<Form> self(this);
    const int placed = placedByCode_;
    for (int ms : {50, 250}) {
        QTimer::singleShot(ms, this, [self, g, placed] {
            if (self && self->placedByCode_ == placed && self->isVisible() && self->geometry().topLeft() != g.topLeft())
                self->setGeometry(g);
        });
    }
}

void Form::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (!reshowing_ && !e->spontaneous()) EndModal();
}

void Form::closeEvent(QCloseEvent* e) {
    if (state_ != State::Loaded) {
        e->accept();
        return;
    }
    // The close box: the same road as an unload by code.
    e->ignore();
    Unload(vbFormControlMenu);
}

void Form::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool esc = e->key() == Qt::Key_Escape;
    if ((enter || esc) && e->modifiers() == Qt::NoModifier) {
        // Enter on a button presses that button.
        if (auto* focused = qobject_cast<CommandButton*>(Control::Of(QApplication::focusWidget()));
            enter && focused && focused->ParentForm() == this) {
            focused->Press();
            return;
        }
        for (Control* c : Controls()) {
            auto* b = qobject_cast<CommandButton*>(c);
            if (!b || !b->isVisibleTo(this) || !b->isEnabled()) continue;
            if (enter ? b->IsDefault() : b->IsCancel()) {
                b->NoteUserInput();
                b->Press();
                return;
            }
        }
    }
    QWidget::keyPressEvent(e);
}

void Form::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (state_ == State::Loaded) RunGuarded(Name() + QStringLiteral(":Resize"), [&] { OnResize(); });
}

bool Form::Unload(int unloadMode) {
    if (state_ == State::Created) {
        state_ = State::Unloaded;
        deleteLater();
        return true;
    }
    if (state_ != State::Loaded) return true;
    state_ = State::Unloading;
    QPointer<Form> self(this);
    int cancel = 0;
    RunGuarded(Name() + QStringLiteral(":QueryClose"), [&] { OnQueryClose(cancel, unloadMode); });
    if (!self) return true;
    if (cancel) {
        state_ = State::Loaded;
        return false;
    }
    // Windows this one owns go first.
    for (QObject* o : children()) {
        auto* owned = qobject_cast<Form*>(o);
        if (owned && owned->IsLoaded() && !owned->Unload(vbFormOwner)) {
            state_ = State::Loaded;
            return false;
        }
    }
    cancel = 0;
    RunGuarded(Name() + QStringLiteral(":Unload"), [&] { OnUnload(cancel); });
    if (!self) return true;
    if (cancel) {
        state_ = State::Loaded;
        return false;
    }
    state_ = State::Unloaded;
    if (mdiArea_ && LastActive().value(mdiArea_) == this) LastActive().remove(mdiArea_);
    const bool shown = FrameWindow()->isVisible();
    FrameWindow()->hide();
    EndModal();
    RunGuarded(Name() + QStringLiteral(":Terminate"), [&] { OnTerminate(); });
    if (!self) return true;
    if (sub_) {
        sub_->deleteLater();
    } else {
        deleteLater();
        if (shown) EndIfNoWindowLeft();
    }
    return true;
}

void Form::SetOnTop(bool on) {
    QWidget* w = FrameWindow();
    if (w->isWindow() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != on) {
        // Qt re-creates the window to change the flag, which hides it; put it
        // back where it was, without the events of a Show.
        const bool vis = w->isVisible();
        const bool active = w->isActiveWindow();
        const QRect g = w->geometry();
        reshowing_ = true;
        w->setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (vis) {
            w->setGeometry(g);
            w->show();
            if (active) w->activateWindow();
        }
        reshowing_ = false;
    }
    topmost_ = on;
    RunGuarded(Name() + QStringLiteral(":OnTop"), [&] { OnTopChanged(on); });
}

int Form::Left() const {
    return PixelsToTwipsX(FrameWindow()->isWindow() ? FrameWindow()->frameGeometry().x() : FrameWindow()->x());
}
int Form::Top() const {
    return PixelsToTwipsY(FrameWindow()->isWindow() ? FrameWindow()->frameGeometry().y() : FrameWindow()->y());
}
int Form::Width() const { return PixelsToTwipsX(FrameWindow()->frameGeometry().width()); }
int Form::Height() const { return PixelsToTwipsY(FrameWindow()->frameGeometry().height()); }
int Form::ScaleWidth() const { return PixelsToTwipsX(width()); }
int Form::ScaleHeight() const { return PixelsToTwipsY(height()); }

void Form::SetLeft(int t) { Move(t, Top()); }
void Form::SetTop(int t) { Move(Left(), t); }
void Form::SetWidth(int t) { Move(Left(), Top(), t, Height()); }
void Form::SetHeight(int t) { Move(Left(), Top(), Width(), t); }

void Form::Move(int left, int top, int w, int h) {
    ++placedByCode_;
    hiddenGeometry_ = QRect();
    QWidget* f = FrameWindow();
    f->move(TwipsToPixelsX(left), TwipsToPixelsY(top));
    if (w >= 0 || h >= 0) {
        // Outer size: keep the frame's border out of the client area.
        const QRect fg = f->frameGeometry();
        const int dw = fg.width() - f->width(), dh = fg.height() - f->height();
        const int pw = w >= 0 ? TwipsToPixelsX(w) : fg.width();
        const int ph = h >= 0 ? TwipsToPixelsY(h) : fg.height();
        f->resize(std::max(1, pw - dw), std::max(1, ph - dh));
    }
}

void Form::SetClientSize(int w, int h) { resize(TwipsToPixelsX(w), TwipsToPixelsY(h)); }

std::vector<Control*> Form::Controls() const {
    std::vector<Control*> out;
    for (const auto& c : controls_)
        if (c) out.push_back(c.data());
    return out;
}

Control* Form::ControlByName(const QString& name) const {
    for (const auto& c : controls_)
        if (c && c->objectName().compare(name, Qt::CaseInsensitive) == 0) return c.data();
    return nullptr;
}

bool Form::ValidateControls() {
    Control* c = activeControl_.data();
    if (!c) return true;
    return !c->RunValidate();
}

} // namespace forms
