/*
 * Pins down the VB number rules: rounding, conversion to integers, parsing, general text and
 * format patterns. Round, CInt and CLng send a tie to the even neighbour, while RoundHalfAway and
 * Format send it away from zero, so 0.125 to two digits is 0.12 with Round but "0,13" with Format.
 * Parsing and text depend on separators shared by the whole program, so tests that need a given
 * pair set it first.
 */
#include "common/vbnum.h"
#include "common/regional.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

using namespace vb;

// Ties are judged on the decimal digits, not on the binary value. The double nearest 2.675 lies
// slightly below it, yet it counts as a tie and goes to the even 2.68; 1.005 is a tie too and goes
// down to 1.00. Negative digits round left of the decimal point, so 1234.5 to -2 gives 1200.
TEST(VbRound, HalfToEvenOnDecimalText) {
    struct {
        double x;
        int digits;
        double want;
    } cases[] = {
        {0.5, 0, 0},         {1.5, 0, 2},      {2.5, 0, 2},      {-2.5, 0, -2},      {3.5, 0, 4},      {-0.5, 0, 0},
        {0.125, 2, 0.12},    {0.375, 2, 0.38}, {2.675, 2, 2.68}, {0.015, 2, 0.02},   {0.025, 2, 0.02}, {1.005, 2, 1.0},
        {123.456, 1, 123.5}, {-1.25, 1, -1.2}, {9.995, 2, 10.0}, {1234.5, -2, 1200},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Round(c.x, c.digits), c.want) << c.x << " to " << c.digits;
}

TEST(VbRound, SingleIsWidenedFirst) {
    // 0.615 as a Single is 0.61500000953..., above the half.
    EXPECT_FLOAT_EQ(Round(0.615f, 2), 0.62f);
    EXPECT_EQ(Format(0.615f, "0.00"), "0,62");
    // As a Double it is the decimal 0.615 exactly: even neighbour.
    EXPECT_DOUBLE_EQ(Round(0.615, 2), 0.62);
    // Both ties end on the even 62: 0.615 goes up from 61, 0.625 comes down from 63.
    EXPECT_DOUBLE_EQ(Round(0.625, 2), 0.62);
}

// Rounding to a whole number decides on the value's 15 digits: a value a
// hair off one half rounds as its digits read, whichever way the shortcut for
// the values far from one half would take it; zero is never negative.
TEST(VbConvert, WholeRoundingFollowsTheDigitsNearOneHalf) {
    // At 15 digits this reads 2.50000000000000, a tie, so it goes to 2 although the double lies
    // above the half. The next value reads 3.5 in the same way and goes to 4.
    EXPECT_EQ(Round(2.5000000000000004, 0), 2.0);
    EXPECT_EQ(Round(3.4999999999999996, 0), 4.0);
    EXPECT_EQ(Round(-2.5000000000000004, 0), -2.0);
    EXPECT_EQ(Round(0.49999999999999994, 0), 0.0);
    // It reads as 0.5, which goes away from zero to 1, while Round above takes the even 0.
    EXPECT_EQ(RoundHalfAway(0.49999999999999994, 0), 1.0);
    EXPECT_EQ(RoundHalfAway(-2.5, 0), -3.0);
    EXPECT_EQ(Round(1234.4999, 0), 1234.0);
    EXPECT_EQ(Round(1234.5001, 0), 1235.0);
    EXPECT_EQ(Round(-0.7, 0), -1.0);
    // The whole part already fills the 15 digits, so the fraction has no say.
    EXPECT_EQ(Round(1e14 + 0.25, 0), 1e14);
    for (double x : {-0.3, -0.0, 0.2, -0.49}) {
        EXPECT_EQ(Round(x, 0), 0.0) << x;
        // -0.0 compares equal to 0.0, so only the sign bit can show a negative zero.
        EXPECT_FALSE(std::signbit(Round(x, 0))) << x;
    }
    EXPECT_EQ(CInt(95.0 / 5), 19);
    EXPECT_EQ(CInt(-7.5), -8);
}

