/*
 * Tests the date helpers: the month's first or last day by mode, weekday names in C++ and as an
 * SQL expression, "start|end" ranges for week, month, quarter and half-year units, and the parts
 * datePartsOf derives from a start-up date. Most tests walk a table of cases with SCOPED_TRACE so
 * that a failure names its case. Unrecognised modes, units and periods answer with the date
 * 1899-12-30, while malformed month text gives an invalid QDate. The SQL weekday expression is
 * evaluated through the raw sqlite3 API and compared with getWeek for the same day.
 */
#include "data/date_utils.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDate>
#include <QString>

#include <string>

using namespace velkin;

namespace {

// Parses strict yyyy-MM-dd. Text in any other form gives an invalid QDate.
QDate ymd(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd"));
}

// One getMonthDay call: the mode, the "yyyy-MM" text and the date expected back.
struct MonthDayCase {
    int mode;
    const char* yearMonth;
    QDate expected;
};

// One getCycDate call: unit code, period number, year text, today, and the expected "start|end"
// text.
struct CycCase {
    const char* unit;
    int period;
    const char* year;
    const char* today;
    const char* expected;
};

// Runs `SELECT <expression>` against one text value bound as column d.
std::string evaluateWeekdaySql(const QString& expression, const char* value)
{
    // Each call opens its own in-memory database, so no state carries between cases. The value is
    // bound as ?1 text, or as NULL when value is null.
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    const QByteArray sql = ("SELECT " + expression + " FROM (SELECT ?1 AS d)").toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // These marker strings replace the result on a prepare failure or an empty step, so a failing
    // assertion shows which happened.
    std::string result = "<prepare failed>";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        if (value)
            sqlite3_bind_text(stmt, 1, value, -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(stmt, 1);
        result = sqlite3_step(stmt) == SQLITE_ROW
            ? std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))
            : std::string("<no row>");
    }
    // Finalizing a null statement after a failed prepare is a no-op in SQLite, so this runs on
    // both paths.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

} // namespace

