/*
 * Rounds, converts, parses and formats numbers by working on their decimal digits instead of their
 * binary value. ToDecimal prints a double to a fixed number of significant digits, RoundDecimal
 * rounds those digits, and FromDecimal or the text builders turn them into a result. Round, the
 * integer conversions and Format share this path, so a value such as 1.005 rounds as it is
 * written. Parsing rewrites the text in a plain form for strtod. The separators for regional text
 * come from ProgramSeparators.
 */
#include "common/vbnum.h"
#include "common/regional.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace vb {
namespace {

// A finite value as sign, significant digits and the power of ten of the
// first digit: value = 0.d1d2d3... * 10^point.
struct Decimal {
    bool negative = false;
    std::string digits; // no leading zeros; empty means zero
    // For example, 12.5 is the digits "125" with point 2, and 0.05 is "5" with point -1.
    int point = 0;
};

// Returns zero for NaN and infinities too, so callers deal with those beforehand. Printing to 15
// digits removes the binary tail: 1.005 comes out as exactly 1005 followed by zeros.
Decimal ToDecimal(double x, int significant) {
    Decimal d;
    if (x == 0 || !std::isfinite(x)) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, x);
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    std::string mant;
    while (*p && *p != 'e') {
        if (*p != '.') mant.push_back(*p);
        ++p;
    }
    int exp = 0;
    if (*p == 'e') exp = std::atoi(p + 1);
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    d.digits = mant;
    // The printed exponent counts from d.ddd and `point` from 0.ddd, hence the extra one: 1.25e+01
    // has point 2.
    d.point = exp + 1;
    if (d.digits.empty()) d.negative = false;
    return d;
}

// Rounds to `places` digits after the decimal point.
void RoundDecimal(Decimal& d, int places, bool halfEven) {
    if (d.digits.empty()) return;
    // With 12.345 and two places, keep is 2 + 2 = 4 and the first dropped digit is the 5. Nothing
    // follows it, so half-even looks at the 4 and gives 12.34, while half-away gives 12.35.
    const int keep = d.point + places; // digits kept
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The value is below a tenth of the last kept place, so it cannot round up: 0.004 to one place
    // has keep -1. When keep is 0 the first digit itself decides, and 0.5 to a whole number
    // becomes 0 by half-even but 1 by half-away.
    if (keep < 0) {
        d = Decimal{};
        return;
    }
    const char first = d.digits[keep];
    const bool restNonZero = d.digits.find_first_not_of('0', keep + 1) != std::string::npos;
    bool up;
    if (first > '5')
        up = true;
    else if (first < '5')
        up = false;
    else if (restNonZero)
        up = true;
    else if (!halfEven)
        up = true;
    else
        up = keep > 0 && ((d.digits[keep - 1] - '0') % 2 == 1);
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        // Carries through nines. 9.99 to one place keeps "99", which turns to "00"; a 1 goes in
        // front and point grows from 1 to 2, giving 10.
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.point += 1;
        } else
            d.digits[i] += 1;
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Starting afresh also clears the sign, so a negative value that rounds away does not become
    // minus zero.
    if (d.digits.empty()) d = Decimal{};
}

double FromDecimal(const Decimal& d) {
    if (d.digits.empty()) return 0.0;
    std::string s = d.negative ? "-0." : "0.";
    s += d.digits;
    s += "e" + std::to_string(d.point);
    return std::strtod(s.c_str(), nullptr);
}

double RoundOnText(double x, int digits, bool halfEven) {
    if (!std::isfinite(x)) return x;
    if (digits == 0 && std::fabs(x) < 1e15) {
        // To a whole number, a value whose fraction is clearly off one half
        // rounds the same on the number as on its 15 digits: no text needed.
        // Near one half the digits decide, as below.
        if (x == 0) return 0.0;
        const double f = std::floor(x);
        const double frac = x - f;
        // The margin grows with the value and is far wider than the shift that printing 15 digits
        // can cause, so the quick answers below agree with the text. Above about 5e12 it exceeds
        // one half, and every value with a fraction goes through the text.
        const double margin = std::max(1.0, std::fabs(x)) * 1e-13;
        if (frac == 0) return x;
        if (frac < 0.5 - margin) return f == 0 ? 0.0 : f;
        if (frac > 0.5 + margin) return f + 1 == 0 ? 0.0 : f + 1;
    }
    Decimal d = ToDecimal(x, 15);
    RoundDecimal(d, digits, halfEven);
    return FromDecimal(d);
}

