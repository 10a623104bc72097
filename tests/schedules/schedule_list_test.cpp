/*
 * Tests scheduleListRows, which turns stored schedules into rows of display cells for the list
 * window, along with scheduleDateText, sortScheduleRows and loadSchedule. add() stores a schedule
 * through setAutoer with a creation date of 1 December 2026 and returns it with its number. rows()
 * lists the schedules against the test clock's today. A parameterised suite checks the run-way
 * text, next run and state for each kind of timing.
 */
#include "schedules/schedule_list.h"

#include "schedules/schedule_records.h"

#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

class ScheduleListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        book.item(QStringLiteral("ZC_90"), QStringLiteral("房租"), QStringLiteral("ZC"));
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
    }
    // end defaults to 2999-12-31 and type to JH_01, and the account is ZH_001.
    Schedule add(const char* unit, const QDate& begin, const QDate& lately, int count = 1, int run = 0,
                 int pause = 0, const QDate& end = QDate(2999, 12, 31), const char* type = "JH_01")
    {
        Schedule s;
        s.planType = QLatin1String(type);
        s.name = QStringLiteral("房租");
        s.itemCd = QStringLiteral("ZC_90");
        s.created = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
        s.end = end;
        s.lately = lately;
        s.timing = ScheduleTiming{QLatin1String(unit), count, begin, run, pause};
        s.accountCd = QStringLiteral("ZH_001");
        s.amount = 1500;
        s.memberCd = QStringLiteral("CY1");
        EXPECT_TRUE(setAutoer(t.ctx(), WriteMode::Insert, s));
        return s;
    }
    QList<ScheduleListRow> rows() { return scheduleListRows(t.ctx(), t.clock.today()).value(); }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

TEST_F(ScheduleListTest, AnEmptyTableGivesNoRows)
{
    EXPECT_TRUE(rows().isEmpty());
}

// Each case holds the schedule's timing and dates, then the expected run-way, next-run and state
// cells.
struct TimingCase {
    const char* label;
    const char* unit;
    int count;
    int run;
    int pause;
    QDate begin;
    QDate lately;
    QDate end;
    const char* runWay;
    const char* next;
    const char* status;
};

class ScheduleListTimingTest : public ScheduleListTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ScheduleListTimingTest, ShowsTheRunWayTheNextRunAndTheState)
{
    const TimingCase& c = GetParam();
    // With the clock at 13 December: dailyWithPauses has blocks 1–2 and 6–7 December, so after the
    // run on the 2nd the next is the 6th. Two-weekly from 1 December gives the 15th. Monthly from
    // 31 January shows 28 February even though that date is past. nextTurnAfterTheEnd would next
    // run on 10 January, after its 31 December end, so it shows 无.
    const Schedule s = add(c.unit, c.begin, c.lately, c.count, c.run, c.pause, c.end);
    const QList<ScheduleListRow> listed = rows();
    ASSERT_EQ(listed.size(), 1);
    // The cells are name, number, run way, next run, last run, a fixed 正常, the state and the
    // creation date.
    const QStringList cells = listed.first().cells();
    EXPECT_EQ(cells[0], QStringLiteral("房租"));
    EXPECT_EQ(cells[1], s.number);
    EXPECT_EQ(cells[2], QString::fromUtf8(c.runWay));
    EXPECT_EQ(cells[3], QString::fromUtf8(c.next));
    EXPECT_EQ(cells[4], c.lately.toString(Qt::ISODate));
    EXPECT_EQ(cells[5], QStringLiteral("正常"));
    // The state is 已过期 only when the end date is before today. Ending today, or having no further
    // run before the end, still reads 正常.
    EXPECT_EQ(cells[6], QString::fromUtf8(c.status));
    // A creation time of midnight shows as the date alone.
    EXPECT_EQ(cells[7], QStringLiteral("2026-12-01"));
}

