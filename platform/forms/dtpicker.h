#pragma once
// The date and time picker. Value is a VB Date (days from 30/12/1899, the
// fraction the time of day); a time picker's date part is 0. Setting Value,
// by the user or by code, raises Change when it differs. Format follows VB:
// short date "dd/MM/yyyy", time "HH:mm:ss", or CustomFormat ("HH:mm").

#include "common/vbdate.h"
#include "platform/forms/control.h"

class QDateTimeEdit;

namespace forms {

constexpr int dtpLongDate = 0, dtpShortDate = 1, dtpTime = 2, dtpCustom = 3;

class DTPicker : public Control {
    Q_OBJECT
public:
    DTPicker(QWidget* container, const QString& name, int format = dtpShortDate);

    vb::Date Value() const;
    void SetValue(vb::Date v);
    // The time of day in whole minutes (times are carried so).
    int Minutes() const;
    void SetMinutes(int minutes);
    QDate DateValue() const;
    void SetDateValue(const QDate& d);

    int Format() const { return format_; }
    void SetFormat(int f);
    QString CustomFormat() const { return custom_; }
    void SetCustomFormat(const QString& f);
    // What the box shows.
    QString Text() const;

    QDateTimeEdit* Edit() const { return edit_; }

private:
    void Apply();
    QDateTimeEdit* edit_;
    int format_;
    QString custom_;
    bool quiet_ = false;
    vb::Date last_ = 0;
};

} // namespace forms