TEST(DateMonthDay, FirstAndLastDayOfMonth)
{
    // Only modes 0 (first day) and 99 (last day) are recognised. 2008 is a leap year, giving 29
    // February, and 2009 gives the 28th. Modes 1, -1 and 98 give 1899-12-30 even for unreadable
    // month text.
    const MonthDayCase cases[] = {
        {0, "2008-02", QDate(2008, 2, 1)},
        {99, "2008-02", QDate(2008, 2, 29)},
        {99, "2009-02", QDate(2009, 2, 28)},
        {99, "2008-12", QDate(2008, 12, 31)},
        {99, "2008-04", QDate(2008, 4, 30)},
        {0, "2008-12", QDate(2008, 12, 1)},
        {1, "2008-02", QDate(1899, 12, 30)},
        {-1, "2008-02", QDate(1899, 12, 30)},
        {98, "garbage", QDate(1899, 12, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.yearMonth);
        EXPECT_EQ(getMonthDay(c.mode, QString::fromLatin1(c.yearMonth)), c.expected);
    }
}

TEST(DateMonthDay, MalformedMonthGivesInvalidDate)
{
    // A known mode with bad month text, 13 or empty, gives an invalid date rather than 1899-12-30.
    EXPECT_FALSE(getMonthDay(0, QStringLiteral("2008-13")).isValid());
    EXPECT_FALSE(getMonthDay(99, QString()).isValid());
}

TEST(DateWeekday, NamesFromSundayToSaturday)
{
    const char* const expected[] = {"星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    // 2008-07-06 is a Sunday, so day i after it must get name i.
    const QDate sunday(2008, 7, 6);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(getWeek(sunday.addDays(i)).toStdString(), expected[i]) << i;
    // An invalid date gives an empty name.
    EXPECT_EQ(getWeek(QDate()).toStdString(), "");
}

TEST(DateWeekday, SqlExpressionNamesStoredDates)
{
    // The expression is built around column d, which is the alias evaluateWeekdaySql gives its
    // bound value.
    const QString expression = getWeekDayStr(QStringLiteral("d"));
    const char* const dates[] = {"2008-07-06", "2008-07-07", "2008-07-08", "2008-07-09",
                                 "2008-07-10", "2008-07-11", "2008-07-12"};
    for (const char* date : dates) {
        SCOPED_TRACE(date);
        // The SQL and C++ names must agree for every weekday.
        EXPECT_EQ(evaluateWeekdaySql(expression, date), getWeek(ymd(date)).toStdString());
    }
    // A trailing time of day does not change the day. NULL and non-date text both give an empty
    // string.
    EXPECT_EQ(evaluateWeekdaySql(expression, "2008-07-06 23:59:59"), "星期天");
    EXPECT_EQ(evaluateWeekdaySql(expression, nullptr), "");
    EXPECT_EQ(evaluateWeekdaySql(expression, "not a date"), "");
}

TEST(DateCycle, PeriodRanges)
{
    // ZQ_04 (quarters 1–4) and ZQ_05 (halves 1–2) use the year text. ZQ_03 counts months within
    // today's year: 13 means next January and 0 means last December. ZQ_02 counts ISO weeks from
    // today's week. On 2008-12-30, which is in 2009's week 1, period 1 gives that week. On
    // 2008-12-28, which is in week 52, period 1 gives 2008's week 1.
    const CycCase cases[] = {
        // Quarters and half-years of the given year.
        {"ZQ_04", 1, "2008", "2026-12-13", "2008-01-01|2008-03-31"},
        {"ZQ_04", 2, "2008", "2026-12-13", "2008-04-01|2008-06-30"},
        {"ZQ_04", 3, "2008", "2026-12-13", "2008-07-01|2008-09-30"},
        {"ZQ_04", 4, "2008", "2026-12-13", "2008-10-01|2008-12-31"},
        {"ZQ_05", 1, "2009", "2026-12-13", "2009-01-01|2009-06-30"},
        {"ZQ_05", 2, "2009", "2026-12-13", "2009-07-01|2009-12-31"},
        // Months: moved from today's month, the year argument unused.
        {"ZQ_03", 12, "1999", "2026-12-13", "2026-12-01|2026-12-31"},
        {"ZQ_03", 2, "2026", "2008-02-10", "2008-02-01|2008-02-29"},
        {"ZQ_03", 2, "2026", "2008-01-31", "2008-02-01|2008-02-29"},   // the 31st clamps, no roll into March
        {"ZQ_03", 4, "2026", "2009-03-31", "2009-04-01|2009-04-30"},
        {"ZQ_03", 11, "2026", "2008-12-31", "2008-11-01|2008-11-30"},
        {"ZQ_03", 13, "2026", "2008-12-31", "2009-01-01|2009-01-31"},
        {"ZQ_03", 0, "2026", "2008-01-15", "2007-12-01|2007-12-31"},
        // Weeks: Monday to Sunday, moved from today's ISO week.
        {"ZQ_02", 28, "1999", "2008-07-09", "2008-07-07|2008-07-13"},
        {"ZQ_02", 29, "1999", "2008-07-09", "2008-07-14|2008-07-20"},
        {"ZQ_02", 1, "2008", "2008-12-30", "2008-12-29|2009-01-04"},   // ISO week 1 of 2009
        {"ZQ_02", 53, "2010", "2010-01-01", "2009-12-28|2010-01-03"},  // ISO week 53 of 2009
        {"ZQ_02", 52, "2008", "2008-12-28", "2008-12-22|2008-12-28"},  // Sunday ends its week
        {"ZQ_02", 1, "2008", "2008-12-28", "2007-12-31|2008-01-06"},
        // Anything else: the zero date twice.
        {"ZQ_01", 1, "2008", "2008-07-09", "1899-12-30|1899-12-30"},
        {"ZQ_06", 1, "2008", "2008-07-09", "1899-12-30|1899-12-30"},
        {"", 1, "2008", "2008-07-09", "1899-12-30|1899-12-30"},
        {"ZQ_04", 0, "2008", "2008-07-09", "1899-12-30|1899-12-30"},
        {"ZQ_04", 5, "2008", "2008-07-09", "1899-12-30|1899-12-30"},
        {"ZQ_05", 3, "2008", "2008-07-09", "1899-12-30|1899-12-30"},
        {"ZQ_04", 1, "", "2008-07-09", "1899-12-30|1899-12-30"},
        {"ZQ_05", 1, "20x8", "2008-07-09", "1899-12-30|1899-12-30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << " P=" << c.period << " Y=" << c.year << " today=" << c.today);
        // The QDate from ymd fixes "today", so results do not depend on the clock.
        EXPECT_EQ(getCycDate(QString::fromLatin1(c.unit), c.period, QString::fromLatin1(c.year), ymd(c.today))
                      .toStdString(),
                  c.expected);
    }
}

TEST(DateCycle, CurrentPeriodsOfTheStartUpDateContainToday)
{
    // Each day from late 2008 through early 2010 crosses two year boundaries and ISO week 53.
    for (QDate today = QDate(2008, 12, 20); today <= QDate(2010, 1, 10); today = today.addDays(1)) {
        const DateParts parts = datePartsOf(today);
        const struct {
            const char* unit;
            int period;
        } current[] = {{"ZQ_02", parts.weekOfYear}, {"ZQ_03", parts.monthNo},
                       {"ZQ_04", parts.quarterNo}, {"ZQ_05", parts.halfYearNo}};
        for (const auto& p : current) {
            // Each current period from datePartsOf, passed back with curYear, must give a range
            // holding today.
            const std::string range =
                getCycDate(QString::fromLatin1(p.unit), p.period, parts.curYear, today).toStdString();
            const std::string day = today.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
            // yyyy-MM-dd text sorts like the dates, so string comparison works. The start is the
            // first 10 characters and the end follows the '|' at index 10.
            EXPECT_LE(range.substr(0, 10), day) << p.unit;
            EXPECT_GE(range.substr(11), day) << p.unit;
        }
    }
}

TEST(DateStartUpParts, StartUpValues)
{
    // 2026-12-13 falls in ISO week 50, quarter 4 and half 2.
    const DateParts p = datePartsOf(QDate(2026, 12, 13));
    EXPECT_EQ(p.curYear.toStdString(), "2026");
    EXPECT_EQ(p.curMonth.toStdString(), "12");
    EXPECT_EQ(p.curDay.toStdString(), "13");
    EXPECT_EQ(p.monthNo, 12);
    EXPECT_EQ(p.weekOfYear, 50);
    EXPECT_EQ(p.quarterNo, 4);
    EXPECT_EQ(p.halfYearNo, 2);
    EXPECT_EQ(p.monthStart, QDate(2026, 12, 1));

    const DateParts march = datePartsOf(QDate(2008, 3, 5));
    // Month and day text are zero-padded to two digits.
    EXPECT_EQ(march.curMonth.toStdString(), "03");
    EXPECT_EQ(march.curDay.toStdString(), "05");
}

TEST(DateStartUpParts, QuarterHalfYearAndIsoWeekBoundaries)
{
    // Quarters change on 1 April, 1 July and 1 October, and halves change on 1 July. Early-January
    // days can belong to the previous year's week 53, and late-December days can belong to the
    // next year's week 1.
    const struct {
        QDate day;
        int quarter, half, week;
    } cases[] = {
        {QDate(2009, 1, 1), 1, 1, 1},      // Thursday: week 1 holds 4 January
        {QDate(2010, 1, 3), 1, 1, 53},     // Sunday still in 2009's week 53
        {QDate(2010, 1, 4), 1, 1, 1},
        {QDate(2008, 3, 31), 1, 1, 14},
        {QDate(2008, 4, 1), 2, 1, 14},
        {QDate(2008, 6, 30), 2, 1, 27},
        {QDate(2008, 7, 1), 3, 2, 27},
        {QDate(2008, 9, 30), 3, 2, 40},
        {QDate(2008, 10, 1), 4, 2, 40},
        {QDate(2008, 12, 29), 4, 2, 1},    // Monday of 2009's week 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        const DateParts p = datePartsOf(c.day);
        EXPECT_EQ(p.quarterNo, c.quarter);
        EXPECT_EQ(p.halfYearNo, c.half);
        EXPECT_EQ(p.weekOfYear, c.week);
    }
}