// The test clock stands at 2026-12-13.
INSTANTIATE_TEST_SUITE_P(
    Timings, ScheduleListTimingTest,
    ::testing::Values(
        TimingCase{"daily", "ZQ_01", 1, 0, 0, QDate(2026, 12, 13), QDate(2026, 12, 12), QDate(2999, 12, 31),
                   "每天执行", "2026-12-13", "正常"},
        TimingCase{"dailyWithPauses", "ZQ_01", 1, 2, 3, QDate(2026, 12, 1), QDate(2026, 12, 2), QDate(2999, 12, 31),
                   "每天执行,持续2天,间隔3天", "2026-12-06", "正常"},
        TimingCase{"weekly", "ZQ_02", 2, 0, 0, QDate(2026, 12, 1), QDate(2026, 12, 1), QDate(2999, 12, 31),
                   "每周执行", "2026-12-15", "正常"},
        TimingCase{"monthly", "ZQ_03", 1, 0, 0, QDate(2026, 1, 31), QDate(2026, 1, 31), QDate(2999, 12, 31),
                   "每月执行", "2026-02-28", "正常"},
        TimingCase{"expired", "ZQ_03", 1, 0, 0, QDate(2026, 1, 10), QDate(2026, 11, 10), QDate(2026, 12, 12),
                   "每月执行", "无", "已过期"},
        TimingCase{"nextTurnAfterTheEnd", "ZQ_03", 1, 0, 0, QDate(2026, 1, 10), QDate(2026, 12, 10),
                   QDate(2026, 12, 31), "每月执行", "无", "正常"},
        TimingCase{"endingToday", "ZQ_03", 1, 0, 0, QDate(2026, 1, 10), QDate(2026, 11, 10), QDate(2026, 12, 13),
                   "每月执行", "2026-12-10", "正常"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ScheduleListTest, ListsTheEntriesOfEveryAccountButNotTheBackup)
{
    add("ZQ_01", QDate(2026, 12, 1), QDate(2026, 12, 1));
    // The list is read while the login account is ZH_002 and still shows the first ZH_001
    // schedule. The JH_02 schedule is left out, which leaves two rows.
    t.ctx().state().loginAccountCd = QStringLiteral("ZH_002");
    add("ZQ_01", QDate(2026, 12, 1), QDate(2026, 12, 1));
    add("ZQ_03", QDate(2026, 12, 1), QDate(2026, 12, 1), 1, 0, 0, QDate(2999, 12, 31), "JH_02");
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(ScheduleListTest, DatesShowTheirTimeOnlyWhenNotMidnight)
{
    // Midnight drops the time, another time is kept, and a bare date passes through unchanged.
    EXPECT_EQ(scheduleDateText(QStringLiteral("2026-12-13 00:00:00")), QStringLiteral("2026-12-13"));
    EXPECT_EQ(scheduleDateText(QStringLiteral("2026-12-13 10:05:00")), QStringLiteral("2026-12-13 10:05:00"));
    EXPECT_EQ(scheduleDateText(QStringLiteral("2026-12-13")), QStringLiteral("2026-12-13"));
}

TEST_F(ScheduleListTest, SortsWithoutRegardToCase)
{
    QList<ScheduleListRow> list(3);
    list[0].name = QStringLiteral("banana");
    list[1].name = QStringLiteral("Cherry");
    list[2].name = QStringLiteral("apple");
    // Column 0 with true gives Cherry, banana, apple. So case is ignored and true sorts
    // descending.
    sortScheduleRows(list, 0, true);
    EXPECT_EQ(list[0].name, QStringLiteral("Cherry"));
    EXPECT_EQ(list[2].name, QStringLiteral("apple"));
}

TEST_F(ScheduleListTest, LoadsAScheduleWithItsNames)
{
    const Schedule s = add("ZQ_01", QDate(2026, 12, 1), QDate(2026, 12, 5), 1, 2, 3);
    // loadSchedule adds the item name and the unit name to the stored schedule. An unknown number
    // gives an empty optional.
    const std::optional<ScheduleDetails> loaded = loadSchedule(t.ctx(), s.number);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->itemName, QStringLiteral("房租"));
    EXPECT_EQ(loaded->unitName, QStringLiteral("天"));
    EXPECT_EQ(loaded->schedule.lately, QDate(2026, 12, 5));
    EXPECT_EQ(loaded->schedule.timing.runDays, 2);
    EXPECT_EQ(loaded->schedule.timing.pauseDays, 3);
    EXPECT_EQ(loaded->schedule.amount, 1500);
    EXPECT_FALSE(loadSchedule(t.ctx(), QStringLiteral("JH999")));
}

} // namespace
} // namespace velkin
