#pragma once

#include <QDate>
#include <QString>

#include <utility>

namespace velkin {

// The date that stands for "no date".
inline QDate zeroDate() { return QDate(1899, 12, 30); }

// The range of dates an entry, movement or imported row may carry; the
// calendar tables the analyses join on cover every day of it.
inline QDate firstEntryDate() { return QDate(1900, 1, 1); }
inline QDate lastEntryDate() { return QDate(2100, 12, 31); }
inline bool isEntryDate(const QDate& d)
{
    return d.isValid() && d >= firstEntryDate() && d <= lastEntryDate();
}
// What the dialogs say to a date outside that range.
QString entryDateRefusal();

// For "yyyy-MM": mode 0 gives the first day of that month, mode 99 the last
// day; any other mode gives zeroDate(). A malformed month gives an invalid date.
QDate getMonthDay(int mode, const QString& yearMonth);

// Weekday name of a date, "星期天" for Sunday to "星期六"; "" for an invalid date.
QString getWeek(const QDate& date);

// SQL expression giving the weekday name of a date column stored as
// 'yyyy-MM-dd' or 'yyyy-MM-dd HH:mm:ss'; '' when the value is null or no date.
QString getWeekDayStr(const QString& column);

// First and last day of one period as "yyyy-MM-dd|yyyy-MM-dd":
// 'ZQ_02' week (ISO week number `period`, moved from today's week),
// 'ZQ_03' month (month number `period`, moved from today's month),
// 'ZQ_04' quarter and 'ZQ_05' half-year of `year`. Any other unit or period
// gives the zero date twice.
QString getCycDate(const QString& cycUnit, int period, const QString& year, const QDate& today);

// The current period of a cycle code, first and last day, from today: the
// one definition that budgets and warning rules share. 'ZQ_02' this week
// (Monday to Sunday, one week across New Year too), 'ZQ_03' this month,
// 'ZQ_04' this quarter, 'ZQ_05' this calendar year; any other code the zero
// date twice.
std::pair<QDate, QDate> currentCyclePeriod(const QString& cycleCd, const QDate& today);

// Start-up date values of the application state.
struct DateParts {
    QString curYear;
    QString curMonth;
    QString curDay;
    int monthNo = 0;
    int weekOfYear = 0;
    int quarterNo = 0;
    int halfYearNo = 0;
    QDate monthStart;
};

DateParts datePartsOf(const QDate& today);

} // namespace velkin