QChar Dec() { return ProgramSeparators().decimal; }
QChar Thou() { return ProgramSeparators().thousands; }

QString GeneralText(double x, int significant) {
    if (std::isnan(x)) return QStringLiteral("NaN");
    if (std::isinf(x)) return x < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    Decimal d = ToDecimal(x, significant);
    if (d.digits.empty()) return QStringLiteral("0");
    QString out;
    if (d.negative) out += '-';
    const int n = static_cast<int>(d.digits.size());
    const int exp10 = d.point - 1; // scientific exponent
    // Plain notation covers exponents from -4 up to significant - 1. With 15 digits, 1E+15 is
    // written in scientific form and 100000000000000 in full; 0.0001 stays plain and 0.00001
    // becomes 1E-05.
    if (exp10 >= significant || exp10 < -4) {
        out += QChar(d.digits[0]);
        if (n > 1) {
            out += Dec();
            out += QString::fromStdString(d.digits.substr(1));
        }
        out += 'E';
        out += exp10 < 0 ? '-' : '+';
        out += QString::number(std::abs(exp10)).rightJustified(2, '0');
        return out;
    }
    if (d.point <= 0) {
        out += '0';
        out += Dec();
        out += QString(-d.point, '0');
        out += QString::fromStdString(d.digits);
    } else if (d.point >= n) {
        out += QString::fromStdString(d.digits);
        // Trailing zeros were stripped from the digits and have to be put back: 1200 is "12" with
        // point 4, so two zeros follow.
        out += QString(d.point - n, '0');
    } else {
        out += QString::fromStdString(d.digits.substr(0, d.point));
        out += Dec();
        out += QString::fromStdString(d.digits.substr(d.point));
    }
    return out;
}

[[noreturn]] void Mismatch() { throw Error(kErrTypeMismatch, QStringLiteral("Type mismatch")); }
[[noreturn]] void Overflow() { throw Error(kErrOverflow, QStringLiteral("Overflow")); }

} // namespace

double Round(double x, int digits) { return RoundOnText(x, digits, true); }
// The float is widened before its digits are taken, so its own inexactness counts: 0.35 as a float
// is 0.349999994 and rounds to 0.3 at one place, whereas the double 0.35 gives 0.4.
float Round(float x, int digits) { return static_cast<float>(RoundOnText(static_cast<double>(x), digits, true)); }
double RoundHalfAway(double x, int digits) { return RoundOnText(x, digits, false); }

int16_t CInt(double x) {
    // Round hands NaN and infinities back unchanged, and casting them to an integer is undefined,
    // so they are stopped first.
    if (!std::isfinite(x)) Overflow();
    const double r = Round(x, 0);
    // The range is tested after rounding: 32767.4 is accepted, 32767.5 goes to 32768 and
    // overflows, and -32768.5 goes to the even -32768 and fits.
    if (r < -32768.0 || r > 32767.0) Overflow();
    return static_cast<int16_t>(r);
}

int32_t CLng(double x) {
    if (!std::isfinite(x)) Overflow();
    const double r = Round(x, 0);
    if (r < -2147483648.0 || r > 2147483647.0) Overflow();
    return static_cast<int32_t>(r);
}

// Int goes down and Fix goes toward zero: -2.5 gives -3 and -2.
double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }

// Copies the accepted characters into `s` with a dot as the decimal mark, then lets strtod compute
// the value. `out` is written only on success.
bool TryParse(const QString& text, double& out, ParseMode mode) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    const QChar dec = Dec();
    const QChar thou = Thou();
    std::string s;
    int i = 0;
    const int n = t.size();
    if (t[i] == '+' || t[i] == '-') {
        if (t[i] == '-') s.push_back('-');
        ++i;
    }
    bool anyDigit = false, seenDec = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        // isDigit also accepts digits of other scripts, which would not survive the cast to char,
        // so the code point is limited to ASCII.
        if (c.isDigit() && c.unicode() < 128) {
            s.push_back(static_cast<char>(c.unicode()));
            anyDigit = true;
        } else if (mode == ParseMode::DotOrComma && (c == '.' || c == ',')) {
            // In this mode neither mark groups thousands, so "1.234,5" fails at its second mark.
            if (seenDec) return false;
            seenDec = true;
            s.push_back('.');
        } else if (mode == ParseMode::Regional && c == dec) {
            if (seenDec) return false;
            seenDec = true;
            s.push_back('.');
        } else if (mode == ParseMode::Regional && c == thou && !seenDec) {
            // Thousands marks are skipped without checking that they stand in groups of three, but
            // only before the decimal mark; after it they end the number and the text is refused.
            continue;
        } else
            break;
    }
    if (!anyDigit) return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        s.push_back('e');
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) {
            s.push_back(static_cast<char>(t[i].unicode()));
            ++i;
        }
        bool expDigit = false;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            s.push_back(static_cast<char>(t[i].unicode()));
            ++i;
            expDigit = true;
        }
        if (!expDigit) return false;
    }
    // Anything left over, such as the unit in "12 km", makes the whole text invalid.
    if (i != n) return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // An exponent too large for a double, as in 1e999, gives infinity and is refused.
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

