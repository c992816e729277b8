#pragma once
// The base of every control on a form: the members that all kinds share
// (name, Tag, twips geometry, colours, font, focus, validation) and the
// events the forms handle. A control is a QWidget holding the Qt widget that
// does the work (its inner widget), so that every kind answers the same
// members whatever Qt class stands behind it.
//
// Events follow VB: KeyPress passes the key code by reference (0 swallows
// it, another code types that character instead), Validate(Cancel) runs
// when the focus is about to move to another control of the same form that
// causes validation, and a refusal keeps the focus where it is. Code that
// sets a value raises the same Click/Change as the user does, once, and a
// handler that sets its own control again does not raise it a second time.
// What the user does on the control while one of its handlers still runs
// (a click on a form that the handler has shown again, modal) raises its
// events as any other input does.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace forms {

class Form;

// VB colour values: &H00BBGGRR, or a system colour &H800000nn.
long RGB(int red, int green, int blue);
QColor ToQColor(long vbColor);
constexpr long vbBlack = 0x000000;
constexpr long vbWhite = 0xFFFFFF;
constexpr long vbRed = 0x0000FF;
constexpr long vbGreen = 0x00FF00;
constexpr long vbBlue = 0xFF0000;
constexpr long vbYellow = 0x00FFFF;
constexpr long vbApplicationWorkspace = 0x8000000C;
constexpr long vbButtonFace = 0x8000000F;
constexpr long vbButtonText = 0x80000012;
constexpr long vbGrayText = 0x80000011;
constexpr long vbHighlight = 0x8000000D;
constexpr long vbInfoBackground = 0x80000018;
constexpr long vbInfoText = 0x80000017;
constexpr long vbWindowBackground = 0x80000005;
constexpr long vbWindowText = 0x80000008;

// Key codes of KeyDown/KeyUp (the virtual-key numbers the forms test).
constexpr int vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17, vbKeyMenu = 18,
              vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36,
              vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40, vbKeyInsert = 45, vbKeyDelete = 46,
              vbKeyF1 = 112;
// Shift argument bits and mouse buttons.
constexpr int vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4;
constexpr int vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4;
// Alignment of texts.
constexpr int vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2;

enum class ControlKind {
    TextBox,
    MaskEdBox,
    SmartTextBox,
    ComboBox,
    ListBox,
    CheckBox,
    OptionButton,
    CommandButton,
    Frame,
    Label,
    Image,
    Line,
    SpinButton,
    UpDown,
    DTPicker,
    MultiPage,
    ProgressBar,
    FlexGrid,
    TreeView,
    Toolbar,
    TabStrip,
    Slider,
    HeaderPanel,
    FileListBox,
    DirListBox,
    DriveListBox,
    WebBrowser,
    BlockView,
    ListView,
    Other,
};

class Control : public QWidget {
    Q_OBJECT
public:
    // `container` is the form, a frame or a page; the control joins the
    // form's Controls collection in the order controls are created.
    Control(ControlKind kind, QWidget* container, const QString& name);
    ~Control() override;

    ControlKind Kind() const { return kind_; }
    QString Name() const { return objectName(); }
    Form* ParentForm() const;
    // The form under the control grows down as far as the control's bottom needs.
    void GrowFormToBottom();
    // The control that owns a widget (the widget itself or an ancestor).
    static Control* Of(const QObject* widget);

    QString Tag() const { return tag_; }
    void SetTag(const QString& t) { tag_ = t; }

    // Position and size in twips, relative to the container.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int twips);
    void SetTop(int twips);
    void SetWidth(int twips);
    void SetHeight(int twips);
    void Move(int left, int top, int width = -1, int height = -1);

    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool on) { setVisible(on); }

    long BackColor() const { return backColor_; }
    virtual void SetBackColor(long vbColor);
    long ForeColor() const { return foreColor_; }
    virtual void SetForeColor(long vbColor);
    QString FontName() const;
    void SetFontName(const QString& name);
    double FontSize() const;
    void SetFontSize(double points);
    bool FontBold() const;
    void SetFontBold(bool on);
    bool FontItalic() const;
    void SetFontItalic(bool on);
    int Appearance() const { return appearance_; } // 0 flat, 1 3-D
    virtual void SetAppearance(int a) { appearance_ = a; }
    QString ToolTipText() const { return toolTip(); }
    void SetToolTipText(const QString& t);

    bool CausesValidation() const { return causesValidation_; }
    void SetCausesValidation(bool on) { causesValidation_ = on; }
    void SetFocus();
    // True between this control's GotFocus and LostFocus.
    bool HasFocusNow() const { return focusRaised_; }

    // The control's own check of its value, then Validate, then Exit; true
    // when one of them refused (Cancel set).
    bool RunValidate();

    // The widget that shows the control and takes the focus.
    QWidget* Inner() const { return inner_; }

    // Input of the user meant for this control that its own widget did not
    // receive (a key the form hands to its default button).
    void NoteUserInput();

signals:
    void GotFocus();
    void LostFocus();
    void Validate(bool& Cancel);
    void Exit(bool& Cancel);
    void Click();
    void DblClick();
    void Change();
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);

protected:
    // A check the control makes of its own value before the form's Validate
    // (a number outside its range): false refuses, having told the user.
    virtual bool CheckOwnValue() { return true; }
    // Whether it makes one now (leaving the control then validates it).
    virtual bool ChecksOwnValue() const { return false; }

    void SetInner(QWidget* w);
    // Raise Click/Change once; a nested raise from a handler of the same
    // control is dropped, unless the user acted on the control since that
    // handler began.
    void RaiseClick();
    void RaiseChange();
    bool Raising() const { return raising_ > 0; }
    // Types the character a KeyPress handler put in place of the key.
    virtual void TypeChar(int keyAscii) {}
    void ApplyColors();

private:
    friend class FocusWatcher;
    QWidget* FontTarget() const; // the widget whose font the Font members set
    ControlKind kind_;
    QWidget* inner_ = nullptr;
    QString tag_;
    long backColor_ = vbWindowBackground;
    long foreColor_ = vbWindowText;
    bool colorsSet_ = false;
    int appearance_ = 1;
    bool causesValidation_ = true;
    bool focusRaised_ = false;
    int raising_ = 0;
    // The last user input on this control, and the one the running raise
    // began after (serials of all controls' input).
    quint64 input_ = 0;
    quint64 raisedAfter_ = 0;
    void Raise(const QString& what, void (Control::*signal)());
};

// Runs a form's handler body; a VB error or other exception thrown out of it
// goes to the error log instead of through the toolkit.
void RunGuarded(const QString& where, const std::function<void()>& body);

// Key codes: Qt key to the virtual-key number, and the Shift argument.
int VbKeyCode(int qtKey);
int VbShift(Qt::KeyboardModifiers m);
int VbButton(Qt::MouseButton b);

} // namespace forms
