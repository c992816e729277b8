/*
 * Drives the form controls as a user would, with keys, focus moves and clicks sent to a form that
 * is really shown, and as program code would, through their setters. Both ways are then checked
 * against the same results: the text a control reports, the events it raises and how often, and
 * the state of the Qt widget inside it. The fixture owns the shared state: a form that is created
 * and shown before each test and unloaded after it, and an object that records message boxes and
 * beeps. Events are counted by handlers connected inside the tests, so the place where a handler
 * is connected decides what it counts. Order matters around focus too, since leaving a control can
 * reformat its text or be refused.
 */
#include "common/msgbox.h"
#include "common/regional.h"
#include "common/testsupport/testsupport.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/dtpicker.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"
#include "platform/forms/twips.h"
#include "platform/testsupport/formtestutil.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace forms;
using formtest::Key;
using formtest::Pump;
using formtest::Type;

namespace {

// One shown form that each test puts its controls on.
class Controls : public ::testing::Test {
protected:
    // The form is shown while still empty. Qt does not show a child added to a visible parent by
    // itself, which is why Add calls show on each control.
    void SetUp() override {
        form = new Form(QStringLiteral("frmProva"));
        form->SetClientSize(9000, 6000);
        formtest::ShowActive(*form);
    }
    void TearDown() override {
        form->Unload();
        Pump();
    }
    // Builds the control with the form as parent and passes the other arguments on. The row comes
    // from the number of controls on the form, the new one already counted: the first gets top
    // 120, the third 120 + 400 * 2 = 920. Controls that belong in a frame or on a page are built
    // with new instead, because Add puts its control straight on the form.
    template <class C, class... A>
    C* Add(A&&... a) {
        auto* c = new C(form, std::forward<A>(a)...);
        c->Move(120, 120 + 400 * int(form->Controls().size() - 1), 3000, 315);
        c->show();
        return c;
    }
    // Pumps after the request so that what the focus change sets off, such as Exit or the
    // formatting done on leaving, has happened before the next line checks it.
    void Focus(Control* c) {
        c->SetFocus();
        Pump();
    }
    Form* form = nullptr;
    // Lives as long as the test, so it covers every message box and beep in it. Tests that count
    // call Clear first, to drop what their preparation caused.
    ScopedMsgBoxAnswerer answers;
};

} // namespace

// ------------------------------------------------------------ text box

TEST_F(Controls, KeyPressChangesOrSwallowsTheKeyByReference) {
    auto* t = Add<TextBox>(QStringLiteral("tbDi"));
    // The handler must see each key once. The comma it puts in place of the full stop is itself
    // above 32 and no digit, so a second pass would swallow it. Typing 1x2.5a gives 1, nothing, 2,
    // a comma, 5, nothing. Codes below 32, such as Backspace, go through unchanged.
    QObject::connect(t, &Control::KeyPress, t, [](int& KeyAscii) {
        if (KeyAscii == '.')
            KeyAscii = ','; // another key typed instead
        else if (KeyAscii >= 32 && !QChar(KeyAscii).isDigit())
            KeyAscii = 0; // swallowed
    });
    Focus(t);
    Type(QStringLiteral("1x2.5a"));
    EXPECT_EQ(t->Text(), "12,5");
    Key(Qt::Key_Backspace, QStringLiteral("\b")); // control keys reach the handler and pass
    EXPECT_EQ(t->Text(), "12,");
    // Delete edits without a KeyPress.
    int presses = 0;
    QObject::connect(t, &Control::KeyPress, t, [&](int&) { ++presses; });
    t->SetSelStart(0);
    // The key carries the text 0x7f, which is above 32 and no digit. Had it come through KeyPress,
    // the first handler would have swallowed it and the 1 would still be there.
    Key(Qt::Key_Delete, QStringLiteral("\x7f"));
    EXPECT_EQ(t->Text(), "2,");
    EXPECT_EQ(presses, 0);
}

TEST_F(Controls, KeyUpAndKeyDownCarryTheVirtualKeyAndShift) {
    auto* t = Add<TextBox>(QStringLiteral("tbNomeProg"));
    std::vector<std::pair<int, int>> ups;
    // Records the code and the shift state in the order the keys are released: a, b, Home, Delete,
    // shifted A. The code names the key and not the character, so a small a also arrives as 'A',
    // with shift 0.
    QObject::connect(t, &Control::KeyUp, t, [&](int& KeyCode, int Shift) { ups.emplace_back(KeyCode, Shift); });
    int swallowDown = 0;
    QObject::connect(t, &Control::KeyDown, t, [&](int& KeyCode, int) {
        // Setting the code to 0 in KeyDown cancels the key before the box acts on it. Only Delete
        // is cancelled; the letters and Home keep their effect.
        if (KeyCode == vbKeyDelete) {
            KeyCode = 0;
            ++swallowDown;
        }
    });
    Focus(t);
    Type(QStringLiteral("ab"));
    Key(Qt::Key_Home);
    Key(Qt::Key_Delete); // KeyDown set to 0: the box keeps its text
    // Home left the caret before the a, so the new letter goes in front and the text becomes Aab.
    // Had Delete worked, it would read Ab.
    Key(Qt::Key_A, QStringLiteral("A"), Qt::ShiftModifier);
    EXPECT_EQ(t->Text(), "Aab");
    EXPECT_EQ(swallowDown, 1);
    // An ASSERT, because the lines below index into the vector and must not run when it is too
    // short.
    ASSERT_GE(ups.size(), 4u);
    EXPECT_EQ(ups[0], std::make_pair(int('A'), 0));
    EXPECT_EQ(ups[2].first, vbKeyHome);
    EXPECT_EQ(ups.back(), std::make_pair(int('A'), vbShiftMask));
}

TEST_F(Controls, TextBoxMembers) {
    auto* t = Add<TextBox>(QStringLiteral("txtNome"));
    int changes = 0;
    QObject::connect(t, &Control::Change, t, [&] { ++changes; });
    t->SetMaxLength(4);
    Focus(t);
    // Six letters for a box of four: e and f are refused, and a refused letter raises no Change,
    // hence four changes and not six.
    Type(QStringLiteral("abcdef"));
    EXPECT_EQ(t->Text(), "abcd");
    EXPECT_EQ(changes, 4);

    // Positions count from 0, so start 1 and length 2 in abcd cover the b and the c.
    t->SetSelStart(1);
    t->SetSelLength(2);
    EXPECT_EQ(t->SelStart(), 1);
    EXPECT_EQ(t->SelLength(), 2);
    EXPECT_EQ(t->SelText(), "bc");
    t->SetSelStart(99); // clamped to the end, selection cleared
    EXPECT_EQ(t->SelStart(), 4);
    EXPECT_EQ(t->SelLength(), 0);
    t->SetSelStart(0);
    t->SetSelLength(99);
    EXPECT_EQ(t->SelLength(), 4);

    // Locked: the user cannot change it, code can.
    t->SetLocked(true);
    // The whole text is still selected from the lines above, so an accepted z would replace it.
    // Without that selection the full box would refuse a fifth character anyway, and the check
    // would say nothing about the lock.
    Type(QStringLiteral("z"));
    EXPECT_EQ(t->Text(), "abcd");
    t->SetText(QStringLiteral("xyz"));
    EXPECT_EQ(t->Text(), "xyz");
    EXPECT_TRUE(t->Locked());

    t->SetTag(QStringLiteral("Input1.htm"));
    EXPECT_EQ(t->Tag(), "Input1.htm");
    t->SetBackColor(RGB(255, 255, 192));
    EXPECT_EQ(t->BackColor(), RGB(255, 255, 192));
    // The colour has to reach the palette of the inner widget, under the Base role, which is what
    // Qt paints behind text in an entry field.
    EXPECT_EQ(t->Inner()->palette().color(QPalette::Base), QColor(255, 255, 192));
}

