#pragma once
// Numbers as the programs compute, write and read them (VB semantics).
//
// One rounding rule everywhere: a value is rounded on its decimal text, that
// is the 15 significant digits a Double prints with (a Single is widened to
// Double first, so 0.615f is 0.615000009536743 and rounds up). Round/CInt/CLng
// halve to even, Format halves away from zero. So Round(2.675, 2) = 2.68 and
// Round(0.125, 2) = 0.12, whatever the binary value under the text.
//
// Texts use the program's own separators (regional.h), never the system locale.

#include <QString>
#include <cstdint>
#include <stdexcept>

namespace vb {

// A VB run-time error: number and description, as an error handler sees them.
class Error : public std::runtime_error {
public:
    Error(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    int Number() const { return number_; }
    const QString& Description() const { return description_; }

private:
    int number_;
    QString description_;
};

constexpr int kErrOverflow = 6;
constexpr int kErrTypeMismatch = 13;
constexpr int kErrDivisionByZero = 11;

double Round(double x, int digits = 0); // half to even
float Round(float x, int digits = 0); // computed on the widened value
int16_t CInt(double x); // half to even, Overflow past Integer
int32_t CLng(double x); // half to even, Overflow past Long
double Int(double x); // floor
double Fix(double x); // truncate toward zero

// Rounds on the decimal text, half away from zero (what Format does).
double RoundHalfAway(double x, int digits);

// Text to number. Regional: the program's decimal and thousands separators,
// thousands separators ignored wherever they stand (VB's leniency), so "2.5"
// is 25 under Italian settings. DotOrComma: both "." and "," are the decimal
// separator and there is no grouping, for fields that accept either.
enum class ParseMode { Regional, DotOrComma };
bool TryParse(const QString& text, double& out, ParseMode mode = ParseMode::Regional);
double CDbl(const QString& text, ParseMode mode = ParseMode::Regional); // Type mismatch on bad text
float CSng(const QString& text, ParseMode mode = ParseMode::Regional); // Overflow past Single
int16_t CInt(const QString& text);
int32_t CLng(const QString& text);
bool IsNumeric(const QString& text);
double Val(const QString& text); // leading number with "." as decimal, 0 when none

// General text: 7 significant digits for a Single, 15 for a Double, trailing
// zeros dropped, E notation for large and tiny values, as CStr gives them.
QString CStr(float x);
QString CStr(double x);
QString CStr(int x);
QString CStr(long long x);

// VB Format with a numeric pattern: "0.00", "#,##0", "0%", "#,##0.00",
// "0.0;-0.0", literals in quotes or after a backslash, and the named formats
// "General Number", "Fixed", "Standard", "Percent".
QString Format(double x, const QString& pattern);
QString Format(float x, const QString& pattern);
QString Format(int x, const QString& pattern);

} // namespace vb
