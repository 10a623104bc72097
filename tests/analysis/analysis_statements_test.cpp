/*
 * Tests the SQL from analysisGridStatement, analysisDetailStatement and monthRange against a small
 * payout book. The fixture writes items, members and entries through BookFixture. run executes a
 * SqlStatement and reads the first N columns of each row as text. Each test compares whole grids,
 * including the trailing 合计 row. Expected figures are sums of the fixture's entries, e.g. January
 * holds ZC1 100 + ZC2 50.5.
 */
#include "analysis/analysis_statements.h"

#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Rows = QList<QStringList>;

// Two parents with a sub-item of one name each (早餐), a second sub-item,
// members with and without a name, and rows of another ledger account.
class AnalysisStatementsTest : public ::testing::Test {
protected:
    // In the first quarter only ZC1 to ZC4 count: ZC5 falls after the range and ZC6 belongs to
    // ZH_002.
    void SetUp() override
    {
        book.item(QStringLiteral("ZC_90"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
        book.item(QStringLiteral("ZC_9001"), QStringLiteral("早餐"), QStringLiteral("ZC_90"));
        book.item(QStringLiteral("ZC_9002"), QStringLiteral("午餐"), QStringLiteral("ZC_90"));
        book.item(QStringLiteral("ZC_91"), QStringLiteral("外出"), QStringLiteral("ZC"));
        book.item(QStringLiteral("ZC_9101"), QStringLiteral("早餐"), QStringLiteral("ZC_91"));
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        book.member(QStringLiteral("CY2"), QString());
        entry("ZC1", QDate(2026, 1, 5), "ZC_9001", 100, "CY1");
        entry("ZC2", QDate(2026, 1, 31), "ZC_9002", 50.5, "CY2");
        entry("ZC3", QDate(2026, 3, 1), "ZC_9101", 60, "CY1");
        entry("ZC4", QDate(2026, 3, 9), "ZC_9001", 9.5, "");
        entry("ZC5", QDate(2026, 4, 1), "ZC_9001", 1000, "CY1");                 // after the range
        entry("ZC6", QDate(2026, 1, 6), "ZC_9001", 777, "CY1", "ZH_002");         // another account
    }

    // Every entry is a payout with a null time, on ZH_001 unless stated.
    void entry(const char* no, const QDate& date, const char* item, double amount, const char* member,
               const char* account = "ZH_001")
    {
        book.entry(QStringLiteral("payout"), QLatin1String(no), date, QLatin1String(item), amount,
                   QLatin1String(account), QDateTime(), QString::fromUtf8(member));
    }

    // Every column is read with toString, so figures compare as text such as "150.5" or "0".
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
    Rows grid(AnalysisDimension d, const AnalysisCriteria& c, int columns)
    {
        return run(analysisGridStatement(t.ctx(), LedgerSide::payout(), d, c), columns);
    }
    static AnalysisCriteria firstQuarter(const char* item = "", const char* member = "")
    {
        // Empty item and member codes apply no filter, as the tests show.
        AnalysisCriteria c = monthRange(2026, 1, 2026, 3);
        c.itemCd = QLatin1String(item);
        c.memberCd = QLatin1String(member);
        return c;
    }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

// Averages divide by the days of each month and of the whole range.
TEST_F(AnalysisStatementsTest, ByMonthListsEveryMonthThenTheTotal)
{
    // January 150.5 / 31 = 4.85 and March 69.5 / 31 = 2.24. The total is 220 / 90 days (31 + 28 +
    // 31) = 2.44.
    EXPECT_EQ(grid(AnalysisDimension::Month, firstQuarter(), 3),
              (Rows{{"2026-01", "150.5", "4.85"},
                    {"2026-02", "0", "0"},
                    {"2026-03", "69.5", "2.24"},
                    {"合计", "220", "2.44"}}));
}

// Every month an entry may carry has its row: the total is the sum of the rows.
TEST_F(AnalysisStatementsTest, EntriesAtTheEndsOfTheDateRangeHaveTheirMonths)
{
    entry("ZC7", QDate(1900, 1, 1), "ZC_9001", 1, "CY1");
    entry("ZC8", QDate(2100, 12, 31), "ZC_9001", 2, "CY1");
    const Rows rows = grid(AnalysisDimension::Month, monthRange(1900, 1, 2100, 12), 2);
    // 1900 to 2100 is 201 years of 12 months, plus the total row.
    ASSERT_EQ(rows.size(), 201 * 12 + 1);
    EXPECT_EQ(rows.first(), (QStringList{"1900-01", "1"}));
    EXPECT_EQ(rows.at(rows.size() - 2), (QStringList{"2100-12", "2"}));
    double sum = 0;
    for (int i = 0; i + 1 < rows.size(); ++i)
        sum += rows.at(i).at(1).toDouble();
    // 1223 = 1 + 2 + 100 + 50.5 + 60 + 9.5 + 1000 (ZC5). ZC6's 777 belongs to another account and
    // is left out.
    EXPECT_EQ(rows.last(), (QStringList{"合计", "1223"}));
    EXPECT_DOUBLE_EQ(sum, 1223);
}

// The figures follow every change of the book: the totals are kept as the
// rows are written.
TEST_F(AnalysisStatementsTest, FiguresFollowEditsAndDeletions)
{
    book.member(QStringLiteral("CY3"), QStringLiteral("奶奶"));
    t.db().exec(QStringLiteral("update t_payout set payout_obj_cd = 'CY3' where payout_no in ('ZC1', 'ZC2')"));
    t.db().exec(QStringLiteral("update t_payout set payout_date = '2026-02-02' where payout_no = 'ZC2'"));
    t.db().exec(QStringLiteral("delete from t_payout where payout_no = 'ZC4'"));
    // Only ZC1 and ZC2 remain for ZC_90 with CY3. January 100 / 31 = 3.23, February 50.5 / 28 =
    // 1.8 (no trailing zero), and the total 150.5 / 90 = 1.67.
    EXPECT_EQ(grid(AnalysisDimension::Month, firstQuarter("ZC_90", "CY3"), 3),
              (Rows{{"2026-01", "100", "3.23"},
                    {"2026-02", "50.5", "1.8"},
                    {"2026-03", "0", "0"},
                    {"合计", "150.5", "1.67"}}));
    // 奶奶 is ZC1 + ZC2, 爸爸 is ZC3 alone, and ZC4 is deleted.
    EXPECT_EQ(grid(AnalysisDimension::Member, firstQuarter(), 2),
              (Rows{{"奶奶", "150.5"}, {"爸爸", "60"}, {"合计", "210.5"}}));
    // An item whose entries are all gone is no longer listed.
    t.db().exec(QStringLiteral("delete from t_payout where payout_item_cd = 'ZC_9002'"));
    // 早餐 is ZC1 100 + ZC3 60 now that ZC4 and ZC2 are gone.
    EXPECT_EQ(grid(AnalysisDimension::Item, firstQuarter(), 2), (Rows{{"早餐", "160"}, {"合计", "160"}}));
}

TEST_F(AnalysisStatementsTest, ABeginAfterTheEndGivesOnlyAZeroTotal)
{
    const AnalysisCriteria backwards = monthRange(2026, 3, 2026, 1);
    EXPECT_EQ(grid(AnalysisDimension::Month, backwards, 3), (Rows{{"合计", "0", "0"}}));
    EXPECT_EQ(grid(AnalysisDimension::Item, backwards, 2), (Rows{{"合计", "0"}}));
    // In the combined grid the total row shows 全部 for both item and member.
    EXPECT_EQ(grid(AnalysisDimension::Combined, backwards, 4), (Rows{{"合计", "全部", "全部", "0"}}));
}

TEST_F(AnalysisStatementsTest, ByItemAddsEqualNamesAndAParentTakesInItsSubItems)
{
    // 早餐 sums both parents' sub-items: 100 + 60 + 9.5 = 169.5. Under ZC_90 alone it is 100 + 9.5.
    EXPECT_EQ(grid(AnalysisDimension::Item, firstQuarter(), 2),
              (Rows{{"早餐", "169.5"}, {"午餐", "50.5"}, {"合计", "220"}}));
    EXPECT_EQ(grid(AnalysisDimension::Item, firstQuarter("ZC_90"), 2),
              (Rows{{"早餐", "109.5"}, {"午餐", "50.5"}, {"合计", "160"}}));
    // The book's root is every item.
    EXPECT_EQ(grid(AnalysisDimension::Item, firstQuarter("ZC"), 2).last(), (QStringList{"合计", "220"}));
}

TEST_F(AnalysisStatementsTest, ByMemberNamesTheUnnamedOtherAndLeavesOutRowsWithoutMember)
{
    // 爸爸 is 100 + 60. CY2 has no name and shows as 其他. ZC4 has no member, so the total is 210.5,
    // not 220.
    EXPECT_EQ(grid(AnalysisDimension::Member, firstQuarter(), 2),
              (Rows{{"爸爸", "160"}, {"其他", "50.5"}, {"合计", "210.5"}}));
    EXPECT_EQ(grid(AnalysisDimension::Member, firstQuarter("", "CY1"), 2), (Rows{{"爸爸", "160"}, {"合计", "160"}}));
}

TEST_F(AnalysisStatementsTest, CombinedListsMonthsWithEntriesByItemAndMember)
{
    // Unlike the month grid, February has no entries here and so no row.
    EXPECT_EQ(grid(AnalysisDimension::Combined, firstQuarter(), 4),
              (Rows{{"2026-01", "全部", "全部", "150.5"}, {"2026-03", "全部", "全部", "69.5"},
                    {"合计", "全部", "全部", "220"}}));
    EXPECT_EQ(grid(AnalysisDimension::Combined, firstQuarter("ZC_90", "CY1"), 4),
              (Rows{{"2026-01", "早餐", "爸爸", "100"}, {"合计", "全部", "全部", "100"}}));
    EXPECT_EQ(grid(AnalysisDimension::Combined, firstQuarter("ZC_90"), 4),
              (Rows{{"2026-01", "午餐", "全部", "50.5"}, {"2026-01", "早餐", "全部", "100"},
                    {"2026-03", "早餐", "全部", "9.5"}, {"合计", "全部", "全部", "160"}}));
}

// The chart's points are the grid's detail rows in month order.
TEST_F(AnalysisStatementsTest, DetailRowsAreTheGridWithoutItsTotal)
{
    for (AnalysisDimension d : {AnalysisDimension::Month, AnalysisDimension::Item, AnalysisDimension::Member,
                                AnalysisDimension::Combined}) {
        Rows all = grid(d, firstQuarter(), 2);
        all.removeLast();
        // Only two columns are read, so the result is compared with two-column grid rows.
        EXPECT_EQ(run(analysisDetailStatement(t.ctx(), LedgerSide::payout(), d, firstQuarter()), 2), all);
    }
}

TEST_F(AnalysisStatementsTest, MonthRangeRunsFromTheFirstToTheLastDay)
{
    const AnalysisCriteria c = monthRange(2024, 1, 2024, 2);
    EXPECT_EQ(c.first, QDate(2024, 1, 1));
    // 2024 is a leap year, so February ends on the 29th.
    EXPECT_EQ(c.last, QDate(2024, 2, 29));
}

} // namespace
} // namespace velkin
