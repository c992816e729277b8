// The key filter of the wizard's numeric fields.

#include "cad/session/KykloCAD_Stato.h"
#include "cad/wizard/RegoleCampi.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"
#include "platform/testsupport/formtestutil.h"

#include "common/msgbox.h"
#include "common/regional.h"

#include <gtest/gtest.h>

using namespace kyklocad;

namespace {

// ------------------------------------------------------------ key filter

class FiltroTasti : public ::testing::Test {
protected:
    // formtest::Type is given no target, so the box must be visible on an active form and hold the
    // focus before a test types anything.
    void SetUp() override {
        SetProgramSeparators({QChar(u','), QChar(u'.')});
        form = new forms::Form(QStringLiteral("frmProva"));
        form->SetClientSize(6000, 3000);
        casella = new forms::TextBox(form, QStringLiteral("tbDi"));
        casella->Move(120, 120, 2000, 315);
        casella->show();
        formtest::ShowActive(*form);
        casella->SetFocus();
        formtest::Pump();
    }
    void TearDown() override {
        form->Unload();
        formtest::Pump();
        SetProgramSeparators({QChar(u','), QChar(u'.')});
    }
    // The field filters with these digit limits from now on.
    void Limiti(int interi, int decimali) {
        // Only one filter may be connected at a time: with two, a refused key would be judged and
        // could beep twice. On the first call the connection is still empty and disconnecting it
        // does nothing.
        QObject::disconnect(conn);
        // The key arrives by reference, which is how the filter can hand back another one, such as
        // a comma for a typed point.
        conn = QObject::connect(casella, &forms::Control::KeyPress, casella, [this, interi, decimali](int& k) {
            FiltraTastoNumerico(*casella, k, interi, decimali);
        });
    }
    forms::Form* form = nullptr;
    forms::TextBox* casella = nullptr;
    QMetaObject::Connection conn;
    ScopedMsgBoxAnswerer box;
};

TEST_F(FiltroTasti, TreInteriEDueDecimaliConLaVirgolaDelProgramma) {
    Limiti(3, 2);
    formtest::Type(QStringLiteral("1234"));
    EXPECT_EQ(casella->Text(), "123,4"); // the separator comes before the fourth digit
    EXPECT_EQ(box.Beeps(), 0);
    formtest::Type(QStringLiteral("5"));
    EXPECT_EQ(casella->Text(), "123,45");
    // Both decimals are taken, so the key is refused with a beep and the text stays as it was.
    formtest::Type(QStringLiteral("6"));
    EXPECT_EQ(casella->Text(), "123,45");
    EXPECT_EQ(box.Beeps(), 1);
    // Three digits, the separator and two decimals make 6.
    EXPECT_EQ(casella->MaxLength(), 6);
    // 44 is the character code of the comma; with the point as separator it is 46, as a later test
    // checks.
    EXPECT_EQ(SeparatoreTasto, 44);
}

TEST_F(FiltroTasti, IlPuntoDiventaVirgolaEUnSecondoSeparatoreSuona) {
    Limiti(3, 2);
    formtest::Type(QStringLiteral("12.5"));
    EXPECT_EQ(casella->Text(), "12,5");
    // The text already holds a separator, so either character is refused, one beep each.
    formtest::Type(QStringLiteral(","));
    formtest::Type(QStringLiteral("."));
    EXPECT_EQ(casella->Text(), "12,5");
    EXPECT_EQ(box.Beeps(), 2);
    // Letters and signs never pass.
    formtest::Type(QStringLiteral("a-"));
    EXPECT_EQ(casella->Text(), "12,5");
    // The count runs on from the two separators: the letter and the minus sign add one beep each.
    EXPECT_EQ(box.Beeps(), 4);
}

TEST_F(FiltroTasti, ConIlPuntoComeSeparatoreLaVirgolaDiventaPunto) {
    SetProgramSeparators({QChar(u'.'), QChar(u',')});
    Limiti(2, 2);
    formtest::Type(QStringLiteral("7,25"));
    EXPECT_EQ(casella->Text(), "7.25");
    EXPECT_EQ(SeparatoreTasto, 46);
}

TEST_F(FiltroTasti, UnaCifraSenzaDecimaliPerIlNumeroDiCorsie) {
    // Without decimals there is no room for a separator, so the maximum length is the single
    // digit. The second digit and both separators are refused, which makes three beeps.
    Limiti(1, 0);
    formtest::Type(QStringLiteral("2"));
    formtest::Type(QStringLiteral("3"));
    formtest::Type(QStringLiteral(","));
    formtest::Type(QStringLiteral("."));
    EXPECT_EQ(casella->Text(), "2");
    EXPECT_EQ(box.Beeps(), 3);
    EXPECT_EQ(casella->MaxLength(), 1);
}

TEST_F(FiltroTasti, UnTestoSelezionatoVieneSostituitoDalTasto) {
    Limiti(3, 2);
    casella->SetText(QStringLiteral("123,45"));
    // Only "23" is selected, yet the key replaces the whole text: the result is "9", not "19,45".
    // The digit limits do not stand in the way, although the box was full.
    casella->SetSelStart(1);
    casella->SetSelLength(2);
    formtest::Type(QStringLiteral("9"));
    EXPECT_EQ(casella->Text(), "9");
    EXPECT_EQ(box.Beeps(), 0);
}

TEST_F(FiltroTasti, ITastiDiControlloPassano) {
    Limiti(3, 2);
    // The text has reached its maximum length of 6, where a further digit would beep. Backspace
    // has to get through all the same, or a full box could not be corrected.
    formtest::Type(QStringLiteral("123,45"));
    formtest::Key(Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(casella->Text(), "123,4");
    EXPECT_EQ(box.Beeps(), 0);
}

} // namespace
