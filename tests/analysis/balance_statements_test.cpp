/*
 * Runs the SQL built by the balance statement functions straight against a fixture database and
 * compares the returned rows as text. The fixture holds income and payout across two ledger
 * accounts, an earlier year and an opening-balance entry under SR_CS, so each test can check which
 * amounts land in a month, a year and the all-time total. The savings test adds two accounts at
 * one bank and movements of several kinds, some outside the range or on the other account.
 */
#include "analysis/balance_statements.h"

#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Rows = QList<QStringList>;

class BalanceStatementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString income = QStringLiteral("income");
        const QString payout = QStringLiteral("payout");
        book.entry(income, "SR1", QDate(2026, 1, 5), "SR_0101", 1000);
        book.entry(payout, "ZC1", QDate(2026, 1, 9), "ZC_0101", 300, "ZH_002"); // another account counts
        book.entry(payout, "ZC2", QDate(2026, 3, 10), "ZC_0101", 50);
        book.entry(payout, "ZC3", QDate(2026, 3, 11), "ZC_0101", 20);
        book.entry(income, "SR2", QDate(2025, 6, 1), "SR_0101", 500);
        book.entry(income, "SR3", QDate(2008, 11, 1), "SR_CS", 10000); // the opening balance
    }

    // Binds the statement's params, steps through every result row and reads the first columns as
    // strings, so numbers compare as the database returns them, e.g. "700" rather than "700.00".
    Rows run(const SqlStatement& st, int columns)
    {
        Rows rows;
        Statement q(t.db(), st.sql);
        q.bind(st.params);
        while (q.step()) {
            QStringList row;
            for (int c = 0; c < columns; ++c)
                row << q.value(c).toString();
            rows << row;
        }
        return rows;
    }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

TEST_F(BalanceStatementsTest, MonthlyBalanceListsTheYearThenYearAndAllTimeTotals)
{
    // Twelve months come first, then the year total, then the all-time total. January is 1000 −
    // 300 = 700, with the ZH_002 payout counted, and March's payout is 50 + 20 = 70.
    const Rows rows = run(monthlyBalanceStatement(2026), 4);
    ASSERT_EQ(rows.size(), 14);
    EXPECT_EQ(rows.at(0), (QStringList{"2026-01", "1000", "300", "700"}));
    EXPECT_EQ(rows.at(1), (QStringList{"2026-02", "0", "0", "0"}));
    EXPECT_EQ(rows.at(2), (QStringList{"2026-03", "0", "70", "-70"}));
    EXPECT_EQ(rows.at(11).first(), QStringLiteral("2026-12"));
    EXPECT_EQ(rows.at(12), (QStringList{"年度合计", "1000", "370", "630"}));
    // All time takes in the opening balance and earlier years.
    EXPECT_EQ(rows.at(13), (QStringList{"总合计", "11500", "370", "11130"}));

    // A year with no entries still lists every month at zero, while the all-time row keeps 11500 =
    // 1000 + 500 + 10000.
    const Rows empty = run(monthlyBalanceStatement(2030), 4);
    ASSERT_EQ(empty.size(), 14);
    EXPECT_EQ(empty.at(5), (QStringList{"2030-06", "0", "0", "0"}));
    EXPECT_EQ(empty.at(12), (QStringList{"年度合计", "0", "0", "0"}));
    EXPECT_EQ(empty.at(13), (QStringList{"总合计", "11500", "370", "11130"}));
    // With true, the statement returns only the twelve month keys, one column each.
    EXPECT_EQ(run(monthlyBalanceStatement(2026, true), 1).size(), 12);
}

TEST_F(BalanceStatementsTest, DailyBalanceListsDaysNewestFirstThenTheTotal)
{
    // Days run newest first, and a day with no entries still gets a zero row before the total.
    EXPECT_EQ(run(dailyBalanceStatement(QDate(2026, 3, 9), QDate(2026, 3, 11)), 4),
              (Rows{{"2026-03-11", "0", "20", "-20"},
                    {"2026-03-10", "0", "50", "-50"},
                    {"2026-03-09", "0", "0", "0"},
                    {"合计", "0", "70", "-70"}}));
    // When the end is before the begin there are no day rows, only a zero total.
    EXPECT_EQ(run(dailyBalanceStatement(QDate(2026, 3, 11), QDate(2026, 3, 9)), 4),
              (Rows{{"合计", "0", "0", "0"}}));
}

TEST_F(BalanceStatementsTest, SavingsPerMonthOfOneAccount)
{
    book.bankAccount(QStringLiteral("YHZH1"), QStringLiteral("工商银行"), QStringLiteral("6222001"));
    book.bankAccount(QStringLiteral("YHZH2"), QStringLiteral("工商银行"), QStringLiteral("6222002"));
    book.movement("CX1", "YHZH1", QDate(2026, 1, 3), "CZ_01", 100);
    book.movement("CX2", "YHZH1", QDate(2026, 1, 20), "CZ_02", 30, "CY1", "", "ZH_002");
    book.movement("CX3", "YHZH1", QDate(2026, 3, 1), "CZ_03", 20);
    book.movement("CX4", "YHZH1", QDate(2026, 3, 2), "CZ_09", 5); // unknown: net only
    book.movement("CX5", "YHZH2", QDate(2026, 1, 3), "CZ_01", 999); // the other account of the bank
    book.movement("CX6", "YHZH1", QDate(2026, 4, 1), "CZ_01", 999); // after the range
    const QDate first(2026, 1, 1);
    const QDate last(2026, 3, 31);
    // For YHZH1 in range, the third column sums CZ_02 and the fourth sums CZ_01 and CZ_03. The net
    // also adds CZ_09's 5, so March nets 20 + 5 = 25 and the total 120 − 30 + 5 = 95.
    EXPECT_EQ(run(bankAnalysisStatement(QStringLiteral("YHZH1"), QStringLiteral("工商银行"), first, last), 5),
              (Rows{{"2026-01", "工商银行", "30", "100", "70"},
                    {"2026-02", "工商银行", "0", "0", "0"},
                    {"2026-03", "工商银行", "0", "20", "25"},
                    {"合计", "工商银行", "30", "120", "95"}}));
    // With true, only the month keys come back.
    EXPECT_EQ(run(bankAnalysisStatement(QStringLiteral("YHZH1"), QStringLiteral("工商银行"), first, last, true), 1),
              (Rows{{"2026-01"}, {"2026-02"}, {"2026-03"}}));
}

} // namespace
} // namespace velkin
