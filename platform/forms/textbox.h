#pragma once
// Text input controls: the text box, the masked edit box and the numeric
// text box.

#include "platform/forms/control.h"

#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace forms {

// The range message of a numeric field: "Attenzione! valori ammessi per il
// campo '<name>': MINIMO = …; MASSIMO = …" (no maximum part without one), and
// its box under the program's title (SmartTextBox::SetRangeMessageTitle).
// Grid cells that hold numbers refuse a value with the same words.
QString RangeMessage(const QString& fieldName, double min, std::optional<double> max);
void ShowRangeMessage(const QString& fieldName, double min, std::optional<double> max);

// VB's SelStart and SelLength on a line edit: the caret is the start of an
// empty selection; setting the start clears the selection; values past the
// text are cut to it.
int LineSelStart(const QLineEdit* line);
int LineSelLength(const QLineEdit* line);
void LineSetSelStart(QLineEdit* line, int pos);
void LineSetSelLength(QLineEdit* line, int len);

class TextBox : public Control {
    Q_OBJECT
public:
    TextBox(QWidget* container, const QString& name, bool multiLine = false);

    QString Text() const;
    // Raises Change when the text differs.
    void SetText(const QString& t);
    // 0: no limit. A longer text, typed or set, is cut to it.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);
    int SelStart() const;
    int SelLength() const;
    QString SelText() const;
    void SetSelStart(int pos); // also clears the selection, as VB does
    void SetSelLength(int len);
    // Locked: shown and focusable, but the user cannot change the text.
    bool Locked() const { return locked_; }
    void SetLocked(bool on);
    int Alignment() const { return alignment_; }
    void SetAlignment(int a);
    bool MultiLine() const { return multi_ != nullptr; }
    void SetPasswordChar(const QString& c);
    void SetBorderStyle(int style); // 0 none, 1 fixed single
    // A multi-line box's bars: 0 none, 1 horizontal, 2 vertical, 3 both.
    void SetScrollBars(int bars);
    // Pixels a multi-line box lacks to show its whole text, wrapped at its
    // width with its font (0 when it has enough, and for a one-line box).
    int MissingTextHeight() const;

    QLineEdit* LineEdit() const { return line_; }

protected:
    void TypeChar(int keyAscii) override;

private:
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
    int maxLength_ = 0;
    bool locked_ = false;
    int alignment_ = vbLeftJustify;
};

// A fixed text laid out for other fonts, shown whole with the fonts at
// hand: the box, the control holding it (a frame) and the form under both
// grow by what the text lacks; the form only as far as the holder's bottom
// needs. Nothing changes when the text fits.
void GrowToShowText(TextBox& text, Control& holder);

// Masked edit box. Mask characters: "#" and "9" digit, "?" letter, "A"/"a"
// letter or digit, "&"/"C" any character, "\" takes the next one literally,
// ">"/"<" upper/lower case; anything else is a literal. Text shows the
// literals and the prompt characters, except that a box with nothing typed
// reads "" (so a test for an empty field works); ClipText is what was typed.
// Without a mask it is a plain box whose Format (a VB number pattern such as
// "##0.00") is applied to a numeric text when the focus leaves it and when
// code sets the text.
class MaskEdBox : public Control {
    Q_OBJECT
public:
    MaskEdBox(QWidget* container, const QString& name);

    QString Mask() const { return mask_; }
    void SetMask(const QString& vbMask);
    QString Format() const { return format_; }
    void SetFormat(const QString& vbPattern);
    QChar PromptChar() const { return prompt_; }
    void SetPromptChar(QChar c);

    QString Text() const;
    QString ClipText() const;
    void SetText(const QString& t);
    int MaxLength() const;
    void SetMaxLength(int n);
    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int pos);
    void SetSelLength(int len);

    // The Qt input mask a VB mask becomes.
    static QString ToQtMask(const QString& vbMask, QChar prompt);

protected:
    void TypeChar(int keyAscii) override;

private:
    void ApplyFormat();
    QLineEdit* line_;
    QString mask_;
    QString format_;
    QChar prompt_ = '_';
};

// Numeric text box. Typing accepts digits, the decimal separator (either
// "," or "." typed gives the program's separator; typed again it moves the
// caret past it) and a minus sign where Min is negative, within
// IntegerDigits and Decimals; anything else beeps. Pasted text passes the
// same test. An empty box holds the bare separator ",". When the user leaves
// a box whose text was edited: "," stays, a number outside Min..Max becomes
// Default, any other number is shown with Decimals decimals. Text set by
// code is kept exactly as written.
class SmartTextBox : public Control {
    Q_OBJECT
public:
    SmartTextBox(QWidget* container, const QString& name);

    QString Text() const;
    void SetText(const QString& t);
    double Min() const { return min_; }
    void SetMin(double v) { min_ = v; }
    bool HasMax() const { return hasMax_; }
    double Max() const { return max_; }
    void SetMax(double v) {
        max_ = v;
        hasMax_ = true;
    }
    void ClearMax() { hasMax_ = false; }
    double Default() const { return default_; }
    void SetDefault(double v) { default_ = v; }
    int Decimals() const { return decimals_; }
    void SetDecimals(int d) { decimals_ = d; }
    int IntegerDigits() const { return intDigits_; }
    void SetIntegerDigits(int n) { intDigits_ = n; }
    bool Locked() const { return locked_; }
    void SetLocked(bool on);
    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int pos);
    void SetSelLength(int len);
    int Alignment() const { return alignment_; }
    void SetAlignment(int a);

    // Whether `text` is a partial entry the box accepts (typing, pasting).
    // A minus is always taken: a negative where none is allowed is refused
    // on leaving, with the range, like any value outside it.
    bool Acceptable(const QString& text) const;
    // The text the box shows for a value.
    QString FormatValue(double v) const;

    // The field's name in the range message ("Larghezza ingresso").
    QString FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name) { fieldName_ = name; }
    // Leaving the box with a value outside its range shows "Attenzione!
    // valori ammessi per il campo '<name>': MINIMO = …; MASSIMO = …" under
    // this title (one for the program), keeps the focus there and changes
    // nothing.
    static void SetRangeMessageTitle(const QString& title);
    // True when the text is empty or a number within the range.
    bool InRange() const;
    QString RangeMessage() const;

protected:
    void TypeChar(int keyAscii) override;
    bool CheckOwnValue() override;
    bool ChecksOwnValue() const override;

private:
    friend class NumericEdit;
    void Leave();
    QLineEdit* line_;
    double min_ = 0, max_ = 0, default_ = 0;
    bool hasMax_ = false;
    int decimals_ = 2;
    int intDigits_ = 5;
    bool locked_ = false;
    bool edited_ = false;
    int alignment_ = vbRightJustify;
    QString fieldName_;
};

} // namespace forms
