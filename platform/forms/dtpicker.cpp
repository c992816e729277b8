/*
 * Wraps a QDateTimeEdit as a picker that speaks VB dates, where the format decides whether the
 * value is a date or only a time of day. Every setter works on the edit widget, whose change
 * signal is the one way to Change. That signal is compared with last_, so a change which Value()
 * does not show raises nothing.
 */
#include "platform/forms/dtpicker.h"

#include <QDateTimeEdit>
#include <cmath>

namespace forms {

namespace {
// VB writes the custom format with "mm" for minutes after "HH" as Qt does;
// only the day/month/year letters differ in case.
QString QtFormat(const QString& vb) {
    // Turns "HH:nn" into "HH:mm"; the other letters pass unchanged.
    QString f = vb;
    f.replace(QStringLiteral("nn"), QStringLiteral("mm"));
    return f;
}
// An empty custom format counts as time only, in line with the "HH:mm" that Apply uses for it.
bool IsTimeOnly(int format, const QString& custom) {
    return format == dtpTime ||
           (format == dtpCustom && !custom.contains('d') && !custom.contains('M') && !custom.contains('y'));
}
} // namespace

DTPicker::DTPicker(QWidget* container, const QString& name, int format)
    : Control(ControlKind::DTPicker, container, name), edit_(new QDateTimeEdit(this)), format_(format) {
    edit_->setTimeSpec(Qt::LocalTime);
    edit_->setDateTimeRange(QDateTime(QDate(1753, 1, 1), QTime(0, 0)),
                            QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
    SetInner(edit_);
    Apply();
    // A new picker shows today, or midnight for a time picker.
    quiet_ = true;
    // No custom format is set yet, so dtpCustom starts out as a time picker.
    if (format_ == dtpTime || format_ == dtpCustom)
        SetValue(0);
    else
        SetValue(vb::FromQDateTime(QDateTime(vb::Now().date(), QTime(0, 0))));
    quiet_ = false;
    last_ = Value();
    connect(edit_, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (quiet_) return;
        const vb::Date v = Value();
        if (v == last_) return;
        // Stored before the raise, so that a handler which sets the picker again is compared with
        // the new value.
        last_ = v;
        RaiseChange();
    });
}

void DTPicker::Apply() {
    switch (format_) {
    case dtpLongDate:
        edit_->setDisplayFormat(QStringLiteral("dd MMMM yyyy"));
        edit_->setCalendarPopup(true);
        break;
    case dtpTime:
        edit_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        edit_->setCalendarPopup(false);
        break;
    case dtpCustom:
        edit_->setDisplayFormat(QtFormat(custom_.isEmpty() ? QStringLiteral("HH:mm") : custom_));
        edit_->setCalendarPopup(false);
        break;
    default:
        edit_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        edit_->setCalendarPopup(true);
        break;
    }
}

void DTPicker::SetFormat(int f) {
    format_ = f;
    Apply();
}

void DTPicker::SetCustomFormat(const QString& f) {
    custom_ = f;
    Apply();
}

vb::Date DTPicker::Value() const {
    const QDateTime dt = edit_->dateTime();
    if (IsTimeOnly(format_, custom_)) return vb::TimeSerial(dt.time().hour(), dt.time().minute(), dt.time().second());
    return vb::FromQDateTime(dt);
}

void DTPicker::SetValue(vb::Date v) {
    QDateTime dt = vb::ToQDateTime(v);
    // The value's date part is dropped and the edit keeps the date it has, which a time picker
    // does not show.
    if (IsTimeOnly(format_, custom_)) dt = QDateTime(edit_->date(), dt.time());
    if (dt != edit_->dateTime()) edit_->setDateTime(dt);
}

// Rounds to the nearest minute: 10:15:30 gives 616. From 23:59:30 on the result is 1440, which
// SetMinutes takes as midnight.
int DTPicker::Minutes() const {
    const QTime t = edit_->time();
    return t.hour() * 60 + t.minute() + (t.second() >= 30 ? 1 : 0);
}

void DTPicker::SetMinutes(int minutes) {
    // Wraps into one day, negative values too: -30 becomes 1410, or 23:30, and 1500 becomes 60, or
    // 01:00.
    minutes = ((minutes % 1440) + 1440) % 1440;
    const QTime t(minutes / 60, minutes % 60);
    if (t != edit_->time()) edit_->setTime(t);
}

QDate DTPicker::DateValue() const { return edit_->date(); }
void DTPicker::SetDateValue(const QDate& d) {
    // An invalid date is ignored and the old one stays.
    if (d.isValid() && d != edit_->date()) edit_->setDate(d);
}

QString DTPicker::Text() const { return edit_->text(); }

} // namespace forms