TEST_F(Controls, MultiLineTextBox) {
    auto* t = Add<TextBox>(QStringLiteral("txtNote"), true);
    EXPECT_TRUE(t->MultiLine());
    t->SetText(QStringLiteral("riga 1\nriga 2"));
    EXPECT_EQ(t->Text(), "riga 1\nriga 2");
    // The selection runs over the line break: it holds the 1, the break and the r of the second
    // line. The break therefore counts as one character.
    t->SetSelStart(5);
    t->SetSelLength(3);
    EXPECT_EQ(t->SelLength(), 3);
}

TEST_F(Controls, ExitRefusalKeepsTheFocusLikeValidate) {
    auto* a = Add<TextBox>(QStringLiteral("tbLargIngresso"));
    auto* b = Add<TextBox>(QStringLiteral("tbLargAccesso"));
    int exits = 0;
    // Runs when the focus is about to leave the first box, and Cancel decides whether it may. On
    // the first leave the box is empty, is filled with 3,50 and lets go; on the second it holds 0,
    // so Cancel is true and the focus comes back.
    QObject::connect(a, &Control::Exit, a, [&](bool& Cancel) {
        ++exits;
        if (a->Text().isEmpty()) a->SetText(QStringLiteral("3,50")); // a default, not a refusal
        Cancel = a->Text() == "0";
    });
    Focus(a);
    Focus(b);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(a->Text(), "3,50");
    // Qt's focus widget is the entry field inside the control and not the control itself, so the
    // comparison has to be made with Inner().
    EXPECT_EQ(QApplication::focusWidget(), b->Inner());
    Focus(a);
    a->SetText(QStringLiteral("0"));
    Focus(b);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(QApplication::focusWidget(), a->Inner());
}

// ------------------------------------------------------------ masked box

TEST_F(Controls, MaskedBoxReadsEmptyUntilTypedAndClipsLiterals) {
    struct Case {
        QString mask;
        QString typed;
        QString text;
        QString clip;
    };
    // Text pads the free places with the prompt character and keeps the mask's literals, while
    // ClipText gives just what was typed. In the third row the refused a takes up no place, so the
    // 0 lands in the second one. In the sixth row the backslash only keeps the compiler from
    // reading a trigraph; the mask is two letters, a dash and three digits. In the last row the >
    // takes no place and turns the letters after it into capitals.
    const Case cases[] = {
        {"#####", "", "", ""}, // untouched reads ""
        {"#####", "20", "20___", "20"},
        {"#####", "2a0", "20___", "20"}, // a letter has no place
        {"(###) ###-####", "0612345678", "(061) 234-5678", "0612345678"},
        {"(###) ###-####", "06", "(06_) ___-____", "06"},
        {"?\?-###", "ab123", "ab-123", "ab123"},
        {">??", "ab", "AB", "AB"},
    };
    for (const Case& c : cases) {
        auto* m = Add<MaskEdBox>(QStringLiteral("txtCAP"));
        m->SetMask(c.mask);
        Focus(m);
        // Puts the caret on the first place, so the result does not depend on where taking the
        // focus left it.
        m->SetSelStart(0);
        Type(c.typed);
        EXPECT_EQ(m->Text(), c.text) << c.mask.toStdString() << " " << c.typed.toStdString();
        EXPECT_EQ(m->ClipText(), c.clip) << c.mask.toStdString() << " " << c.typed.toStdString();
    }
}

TEST_F(Controls, MaskedBoxPromptCharAndCodeText) {
    auto* m = Add<MaskEdBox>(QStringLiteral("txtTel"));
    // The prompt is the same character the mask uses for a digit. An untouched box must still read
    // empty instead of giving back its own prompts.
    m->SetPromptChar('#');
    m->SetMask(QStringLiteral("###-###"));
    EXPECT_EQ(m->Text(), "");
    // Code may leave the literals out: the six digits are spread over the places and the dash is
    // added between them.
    m->SetText(QStringLiteral("123456"));
    EXPECT_EQ(m->Text(), "123-456");
    EXPECT_EQ(m->ClipText(), "123456");
    m->SetSelStart(4);
    // The text 123-456 has seven characters, so from position 4 there are three left and 99 is cut
    // down to 3.
    m->SetSelLength(99);
    EXPECT_EQ(m->SelStart(), 4);
    EXPECT_EQ(m->SelLength(), 3);
    m->SetText(QString());
    EXPECT_EQ(m->Text(), "");
}

TEST_F(Controls, MaskedBoxWithoutMaskAppliesItsFormatOnLeaving) {
    auto* m = Add<MaskEdBox>(QStringLiteral("txtFattore"));
    auto* other = Add<TextBox>(QStringLiteral("txtAltro"));
    // The full stop in the format stands for the decimal separator, whichever one the program
    // shows: with ##0.00 the value 2 comes out as 2,00.
    m->SetFormat(QStringLiteral("##0.00"));
    m->SetText(QStringLiteral("2"));
    EXPECT_EQ(m->Text(), "2,00"); // code sets it: formatted at once
    Focus(m);
    m->SetSelStart(0);
    // Selects everything, so that the typed 3,5 replaces 2,00 instead of being added to it.
    m->SetSelLength(99);
    Type(QStringLiteral("3,5"));
    EXPECT_EQ(m->Text(), "3,5"); // not while typing
    Focus(other);
    EXPECT_EQ(m->Text(), "3,50");
    m->SetText(QStringLiteral("abc")); // not a number: left as it is
    EXPECT_EQ(m->Text(), "abc");
}

// ---------------------------------------------------------- numeric box