TEST(VbConvert, IntegersHalveToEvenAndOverflow) {
    struct {
        double x;
        int want;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {2.4999, 2}, {-3.5, -4}, {32767.4, 32767}};
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(c.x), c.want) << c.x;
        EXPECT_EQ(CLng(c.x), c.want) << c.x;
    }
    // Rounding comes before the range check: 32767.4 becomes 32767 and fits, while 32767.5 is a
    // tie that goes to the even 32768, one past the 16-bit limit.
    EXPECT_THROW(CInt(32767.5), Error);
    EXPECT_THROW(CInt(-32769.0), Error);
    EXPECT_EQ(CLng(100000.5), 100000);
    // Int goes down to the next lower whole number and Fix cuts towards zero, so they differ only
    // for negative values with a fraction.
    EXPECT_EQ(Int(-2.5), -3);
    EXPECT_EQ(Fix(-2.5), -2);
    EXPECT_EQ(Int(2.9), 2);
    EXPECT_EQ(Fix(2.9), 2);
    try {
        CInt(1e9);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), kErrOverflow);
    }
}

// The thousands mark is dropped without checking its position, so "2.5" reads as 25. Spaces around
// the number and an exponent are accepted; a second decimal comma, trailing letters or a text with
// no digits are refused.
TEST(VbParse, ItalianSeparators) {
    SetProgramSeparators({',', '.'});
    struct {
        const char* text;
        bool ok;
        double want;
    } cases[] = {
        {"1.234,5", true, 1234.5}, {"0,3", true, 0.3},  {"2,5", true, 2.5},      {"2.5", true, 25}, {"-7", true, -7},
        {" 12 ", true, 12},        {"1e3", true, 1000}, {"1,5E-2", true, 0.015}, {"abc", false, 0}, {"", false, 0},
        {"1,2,3", false, 0},       {"12abc", false, 0}, {",", false, 0},         {"-", false, 0},
    };
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_EQ(TryParse(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.want) << c.text;
        }
        EXPECT_EQ(IsNumeric(c.text), c.ok) << c.text;
    }
    EXPECT_THROW(CDbl("abc"), Error);
    try {
        CSng("abc");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), kErrTypeMismatch);
    }
    EXPECT_FLOAT_EQ(CSng("2,5"), 2.5f);
    // The text is parsed first and then rounded as a number, so the tie goes to the even 2.
    EXPECT_EQ(CInt(QStringLiteral("2,5")), 2);
    EXPECT_EQ(CInt(QStringLiteral("3,5")), 4);
}

TEST(VbParse, DotOrCommaAndOtherSeparators) {
    double v;
    // In this mode either mark is the decimal one and there is no thousands mark, which is why
    // "1.234,5" is refused below.
    EXPECT_TRUE(TryParse("2.5", v, ParseMode::DotOrComma));
    EXPECT_DOUBLE_EQ(v, 2.5);
    EXPECT_TRUE(TryParse("2,5", v, ParseMode::DotOrComma));
    EXPECT_DOUBLE_EQ(v, 2.5);
    EXPECT_FALSE(TryParse("1.234,5", v, ParseMode::DotOrComma));
    SetProgramSeparators({'.', ','});
    EXPECT_TRUE(TryParse("1,234.5", v));
    EXPECT_DOUBLE_EQ(v, 1234.5);
    EXPECT_EQ(CStr(2.5), "2.5");
    // Nothing resets the separators between tests, since main sets them just once, so the Italian
    // pair has to be put back here.
    SetProgramSeparators({',', '.'});
    // Val takes a dot as the decimal mark even while the program's is a comma, stops at the first
    // character that does not fit, and gives 0 instead of an error when there is no number.
    EXPECT_DOUBLE_EQ(Val(" 12.5abc"), 12.5);
    EXPECT_DOUBLE_EQ(Val("x"), 0);
}

