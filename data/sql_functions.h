#pragma once

#include <QDate>
#include <QString>

struct sqlite3;

namespace velkin {

class Database;

// Functions the program's statements use where SQLite has no equivalent of
// the older dialect they were written for:
//   vk_now()            the database's clock as 'yyyy-MM-dd HH:mm:ss'
//   vk_today()          its date as 'yyyy-MM-dd'
//   add_months(d, n)    d moved by n months, the day clamped to the month's end
//   month_diff(a, b)    whole calendar months from a to b
//   jet_week(d)         week of the year, weeks starting on Sunday, week 1
//                       holding 1 January
//   jet_week_diff(a, b) Sunday-started week boundaries crossed from a to b
//   jet_str(x)          a number as text, with a blank before a non-negative one
void registerSqlFunctions(sqlite3* db, Database* owner);

QString jetStr(double value);
int jetWeekOfYear(const QDate& date);
int jetWeekDiff(const QDate& from, const QDate& to);
int monthDiff(const QDate& from, const QDate& to);

// A stored date or date-time text ('yyyy-MM-dd...') as a date; invalid
// when the text is not one.
QDate dateFromStored(const QString& text);

} // namespace velkin