TEST_F(Controls, NumericBoxTyping) {
    // ints and decs limit the digits before and after the separator, min is the lowest allowed
    // value, and beeps is how many typed keys must be turned down audibly.
    struct Case {
        int ints;
        int decs;
        double min;
        QString typed;
        QString text;
        int beeps;
    };
    // With two decimals, 1,234 keeps the 2 and the 3 and beeps at the 4. With one integer digit
    // and no decimals, 1,2 beeps twice: at the separator, and at the 2, which would then be a
    // second integer digit.
    const Case cases[] = {
        {5, 2, 0, "12,5", "12,5", 0},
        {5, 2, 0, "12.5", "12,5", 0}, // the full stop gives the program's comma
        {5, 2, 0, "1,234", "1,23", 1}, // a third decimal beeps
        {5, 2, 0, "123456", "12345", 1}, // at most five integer digits
        {5, 2, 0, "1,,2", "1,2", 0}, // the separator typed again moves past it
        {5, 2, 0, "1a2", "12", 1},
        {3, 2, -100, "-3,5", "-3,5", 0},
        {1, 0, 0, "1,2", "1", 2}, // no decimals: the separator beeps, and a second digit
        // Last: leaving refuses it, so the box keeps the focus.
        {5, 2, 0, "-3", "-3", 0}, // a minus is never dropped: leaving refuses it with the range
    };
    for (const Case& c : cases) {
        auto* n = Add<SmartTextBox>(QStringLiteral("txtFlusso"));
        n->SetIntegerDigits(c.ints);
        n->SetDecimals(c.decs);
        n->SetMin(c.min);
        // A new numeric box already holds the separator, so it is emptied first; otherwise the
        // typed text would be mixed with it.
        n->SetText(QString());
        Focus(n);
        // Taking the focus makes the box of the row before format its text. Clearing after that
        // leaves only the beeps of this row's typing.
        answers.Clear();
        Type(c.typed);
        EXPECT_EQ(n->Text(), c.text) << c.typed.toStdString();
        EXPECT_EQ(answers.Beeps(), c.beeps) << c.typed.toStdString();
    }
}

TEST_F(Controls, NumericBoxLeavingFormatsOrRefusesAValueOutsideItsRange) {
    // typed replaces the starting text, after is what the box shows once it has been asked to let
    // go of the focus, and refused tells whether it kept it.
    struct Case {
        QString typed;
        QString after;
        bool refused;
    };
    // Range 0 to 1000, default 5, two decimals.
    const Case cases[] = {
        {"12,5", "12,50", false}, {"1001", "1001", true}, // outside the range: said, kept as typed, the focus stays
        {"-3", "-3", true}, // a minus where no negative is allowed: the same
        {"", ",", false}, // emptied: the bare separator
        {"0", "0,00", false},
    };
    for (const Case& c : cases) {
        auto* n = Add<SmartTextBox>(QStringLiteral("txtFlussoTempo1"));
        auto* other = Add<TextBox>(QStringLiteral("txtAltro"));
        n->SetMin(0);
        n->SetMax(1000);
        // The default is set to show that leaving does not put it in: the emptied box of the
        // fourth row ends up with the bare separator and not with 5,00.
        n->SetDefault(5);
        n->SetFieldName(QStringLiteral("Flusso q1"));
        n->SetText(QStringLiteral(",00"));
        Focus(n);
        n->SetSelStart(0);
        // With all of the text selected, a single Backspace empties the box, and typing replaces
        // what was there.
        n->SetSelLength(99);
        if (c.typed.isEmpty())
            Key(Qt::Key_Backspace, QStringLiteral("\b"));
        else
            Type(c.typed);
        // Cleared after the typing, so that only a message shown on leaving is counted.
        answers.Clear();
        Focus(other);
        EXPECT_EQ(n->Text(), c.after) << c.typed.toStdString();
        EXPECT_EQ(n->HasFocusNow(), c.refused) << c.typed.toStdString();
        if (c.refused) {
            // Exactly one message per refusal. It is an ASSERT because the next lines read the
            // first entry, which must exist.
            ASSERT_EQ(answers.Shown().size(), 1u) << c.typed.toStdString();
            EXPECT_EQ(
                answers.Shown()[0].prompt,
                QStringLiteral("Attenzione! valori ammessi per il campo 'Flusso q1': MINIMO = 0; MASSIMO = 1000"));
            EXPECT_EQ(answers.Shown()[0].buttons, vbExclamation | vbOKOnly);
            // Put right, the box lets the focus go.
            n->SetSelStart(0);
            n->SetSelLength(99);
            // A value inside the range frees the focus. The next row needs that as well: while
            // this box refuses to be left, no new box could take the focus and be typed into.
            Type(QStringLiteral("7"));
            Focus(other);
            EXPECT_EQ(n->Text(), QStringLiteral("7,00"));
            EXPECT_FALSE(n->HasFocusNow());
        } else {
            EXPECT_TRUE(answers.Shown().empty());
        }
    }
}