// A Single shows at most 7 significant digits and a Double 15, which turns 0.1 + 0.2 into "0,3". A
// whole number with more digits than that switches to an exponent: 12345678 as a Single becomes
// "1,234568E+07". Small values switch between 0.0001 and 0.00001.
TEST(VbText, GeneralTextOfSingleAndDouble) {
    SetProgramSeparators({',', '.'});
    EXPECT_EQ(CStr(1.0f / 3.0f), "0,3333333");
    EXPECT_EQ(CStr(1.0 / 3.0), "0,333333333333333");
    struct {
        double x;
        const char* want;
    } dbl[] = {
        {0, "0"},           {2.5, "2,5"},       {-2.5, "-2,5"},
        {100, "100"},       {1e15, "1E+15"},    {123456789012345.0, "123456789012345"},
        {0.0001, "0,0001"}, {0.00001, "1E-05"}, {1.5e-7, "1,5E-07"},
        {0.1 + 0.2, "0,3"},
    };
    for (const auto& c : dbl) EXPECT_EQ(CStr(c.x), c.want) << c.x;
    EXPECT_EQ(CStr(1234567.0f), "1234567");
    EXPECT_EQ(CStr(12345678.0f), "1,234568E+07");
    EXPECT_EQ(CStr(0.1f), "0,1");
    EXPECT_EQ(CStr(2.675f), "2,675");
}

// The setting starts from the user's locale; a session without one (the C
// locale) keeps the program's decimal comma, so a radius reads "17,8".
TEST(Regional, InitialSeparatorsFollowTheLocaleButNotTheCLocale) {
    struct {
        QLocale loc;
        QChar decimal, thousands;
    } casi[] = {
        {QLocale::c(), ',', '.'},
        {QLocale(QLocale::Italian, QLocale::Italy), ',', '.'},
        {QLocale(QLocale::German, QLocale::Germany), ',', '.'},
        {QLocale(QLocale::English, QLocale::UnitedStates), '.', ','},
    };
    for (const auto& c : casi) {
        // Qt's C locale has a dot as its decimal mark, so the comma expected for it comes from
        // this function and not from the locale.
        const NumberSeparators s = SeparatorsOfLocale(c.loc);
        EXPECT_EQ(s.decimal, c.decimal) << c.loc.name().toStdString();
        EXPECT_EQ(s.thousands, c.thousands) << c.loc.name().toStdString();
    }
}

// "0" forces a digit and "#" shows one only if needed, so 0.3 with "#.##" is ",3". The decimal
// mark goes when no decimals follow it. Sections split by semicolons serve positive, negative and
// zero values, and a percent sign multiplies by 100 before rounding: 0.256 gives "26%". A value
// that rounds to zero loses its minus, and a carry may add a digit, as 999.999 does.
TEST(VbFormat, PatternsHalveAwayFromZero) {
    SetProgramSeparators({',', '.'});
    struct {
        double x;
        const char* pat;
        const char* want;
    } cases[] = {
        {0.125, "0.00", "0,13"},
        {0.375, "0.00", "0,38"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.5, "0", "1"},
        {2.675, "0.00", "2,68"},
        {1234567.891, "#,##0", "1.234.568"},
        {1234.5, "#,##0.00", "1.234,50"},
        {0.256, "0%", "26%"},
        {0.5, "0.0%", "50,0%"},
        {3, "0.00", "3,00"},
        {0.3, "#.##", ",3"},
        {7, "00", "07"},
        {-0.001, "0.00", "0,00"},
        {-3.14159, "0.0", "-3,1"},
        {12, "0.##", "12"},
        {12.3, "0.##", "12,3"},
        {5, "0 \"veic/h\"", "5 veic/h"},
        {-5, "0;(0)", "(5)"},
        {0, "0;-0;\"zero\"", "zero"},
        {1234.5, "Standard", "1.234,50"},
        {2, "Fixed", "2,00"},
        {0.1234, "Percent", "12,34%"},
        {999.999, "0.00", "1000,00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.x, c.pat), c.want) << c.x << " " << c.pat;
}
