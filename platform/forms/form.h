#pragma once
// The form model: a window with the VB life cycle.
//
//   first use      Initialize, Load            (FormRef loads on first access)
//   Show           Activate when the window comes up (and, for an MDI child,
//                  each time it becomes the active child); never on a focus
//                  change or when a message box closes
//   Hide           nothing; the form keeps its values
//   Unload         QueryClose(Cancel, UnloadMode), the owned forms, Unload
//                  (Cancel), Terminate; then the window goes
//
// A form derives from Form, creates its controls in its constructor (the
// design) and overrides the events it handles. Unload from inside one of the
// form's own handlers is safe: the object is deleted later, from the event
// loop, and a second Unload while one runs does nothing.
//
// The close box (the window system's close request) is an Unload. When the
// last window on the screen has been unloaded, the program's event loop ends
// as it does when Qt's last window closes (QApplication::exec returns 0),
// unless the program turned that off with setQuitOnLastWindowClosed(false).

#include "platform/forms/control.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

#include <QMdiSubWindow>

class QEventLoop;
class QMdiArea;

namespace forms {

// Show's first argument.
constexpr int vbModeless = 0, vbModal = 1;
// QueryClose's UnloadMode.
constexpr int vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3, vbFormMDIForm = 4,
              vbFormOwner = 5;

// The font size the forms were designed for.
constexpr double kDesignFontPoints = 8.0;

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& name);
    ~Form() override;

    QString Name() const { return objectName(); }
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& c);
    QString Tag() const { return tag_; }
    void SetTag(const QString& t) { tag_ = t; }

    // --- life cycle -------------------------------------------------------
    // Loaded: between the load and the unload (also while unloading).
    bool IsLoaded() const { return state_ == State::Loaded || state_ == State::Unloading; }
    bool IsUnloaded() const { return state_ == State::Unloaded; }
    // Runs Initialize and Load once; FormRef calls it, code that creates a
    // form by hand may too.
    void LoadForm();
    // Modal Show returns when the form is hidden or unloaded. The owner is
    // any window of the program; an owned window stays above it.
    void Show(int modal = vbModeless, QWidget* owner = nullptr);
    void Hide();
    // False when QueryClose or Unload refused; true also when the form was
    // already unloading (nothing more happens then).
    bool Unload(int unloadMode = vbFormCode);
    bool Visible() const;

    // Topmost without moving or sizing the window; setting the state it has
    // does nothing. Reading answers True, as every form of the programs does;
    // IsTopmost gives the state.
    bool OnTop() const { return true; }
    void SetOnTop(bool on);
    bool IsTopmost() const { return topmost_; }

    // Multiple-document child of `area` (the design's MDIChild).
    void SetMdiParent(QMdiArea* area);
    QMdiSubWindow* SubWindow() const { return sub_; }
    // The window that moves: the MDI frame of a child, else the form.
    QWidget* FrameWindow() const;

    // --- geometry in twips (outer size, as VB's Width and Height) -----------
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    int ScaleWidth() const;
    int ScaleHeight() const;
    void SetLeft(int twips);
    void SetTop(int twips);
    void SetWidth(int twips);
    void SetHeight(int twips);
    void Move(int left, int top, int width = -1, int height = -1);
    // The inner size the form was designed with.
    void SetClientSize(int widthTwips, int heightTwips);

    // --- controls ---------------------------------------------------------
    // Every control in design (creation) order.
    std::vector<Control*> Controls() const;
    Control* ControlByName(const QString& name) const; // any case
    template <class T>
    T* Find(const QString& name) const {
        return qobject_cast<T*>(ControlByName(name));
    }
    // The control that has (or last had) the focus inside this form.
    Control* ActiveControl() const { return activeControl_.data(); }
    // Runs the Validate of the active control; false when it refused.
    bool ValidateControls();

    // --- members other windows call by name; empty by default ---------------
    virtual void ReadData() {}
    virtual void SaveData() {}
    virtual void UserClick(const QString& key) {}
    virtual void LoadTreeView() {}
    virtual void EnableNode(Control* tree, const QString& key) {}
    virtual void DisableNode(Control* tree, const QString& key) {}

protected:
    // --- events -------------------------------------------------------------
    virtual void OnInitialize() {}
    virtual void OnLoad() {}
    virtual void OnActivate() {}
    virtual void OnQueryClose(int& Cancel, int UnloadMode) {}
    virtual void OnUnload(int& Cancel) {}
    virtual void OnTerminate() {}
    virtual void OnResize() {}
    // After every change of OnTop (the CAD program keeps the value).
    virtual void OnTopChanged(bool on) {}

    void closeEvent(QCloseEvent* e) override;
    // Enter presses the default button, Esc the cancel button.
    void keyPressEvent(QKeyEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class Control;
    friend class FocusWatcher;
    enum class State { Created, Loaded, Unloading, Unloaded };
    void Register(Control* c) { controls_.push_back(c); }
    void RaiseActivate();
    void EndModal();
    static void MdiActivated(QMdiArea* area, QMdiSubWindow* w);

    State state_ = State::Created;
    QString tag_;
    std::vector<QPointer<Control>> controls_;
    QPointer<Control> activeControl_;
    QPointer<QEventLoop> modalLoop_;
    QPointer<QMdiArea> mdiArea_;
    QPointer<QMdiSubWindow> sub_;
    bool topmost_ = false;
    bool reshowing_ = false;
    // Where the window stood when Hide took it away: shown again, it comes
    // back there, whatever the window manager makes of a window mapped anew.
    QRect hiddenGeometry_;
    int placedByCode_ = 0; // a Move by code since: the restore gives way
    void RestoreHiddenGeometry();
};

// An auto-instancing reference, as a form's name is in VB: the first access
// loads the form (Initialize and Load run, and may use the reference again);
// after an unload the reference stays usable and the next access loads a new
// instance. Unload and the tests below never load.
template <class F>
class FormRef {
public:
    F* operator->() { return &Get(); }
    F& operator*() { return Get(); }
    F& Get() {
        if (!inst_ || inst_->IsUnloaded()) {
            F* f = new F();
            inst_ = f;
            f->LoadForm();
        }
        return *inst_;
    }
    bool IsLoaded() const { return inst_ && inst_->IsLoaded(); }
    F* Peek() const { return IsLoaded() ? inst_.data() : nullptr; }
    bool Unload(int mode = vbFormCode) { return IsLoaded() ? inst_->Unload(mode) : true; }
    bool Is(const Form* f) const { return f && inst_.data() == f; }

private:
    QPointer<F> inst_;
};

// The shared flag a Validate handler raises when it refuses a value, so
// that whoever wanted to leave the form knows.
bool ValidationError();
void SetValidationError(bool on);
// The protocol for leaving a form (the page switch, the savers): validate
// the field that has the focus; when it refuses or the flag is raised, clear
// the flag and answer false (the form stays). Else answer true.
bool ValidateForm(Form& f);
// ValidateForm, then SaveData when it passed; false when either refused
// (a SaveData refuses by raising the validation flag).
bool ValidateAndSave(Form& f);

// The hourglass pointer for a scope, restored on every way out.
class ScopedHourglass {
public:
    ScopedHourglass();
    ~ScopedHourglass();
    ScopedHourglass(const ScopedHourglass&) = delete;
    ScopedHourglass& operator=(const ScopedHourglass&) = delete;
};

} // namespace forms