TEST_F(Controls, NumericBoxKeepsTextSetByCode) {
    auto* n = Add<SmartTextBox>(QStringLiteral("txtTarget"));
    auto* other = Add<TextBox>(QStringLiteral("txtAltro"));
    n->SetMin(0);
    n->SetMax(100);
    EXPECT_EQ(n->Text(), ","); // a new box holds the separator
    // The digit limits, the range and the format guard what the user enters. A value given by code
    // is kept exactly, here one far above the maximum of 100 and with three decimals.
    n->SetText(QStringLiteral("123456,789")); // past the range and the digits
    EXPECT_EQ(n->Text(), "123456,789");
    Focus(n);
    // The focus comes and goes without an edit, so leaving must neither round the text nor refuse
    // it, although it lies outside the range.
    Focus(other); // left untouched: not reformatted
    EXPECT_EQ(n->Text(), "123456,789");
    n->SetForeColor(RGB(255, 0, 0));
    EXPECT_EQ(n->Inner()->palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST_F(Controls, NumericBoxPasteIsFiltered) {
    auto* n = Add<SmartTextBox>(QStringLiteral("txtE"));
    n->SetText(QString());
    Focus(n);
    // The paste goes straight into the inner line edit. The cast gives null if the control wraps
    // another kind of widget, and the ASSERT stops the test there.
    auto* line = qobject_cast<QLineEdit*>(n->Inner());
    ASSERT_NE(line, nullptr);
    // insert sends no key events, so the text does not pass through the key handling that the
    // typing tests use. The comma and the refusal of the x must come from a check on the text
    // itself.
    line->insert(QStringLiteral("12.5")); // a paste with a full stop reads as the comma
    EXPECT_EQ(n->Text(), "12,5");
    line->insert(QStringLiteral("x"));
    EXPECT_EQ(n->Text(), "12,5");
}

TEST_F(Controls, NumericBoxFollowsTheProgramSeparator) {
    // The separators belong to the whole program and not to one box. They are changed before the
    // box is built, so it starts out with the full stop as its decimal separator.
    SetProgramSeparators(NumberSeparators{'.', ','});
    auto* n = Add<SmartTextBox>(QStringLiteral("txtE"));
    n->SetText(QString());
    Focus(n);
    Type(QStringLiteral("3,2"));
    EXPECT_EQ(n->Text(), "3.2");
    // Puts the comma back for the tests that run after this one. The check above is an EXPECT,
    // which does not leave the test when it fails, so this line is reached then too.
    SetProgramSeparators(NumberSeparators{',', '.'});
}

// ------------------------------------------------------ combo and list

TEST_F(Controls, ListIndexRaisesChangeOnceAndGuardsItsRange) {
    auto* cb = Add<ComboBox>(QStringLiteral("cBoxBeta"));
    auto* lb = Add<ListBox>(QStringLiteral("listDX"));
    for (const QString& s : {QStringLiteral("Ramo 1"), QStringLiteral("Ramo 2"), QStringLiteral("Ramo 3")}) {
        cb->AddItem(s);
        lb->AddItem(s);
    }
    // Both controls go through the same steps and must behave alike. The list functions are called
    // through their own types, so the lambdas below pick the right pointer for each pass.
    for (Control* c : std::initializer_list<Control*>{cb, lb}) {
        int changes = 0, clicks = 0;
        QObject::connect(c, &Control::Change, c, [&] { ++changes; });
        QObject::connect(c, &Control::Click, c, [&] { ++clicks; });
        auto idx = [&] { return c == cb ? cb->ListIndex() : lb->ListIndex(); };
        // The result tells whether the index is allowed, not whether anything changed: choosing 1
        // again gives true without a Change. With three items the allowed values are -1 to 2,
        // where -1 clears the choice.
        auto set = [&](int i) { return c == cb ? cb->SetListIndex(i) : lb->SetListIndex(i); };
        auto text = [&] { return c == cb ? cb->Text() : lb->Text(); };
        EXPECT_EQ(idx(), -1) << c->Name().toStdString(); // no choice after AddItem
        EXPECT_EQ(text(), "");
        EXPECT_TRUE(set(1));
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(text(), "Ramo 2");
        EXPECT_TRUE(set(1)); // the same index: no Change
        EXPECT_EQ(changes, 1);
        EXPECT_FALSE(set(3)); // out of range: ignored
        EXPECT_FALSE(set(-2));
        EXPECT_EQ(idx(), 1);
        EXPECT_TRUE(set(-1));
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(text(), "");
        // Just a lower bound: whether choosing the same index again raises another Click is left
        // open here, unlike for Change, whose count is exact.
        EXPECT_GE(clicks, 2);
    }
    // Reading past the end gives an empty text instead of failing.
    EXPECT_EQ(cb->List(5), "");
    EXPECT_EQ(cb->ListCount(), 3);
}

TEST_F(Controls, ComboKeepsItsChoiceThroughInsertAndRemove) {
    auto* cb = Add<ComboBox>(QStringLiteral("cbSegmento"));
    cb->AddItem(QStringLiteral("10"));
    cb->AddItem(QStringLiteral("15"));
    cb->SetListIndex(1);
    // The choice belongs to the item and not to its number. With 5 put in front, the list is 5,
    // 10, 15 and the chosen 15 moves from index 1 to 2.
    cb->AddItem(QStringLiteral("5"), 0);
    EXPECT_EQ(cb->ListIndex(), 2);
    EXPECT_EQ(cb->Text(), "15");
    cb->RemoveItem(0);
    EXPECT_EQ(cb->Text(), "15");
    // The list is now 10, 15, so this removes the chosen item itself. No neighbour takes its
    // place: the index becomes -1.
    cb->RemoveItem(1);
    EXPECT_EQ(cb->ListIndex(), -1);
    cb->SetItemData(0, 42);
    EXPECT_EQ(cb->ItemData(0), 42);
    cb->SetText(QStringLiteral("10"));
    EXPECT_EQ(cb->ListIndex(), 0);
    cb->SetText(QStringLiteral("manca")); // a drop-down list has no such item
    EXPECT_EQ(cb->ListIndex(), -1);
    cb->Clear();
    EXPECT_EQ(cb->ListCount(), 0);
}

TEST_F(Controls, DropDownComboTakesTypedText) {
    auto* cb = Add<ComboBox>(QStringLiteral("cbComune"), vbComboDropdown);
    int changes = 0;
    QObject::connect(cb, &Control::Change, cb, [&] { ++changes; });
    cb->AddItem(QStringLiteral("Roma"));
    EXPECT_EQ(cb->Text(), "");
    // Text that matches no item is kept in the edit part, with ListIndex at -1, and still raises
    // one Change.
    cb->SetText(QStringLiteral("Rieti"));
    EXPECT_EQ(cb->Text(), "Rieti");
    EXPECT_EQ(cb->ListIndex(), -1);
    EXPECT_EQ(changes, 1);
    // The search for an item ignores upper and lower case, so roma finds Roma.
    cb->SetText(QStringLiteral("roma")); // an item of that text is chosen
    EXPECT_EQ(cb->ListIndex(), 0);
    cb->SetSelStart(0);
    cb->SetSelLength(99);
    EXPECT_EQ(cb->SelLength(), 4);
    EXPECT_EQ(cb->SelStart(), 0);
}

TEST_F(Controls, UserChoiceInAComboRaisesChangeAndClick) {
    auto* cb = Add<ComboBox>(QStringLiteral("cbLista"));
    cb->AddItem(QStringLiteral("a"));
    cb->AddItem(QStringLiteral("b"));
    int changes = 0, clicks = 0;
    QObject::connect(cb, &Control::Change, cb, [&] { ++changes; });
    QObject::connect(cb, &Control::Click, cb, [&] { ++clicks; });
    cb->Combo()->setCurrentIndex(1);
    // Qt raises activated only for a choice made by the user, so setCurrentIndex alone would not
    // look like a pick. The two lines together must still count as one Change and one Click.
    emit cb->Combo()->activated(1); // what a pick in the drop-down sends
    EXPECT_EQ(cb->ListIndex(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 1);
    cb->SetLocked(true); // locked: the pick is undone
    cb->Combo()->setCurrentIndex(0);
    emit cb->Combo()->activated(0);
    EXPECT_EQ(cb->ListIndex(), 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(Controls, CheckListRaisesItemCheckWithThatItemCurrent) {
    auto* lb = Add<ListBox>(QStringLiteral("lstRami"), vbListBoxCheckbox);
    for (int i = 1; i <= 4; ++i) lb->AddItem(QStringLiteral("Ramo %1").arg(i));
    // ListIndex is read while the event runs, because a handler may rely on it to find the ticked
    // item. It must already point there, although the tick was set without choosing the row first.
    std::vector<std::pair<int, int>> checks; // item, ListIndex inside the handler
    QObject::connect(lb, &ListBox::ItemCheck, lb, [&](int Item) { checks.emplace_back(Item, lb->ListIndex()); });
    // The user ticks item 2.
    lb->ListWidget()->item(2)->setCheckState(Qt::Checked);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0], std::make_pair(2, 2));
    EXPECT_TRUE(lb->Selected(2));
    // Code ticks item 0 and clears item 2; setting what it has does nothing.
    lb->SetSelected(0, true);
    // Three events in all: item 2 ticked by the user, item 0 ticked by code, item 2 cleared by
    // code. The second clearing finds the item clear and raises nothing, which leaves one ticked
    // item.
    lb->SetSelected(2, false);
    lb->SetSelected(2, false);
    EXPECT_EQ(checks.size(), 3u);
    EXPECT_EQ(lb->SelCount(), 1);
    EXPECT_FALSE(lb->Selected(7));
}

// ------------------------------------------------------ buttons and spins

TEST_F(Controls, CheckBoxAndOptionButtonsRaiseClickFromCode) {
    auto* chk = Add<CheckBox>(QStringLiteral("CheckBoxDM"), QStringLiteral("Verifica"));
    int clicks = 0;
    QObject::connect(chk, &Control::Click, chk, [&] { ++clicks; });
    chk->SetValue(vbChecked);
    // The value is already set, so no second Click comes; the count below stays at 1.
    chk->SetValue(vbChecked);
    EXPECT_EQ(chk->Value(), vbChecked);
    EXPECT_EQ(clicks, 1);
    chk->Box()->click(); // the user clears it
    EXPECT_EQ(chk->Value(), vbUnchecked);
    EXPECT_EQ(clicks, 2);

    // Options group by container: the form's two, and the frame's own.
    auto* o1 = Add<OptionButton>(QStringLiteral("optCostante"));
    auto* o2 = Add<OptionButton>(QStringLiteral("optPercentuale"));
    auto* fra = Add<Frame>(QStringLiteral("fraAltro"));
    // Built with new and the frame as parent, since the parent decides which group an option
    // button belongs to.
    auto* o3 = new OptionButton(fra, QStringLiteral("optVeicoli"));
    int optClicks = 0;
    QObject::connect(o2, &Control::Click, o2, [&] { ++optClicks; });
    o1->SetValue(true);
    o3->SetValue(true);
    // Choosing the second option clears the first, which shares its container, and leaves the one
    // in the frame set. The counter hears the second button only.
    o2->Button()->click();
    EXPECT_FALSE(o1->Value());
    EXPECT_TRUE(o2->Value());
    EXPECT_TRUE(o3->Value());
    EXPECT_EQ(optClicks, 1);
}

TEST_F(Controls, HorizontalSpinButtonsGoDownToTheLeft) {
    auto* spin = Add<SpinButton>(QStringLiteral("SpinButtonAngolo"), fmOrientationHorizontal);
    QStringList events;
    QObject::connect(spin, &SpinButton::SpinUp, spin, [&] { events << "up"; });
    QObject::connect(spin, &SpinButton::SpinDown, spin, [&] { events << "down"; });
    EXPECT_EQ(spin->DownArrow()->arrowType(), Qt::LeftArrow);
    EXPECT_EQ(spin->UpArrow()->arrowType(), Qt::RightArrow);
    EXPECT_LT(spin->DownArrow()->x(), spin->UpArrow()->x() + 1);
    spin->DownArrow()->click();
    spin->UpArrow()->click();
    EXPECT_EQ(events, QStringList({"down", "up"}));

    // With no orientation given, the arrows point up and down.
    auto* v = Add<SpinButton>(QStringLiteral("SelRami"));
    v->SetMin(3);
    v->SetMax(7);
    v->SetValue(7);
    int ups = 0;
    QObject::connect(v, &SpinButton::SpinUp, v, [&] { ++ups; });
    EXPECT_EQ(v->UpArrow()->arrowType(), Qt::UpArrow);
    v->ClickUp(); // at the end: the event still comes, the value stays
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(v->Value(), 7);
    // A disabled spin button raises no event at all, unlike one that merely stands at the end of
    // its range.
    v->SetEnabled(false);
    v->ClickUp();
    EXPECT_EQ(ups, 1);
}

TEST_F(Controls, UpDownKeepsItsBuddyInStep) {
    auto* txt = Add<TextBox>(QStringLiteral("txtCondizioniNotturne"));
    auto* ud = Add<UpDown>(QStringLiteral("UpDownCondizioniNotturne"));
    // The lock stops typing only; the spin control must still be able to write its value into the
    // box.
    txt->SetLocked(true);
    ud->SetMin(1);
    ud->SetMax(30);
    ud->SetBuddyControl(txt);
    ud->SetValue(5);
    EXPECT_EQ(txt->Text(), "5");
    ud->ClickUp();
    EXPECT_EQ(txt->Text(), "6");
    ud->SetValue(30);
    ud->ClickUp();
    EXPECT_EQ(ud->Value(), 30);
    ud->ClickDown();
    EXPECT_EQ(txt->Text(), "29");

    // An editable buddy: a typed value is where the next step starts.
    auto* perc = Add<TextBox>(QStringLiteral("txtPercentile"));
    auto* ud2 = Add<UpDown>(QStringLiteral("UpDwPercentile"));
    ud2->SetMin(90);
    ud2->SetMax(99);
    ud2->SetValue(95);
    ud2->SetBuddyControl(perc);
    // The spin control still holds 95 when the text becomes 97. The next step counts from the
    // text, so it gives 98 and not 96.
    perc->SetText(QStringLiteral("97"));
    ud2->ClickUp();
    EXPECT_EQ(ud2->Value(), 98);
    EXPECT_EQ(perc->Text(), "98");
    // A text beyond the range is brought back into it by the step: from 120, one up ends at the
    // maximum of 99.
    perc->SetText(QStringLiteral("120"));
    ud2->ClickUp();
    EXPECT_EQ(perc->Text(), "99");
}

TEST_F(Controls, EnterPressesTheDefaultButtonAndEscTheCancelOne) {
    auto* t = Add<TextBox>(QStringLiteral("tbNomeProg"));
    auto* avanti = Add<CommandButton>(QStringLiteral("cbAvanti"), QStringLiteral("Avanti >"));
    auto* annulla = Add<CommandButton>(QStringLiteral("cbAnnulla"), QStringLiteral("Annulla"));
    avanti->SetDefault(true);
    annulla->SetCancel(true);
    QStringList pressed;
    QObject::connect(avanti, &Control::Click, avanti, [&] { pressed << "avanti"; });
    QObject::connect(annulla, &Control::Click, annulla, [&] { pressed << "annulla"; });
    Focus(t);
    Key(Qt::Key_Return, QStringLiteral("\r"));
    Key(Qt::Key_Escape, QStringLiteral("\x1b"));
    // The Cancel button has the focus now, so Enter presses it although the other button is the
    // default. That is the third press in the list.
    Focus(annulla);
    Key(Qt::Key_Return, QStringLiteral("\r")); // a focused button takes Enter itself
    Focus(t);
    // A disabled default button does not react to Enter, and no other button stands in for it, so
    // the list stays at three entries.
    avanti->SetEnabled(false);
    Key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(pressed, QStringList({"avanti", "annulla", "annulla"}));
}

TEST_F(Controls, CommandButtonPressAndPicture) {
    testsupport::TempDir dir;
    auto* cmd = Add<CommandButton>(QStringLiteral("cbAvanti"), QStringLiteral("Avanti >"));
    int clicks = 0;
    QObject::connect(cmd, &Control::Click, cmd, [&] { ++clicks; });
    // Setting a command button's value to true counts as a press and raises Click, just as the
    // mouse does on the next line.
    cmd->SetValue(true);
    cmd->Button()->click();
    EXPECT_EQ(clicks, 2);
    cmd->SetEnabled(false);
    cmd->Press();
    EXPECT_EQ(clicks, 2);
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::red);
    const QString png = dir.path() + "/freccia.png";
    ASSERT_TRUE(img.save(png));
    EXPECT_TRUE(cmd->LoadPicture(png));
    // The missing file makes the load fail, and the icon checked next is still the one from the
    // load before.
    EXPECT_FALSE(cmd->LoadPicture(dir.path() + "/manca.png"));
    EXPECT_FALSE(cmd->Button()->icon().isNull());
}

// ------------------------------------------------------------ pictures

TEST_F(Controls, ImageLoadsGifAndPngAndRefusesOthers) {
    testsupport::TempDir dir;
    // A 1×1 red GIF, as the help and sign pictures are.
    static const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a',  1, 0, 1, 0,   0x80, 0, 0,   0xFF, 0,
                                        0,   0,   0,   0,   '!', 0xF9, 4, 0, 0, 0,   0,    0, ',', 0,    0,
                                        0,   0,   1,   0,   1,   0,    0, 2, 2, 'D', 1,    0, ';'};
    // The length is passed explicitly because the data contains zero bytes, at which a QByteArray
    // made from the pointer alone would stop.
    const QString gifPath =
        dir.Write(QStringLiteral("segnale.gif"), QByteArray(reinterpret_cast<const char*>(gif), sizeof gif));
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString pngPath = dir.path() + "/3RAMI.png";
    ASSERT_TRUE(img.save(pngPath));
    // The name ends like a picture's but the content is plain text, so the load has to fail on the
    // content.
    const QString bad = dir.Write(QStringLiteral("rotto.gif"), "non un'immagine");

    auto* image = Add<Image>(QStringLiteral("Image1"));
    // Qt reads GIF through a plugin. Checking for it first keeps a missing plugin from looking
    // like a fault in the control.
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("gif"));
    EXPECT_TRUE(image->LoadPicture(gifPath));
    EXPECT_EQ(image->Picture().size(), QSize(1, 1));
    EXPECT_EQ(image->Picture().toImage().pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_TRUE(image->LoadPicture(pngPath));
    EXPECT_EQ(image->Picture().size(), QSize(40, 20));
    EXPECT_EQ(image->size(), QSize(40, 20)); // not stretched: the control takes the picture's size
    EXPECT_FALSE(image->LoadPicture(bad));
    EXPECT_EQ(image->PicturePath(), pngPath); // a failed load keeps the picture
    image->SetStretch(true);
    image->resize(80, 80);
    // Stretched it fills the control; keeping its aspect, a 2:1 picture stays 2:1.
    const QLabel* shown = image->findChild<QLabel*>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pixmap().size(), QSize(80, 80));
    image->SetKeepAspect(true);
    // The 40 by 20 picture may grow only until one side fills the 80 by 80 control. Both sides
    // double, giving 80 by 40. The shown picture is made anew as soon as the setting changes,
    // without loading again.
    EXPECT_EQ(shown->pixmap().size(), QSize(80, 40));
    // An empty path is a valid request to take the picture away: it returns true and leaves none.
    EXPECT_TRUE(image->LoadPicture(QString()));
    EXPECT_FALSE(image->HasPicture());
}

