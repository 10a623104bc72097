/*
 * Tests for the status-line texts: monthStatusText and dayStatusText for each ledger side, and
 * searchStatusText for a caller's count-and-sum statement. The month and day figures must cover
 * the same rows as ledgerDisplayStatement: the logged-in account's rows entered in the display
 * months. Amounts are printed with two decimals. A statement that fails to run yields an empty
 * text and a prompt to the user.
 */
#include "data/query.h"
#include "ledger/ledger_status.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

const QDate kToday(2026, 12, 13);

TEST(LedgerStatus, EmptyBooksReadZero)
{
    test::TestContext t;
    // With no rows, every figure prints as 0.00 and the count as 0.
    EXPECT_EQ(monthStatusText(t.ctx(), LedgerSide::payout()), QStringLiteral("当前月总计消费：0.00元,平均每天消费：0.00元"));
    EXPECT_EQ(dayStatusText(t.ctx(), LedgerSide::payout()), QStringLiteral("当天总计消费：0.00元,总计消费：0笔"));
    EXPECT_EQ(monthStatusText(t.ctx(), LedgerSide::income()), QStringLiteral("当前月总计收入：0.00元,平均每天收入：0.00元"));
    EXPECT_EQ(dayStatusText(t.ctx(), LedgerSide::income()), QStringLiteral("当天总计收入：0.00元,总计收入：0笔"));
}

// The status line and the list above it are built from the same rows: the
// logged-in account's, entered in the display months.
TEST(LedgerStatus, MonthAndDayCountOnlyTheRowsTheListShows)
{
    test::TestContext t;
    test::BookFixture book{t.db()};
    const QString out = QStringLiteral("payout");
    // Only ZC1 and ZC3 count for ZH_001 this month. ZC2 is another account's, and ZC4 and ZC5 were
    // entered in November even though ZC5 is dated today.
    book.entry(out, "ZC1", kToday, "ZC_0101", 0.1);
    book.entry(out, "ZC2", kToday, "ZC_0101", 0.2, "ZH_002");  // another account
    book.entry(out, "ZC3", QDate(2026, 12, 1), "ZC_0101", 100);
    book.entry(out, "ZC4", QDate(2026, 11, 30), "ZC_0101", 999); // last month
    book.entry(out, "ZC5", kToday, "ZC_0101", 50, "ZH_001", QDateTime(QDate(2026, 11, 30), QTime(9, 0))); // entered before
    book.entry(QStringLiteral("income"), "SR1", kToday, "SR_0101", 8000, "ZH_002");

    // 100.1 over 13 days: 7.7.
    EXPECT_EQ(monthStatusText(t.ctx(), LedgerSide::payout()), QStringLiteral("当前月总计消费：100.10元,平均每天消费：7.70元"));
    // Today's figures include only ZC1: ZC5 carries today's date but falls outside the display
    // months by its entry time.
    EXPECT_EQ(dayStatusText(t.ctx(), LedgerSide::payout()), QStringLiteral("当天总计消费：0.10元,总计消费：1笔"));
    // SR1 belongs to ZH_002, so ZH_001's income reads zero.
    EXPECT_EQ(dayStatusText(t.ctx(), LedgerSide::income()), QStringLiteral("当天总计收入：0.00元,总计收入：0笔"));

    const SqlStatement list = ledgerDisplayStatement(t.ctx(), LedgerSide::payout());
    Query query(t.db());
    query.setSql(list.sql);
    query.setParams(list.params);
    query.open();
    QStringList listed;
    for (int row = 0; row < query.recordCount(); ++row)
        listed << query.valueAt(row, 0).toString();
    EXPECT_EQ(listed, (QStringList{"ZC1", "ZC3"}));

    // The other account sees its own rows in both.
    t.ctx().state().loginAccountCd = QStringLiteral("ZH_002");
    EXPECT_EQ(dayStatusText(t.ctx(), LedgerSide::payout()), QStringLiteral("当天总计消费：0.20元,总计消费：1笔"));
    // The status text follows the login account, just as the list does.
    EXPECT_EQ(dayStatusText(t.ctx(), LedgerSide::income()), QStringLiteral("当天总计收入：8000.00元,总计收入：1笔"));
}

TEST(LedgerStatus, SearchTotalsCountAndSum)
{
    test::TestContext t;
    test::BookFixture book{t.db()};
    book.entry(QStringLiteral("income"), "SR1", kToday, "SR_0101", 1000.005);
    book.entry(QStringLiteral("income"), "SR2", kToday, "SR_0101", 234.5);
    const SqlStatement totals{
        QStringLiteral("select count(1) as cnt, sum(income_amt) as sum_amt from t_income where income_date = :d"),
        {{"d", kToday}}};
    // 1000.005 + 234.5 = 1234.505, printed with two decimals as 1234.51.
    EXPECT_EQ(searchStatusText(t.ctx(), totals), QStringLiteral("查询共返回：2条记录,总金额为：1234.51"));
    // A count of 0 comes with a SQL sum of NULL, which still prints as 0.00.
    const SqlStatement none{QStringLiteral("select count(1) as cnt, sum(income_amt) as sum_amt from t_income where 0"), {}};
    EXPECT_EQ(searchStatusText(t.ctx(), none), QStringLiteral("查询共返回：0条记录,总金额为：0.00"));

    const SqlStatement broken{QStringLiteral("select nothing from nowhere"), {}};
    // A statement that fails to run returns an empty text and raises the database-error prompt.
    EXPECT_EQ(searchStatusText(t.ctx(), broken), QString());
    EXPECT_EQ(t.prompter.texts(), QStringList{"数据库异常！请联系软件开发者"});
}

} // namespace
