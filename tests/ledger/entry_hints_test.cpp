/*
 * Tests the entry hints. getHintText counts, per item, the entries on one ledger side made today
 * and within a window of days. hintText turns those lists into lines of text, and hintPeriods
 * lists the windows offered. SetUp gives ZC_0101 a remark and ZC_0102 none, so both label forms
 * can be checked. enter() numbers entries in order and sets their entry time a whole number of
 * days before the clock's now.
 */
#include "ledger/entry_hints.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

class EntryHintsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The remark is shown after the item's label.
        t.db().exec(QStringLiteral("update t_sys_item set item_remark = '每天' where item_cd = 'ZC_0101'"));
        t.db().exec(QStringLiteral("update t_sys_item set item_remark = null where item_cd = 'ZC_0102'"));
        // Stores the parent and child item names so expected labels can be built without literals.
        parent = t.db().scalar(QStringLiteral("select item_name from t_sys_item where item_cd = 'ZC_01'")).toString();
        child = t.db().scalar(QStringLiteral("select item_name from t_sys_item where item_cd = 'ZC_0101'")).toString();
    }
    void enter(const char* item, int daysAgo)
    {
        // Both the booking date and the recorded entry time are set daysAgo back.
        const QDateTime when = t.clock.now().addDays(-daysAgo);
        book.entry(QStringLiteral("payout"), QStringLiteral("ZC%1").arg(++n), when.date(), QString::fromLatin1(item), 1,
                   QStringLiteral("ZH_001"), when);
    }

    test::TestContext t;
    test::BookFixture book{t.db()};
    QString parent, child;
    int n = 0;
};

TEST_F(EntryHintsTest, NothingTodayShowsOnlyTheHeading)
{
    enter("ZC_0101", 1);
    // One entry from yesterday and a window of 7 days, so today's list is empty.
    const HintLists lists = getHintText(t.ctx(), LedgerSide::payout(), 7);
    EXPECT_TRUE(lists.today.isEmpty());
    // With nothing entered today, the text is just the heading line, even though the window holds
    // yesterday's entry.
    EXPECT_EQ(hintText(lists), QStringLiteral("今日已录入科目有:"));
}

TEST_F(EntryHintsTest, CountsPerItemMostFrequentFirst)
{
    // Today: ZC_0101 once and ZC_0102 twice. Seven days back: ZC_0101 twice more. Eight days back:
    // ZC_0103.
    enter("ZC_0101", 0);
    enter("ZC_0102", 0);
    enter("ZC_0102", 0);
    enter("ZC_0101", 7);
    enter("ZC_0101", 7);
    enter("ZC_0103", 8);
    const HintLists lists = getHintText(t.ctx(), LedgerSide::payout(), 7);
    ASSERT_EQ(lists.today.size(), 2);
    // ZC_0102, with two entries, comes ahead of ZC_0101's one.
    EXPECT_EQ(lists.today[0].count, 2);
    // A label is the parent name, -->, the child name, a colon and the item's remark.
    EXPECT_EQ(lists.today[1].label, parent + QStringLiteral("-->") + child + QStringLiteral(":每天"));
    // Today's entries count toward the window, so ZC_0101 reaches 1 + 2 = 3 and ZC_0102 reaches 2.
    // The entries seven days back are inside the window.
    ASSERT_EQ(lists.history.size(), 2); // eight days back is outside a week
    EXPECT_EQ(lists.history[0].label, lists.today[1].label);
    EXPECT_EQ(lists.history[0].count, 3);
    // ZC_0102 has a null remark, so its label ends in a colon and a space.
    EXPECT_TRUE(lists.history[1].label.endsWith(QStringLiteral(": ")));

    const QStringList text = hintText(lists, QStringLiteral("近一周录入科目")).split(QLatin1Char('\n'));
    // The lines are the heading, two items for today, a blank line, the period heading and two
    // items for the period.
    EXPECT_EQ(text.size(), 1 + 2 + 2 + 2);
    EXPECT_EQ(text[3], QString());
    EXPECT_EQ(text[4], QStringLiteral("近一周录入科目有(按录入频率从高到低排列):"));
}

TEST_F(EntryHintsTest, IncomeBookIsSeparate)
{
    enter("ZC_0101", 0);
    EXPECT_TRUE(getHintText(t.ctx(), LedgerSide::income(), 30).today.isEmpty());
}

TEST_F(EntryHintsTest, PeriodsOfTheWindow)
{
    QStringList captions;
    QList<int> days;
    // Each period pairs a caption with its length in days.
    for (const HintPeriod& p : hintPeriods()) {
        captions << p.caption;
        days << p.days;
    }
    // Index 2 of this list is the one-week window.
    EXPECT_EQ(days, (QList<int>{1, 2, 7, 15, 30, 60, 180}));
    EXPECT_EQ(captions.first(), QStringLiteral("昨天录入科目"));
}

} // namespace