TEST_F(Controls, LabelAndFrame) {
    auto* l = Add<Label>(QStringLiteral("lblRamoNum"), QStringLiteral("1"));
    int clicks = 0;
    QObject::connect(l, &Control::Click, l, [&] { ++clicks; });
    // Text that looks like markup. A QLabel left to guess the format would show a bold 2 and hide
    // the tags.
    l->SetCaption(QStringLiteral("<b>2</b>"));
    EXPECT_EQ(l->Caption(), "<b>2</b>");
    EXPECT_EQ(l->LabelWidget()->textFormat(), Qt::PlainText); // shown as written
    l->SetAutoSize(true);
    EXPECT_EQ(l->size(), l->LabelWidget()->sizeHint());
    auto* fra = Add<Frame>(QStringLiteral("Frame1"), QStringLiteral(" Geometria ingresso "));
    auto* inside = new TextBox(fra, QStringLiteral("txtDentro"));
    // The position is relative to the frame that holds the box, and Left gives back the same 240.
    inside->Move(240, 360, 1000, 300);
    EXPECT_EQ(inside->parentWidget(), fra);
    EXPECT_EQ(inside->Left(), 240);
    EXPECT_EQ(fra->Caption(), " Geometria ingresso ");

    // A frame's font is its title's: what stands in the frame keeps its own.
    auto* testo = new Label(fra, QStringLiteral("lblDentro"), QStringLiteral("dentro"));
    // Taken before the frame's font changes, to have something to compare with afterwards.
    const QFont prima = testo->font();
    fra->SetFontBold(true);
    fra->SetFontSize(14);
    EXPECT_TRUE(fra->FontBold());
    EXPECT_EQ(fra->FontSize(), 14);
    EXPECT_TRUE(fra->Box()->font().bold());
    // Qt hands a widget's font down to its children, so a font set on the frame itself would reach
    // these. Both the controls and the widgets inside them are checked, as either could inherit
    // it.
    for (QWidget* w : std::initializer_list<QWidget*>{testo, testo->LabelWidget(), inside, inside->Inner()}) {
        EXPECT_FALSE(w->font().bold()) << w->objectName().toStdString();
        EXPECT_EQ(w->font().pointSizeF(), prima.pointSizeF()) << w->objectName().toStdString();
    }
}

