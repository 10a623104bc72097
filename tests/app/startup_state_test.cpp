/*
 * Checks that loadStartupState fills the application state from the settings file and the
 * context's clock. Separate tests cover the values used when keys are missing, values read from
 * installed settings, the calendar fields derived from today's date, and warnModuleName's mapping
 * of warning modes to names.
 */
#include "app/startup_state.h"
#include "data/app_context.h"
#include "data/colour_text.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace velkin;

namespace {

// Truncating the settings file to zero bytes leaves every key missing; an ASSERT failure here
// returns only from this helper, not from the calling test.
void emptySettings(test::TestContext& t)
{
    QFile file(t.settings().path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
}

TEST(StartupState, EmptySettingsFileGivesTheMissingKeyValues)
{
    test::TestContext t(false);
    emptySettings(t);
    loadStartupState(t.ctx());
    const AppState& s = t.ctx().state();
    EXPECT_EQ(s.splitStr, QStringLiteral("99999"));
    EXPECT_EQ(s.excelFileDir, t.appDir() + QStringLiteral("exportDate/"));
    EXPECT_EQ(s.warnModule, QStringLiteral("99999"));
    EXPECT_EQ(s.warnModuleName, QString());
    EXPECT_EQ(s.gridColor, gridBackgroundColour(QStringLiteral("clWindow")));
    EXPECT_TRUE(s.mainVisible);
}

TEST(StartupState, InstalledSettingsAreRead)
{
    // The default-constructed context carries installed settings, whose split string and warning
    // mode differ from the empty-file values.
    test::TestContext t;
    t.settings().setIniValue(QStringLiteral("Color"), QStringLiteral("gridBGColor"), QStringLiteral("clYellow"));
    loadStartupState(t.ctx());
    const AppState& s = t.ctx().state();
    EXPECT_EQ(s.splitStr, QStringLiteral("-->"));
    EXPECT_EQ(s.warnModuleName, QStringLiteral("混合模式预警"));
    // The setting text "clYellow" is turned into the colour Qt::yellow.
    EXPECT_EQ(s.gridColor, QColor(Qt::yellow));
}

TEST(StartupState, DateValuesOfToday)
{
    // Week numbers follow ISO rules, so early January or late December can belong to the
    // neighbouring year's week; quarter and half come from the month, e.g. 1 July gives quarter 3
    // and half 2.
    const struct {
        QDate today;
        int week;
        int quarter;
        int half;
    } cases[] = {
        {QDate(2026, 12, 13), 50, 4, 2},
        {QDate(2027, 1, 1), 53, 1, 1},  // ISO: still the last week of 2026
        {QDate(2026, 6, 30), 27, 2, 1},
        {QDate(2026, 7, 1), 27, 3, 2},
        {QDate(2025, 12, 29), 1, 4, 2}, // ISO: already week 1 of 2026
    };
    for (const auto& c : cases) {
        // Each case builds its own context with the clock fixed at 9:00 on the case's date.
        test::TestContext t(false, QDateTime(c.today, QTime(9, 0)));
        loadStartupState(t.ctx());
        const AppState& s = t.ctx().state();
        EXPECT_EQ(s.weekOfYear, c.week) << c.today.toString().toStdString();
        EXPECT_EQ(s.quarterNo, c.quarter) << c.today.toString().toStdString();
        EXPECT_EQ(s.halfYearNo, c.half) << c.today.toString().toStdString();
        EXPECT_EQ(s.monthNo, c.today.month());
        EXPECT_EQ(s.curYear, c.today.toString(QStringLiteral("yyyy")));
        EXPECT_EQ(s.curMonth, c.today.toString(QStringLiteral("MM")));
        EXPECT_EQ(s.curDay, c.today.toString(QStringLiteral("dd")));
        // monthStart is the first day of the clock's current month.
        EXPECT_EQ(s.monthStart, QDate(c.today.year(), c.today.month(), 1));
    }
}

TEST(WarnModuleName, NamesTheThreeModes)
{
    EXPECT_EQ(warnModuleName(QStringLiteral("0")), QStringLiteral("系统自动预警"));
    EXPECT_EQ(warnModuleName(QStringLiteral("1")), QStringLiteral("用户自定义预警"));
    EXPECT_EQ(warnModuleName(QStringLiteral("-1")), QStringLiteral("混合模式预警"));
    // Any value other than "0", "1" and "-1" gives an empty name.
    EXPECT_EQ(warnModuleName(QStringLiteral("2")), QString());
}

} // namespace
