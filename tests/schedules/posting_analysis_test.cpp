/*
 * Tests autoerAnalyFinaceMain, which looks over a book's recent entries for repeats, and
 * scheduleFinding, which turns one finding into a JH_01 schedule. The fixture builds a parent item
 * ZC_90 with six child items, one per pattern, and one member. pay() numbers each payout ZC1, ZC2
 * and so on, and posts it to ZH_001 unless told otherwise. findings() reduces each result to
 * item|unit|period|count and sorts the list, so the order the analysis returns them in does not
 * matter.
 */
#include "schedules/posting_analysis.h"

#include "schedules/schedule_records.h"

#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

// Today is Sunday 2026-12-13: the two weeks before this one run from
// Sunday 29 November to Saturday 12 December.
class PostingAnalysisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        book.item(QStringLiteral("ZC_90"), QStringLiteral("日常"), QStringLiteral("ZC"));
        for (int i = 1; i <= 6; ++i)
            book.item(QStringLiteral("ZC_900%1").arg(i), QStringLiteral("项目%1").arg(i), QStringLiteral("ZC_90"));
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
    }
    void pay(const QString& item, const QDate& day, double amount = 5, const char* account = "ZH_001")
    {
        book.entry(QStringLiteral("payout"), QStringLiteral("ZC%1").arg(++number_), day, item, amount,
                   QLatin1String(account));
    }
    QStringList findings()
    {
        QStringList out;
        // Three strings go through one arg() call and the int count goes through a second one.
        for (const RepeatFinding& f : autoerAnalyFinaceMain(t.ctx()))
            out << QStringLiteral("%1|%2|%3|%4").arg(f.entry.itemCd, f.unit, f.period).arg(f.count);
        std::sort(out.begin(), out.end());
        return out;
    }

    int number_ = 0;
    test::TestContext t;
    test::BookFixture book{t.db()};
};

TEST_F(PostingAnalysisTest, RegularEntriesAreFoundByTheirCycle)
{
    const QDate today(2026, 12, 13);
    // Counting back 15 days from the 13th covers 28 November to 12 December with no gap, which
    // gives the 天 finding with a count of 15.
    for (int d = 1; d <= 15; ++d)
        pay(QStringLiteral("ZC_9001"), today.addDays(-d)); // every day
    for (int d = 1; d <= 15; ++d)
        if (d != 4)
            pay(QStringLiteral("ZC_9002"), today.addDays(-d)); // one day missing
    // These are Monday to Friday of the two weeks from 29 November to 12 December, ten days in
    // all, which gives the count of 10.
    for (const QDate& day : {QDate(2026, 11, 30), QDate(2026, 12, 1), QDate(2026, 12, 2), QDate(2026, 12, 3),
                             QDate(2026, 12, 4), QDate(2026, 12, 7), QDate(2026, 12, 8), QDate(2026, 12, 9),
                             QDate(2026, 12, 10), QDate(2026, 12, 11)})
        pay(QStringLiteral("ZC_9003"), day); // working days
    // Four Mondays a week apart give the weekly finding over four weeks.
    for (const QDate& day : {QDate(2026, 11, 16), QDate(2026, 11, 23), QDate(2026, 11, 30), QDate(2026, 12, 7)})
        pay(QStringLiteral("ZC_9004"), day); // weekly
    // There are four payments, but 16 and 17 November share a week and the week of 23 November has
    // none.
    for (const QDate& day : {QDate(2026, 11, 16), QDate(2026, 11, 17), QDate(2026, 11, 30), QDate(2026, 12, 7)})
        pay(QStringLiteral("ZC_9005"), day); // twice in one week, none in another
    // The 5th of each of the three months before December gives the monthly finding.
    for (const QDate& day : {QDate(2026, 9, 5), QDate(2026, 10, 5), QDate(2026, 11, 5)})
        pay(QStringLiteral("ZC_9006"), day); // monthly
    // 9002 also misses a working day; 9005 misses a week.
    EXPECT_EQ(findings(), (QStringList{"ZC_9001|天|近半个月|15", "ZC_9003|工作日|近10个工作日|10",
                                       "ZC_9004|周|近四周|4", "ZC_9006|月|近三个月|3"}));
}