// A fixed multi-line text and a wrapped label say how much taller they must
// be to show their whole text; the box, its frame and the form grow by that.
TEST_F(Controls, FixedTextsGrowToShowWhole) {
    auto* fra = Add<Frame>(QStringLiteral("FrameSapevi"), QStringLiteral("Sapevi che..."));
    fra->Move(0, 0, 3000, 900);
    auto* t = new TextBox(fra, QStringLiteral("txtSapevi"), true);
    t->Move(120, 300, 2700, 300);
    t->SetBorderStyle(0);
    t->SetScrollBars(0);
    const QString lungo =
        QStringLiteral("Una riga dopo l'altra di un testo che non entra in una riga sola ").repeated(4);
    t->SetText(lungo);
    // Measured in pixels, like height(), so the old height plus this amount is exactly the height
    // at which the whole text shows.
    const int manca = t->MissingTextHeight();
    EXPECT_GT(manca, 0);
    const int alto = t->height(), cornice = fra->height();
    // Leaves the form just two pixels taller than the frame, so it has to grow as well or the
    // enlarged frame would be cut off.
    form->resize(form->width(), fra->height() + 2);
    GrowToShowText(*t, *fra);
    EXPECT_EQ(t->height(), alto + manca);
    EXPECT_EQ(fra->height(), cornice + manca);
    EXPECT_GE(form->height(), fra->y() + fra->height());
    EXPECT_EQ(t->MissingTextHeight(), 0);
    GrowToShowText(*t, *fra); // fits now: nothing moves
    EXPECT_EQ(t->height(), alto + manca);
    t->SetText(QStringLiteral("corto"));
    EXPECT_EQ(t->MissingTextHeight(), 0);

    auto* l = new Label(fra, QStringLiteral("lblLungo"), lungo);
    l->Move(120, 300, 2700, 255);
    EXPECT_EQ(l->MissingTextHeight(), 0); // not wrapped: no lines to count
    // The same long caption in the same label: once it wraps, it needs more lines than its height
    // can show.
    l->SetWordWrap(true);
    EXPECT_GT(l->MissingTextHeight(), 0);
}

