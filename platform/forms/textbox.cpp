/*
 * Puts VB-style text boxes on top of Qt editors: a plain box, a masked box and a numeric box,
 * where a change in the inner editor is passed on through RaiseChange. Selection calls on one-line
 * editors share the LineSel helpers, which cut positions to the shown text. The masked box hands
 * Qt a translated mask and reads the display back against its own. The numeric box tests typed
 * keys and pasted text with the same Acceptable, marks user edits in edited_, and on losing focus
 * reformats only a text so marked.
 */
#include "platform/forms/textbox.h"
#include "platform/forms/form.h"

#include "common/msgbox.h"
#include "common/regional.h"
#include "common/vbnum.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace forms {

namespace {
// Vertical centring goes with every case because setAlignment replaces both directions at once.
Qt::Alignment QtAlign(int a) {
    switch (a) {
    case vbRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case vbCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Qt ignores an input mask's blank in text(); the box works on what is shown.
void TypeInto(QLineEdit* line, int keyAscii) {
    // Control codes other than backspace are dropped, so a Return (13) or Tab (9) does not end up
    // as a character in a one-line box.
    if (keyAscii == vbKeyBack)
        line->backspace();
    else if (keyAscii >= 32)
        line->insert(QString(QChar(keyAscii)));
}
} // namespace

int LineSelStart(const QLineEdit* line) {
    // Qt reports -1 as the selection start when nothing is selected, hence the caret position
    // instead.
    return line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
}
int LineSelLength(const QLineEdit* line) { return int(line->selectedText().size()); }
void LineSetSelStart(QLineEdit* line, int pos) {
    line->deselect();
    // The limit is the displayed length, not text(): under a mask "##/##" with 12 typed, the
    // display "12/__" has 5 positions while text() gives "12/", and a caret at 5 would be cut to
    // 3.
    line->setCursorPosition(std::clamp(pos, 0, int(line->displayText().size())));
}
void LineSetSelLength(QLineEdit* line, int len) {
    const int start = LineSelStart(line);
    // Cut to what is left after the start: with 5 characters shown and a start of 3, a length of
    // 10 becomes 2.
    len = std::clamp(len, 0, int(line->displayText().size()) - start);
    if (len == 0)
        LineSetSelStart(line, start);
    else
        line->setSelection(start, len);
}

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(QWidget* container, const QString& name, bool multiLine)
    : Control(ControlKind::TextBox, container, name) {
    // Exactly one of multi_ and line_ is set here and the other stays null for good; the methods
    // below choose their branch by that and use multi_ unchecked when line_ is null.
    if (multiLine) {
        multi_ = new QPlainTextEdit(this);
        SetInner(multi_);
        connect(multi_, &QPlainTextEdit::textChanged, this, [this] { RaiseChange(); });
    } else {
        line_ = new QLineEdit(this);
        // SetMaxLength falls back to the same number for 0, so a new box and one whose limit was
        // lifted behave alike.
        line_->setMaxLength(32767);
        SetInner(line_);
        connect(line_, &QLineEdit::textChanged, this, [this] { RaiseChange(); });
    }
}

// Measures the text with the font's metrics instead of the editor's layout, then adds frame and
// margin on both sides. With a frame of 1, a margin of 4 and wrapped text 120 high, the need is
// 130; a box 100 high lacks 30.
int TextBox::MissingTextHeight() const {
    if (!multi_) return 0;
    const int frame = multi_->frameWidth();
    const int margin = int(std::ceil(multi_->document()->documentMargin()));
    // The box's own size: its inner editor follows it once laid out.
    const int wide = width() - 2 * frame - 2 * margin;
    // A box narrower than its own frame and margins has no width to wrap in, so nothing is
    // reported as missing.
    if (wide <= 0) return 0;
    const QFontMetrics fm(multi_->font());
    // The rectangle's height of 1 << 20 is just ample room; the width decides where lines break.
    const int need =
        fm.boundingRect(QRect(0, 0, wide, 1 << 20), Qt::TextWordWrap, Text()).height() + 2 * frame + 2 * margin;
    return std::max(0, need - height());
}

void GrowToShowText(TextBox& text, Control& holder) {
    // Taken once before any resize, since the box's new height would bring the result down to 0
    // and the holder must grow by the same amount. The form comes last, when the holder's bottom
    // is final.
    const int more = text.MissingTextHeight();
    if (more <= 0) return;
    text.resize(text.width(), text.height() + more);
    holder.resize(holder.width(), holder.height() + more);
    holder.GrowFormToBottom();
}

QString TextBox::Text() const { return line_ ? line_->text() : multi_->toPlainText(); }

void TextBox::SetText(const QString& t) {
    // Equal text stops here because setPlainText would rebuild the document, losing the caret and
    // reporting a change that did not happen.
    if (t == Text()) return;
    if (line_)
        line_->setText(t);
    else
        multi_->setPlainText(t);
}

void TextBox::SetMaxLength(int n) {
    maxLength_ = n;
    if (line_) line_->setMaxLength(n > 0 ? n : 32767);
}

int TextBox::SelStart() const {
    if (line_) return LineSelStart(line_);
    return multi_->textCursor().selectionStart();
}

int TextBox::SelLength() const {
    if (line_) return LineSelLength(line_);
    const QTextCursor c = multi_->textCursor();
    // The cursor orders start and end itself, so a selection dragged backwards still gives a
    // positive length.
    return c.selectionEnd() - c.selectionStart();
}

QString TextBox::SelText() const { return line_ ? line_->selectedText() : multi_->textCursor().selectedText(); }

void TextBox::SetSelStart(int pos) {
    pos = std::clamp(pos, 0, int(Text().size()));
    if (line_) {
        LineSetSelStart(line_, pos);
    } else {
        // textCursor() returns a copy, so the move takes effect only through setTextCursor.
        // setPosition without KeepAnchor brings the anchor along, which is what clears the
        // selection.
        QTextCursor c = multi_->textCursor();
        c.setPosition(pos);
        multi_->setTextCursor(c);
    }
}

void TextBox::SetSelLength(int len) {
    const int start = SelStart();
    // The start stays and the length gives way: in a text of 10 characters with the start at 7, a
    // length of 5 becomes 3.
    len = std::clamp(len, 0, int(Text().size()) - start);
    if (line_) {
        LineSetSelLength(line_, len);
    } else {
        QTextCursor c = multi_->textCursor();
        // The first call drops the anchor at the start, the second stretches the selection from
        // it; in reverse order the selection would be lost.
        c.setPosition(start);
        c.setPosition(start + len, QTextCursor::KeepAnchor);
        multi_->setTextCursor(c);
    }
}

void TextBox::SetLocked(bool on) {
    locked_ = on;
    if (line_)
        line_->setReadOnly(on);
    else
        multi_->setReadOnly(on);
}

void TextBox::SetAlignment(int a) {
    alignment_ = a;
    if (line_) line_->setAlignment(QtAlign(a));
}

void TextBox::SetPasswordChar(const QString& c) {
    // Only whether the string is empty counts; the mark drawn for each character is the one of
    // Qt's style.
    if (line_) line_->setEchoMode(c.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::SetScrollBars(int bars) {
    if (!multi_) return;
    // Bit 1 is the horizontal bar and bit 2 the vertical one, so 3 allows both. An allowed bar
    // still appears only when the text overflows.
    multi_->setHorizontalScrollBarPolicy((bars & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    multi_->setVerticalScrollBarPolicy((bars & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TextBox::SetBorderStyle(int style) {
    if (line_)
        line_->setFrame(style != 0);
    else
        multi_->setFrameShape(style ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TextBox::TypeChar(int keyAscii) {
    // Read-only stops the user's keys but not insert() or insertPlainText() called from code, so
    // the lock has to be tested here too.
    if (locked_) return;
    if (line_)
        TypeInto(line_, keyAscii);
    else if (keyAscii == vbKeyBack)
        multi_->textCursor().deletePreviousChar();
    else if (keyAscii >= 32 || keyAscii == vbKeyReturn)
        multi_->insertPlainText(keyAscii == vbKeyReturn ? QStringLiteral("\n") : QString(QChar(keyAscii)));
}

// -------------------------------------------------------------- MaskEdBox

namespace {
// This set must match the characters ToQtMask turns into input positions; one missing here would
// make ClipText treat typed characters as literals.
bool IsPlaceholder(QChar c) { return c == '#' || c == '9' || c == '?' || c == 'A' || c == 'a' || c == '&' || c == 'C'; }
// One entry per shown position: true where the user types.
std::vector<bool> InputPositions(const QString& mask) {
    // Case marks take no position on screen and an escaped character takes one, as a literal. The
    // mask ">##\-A" gives true, true, false, true.
    std::vector<bool> out;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == '>' || c == '<') continue;
        if (c == '\\' && i + 1 < mask.size()) {
            ++i;
            out.push_back(false);
            continue;
        }
        out.push_back(IsPlaceholder(c));
    }
    return out;
}
} // namespace

// Picks the Qt mask characters that permit a character without requiring one, so a half-filled box
// is still valid. With the prompt "_", the mask "##/##" becomes "00/00;_".
QString MaskEdBox::ToQtMask(const QString& m, QChar prompt) {
    // An empty mask must stay empty, without the prompt suffix, because that is how Qt is told to
    // turn masking off.
    if (m.isEmpty()) return QString();
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><![]{};\\");
    QString out;
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        switch (c.unicode()) {
        case '#':
        case '9': out += '0'; break;
        case '?': out += 'a'; break;
        case 'A':
        case 'a': out += 'n'; break;
        case '&':
        case 'C': out += 'x'; break;
        case '>':
        case '<': out += c; break;
        case '\\':
            // A backslash that ends the mask has nothing to escape and adds nothing.
            if (i + 1 < m.size()) {
                out += '\\';
                out += m[++i];
            }
            break;
        default:
            // Literals that mean something to Qt are escaped: "N#" becomes "\N0", otherwise the N
            // would turn into an input position.
            if (special.contains(c)) out += '\\';
            out += c;
        }
    }
    return out + ';' + prompt;
}

MaskEdBox::MaskEdBox(QWidget* container, const QString& name)
    : Control(ControlKind::MaskEdBox, container, name), line_(new QLineEdit(this)) {
    SetInner(line_);
    connect(line_, &QLineEdit::textChanged, this, [this] { RaiseChange(); });
    connect(this, &Control::LostFocus, this, [this] { ApplyFormat(); });
}

void MaskEdBox::SetMask(const QString& m) {
    // Kept in VB's notation because ClipText maps positions from it and SetPromptChar translates
    // it again.
    mask_ = m;
    line_->setInputMask(ToQtMask(m, prompt_));
}

void MaskEdBox::SetFormat(const QString& f) {
    format_ = f;
    // While the user is in the box the text is left alone; the LostFocus connection formats it
    // later.
    if (!HasFocusNow()) ApplyFormat();
}

void MaskEdBox::SetPromptChar(QChar c) {
    prompt_ = c;
    // Without a mask the prompt is only remembered, ready for the next SetMask.
    if (!mask_.isEmpty()) line_->setInputMask(ToQtMask(mask_, prompt_));
}

// Walks the display and the mask's positions side by side, keeping what stands on an input
// position and is neither prompt nor blank. For the mask "##/##" showing "12/__" the result is
// "12".
QString MaskEdBox::ClipText() const {
    if (mask_.isEmpty()) return line_->text();
    const QString shown = line_->displayText();
    const std::vector<bool> input = InputPositions(mask_);
    QString out;
    for (int i = 0; i < shown.size() && i < int(input.size()); ++i)
        if (input[i] && shown[i] != prompt_ && shown[i] != ' ') out += shown[i];
    return out;
}

QString MaskEdBox::Text() const {
    if (mask_.isEmpty()) return line_->text();
    // The display always carries the literals, so emptiness is judged by ClipText: "__/__" reads
    // as "", while "1_/__" is returned whole.
    return ClipText().isEmpty() ? QString() : line_->displayText();
}

void MaskEdBox::SetText(const QString& t) {
    if (t == Text()) return;
    line_->setText(t);
    if (!HasFocusNow()) ApplyFormat();
}

void MaskEdBox::ApplyFormat() {
    // A mask takes precedence: a number rewritten by the pattern might no longer fit its
    // positions.
    if (format_.isEmpty() || !mask_.isEmpty()) return;
    double v = 0;
    if (!vb::TryParse(line_->text(), v)) return;
    const QString f = vb::Format(v, format_);
    // A text already in its format is not written again.
    if (f != line_->text()) line_->setText(f);
}

int MaskEdBox::MaxLength() const { return line_->maxLength(); }
void MaskEdBox::SetMaxLength(int n) { line_->setMaxLength(n > 0 ? n : 32767); }
int MaskEdBox::SelStart() const { return LineSelStart(line_); }
int MaskEdBox::SelLength() const { return LineSelLength(line_); }
void MaskEdBox::SetSelStart(int pos) { LineSetSelStart(line_, pos); }
void MaskEdBox::SetSelLength(int len) { LineSetSelLength(line_, len); }
void MaskEdBox::TypeChar(int keyAscii) { TypeInto(line_, keyAscii); }

// ----------------------------------------------------------- SmartTextBox

// The line edit of the numeric box: separators, caret jump and the beep.
class NumericEdit : public QLineEdit {
public:
    explicit NumericEdit(SmartTextBox* box) : QLineEdit(box), box_(box) {}
    // Builds the text as it would be after the key and inserts the character only if Acceptable
    // agrees, so a refused key leaves text and selection as they were. With five integer digits
    // allowed, a 6 typed after "12345" beeps.
    void Type(QChar ch) {
        const QChar sep = ProgramSeparators().decimal;
        if (ch == '.' || ch == ',') {
            if (box_->decimals_ <= 0) {
                Beep();
                return;
            }
            const int at = int(text().indexOf(sep));
            // A separator inside the selection is about to be replaced, so a new one may be typed;
            // one outside it just moves the caret. In "12,50" the separator is at 2 and the caret
            // goes to 3.
            if (at >= 0 &&
                !(hasSelectedText() && at >= selectionStart() && at < selectionStart() + selectedText().size())) {
                // Typed again: go to the decimals.
                deselect();
                setCursorPosition(at + 1);
                return;
            }
            ch = sep;
        }
        QString next = text();
        int pos = cursorPosition();
        // Mirrors insert(), which replaces the selection; without this, typing over a full number
        // would be refused for too many digits.
        if (hasSelectedText()) {
            pos = selectionStart();
            next.remove(pos, selectedText().size());
        }
        next.insert(pos, ch);
        if (!box_->Acceptable(next)) {
            Beep();
            return;
        }
        // Set before insert(), which raises Change: a handler calling SetText clears the mark, and
        // setting it afterwards would bring it back.
        box_->edited_ = true;
        insert(QString(ch));
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const QString t = e->text();
        // Single printable characters go through Type; arrows, Delete, Ctrl shortcuts and keys in
        // a read-only box keep Qt's own handling.
        if (!isReadOnly() && t.size() == 1 && t[0].unicode() >= 32 && !(e->modifiers() & Qt::ControlModifier)) {
            Type(t[0]);
            return;
        }
        QLineEdit::keyPressEvent(e);
        if (text().isEmpty() && box_->decimals_ > 0) {
            // An empty box holds the separator alone.
            setText(QString(ProgramSeparators().decimal));
            // The caret goes before the separator so that the next digit counts as an integer one:
            // typing 7 gives "7,".
            setCursorPosition(0);
        }
    }

private:
    SmartTextBox* box_;
};

namespace {
class NumericValidator : public QValidator {
public:
    explicit NumericValidator(SmartTextBox* box) : QValidator(box), box_(box) {}
    // Both point and comma are turned into the program's separator in the pasted text itself. With
    // a comma as separator "3.5" becomes "3,5", but "1.234,5" becomes "1,234,5" and is refused for
    // its two separators. There is no intermediate state because Acceptable already admits partial
    // entries.
    State validate(QString& input, int&) const override {
        const QChar sep = ProgramSeparators().decimal;
        const QChar other = sep == ',' ? '.' : ',';
        input.replace(other, sep);
        return box_->Acceptable(input) ? Acceptable : Invalid;
    }

private:
    SmartTextBox* box_;
};
} // namespace

SmartTextBox::SmartTextBox(QWidget* container, const QString& name)
    : Control(ControlKind::SmartTextBox, container, name) {
    auto* edit = new NumericEdit(this);
    line_ = edit;
    SetInner(line_);
    line_->setAlignment(QtAlign(alignment_));
    // Written before the signals are connected, so a new box neither raises Change nor counts as
    // edited.
    line_->setText(QString(ProgramSeparators().decimal));
    connect(line_, &QLineEdit::textChanged, this, [this] { RaiseChange(); });
    connect(line_, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    connect(line_, &QLineEdit::inputRejected, this, [] { Beep(); });
    connect(this, &Control::LostFocus, this, [this] { Leave(); });
    // Pasted text passes the same test as typing; code bypasses it.
    line_->setValidator(new NumericValidator(this));
}

// The minus counts only in first place, and each side of the separator has its own digit limit.
// With 5 integer digits and 2 decimals, "-123,45", "-" and "," pass, while "1,234" fails on its
// third decimal. With no decimals the separator itself is refused.
bool SmartTextBox::Acceptable(const QString& text) const {
    const QChar sep = ProgramSeparators().decimal;
    int i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    int ints = 0, decs = 0;
    bool seenSep = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == sep) {
            if (seenSep || decimals_ <= 0) return false;
            seenSep = true;
        } else if (c.isDigit()) {
            if (seenSep)
                ++decs;
            else
                ++ints;
        } else {
            return false;
        }
    }
    return ints <= intDigits_ && decs <= decimals_;
}

QString SmartTextBox::FormatValue(double v) const {
    // The pattern is written with a point whatever the program's separator: two decimals give
    // "0.00", none gives "0".
    QString pattern = QStringLiteral("0");
    if (decimals_ > 0) pattern += '.' + QString(decimals_, '0');
    return vb::Format(v, pattern);
}

QString SmartTextBox::Text() const { return line_->text(); }

void SmartTextBox::SetText(const QString& t) {
    // Cleared even when the text is the same, so a value confirmed by code is not reformatted on
    // leaving.
    edited_ = false;
    if (t == line_->text()) return;
    // Code writes past the validator: what is written reads back unchanged.
    const QValidator* v = line_->validator();
    line_->setValidator(nullptr);
    line_->setText(t);
    // setValidator does not own its object, so detaching it left it alive; its parent is the box.
    line_->setValidator(v);
}

void SmartTextBox::Leave() {
    // A box merely passed through keeps its text. With two decimals, an edited "12,5" becomes
    // "12,50".
    if (!edited_) return;
    edited_ = false;
    const QString t = line_->text();
    const QChar sep = ProgramSeparators().decimal;
    // Nothing but a separator or a minus is no number; the box goes back to its empty look.
    if (t.isEmpty() || t == QString(sep) || t == QStringLiteral("-")) {
        SetText(QString(sep));
        return;
    }
    double v = 0;
    if (!vb::TryParse(t, v)) return;
    // A value outside the range stays as typed: the check refused it.
    if (!InRange()) return;
    SetText(FormatValue(v));
}

namespace {
// One title for the whole program, created on first use and handed out by reference so that
// SetRangeMessageTitle can replace it.
QString& RangeTitle() {
    static QString t = kTitoloAttenzione;
    return t;
}
QString RangeNumber(double v) { return vb::CStr(v); }
} // namespace

QString RangeMessage(const QString& fieldName, double min, std::optional<double> max) {
    const QString campo = fieldName.isEmpty() ? QStringLiteral("questo campo")
                                              : QStringLiteral("il campo '") + fieldName + QStringLiteral("'");
    QString m =
        QStringLiteral("Attenzione! valori ammessi per ") + campo + QStringLiteral(": MINIMO = ") + RangeNumber(min);
    if (max) m += QStringLiteral("; MASSIMO = ") + RangeNumber(*max);
    return m;
}

void ShowRangeMessage(const QString& fieldName, double min, std::optional<double> max) {
    MsgBox(RangeMessage(fieldName, min, max), vbExclamation | vbOKOnly, RangeTitle());
}

void SmartTextBox::SetRangeMessageTitle(const QString& title) { RangeTitle() = title; }

bool SmartTextBox::InRange() const {
    const QString t = line_->text();
    const QChar sep = ProgramSeparators().decimal;
    // An empty or unfinished entry passes, so the user can leave a field blank whatever the
    // minimum.
    if (t.isEmpty() || t == QString(sep) || t == QStringLiteral("-")) return true;
    double v = 0;
    if (!vb::TryParse(t, v)) return true;
    // Both limits belong to the range, and max_ means nothing until hasMax_ is set.
    return v >= min_ && (!hasMax_ || v <= max_);
}

QString SmartTextBox::RangeMessage() const {
    // The qualifier is needed: inside the class the plain name finds this method, which takes no
    // arguments.
    return forms::RangeMessage(fieldName_, min_, hasMax_ ? std::optional<double>(max_) : std::nullopt);
}

// A value the user cannot correct is not checked, or the message would hold them on a field they
// cannot change.
bool SmartTextBox::ChecksOwnValue() const { return !locked_ && isEnabled(); }

bool SmartTextBox::CheckOwnValue() {
    // Returns true when there is nothing to object to; false comes after the message, with the
    // text selected so that the next key replaces it.
    if (!ChecksOwnValue() || InRange()) return true;
    ShowRangeMessage(fieldName_, min_, hasMax_ ? std::optional<double>(max_) : std::nullopt);
    // The user corrects what was typed.
    line_->selectAll();
    return false;
}

void SmartTextBox::SetLocked(bool on) {
    // Both are needed: the line's read-only state holds back the keyboard, locked_ holds back
    // TypeChar.
    locked_ = on;
    line_->setReadOnly(on);
}
int SmartTextBox::SelStart() const { return LineSelStart(line_); }
int SmartTextBox::SelLength() const { return LineSelLength(line_); }
void SmartTextBox::SetSelStart(int pos) { LineSetSelStart(line_, pos); }
void SmartTextBox::SetSelLength(int len) { LineSetSelLength(line_, len); }
void SmartTextBox::SetAlignment(int a) {
    alignment_ = a;
    line_->setAlignment(QtAlign(a));
}

// Goes through Type so that characters sent by code meet the same limits as real keys. The cast
// holds because the constructor creates line_ as a NumericEdit.
void SmartTextBox::TypeChar(int keyAscii) {
    if (locked_) return;
    if (keyAscii == vbKeyBack)
        line_->backspace();
    else if (keyAscii >= 32)
        static_cast<NumericEdit*>(line_)->Type(QChar(keyAscii));
}

} // namespace forms