double CDbl(const QString& text, ParseMode mode) {
    double v;
    if (!TryParse(text, v, mode)) Mismatch();
    return v;
}

float CSng(const QString& text, ParseMode mode) {
    const double v = CDbl(text, mode);
    // Checked before narrowing, so a value beyond the float range raises an error instead of being
    // converted.
    if (std::fabs(v) > std::numeric_limits<float>::max()) Overflow();
    return static_cast<float>(v);
}

// Text fails in two distinct ways: a type mismatch when it is not a number, an overflow when the
// number does not fit.
int16_t CInt(const QString& text) { return CInt(CDbl(text)); }
int32_t CLng(const QString& text) { return CLng(CDbl(text)); }

bool IsNumeric(const QString& text) {
    double v;
    return TryParse(text, v, ParseMode::Regional);
}

// Reads as much of a number as the start of the text offers and does not raise an error; text
// without a digit gives 0. Regional separators play no part, so "12,5" gives 12.
double Val(const QString& text) {
    std::string s;
    bool seenDot = false, seenDigit = false;
    int i = 0;
    const QString t = text;
    while (i < t.size() && t[i].isSpace()) ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        if (t[i] == '-') s.push_back('-');
        ++i;
    }
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // Blanks inside the number are passed over: "1 234.5 km" gives 1234.5.
        if (c == ' ' || c == '\t') continue;
        if (c.isDigit() && c.unicode() < 128) {
            s.push_back(static_cast<char>(c.unicode()));
            seenDigit = true;
        } else if (c == '.' && !seenDot) {
            seenDot = true;
            s.push_back('.');
        } else
            break;
    }
    if (!seenDigit) return 0.0;
    return std::strtod(s.c_str(), nullptr);
}

// Seven digits hide the tail that widening brings out: 0.1 as a float is 0.100000001490116 and
// still prints as 0.1.
QString CStr(float x) { return GeneralText(static_cast<double>(x), 7); }
QString CStr(double x) { return GeneralText(x, 15); }
QString CStr(int x) { return QString::number(x); }
QString CStr(long long x) { return QString::number(x); }

namespace {

struct Section {
    QString prefix, suffix; // literal text around the number
    int minInt = 0; // '0' placeholders before the point
    int minDec = 0, maxDec = 0; // '0' and '#' after the point
    bool grouping = false;
    bool percent = false;
    bool hasPoint = false;
};

Section ParseSection(const QString& pat) {
    Section s;
    // The scan moves from prefix to number to suffix and does not go back: after the first literal
    // that follows a placeholder, later 0 and # characters are plain text.
    bool inNumber = false, afterNumber = false;
    for (int i = 0; i < pat.size(); ++i) {
        const QChar c = pat[i];
        QString literal;
        if (c == '"') {
            int j = pat.indexOf('"', i + 1);
            // A quote that is never closed takes the rest of the pattern as literal text.
            if (j < 0) j = pat.size();
            literal = pat.mid(i + 1, j - i - 1);
            i = j;
        } else if (c == '\\' && i + 1 < pat.size()) {
            literal = pat[++i];
        } else if (!afterNumber && (c == '0' || c == '#' || (c == ',' && inNumber) || c == '.')) {
            inNumber = true;
            if (c == '.') {
                s.hasPoint = true;
                continue;
            }
            if (c == ',') {
                // A comma between placeholders asks for grouping wherever it stands before the
                // point; its position does not matter. One after the point is ignored.
                if (!s.hasPoint) s.grouping = true;
                continue;
            }
            if (s.hasPoint) {
                s.maxDec++;
                // A 0 makes every place up to it required, including earlier # places: "0.#0" has
                // both minimum and maximum 2.
                if (c == '0') s.minDec = s.maxDec;
            } else if (c == '0')
                s.minInt++;
            continue;
        } else if (c == '%') {
            s.percent = true;
            literal = QStringLiteral("%");
        } else {
            literal = c;
        }
        if (inNumber) afterNumber = true;
        (afterNumber ? s.suffix : s.prefix) += literal;
    }
    return s;
}

QString Group(const QString& digits) {
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        // Counting from the right puts the separators of 1234567 before the 2 and the 5.
        if (i > 0 && (n - i) % 3 == 0) out += Thou();
        out += digits[i];
    }
    return out;
}