// A one-line label widens to its caption and pushes the field after it on
// by as much; a wrapped label grows down and its frame with it, as far as
// its bottom needs, also when it started out past the frame's bottom; a
// frame and a drop-down list say what their caption and longest choice
// lack. Nothing moves when the text fits.
TEST_F(Controls, FixedLabelsFramesAndListsSayWhatTheyLack) {
    auto* l = new Label(form, QStringLiteral("lblNome"), QStringLiteral("Denominazione ramo del progetto:"));
    l->Move(240, 240, 900, 255);
    auto* campo = new TextBox(form, QStringLiteral("txtNome"));
    // The field begins where the label ends, at 240 + 900 = 1140. Widening the label alone would
    // run it over the field.
    campo->Move(1140, 210, 3000, 300);
    const int manca = l->MissingTextWidth();
    EXPECT_GT(manca, 0);
    const int x = campo->x(), largo = l->width();
    WidenToShowText(*l, {campo});
    EXPECT_EQ(l->width(), largo + manca);
    EXPECT_EQ(campo->x(), x + manca);
    EXPECT_EQ(l->MissingTextWidth(), 0);
    WidenToShowText(*l, {campo}); // fits now: nothing moves
    EXPECT_EQ(campo->x(), x + manca);
    l->SetWordWrap(true);
    EXPECT_EQ(l->MissingTextWidth(), 0); // wrapped: its lines are its height's

    auto* fra = new Frame(form, QStringLiteral("frameIndice"), QStringLiteral("Indice"));
    fra->Move(4800, 120, 2295, 1500);
    // The label sits in the frame's inner box and not in the frame itself. GrowToShowText is told
    // which frame to enlarge and must work for both.
    auto* nota = new Label(fra->Box(), QStringLiteral("labelNOTA"),
                           QStringLiteral("Attenzione.    Completare le risposte, tutte quante, prima."));
    nota->Move(120, 1200, 1400, 420); // past the frame's bottom from the start
    nota->SetWordWrap(true);
    ASSERT_GT(nota->MissingTextHeight(), 0);
    form->resize(form->width(), fra->y() + fra->height() + 2);
    GrowToShowText(*nota, *fra);
    EXPECT_EQ(nota->MissingTextHeight(), 0);
    // The frame needs room down to the label's new bottom plus a margin below it as wide as the
    // one on its left. Adding only the label's growth would not do, since the label started at
    // 1200 + 420 = 1620 in a frame 1500 high.
    EXPECT_GE(fra->height(), nota->y() + nota->height() + nota->x());
    EXPECT_GE(form->height(), fra->y() + fra->height());
    const int alta = fra->height();
    GrowToShowText(*nota, *fra);
    EXPECT_EQ(fra->height(), alta);

    auto* titolo = new Frame(form, QStringLiteral("Frame1"),
                             QStringLiteral("Seleziona il percorso dove è stato installato il programma"));
    titolo->Move(120, 3000, 2000, 1000);
    EXPECT_GT(titolo->MissingCaptionWidth(), 0);
    // Adding exactly the reported width is enough: the amount missing then becomes zero.
    titolo->resize(titolo->width() + titolo->MissingCaptionWidth(), titolo->height());
    EXPECT_EQ(titolo->MissingCaptionWidth(), 0);

    auto* scelte = new ComboBox(form, QStringLiteral("comboESPORTA"));
    scelte->Move(4800, 3000, 1200, 315);
    scelte->AddItem(QStringLiteral("Corto"));
    EXPECT_EQ(scelte->MissingTextWidth(), 0);
    // No item is chosen, so the width asked for comes from the longest item in the list and not
    // from the text on show.
    scelte->AddItem(QStringLiteral("Formato Testo lungo (.TXT)"));
    const int serve = scelte->MissingTextWidth();
    EXPECT_GT(serve, 0);
    scelte->resize(scelte->width() + serve, scelte->height());
    EXPECT_EQ(scelte->MissingTextWidth(), 0);
}

