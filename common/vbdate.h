#pragma once
// Dates and times of day as the programs carry them. A VB Date is a Double
// counting days from 30/12/1899, the fraction being the time of day; times
// of day and durations are held as whole minutes. Texts are Italian
// (dd/mm/yyyy, hh:nn:ss) and never depend on the system locale.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <functional>

namespace vb {

using Date = double;

Date DateSerial(int year, int month, int day);
Date TimeSerial(int hour, int minute, int second);
Date FromQDateTime(const QDateTime& dt);
QDateTime ToQDateTime(Date d);
QDate ToQDate(Date d);

// Time of day (or duration) of a Date value, in whole minutes, rounded.
int MinutesOf(Date d);
Date FromMinutes(int minutes);

// "dd/mm/yyyy"
QString FormatDate(const QDate& d);
// "hh:nn:ss" and "hh:nn"
QString FormatTime(const QTime& t);
QString FormatTimeHHNN(int minutes);
QString FormatTimeHHNNSS(int minutes);
// VB's general date: the date, the time, or both; a time of 00:00:00 is dropped
// and a date part of zero shows the time alone.
QString GeneralDate(Date d);

// Parses "hh:nn", "hh:nn:ss", "h.nn" into minutes (seconds rounded); false on
// anything else or past 23:59.
bool ParseTimeOfDay(const QString& text, int& minutes);
// Parses "dd/mm/yyyy" (also "d/m/yy" and "-" or "." as separators).
bool ParseDate(const QString& text, QDate& out);

// The clock of the programs; tests fix it.
QDateTime Now();
void SetClockForTests(std::function<QDateTime()> clock);

} // namespace vb
