/*
 * Tests the SQL functions available on a Database opened in a temporary directory. Each is checked
 * through SQL via eval and, where a C++ counterpart exists, called directly. They cover month
 * arithmetic clamped to month ends, Sunday-started week numbers and week differences,
 * number-to-text with a leading blank, and clock functions that follow a replaceable now source.
 */
#include "data/database.h"
#include "data/sql_functions.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace velkin;

namespace {

class SqlFunctionsTest : public ::testing::Test {
protected:
    // Each test gets a fresh database file. db is declared after dir, so the database closes
    // before the temporary directory is removed.
    void SetUp() override { db.open(dir.filePath(QStringLiteral("f.db"))); }
    // Prefixes select and returns the single value as text, so numbers compare in their string
    // form.
    QString eval(const QString& expr) { return db.scalar(QStringLiteral("select ") + expr).toString(); }

    QTemporaryDir dir;
    Database db;
};

TEST_F(SqlFunctionsTest, AddMonthsClampsToTheMonthsLastDay)
{
    const struct {
        const char* expr;
        const char* expected;
    } cases[] = {
        {"add_months('2024-01-31', 1)", "2024-02-29"},
        {"add_months('2023-01-31', 1)", "2023-02-28"},
        {"add_months('2024-03-31', -1)", "2024-02-29"},
        {"add_months('2026-12-13 10:00:00', 1)", "2027-01-13"},
        {"add_months('2026-05-15', -17)", "2024-12-15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.expr)), QString::fromUtf8(c.expected)) << c.expr;
    // Text that is not a date yields SQL null rather than an error.
    EXPECT_TRUE(db.scalar(QStringLiteral("select add_months('not a date', 1)")).isNull());
}

TEST_F(SqlFunctionsTest, MonthDiffCountsCalendarMonths)
{
    // Counts changes of calendar month, not elapsed days. One day across a month boundary gives 1,
    // days inside one month give 0, and a later first argument gives a negative count.
    EXPECT_EQ(eval(QStringLiteral("month_diff('2026-01-31', '2026-02-01')")), QStringLiteral("1"));
    EXPECT_EQ(eval(QStringLiteral("month_diff('2026-12-01 08:00:00', '2026-12-31')")), QStringLiteral("0"));
    EXPECT_EQ(eval(QStringLiteral("month_diff('2027-01-01', '2026-12-31')")), QStringLiteral("-1"));
    // Six years and six months apart: 6 × 12 + 6 = 78.
    EXPECT_EQ(eval(QStringLiteral("month_diff('2020-06-15', '2026-12-13')")), QStringLiteral("78"));
}

// Weeks start on Sunday and week 1 holds 1 January.
TEST_F(SqlFunctionsTest, WeekOfYearCountsSundayStartedWeeks)
{
    const struct {
        QDate day;
        int week;
    } cases[] = {
        {QDate(2026, 1, 1), 1},   // a Thursday
        {QDate(2026, 1, 3), 1},   // Saturday
        {QDate(2026, 1, 4), 2},   // Sunday
        {QDate(2023, 1, 1), 1},   // a Sunday
        {QDate(2023, 1, 8), 2},
        {QDate(2026, 12, 31), 53},
        {QDate(2022, 12, 31), 53}, // Saturday, year began on Saturday
    };
    // For a year starting on a Thursday, counting Sunday as 0, day 365 lands in week (364 + 4) / 7
    // + 1 = 53. Each day is checked through both the C++ function and jet_week, so the two must
    // agree.
    for (const auto& c : cases) {
        EXPECT_EQ(jetWeekOfYear(c.day), c.week) << c.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(eval(QStringLiteral("jet_week('%1')").arg(c.day.toString(Qt::ISODate))),
                  QString::number(c.week));
    }
}

TEST_F(SqlFunctionsTest, WeekDiffCountsSundaysCrossed)
{
    // Counts the Sundays passed going from the first day to the second, and a reversed pair gives
    // the negative count.
    EXPECT_EQ(jetWeekDiff(QDate(2026, 12, 12), QDate(2026, 12, 13)), 1); // Sat -> Sun
    EXPECT_EQ(jetWeekDiff(QDate(2026, 12, 13), QDate(2026, 12, 19)), 0); // Sun -> Sat
    EXPECT_EQ(jetWeekDiff(QDate(2026, 12, 1), QDate(2026, 12, 13)), 2);
    EXPECT_EQ(jetWeekDiff(QDate(2026, 12, 13), QDate(2026, 12, 1)), -2);
    // In SQL, a time part on the later argument does not change the count.
    EXPECT_EQ(eval(QStringLiteral("jet_week_diff('2026-11-29', '2026-12-13 09:00:00')")), QStringLiteral("2"));
}

TEST_F(SqlFunctionsTest, StrPutsABlankBeforeNonNegativeNumbers)
{
    // A blank stands where a minus sign would go, so only negatives start without one. Large
    // values print in full, without an exponent.
    EXPECT_EQ(jetStr(12.5), QStringLiteral(" 12.5"));
    EXPECT_EQ(jetStr(0), QStringLiteral(" 0"));
    EXPECT_EQ(jetStr(-3), QStringLiteral("-3"));
    EXPECT_EQ(jetStr(1234567.89), QStringLiteral(" 1234567.89"));
    EXPECT_EQ(eval(QStringLiteral("'收入:' || jet_str(100)")), QStringLiteral("收入: 100"));
    // Null passes through as null.
    EXPECT_TRUE(db.scalar(QStringLiteral("select jet_str(null)")).isNull());
}

TEST_F(SqlFunctionsTest, NowFollowsTheDatabaseClock)
{
    // Fixing the now source makes vk_now report that instant as date and time, and vk_today report
    // it as a date.
    db.setNowSource([] { return QDateTime(QDate(2008, 3, 15), QTime(9, 30, 5)); });
    EXPECT_EQ(eval(QStringLiteral("vk_now()")), QStringLiteral("2008-03-15 09:30:05"));
    EXPECT_EQ(eval(QStringLiteral("vk_today()")), QStringLiteral("2008-03-15"));
}

} // namespace