QString FormatSection(double x, const Section& s, bool showSign) {
    double v = s.percent ? x * 100.0 : x;
    Decimal d = ToDecimal(v, 15);
    RoundDecimal(d, s.maxDec, false);
    QString intPart, decPart;
    const QString digits = QString::fromStdString(d.digits);
    const int n = digits.size();
    if (n > 0) {
        if (d.point > 0) {
            intPart = digits.left(d.point);
            if (d.point > n) intPart += QString(d.point - n, '0');
            // For 1234.5 the digits "12345" with point 4 split into "1234" and "5". For 1200 the
            // zeros are restored above and nothing remains for the decimals.
            decPart = digits.mid(d.point);
        } else {
            // Zeros between the point and the first digit are restored: 0.05 has point -1 and
            // gives "05".
            decPart = QString(-d.point, '0') + digits;
        }
    }
    if (intPart.size() < s.minInt) intPart = QString(s.minInt - intPart.size(), '0') + intPart;
    while (decPart.size() < s.minDec) decPart += '0';
    if (s.grouping) intPart = Group(intPart);
    QString out = s.prefix;
    // The sign goes ahead of the literal prefix, not directly before the digits.
    if (showSign && d.negative) out.prepend('-');
    out += intPart;
    // The decimal mark is dropped when no decimals remain and none are required: 5 with "0.##"
    // shows as 5.
    if (s.hasPoint && (!decPart.isEmpty() || s.minDec > 0)) out += Dec() + decPart;
    out += s.suffix;
    return out;
}

} // namespace

QString Format(double x, const QString& pattern) {
    if (!std::isfinite(x)) return CStr(x);
    const QString p = pattern.trimmed();
    const QString lower = p.toLower();
    if (p.isEmpty() || lower == QLatin1String("general number")) return CStr(x);
    if (lower == QLatin1String("fixed")) return Format(x, QStringLiteral("0.00"));
    // The patterns always use a dot and a comma in these roles; the program's own separators
    // appear only in the result.
    if (lower == QLatin1String("standard")) return Format(x, QStringLiteral("#,##0.00"));
    if (lower == QLatin1String("percent")) return Format(x, QStringLiteral("0.00%"));
    // Sections split on ';' outside quotes: positive;negative;zero.
    QStringList sections;
    QString cur;
    bool quoted = false;
    // Splits the untrimmed pattern, so spaces at its ends are kept as literals. Quotes stay in
    // each piece for ParseSection to interpret.
    for (QChar c : pattern) {
        if (c == '"') quoted = !quoted;
        if (c == ';' && !quoted) {
            sections << cur;
            cur.clear();
        } else
            cur += c;
    }
    sections << cur;
    const Section pos = ParseSection(sections[0]);
    // The section is chosen by the value as the first section would round it: -0.004 with
    // "0.00;(0.00);zero" counts as zero and shows the third section.
    const double rounded = RoundHalfAway(pos.percent ? x * 100.0 : x, pos.maxDec);
    if (rounded == 0.0 && sections.size() >= 3 && !sections[2].isEmpty())
        return FormatSection(0.0, ParseSection(sections[2]), false);
    // The negative section receives the absolute value and adds no sign, since its own text marks
    // it: -5 with "0;(0)" gives (5). An empty or absent section falls through to the first one,
    // with a minus.
    if (x < 0 && rounded != 0.0 && sections.size() >= 2 && !sections[1].isEmpty())
        return FormatSection(-x, ParseSection(sections[1]), false);
    // A value that rounds to zero loses its sign.
    return FormatSection(rounded == 0.0 ? 0.0 : x, pos, true);
}

QString Format(float x, const QString& pattern) { return Format(static_cast<double>(x), pattern); }
QString Format(int x, const QString& pattern) { return Format(static_cast<double>(x), pattern); }

} // namespace vb
