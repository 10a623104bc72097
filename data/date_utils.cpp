/*
 * Computes first and last days of weeks, months, quarters, half-years and years, either as
 * "yyyy-MM-dd|yyyy-MM-dd" text or as date pairs, and gives weekday names both in C++ and as an SQL
 * expression from one name table. Week and month ranges move from `today` by whole periods; year
 * parts are cut from the given year. An unknown code or bad input gives zeroDate() at both ends.
 */
#include "data/date_utils.h"

namespace velkin {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Index 0 is Sunday, as in SQLite's strftime('%w'); getWeek maps Qt's 7 for Sunday to 0 with % 7.
const QString kWeekdayNames[] = {
    QStringLiteral("星期天"), QStringLiteral("星期一"), QStringLiteral("星期二"),
    QStringLiteral("星期三"), QStringLiteral("星期四"), QStringLiteral("星期五"),
    QStringLiteral("星期六")};

QDate lastDayOfMonth(const QDate& firstDay)
{
    return firstDay.addMonths(1).addDays(-1);
}

QString dateRange(const QDate& first, const QDate& last)
{
    return first.toString(kDateFormat) + QLatin1Char('|') + last.toString(kDateFormat);
}

QString weekRange(int isoWeek, const QDate& today)
{
    // Moves today by whole weeks, then to that week's Monday and Sunday: today Wednesday
    // 2024-03-13 (week 11) and isoWeek 12 give d = 2024-03-20 and 2024-03-18|2024-03-24.
    const QDate d = today.addDays(7LL * (isoWeek - today.weekNumber()));
    return dateRange(d.addDays(1 - d.dayOfWeek()), d.addDays(7 - d.dayOfWeek()));
}

QString monthRange(int monthNo, const QDate& today)
{
    // addMonths clamps (31 January plus one month is February), so the
    // month itself is always the intended one.
    const QDate m = today.addMonths(monthNo - today.month());
    // Today 2024-01-31 and monthNo 2 give m = 2024-02-29, so the range is 2024-02-01|2024-02-29.
    const QDate first(m.year(), m.month(), 1);
    return dateRange(first, lastDayOfMonth(first));
}

// Period `index` (1-based) of `count` equal parts of the year.
QString partOfYearRange(int index, int count, const QString& year)
{
    bool ok = false;
    const int y = year.trimmed().toInt(&ok);
    // A non-numeric year, an index outside 1..count or a year QDate cannot hold gives the zero
    // range.
    if (!ok || index < 1 || index > count || !QDate(y, 1, 1).isValid())
        return dateRange(zeroDate(), zeroDate());
    const int months = 12 / count;
    // count 4 gives three-month parts, so index 3 of 2024 is 2024-07-01|2024-09-30.
    const QDate first(y, (index - 1) * months + 1, 1);
    return dateRange(first, first.addMonths(months).addDays(-1));
}

} // namespace

QString entryDateRefusal()
{
    return QStringLiteral("日期必须在%1到%2之间，请重新输入！")
        .arg(firstEntryDate().toString(kDateFormat), lastEntryDate().toString(kDateFormat));
}

QDate getMonthDay(int mode, const QString& yearMonth)
{
    if (mode != 0 && mode != 99)
        return zeroDate();
    const QDate first = QDate::fromString(yearMonth.trimmed() + QStringLiteral("-01"), kDateFormat);
    // Unlike an unknown mode, a malformed month gives an invalid date, not zeroDate().
    if (!first.isValid())
        return QDate();
    return mode == 0 ? first : lastDayOfMonth(first);
}

QString getWeek(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return kWeekdayNames[date.dayOfWeek() % 7];
}

QString getWeekDayStr(const QString& column)
{
    // strftime yields NULL for a value that is no date, so no WHEN matches and the ELSE gives ''.
    QString expression = QStringLiteral("CASE CAST(strftime('%w', ") + column
        + QStringLiteral(") AS INTEGER)");
    for (int day = 0; day < 7; ++day)
        expression += QStringLiteral(" WHEN %1 THEN '%2'").arg(day).arg(kWeekdayNames[day]);
    return expression + QStringLiteral(" ELSE '' END");
}

QString getCycDate(const QString& cycUnit, int period, const QString& year, const QDate& today)
{
    const bool relativeToToday = cycUnit == QLatin1String("ZQ_02") || cycUnit == QLatin1String("ZQ_03");
    // Only week and month ranges need today; quarter and half-year ranges depend on `year` alone.
    if (relativeToToday && !today.isValid())
        return dateRange(zeroDate(), zeroDate());
    if (cycUnit == QLatin1String("ZQ_02"))
        return weekRange(period, today);
    if (cycUnit == QLatin1String("ZQ_03"))
        return monthRange(period, today);
    if (cycUnit == QLatin1String("ZQ_04"))
        return partOfYearRange(period, 4, year);
    if (cycUnit == QLatin1String("ZQ_05"))
        return partOfYearRange(period, 2, year);
    return dateRange(zeroDate(), zeroDate());
}

std::pair<QDate, QDate> currentCyclePeriod(const QString& cycleCd, const QDate& today)
{
    if (!today.isValid())
        return {zeroDate(), zeroDate()};
    if (cycleCd == QLatin1String("ZQ_02"))
        return {today.addDays(1 - today.dayOfWeek()), today.addDays(7 - today.dayOfWeek())};
    if (cycleCd == QLatin1String("ZQ_03")) {
        const QDate first(today.year(), today.month(), 1);
        return {first, lastDayOfMonth(first)};
    }
    if (cycleCd == QLatin1String("ZQ_04")) {
        // Rounds the month down to its quarter's first: August gives (7 / 3) * 3 + 1 = 7, so July
        // 1 to September 30.
        const QDate first(today.year(), (today.month() - 1) / 3 * 3 + 1, 1);
        return {first, first.addMonths(3).addDays(-1)};
    }
    if (cycleCd == QLatin1String("ZQ_05"))
        return {QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)};
    return {zeroDate(), zeroDate()};
}

DateParts datePartsOf(const QDate& today)
{
    DateParts parts;
    // Zero-padded text, e.g. "03" for March.
    parts.curYear = today.toString(QStringLiteral("yyyy"));
    parts.curMonth = today.toString(QStringLiteral("MM"));
    parts.curDay = today.toString(QStringLiteral("dd"));
    parts.monthNo = today.month();
    parts.weekOfYear = today.weekNumber();
    parts.quarterNo = (today.month() - 1) / 3 + 1;
    parts.halfYearNo = today.month() <= 6 ? 1 : 2;
    parts.monthStart = QDate(today.year(), today.month(), 1);
    return parts;
}

} // namespace velkin
