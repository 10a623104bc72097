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
    EXPECT_EQ(monthStatusText(t.ctx(), LedgerSide::payout()), QStringLiteral("当前月总计消费：0元,平均每天消费：0元"));
    EXPECT_EQ(dayStatusText(t.ctx(), LedgerSide::payout()), QStringLiteral("当天总计消费：0元,总计消费：0笔"));
    EXPECT_EQ(monthStatusText(t.ctx(), LedgerSide::income()), QStringLiteral("当前月总计收入：0元,平均每天收入：0元"));
    EXPECT_EQ(dayStatusText(t.ctx(), LedgerSide::income()), QStringLiteral("当天总计收入：0元,总计收入：0笔"));
}

TEST(LedgerStatus, MonthAndDayOverEveryAccountToTwoDecimals)
{
    test::TestContext t;
    test::BookFixture book{t.db()};
    const QString out = QStringLiteral("payout");
    book.entry(out, "ZC1", kToday, "ZC_0101", 0.1);
    book.entry(out, "ZC2", kToday, "ZC_0101", 0.2, "ZH_002");
    book.entry(out, "ZC3", QDate(2026, 12, 1), "ZC_0101", 100);
    book.entry(out, "ZC4", QDate(2026, 11, 30), "ZC_0101", 999);
    // 100.3 over 13 days: 7.715… shown as 7.72.
    EXPECT_EQ(monthStatusText(t.ctx(), LedgerSide::payout()), QStringLiteral("当前月总计消费：100.3元,平均每天消费：7.72元"));
    EXPECT_EQ(dayStatusText(t.ctx(), LedgerSide::payout()), QStringLiteral("当天总计消费：0.3元,总计消费：2笔"));
}

TEST(LedgerStatus, SearchTotalsCountAndSum)
{
    test::TestContext t;
    test::BookFixture book{t.db()};
    book.entry(QStringLiteral("income"), "SR1", kToday, "SR_0101", 1000.005);
    book.entry(QStringLiteral("income"), "SR2", kToday, "SR_0101", 234.5);
    const SqlStatement totals{QStringLiteral("select count(1), sum(income_amt) from t_income where income_date = :d"),
                              {{"d", kToday}}};
    EXPECT_EQ(searchStatusText(t.ctx(), totals), QStringLiteral("查询共返回：2条记录,总金额为：1234.51"));
    const SqlStatement none{QStringLiteral("select count(1), sum(income_amt) from t_income where 0"), {}};
    EXPECT_EQ(searchStatusText(t.ctx(), none), QStringLiteral("查询共返回：0条记录,总金额为：0"));

    const SqlStatement broken{QStringLiteral("select nothing from nowhere"), {}};
    EXPECT_EQ(searchStatusText(t.ctx(), broken), QString());
    EXPECT_EQ(t.prompter.texts(), QStringList{"数据库异常！请联系软件开发者"});
}

} // namespace