TEST_F(PostingAnalysisTest, OtherAccountsAndCoveredEntriesAreLeftOut)
{
    for (const QDate& day : {QDate(2026, 9, 5), QDate(2026, 10, 5), QDate(2026, 11, 5)}) {
        // Item 9001 is paid from ZH_002 instead of ZH_001, and the analysis leaves it out.
        pay(QStringLiteral("ZC_9001"), day, 5, "ZH_002");
        pay(QStringLiteral("ZC_9002"), day, 7);
    }
    // An existing schedule on item 9002 with the same amount of 7 covers those entries, even
    // though its account and member differ from theirs.
    Schedule running;
    running.name = QStringLiteral("已有");
    running.itemCd = QStringLiteral("ZC_9002");
    running.amount = 7;
    running.accountCd = QStringLiteral("ZH_002");
    running.memberCd = QStringLiteral("CY9");
    running.timing = ScheduleTiming{QStringLiteral("ZQ_03"), 1, QDate(2026, 1, 1)};
    running.lately = QDate(2025, 12, 31);
    running.created = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    ASSERT_TRUE(setAutoer(t.ctx(), WriteMode::Insert, running));
    EXPECT_TRUE(findings().isEmpty());
}

TEST_F(PostingAnalysisTest, AFindingBecomesASchedule)
{
    // Each unit maps to a cycle code, run and pause days, and a begin date. 工作日 becomes a daily
    // cycle of 5 run days and 2 pause days starting Monday 14 December, the day after today. The
    // other units start today.
    const struct {
        const char* unit;
        const char* cycle;
        int run, pause;
        QDate begin;
    } cases[] = {
        {"天", "ZQ_01", 0, 0, QDate(2026, 12, 13)},
        {"工作日", "ZQ_01", 5, 2, QDate(2026, 12, 14)},
        {"周", "ZQ_02", 0, 0, QDate(2026, 12, 13)},
        {"月", "ZQ_03", 0, 0, QDate(2026, 12, 13)},
    };
    for (const auto& c : cases) {
        // The finding carries the entry (item code, name, amount, book, member and way), then the
        // unit. Its empty period and zero count do not enter the schedule.
        RepeatFinding f{{QStringLiteral("ZC_9001"), QStringLiteral("项目1"), 12.5, QStringLiteral("ZC"),
                         QStringLiteral("CY1"), QStringLiteral("CWFS_01")},
                        QString::fromUtf8(c.unit), QString(), 0};
        ASSERT_TRUE(scheduleFinding(t.ctx(), f));
        // Read back on a day by which every case has a run due.
        const QList<Schedule> made = dueSchedules(t.ctx(), QStringLiteral("JH_01"), QDate(2027, 1, 1));
        ASSERT_EQ(made.size(), 1);
        Schedule s = made.first();
        EXPECT_EQ(s.timing.cycleCd, QLatin1String(c.cycle)) << c.unit;
        EXPECT_EQ(s.timing.runDays, c.run) << c.unit;
        EXPECT_EQ(s.timing.pauseDays, c.pause) << c.unit;
        EXPECT_EQ(s.timing.begin, c.begin) << c.unit;
        // lately is the day before begin, so the first run falls on the begin date itself.
        EXPECT_EQ(s.lately, c.begin.addDays(-1)) << c.unit;
        EXPECT_EQ(s.amount, 12.5);
        // A finding has no end date, so the schedule is stored with 2999-12-31.
        EXPECT_EQ(s.end, QDate(2999, 12, 31));
        // Deleting each schedule after it is checked keeps dueSchedules at one row for the next
        // case.
        ASSERT_TRUE(setAutoer(t.ctx(), WriteMode::Delete, s));
    }
}

} // namespace
} // namespace velkin
