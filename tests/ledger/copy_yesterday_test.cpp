/*
 * Tests copyYesterday, which copies the previous day's manual entries of one ledger side into
 * today and logs the copy once per day and side in t_copy_status. Each test seeds rows through
 * BookFixture, calls the function with the TestContext, and checks the prompter's messages, the
 * copied rows and the log. The prompter stands in for the user: a queued false answer declines the
 * confirmation question. The date literal in the SQL checks is the test clock's today, so the
 * clock and these strings must agree.
 */
#include "ledger/copy_yesterday.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

// Gives every test a fresh context, and a fixture that writes into that context's database.
class CopyYesterdayTest : public ::testing::Test {
protected:
    // Entries copied by the function come from this day, one before the test clock's today.
    QDate yesterday() const { return t.clock.today().addDays(-1); }
    // Runs one counting query and returns its first value as an int, so each assertion is a single
    // count.
    int count(const char* sql) { return t.db().scalar(QString::fromUtf8(sql)).toInt(); }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

TEST_F(CopyYesterdayTest, NothingYesterdayLogsNothingAndMayBeTriedAgain)
{
    // Dated two days back, this entry is outside yesterday, so the copy finds nothing to copy.
    book.entry(QStringLiteral("payout"), QStringLiteral("ZC1"), t.clock.today().addDays(-2), QStringLiteral("ZC_0101"), 5);
    EXPECT_FALSE(copyYesterday(t.ctx(), LedgerSide::payout()));
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("昨天没有任何的帐务数据，在使用复制前请确保前一天有数据存在。"));
    // A failed attempt writes no log row, so it does not count as the day's copy.
    EXPECT_EQ(count("select count(*) from t_copy_status"), 0);
    // The second try is not turned away as already done.
    EXPECT_FALSE(copyYesterday(t.ctx(), LedgerSide::payout()));
    // The second-to-last prompt of the retry is the confirmation question, which shows the retry
    // got as far as asking.
    EXPECT_EQ(t.prompter.messages[t.prompter.messages.size() - 2].text,
              QStringLiteral("您确定要将昨天全部的帐务复制到今天的帐务里面吗?"));
}

TEST_F(CopyYesterdayTest, CopiesTheAccountsManualEntriesOnceADay)
{
    // ZC1 carries its own member and payment way, so the copy can be checked field by field.
    book.entry(QStringLiteral("payout"), QStringLiteral("ZC1"), yesterday(), QStringLiteral("ZC_0101"), 5, QStringLiteral("ZH_001"),
               {}, QStringLiteral("CY2"), QStringLiteral("CWFS_02"));
    book.entry(QStringLiteral("payout"), QStringLiteral("ZC2"), yesterday(), QStringLiteral("ZC_0102"), 7);
    // ZC3 has the automatic flag set to 1 and must not be copied.
    book.entry(QStringLiteral("payout"), QStringLiteral("ZC3"), yesterday(), QStringLiteral("ZC_0102"), 9, QStringLiteral("ZH_001"),
               {}, QStringLiteral("CY1"), QStringLiteral("CWFS_01"), QStringLiteral("1")); // posted automatically
    // ZC4 is booked to account ZH_002 rather than ZH_001, so it is left out of the copy.
    book.entry(QStringLiteral("payout"), QStringLiteral("ZC4"), yesterday(), QStringLiteral("ZC_0102"), 11, QStringLiteral("ZH_002"));
    // An income entry from yesterday must stay out of a payout copy.
    book.entry(QStringLiteral("income"), QStringLiteral("SR1"), yesterday(), QStringLiteral("SR_0101"), 13);
    // Sets the ZC sequence to 4, so the two copies are numbered ZC5 and ZC6.
    t.db().exec(QStringLiteral("insert or replace into t_sys_seq (seq_type, curr_value) values ('ZC', 4), ('SR', 1)"));

    // Of the four payout rows from yesterday, ZC1 and ZC2 qualify, so the success message reports
    // 2.
    EXPECT_TRUE(copyYesterday(t.ctx(), LedgerSide::payout()));
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("已成功复制2条帐务数据!"));
    EXPECT_EQ(count("select count(*) from t_payout where payout_date = '2026-12-13' and payout_account_cd = 'ZH_001'"
                    " and isauto = '0' and payout_no in ('ZC5', 'ZC6')"),
              2);
    // The copy keeps the item, amount, member and payment way of ZC1 and changes only the date and
    // number.
    EXPECT_EQ(count("select count(*) from t_payout where payout_date = '2026-12-13' and payout_item_cd = 'ZC_0101'"
                    " and payout_amt = 5 and payout_obj_cd = 'CY2' and finance_way_cd = 'CWFS_02'"),
              1);
    // The log row holds today's date, the side's item type ZC and the flag 1; coyp_date and isCoyp
    // are the table's real column names.
    EXPECT_EQ(count("select count(*) from t_copy_status where coyp_date = '2026-12-13' and item_type_cd = 'ZC'"
                    " and isCoyp = '1'"),
              1);
    // Only the single seeded income row exists, so the payout copy wrote nothing to t_income.
    EXPECT_EQ(count("select count(*) from t_income"), 1);

    t.prompter.clear();
    // A second payout copy on the same day shows only the already-copied notice and asks no
    // question.
    EXPECT_FALSE(copyYesterday(t.ctx(), LedgerSide::payout()));
    ASSERT_EQ(t.prompter.messages.size(), 1);
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("已经将昨天的数据复制过了，请确认！"));
    // The income book has its own log.
    EXPECT_TRUE(copyYesterday(t.ctx(), LedgerSide::income()));

    // A new day allows a new copy.
    t.clock.set(t.clock.now().addDays(1));
    // The ZC status reads 0 again once the clock has moved to the next day.
    EXPECT_EQ(GetCopyStatus(t.ctx(), QStringLiteral("ZC")), QStringLiteral("0"));
}

TEST_F(CopyYesterdayTest, NoMeansNothingCopied)
{
    // One entry from yesterday, so a declined question is the only reason for nothing to be
    // copied.
    book.entry(QStringLiteral("payout"), QStringLiteral("ZC1"), yesterday(), QStringLiteral("ZC_0101"), 5);
    t.prompter.answers.push_back(false);
    // The queued false answer declines the confirmation, and the function returns false.
    EXPECT_FALSE(copyYesterday(t.ctx(), LedgerSide::payout()));
    // Only the seeded row is in t_payout, so no copy was written.
    EXPECT_EQ(count("select count(*) from t_payout"), 1);
}

TEST_F(CopyYesterdayTest, AFailureHalfwayCopiesNothing)
{
    // Three entries from yesterday, with amounts 1, 2 and 3.
    for (int i = 1; i <= 3; ++i)
        book.entry(QStringLiteral("payout"), QStringLiteral("ZC%1").arg(i), yesterday(), QStringLiteral("ZC_0101"), i);
    // The trigger aborts only the insert of the copy with amount 3 dated today. By then the copies
    // of amounts 1 and 2 may already be written.
    t.db().exec(QStringLiteral("create trigger third before insert on t_payout when new.payout_amt = 3"
                               " and new.payout_date = '2026-12-13' begin select raise(abort, 'no'); end"));
    EXPECT_FALSE(copyYesterday(t.ctx(), LedgerSide::payout()));
    // None of today's copies remain, so the earlier inserts were rolled back together with the
    // failed one.
    EXPECT_EQ(count("select count(*) from t_payout where payout_date = '2026-12-13'"), 0);
    // The failed copy leaves no log row either, so it can be tried again.
    EXPECT_EQ(count("select count(*) from t_copy_status"), 0);
}

} // namespace
