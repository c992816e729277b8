/*
 * Converts between Qt dates, day-count doubles, whole minutes and Italian text. ToQDateTime does
 * the splitting and rounding that ToQDate and GeneralDate build on, while the minute functions
 * work on the fraction alone. Now returns the system time unless SetClockForTests has stored a
 * replacement, which is shared by the whole process.
 */
#include "common/vbdate.h"

#include <QRegularExpression>
#include <cmath>

namespace vb {
namespace {
// Day 0 of the count; 01/01/1900 is therefore day 2.
const QDate kEpoch(1899, 12, 30);
// Held inside a function so that it is built on first use, whatever the order in which other
// static objects are set up.
std::function<QDateTime()>& Clock() {
    static std::function<QDateTime()> c;
    return c;
}
QString Two(int v) { return QString::number(v).rightJustified(2, '0'); }
} // namespace

Date DateSerial(int year, int month, int day) { return static_cast<double>(kEpoch.daysTo(QDate(year, month, day))); }

Date TimeSerial(int hour, int minute, int second) { return (hour * 3600.0 + minute * 60.0 + second) / 86400.0; }

Date FromQDateTime(const QDateTime& dt) {
    const double days = static_cast<double>(kEpoch.daysTo(dt.date()));
    const QTime t = dt.time();
    return days + TimeSerial(t.hour(), t.minute(), t.second());
}

QDateTime ToQDateTime(Date d) {
    const double days = std::floor(d);
    const double frac = d - days;
    const int secs = static_cast<int>(std::lround(frac * 86400.0));
    QDate date = kEpoch.addDays(static_cast<qint64>(days));
    // Rounding can reach a full day: 0.999999 is 86399.91 seconds, which becomes 86400. QTime
    // would wrap that to 00:00 of the same day, so the date is moved on here.
    if (secs >= 86400) return QDateTime(date.addDays(1), QTime(0, 0));
    return QDateTime(date, QTime(0, 0).addSecs(secs));
}

QDate ToQDate(Date d) { return ToQDateTime(d).date(); }

int MinutesOf(Date d) {
    const double frac = d - std::floor(d);
    // The remainder folds a rounded-up 1440 back to 0, as for 0.9999, which is 1439.86 minutes.
    // Whole days are dropped.
    return static_cast<int>(std::lround(frac * 1440.0)) % 1440 + 0;
}

Date FromMinutes(int minutes) { return minutes / 1440.0; }

QString FormatDate(const QDate& d) {
    if (!d.isValid()) return QString();
    return Two(d.day()) + '/' + Two(d.month()) + '/' + QString::number(d.year()).rightJustified(4, '0');
}

QString FormatTime(const QTime& t) { return Two(t.hour()) + ':' + Two(t.minute()) + ':' + Two(t.second()); }

QString FormatTimeHHNN(int minutes) {
    // C++ keeps the sign in a remainder, hence the second step: -30 becomes 1410 and shows as
    // 23:30.
    const int m = ((minutes % 1440) + 1440) % 1440;
    return Two(m / 60) + ':' + Two(m % 60);
}

QString FormatTimeHHNNSS(int minutes) { return FormatTimeHHNN(minutes) + QStringLiteral(":00"); }

QString GeneralDate(Date d) {
    const QDateTime dt = ToQDateTime(d);
    const bool hasDate = std::floor(d) != 0.0;
    const bool hasTime = dt.time() != QTime(0, 0);
    if (hasDate && hasTime) return FormatDate(dt.date()) + ' ' + FormatTime(dt.time());
    if (hasDate) return FormatDate(dt.date());
    return FormatTime(dt.time());
}

bool ParseTimeOfDay(const QString& text, int& minutes) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})[:.](\\d{2})(?:[:.](\\d{2}))?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return false;
    const int h = m.captured(1).toInt();
    const int n = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    if (h > 23 || n > 59 || s > 59) return false;
    // Thirty seconds or more round up, so 8.15.30 gives 496. 23:59:30 would reach 1440 and is
    // refused below.
    minutes = h * 60 + n + (s >= 30 ? 1 : 0);
    if (minutes >= 1440) return false;
    return true;
}

bool ParseDate(const QString& text, QDate& out) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return false;
    int y = m.captured(3).toInt();
    if (m.captured(3).size() == 2) y += y < 30 ? 2000 : 1900; // VB's two-digit year window
    const QDate d(y, m.captured(2).toInt(), m.captured(1).toInt());
    // QDate rejects days such as 31/02; `out` is then left unchanged.
    if (!d.isValid()) return false;
    out = d;
    return true;
}

QDateTime Now() {
    if (Clock()) return Clock()();
    return QDateTime::currentDateTime();
}

// Passing an empty function brings the system clock back.
void SetClockForTests(std::function<QDateTime()> clock) { Clock() = std::move(clock); }

} // namespace vb