// A text colour alone never gives a label a box of its own over its container.
TEST_F(Controls, LabelPaintsItsBackgroundOnlyWhenToldTo) {
    // prima prepares the label before a text colour is set, and riempito says whether it must then
    // paint its own background.
    struct Caso {
        const char* nome;
        std::function<void(Label&)> prima;
        bool riempito;
    } casi[] = {
        {"default", [](Label&) {}, false},
        {"transparent", [](Label& l) { l.SetBackStyle(0); }, false},
        {"opaque", [](Label& l) { l.SetBackStyle(1); }, true},
        {"back colour", [](Label& l) { l.SetBackColor(vbWhite); }, true},
        {"back colour then transparent",
         [](Label& l) {
             // Order matters: a back colour makes the label opaque, and the style set after it
             // makes it transparent again.
             l.SetBackColor(vbWhite);
             l.SetBackStyle(0);
         },
         false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto* l = Add<Label>(QStringLiteral("lbRamo1"), QStringLiteral("Ingresso A"));
        c.prima(*l);
        // Tries a plain colour and a system colour. ForeColor must give back the very value that
        // was set, and neither may alter the fill.
        for (long colore : {long(vbRed), long(vbGrayText)}) {
            l->SetForeColor(colore);
            EXPECT_EQ(l->LabelWidget()->autoFillBackground(), c.riempito);
            EXPECT_EQ(l->ForeColor(), colore);
        }
        delete l;
    }
}

// ------------------------------------------------------------ pages

TEST_F(Controls, MultiPageValueRaisesChangeAndSkipsDisabledPages) {
    auto* mp = Add<MultiPage>(QStringLiteral("MultiPage1"));
    mp->Move(120, 120, 6000, 3000);
    for (const QString& c :
         {QStringLiteral("Parametri geometrici ingresso"), QStringLiteral("Parametri aggiuntivi ingresso"),
          QStringLiteral("Verifica deflessione"), QStringLiteral("Verifica visibilità")})
        mp->AddPage(c, c);
    int changes = 0, clicks = 0;
    QObject::connect(mp, &Control::Change, mp, [&] { ++changes; });
    QObject::connect(mp, &Control::Click, mp, [&] { ++clicks; });
    EXPECT_EQ(mp->Value(), 0);
    EXPECT_EQ(mp->Count(), 4);
    // The last two pages are closed now. Choosing one of them from code returns false, leaves the
    // value at 0 and raises nothing, as the totals below show.
    mp->SetPageEnabled(2, false);
    mp->SetPageEnabled(3, false);
    EXPECT_FALSE(mp->SetValue(2));
    EXPECT_EQ(mp->Value(), 0);
    EXPECT_TRUE(mp->SetValue(1));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(mp->Tabs()->currentIndex(), 1);
    mp->SetPageEnabled(2, true);
    mp->Tabs()->setCurrentIndex(2); // the user picks the third page
    EXPECT_EQ(mp->Value(), 2);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(mp->SetValue(0)); // selecting the first page again runs its Click
    EXPECT_TRUE(mp->SetValue(0));
    EXPECT_EQ(changes, 3);
    // Change comes when the page differs, Click at each successful selection. Pages 1, 2, 0 and 0
    // again make three changes and four clicks; the refused page counts in neither.
    EXPECT_EQ(clicks, 4);
    // A control on a page belongs to the form.
    auto* chk = new CheckBox(mp->Page(2), QStringLiteral("chkPagina"));
    // The form is found through the page and its container, not just through the direct parent.
    EXPECT_EQ(chk->ParentForm(), form);
    mp->SetPageCaption(1, QStringLiteral("Uscita"));
    EXPECT_EQ(mp->PageCaption(1), "Uscita");
}

TEST_F(Controls, LineFollowsItsEnds) {
    auto* l = Add<Line>(QStringLiteral("Line1"));
    // The ends keep the order they were given in, so X1 stays 1500 although it is the right-hand
    // one. Only the control's rectangle is put in order, so that it covers both.
    l->SetEnds(1500, 3000, 300, 600); // ends in any order
    l->SetBorderColor(RGB(255, 0, 0));
    EXPECT_EQ(l->X1(), 1500);
    EXPECT_EQ(l->Y2(), 600);
    const QRect box = l->geometry();
    EXPECT_TRUE(box.contains(QPoint(TwipsToPixelsX(300), TwipsToPixelsY(600))));
    EXPECT_TRUE(box.contains(QPoint(TwipsToPixelsX(1500), TwipsToPixelsY(3000))));
    const QImage img = l->grab().toImage();
    // Halfway between the ends: (1500 + 300) / 2 = 900 and (3000 + 600) / 2 = 1800. The control's
    // corner is subtracted because the grabbed image starts there and not at the form's origin.
    const QPoint mid = QPoint(TwipsToPixelsX(900), TwipsToPixelsY(1800)) - box.topLeft();
    EXPECT_EQ(img.pixelColor(mid), QColor(255, 0, 0));
    EXPECT_EQ(l->Kind(), ControlKind::Line);
}

TEST_F(Controls, ProgressBarStaysInItsRange) {
    auto* pb = Add<ProgressBar>(QStringLiteral("ProgressBar1"));
    pb->SetMax(20000);
    // Values past either end are moved to that end instead of being refused: 25000 becomes 20000,
    // and -4 becomes 0, the minimum when none is set.
    pb->SetValue(25000);
    EXPECT_EQ(pb->Value(), 20000);
    pb->SetValue(-4);
    EXPECT_EQ(pb->Value(), 0);
}

// ------------------------------------------------------------ pickers

TEST_F(Controls, TimePickerWithCustomFormat) {
    auto* dt = Add<DTPicker>(QStringLiteral("txtTempo1"), dtpCustom);
    dt->SetCustomFormat(QStringLiteral("HH:mm"));
    int changes = 0;
    QObject::connect(dt, &Control::Change, dt, [&] { ++changes; });
    // Minutes count from midnight: 7 * 60 + 5 = 425, shown as 07:05.
    dt->SetMinutes(7 * 60 + 5);
    EXPECT_EQ(dt->Text(), "07:05");
    EXPECT_EQ(dt->Minutes(), 425);
    EXPECT_DOUBLE_EQ(dt->Value(), vb::TimeSerial(7, 5, 0)); // a time: no date part
    EXPECT_EQ(changes, 1);
    // The same time given as a fraction of a day. It must be recognised as equal, so no Change is
    // raised.
    dt->SetValue(vb::TimeSerial(7, 5, 0));
    EXPECT_EQ(changes, 1);
    dt->SetValue(vb::TimeSerial(23, 59, 0));
    EXPECT_EQ(dt->Text(), "23:59");
    EXPECT_EQ(changes, 2);
    // The user steps the minutes.
    Focus(dt);
    // stepDown acts on the current section, so the minutes are chosen first; otherwise the hour
    // might move. 23:59 becomes 23:58, and the step raises one Change like a value set by code.
    dt->Edit()->setCurrentSection(QDateTimeEdit::MinuteSection);
    dt->Edit()->stepDown();
    EXPECT_EQ(dt->Minutes(), 23 * 60 + 58);
    EXPECT_EQ(changes, 3);
}

TEST_F(Controls, DatePickerShowsItalianDates) {
    auto* dt = Add<DTPicker>(QStringLiteral("txtData"));
    // A day and a month that are both below 13 would show up swapped if the order were wrong: 9
    // March must read 09/03.
    dt->SetDateValue(QDate(2014, 3, 9));
    EXPECT_EQ(dt->Text(), "09/03/2014");
    EXPECT_DOUBLE_EQ(dt->Value(), vb::DateSerial(2014, 3, 9));
    dt->SetValue(vb::DateSerial(2026, 12, 31));
    EXPECT_EQ(dt->DateValue(), QDate(2026, 12, 31));
}

// -------------------------------------------------------- texts of any kind

TEST_F(Controls, TextOfAnyTextLikeControl) {
    auto* t = Add<TextBox>(QStringLiteral("a"));
    auto* l = Add<Label>(QStringLiteral("b"));
    auto* n = Add<SmartTextBox>(QStringLiteral("c"));
    auto* chk = Add<CheckBox>(QStringLiteral("d"));
    SetTextOf(t, QStringLiteral("uno"));
    SetTextOf(l, QStringLiteral("due"));
    SetTextOf(n, QStringLiteral("3,5"));
    // A check box is not one of the controls these two functions handle: setting does nothing and
    // reading gives an empty text, with no failure.
    SetTextOf(chk, QStringLiteral("niente"));
    EXPECT_EQ(TextOf(t), "uno");
    EXPECT_EQ(TextOf(l), "due");
    EXPECT_EQ(TextOf(n), "3,5");
    EXPECT_EQ(TextOf(chk), "");
}
