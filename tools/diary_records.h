#pragma once

#include "data/write_mode.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace velkin {

class AppContext;

// The diary: one entry per date and ledger account, in t_diary. Every read
// and write addresses the logged-in account's entries only.

// Writes the entry of a date: Insert (under a new "RJ" number), Update or
// Delete. False (after telling
// the user) when the database fails.
bool setDiary(AppContext& ctx, WriteMode mode, const QDate& date, const QString& content);

// What reading an entry found.
struct DiaryRead {
    bool ok = true;      // false: the database failed (the user was told)
    bool exists = false; // the date has an entry
    QString content;
};
DiaryRead readDiary(AppContext& ctx, const QDate& date);

// The years, months of a year and days of a month that have entries, in
// order. Throw DbError.
QList<int> diaryYears(AppContext& ctx);
QList<int> diaryMonths(AppContext& ctx, int year);
QList<int> diaryDays(AppContext& ctx, int year, int month);

// Tree node texts: "2008年", "5月", "7日 - 星期三".
QString diaryYearText(int year);
QString diaryMonthText(int month);
QString diaryDayText(const QDate& date);
// The date of a day node from its year, month and day node texts; nullopt
// when they name no date.
std::optional<QDate> diaryDateOf(const QString& yearText, const QString& monthText, const QString& dayText);

} // namespace velkin
