/*
 * Tests checkCriteria against a table of period and amount inputs, watching the messages a fake
 * prompter gets, the field to focus and the parsed amounts. It also tests buildSearch's recording
 * of item, member and way hits in t_item_hit under module 6 for payout and 5 for income.
 */
#include "ledger/ledger_search.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

const QDate kToday(2026, 12, 13);

TEST(CheckCriteria, RefusesInOrderAndSaysWhereToLook)
{
    using Focus = CriteriaCheck::Focus;
    const QString notNumber = QStringLiteral("您输入的金额不是有效的数值，请重新输入！");
    const QString negative = QStringLiteral("您输入的金额不能小于0，请重新输入！");
    const QString reversed = QStringLiteral("起始金额不能大于结束金额，请指定正确的金额段！");
    const struct {
        const char* name;
        QDate begin;
        QString min;
        QString max;
        QString shown;
        Focus focus;
    } cases[] = {
        {"defaults", kToday.addDays(-1), "0", "0", {}, Focus::None},
        {"one day", kToday, "0", "50", {}, Focus::None},
        {"period reversed", kToday.addDays(1), "x", "0", QStringLiteral("开始时间不能大于结束时间，请指定正确的时间段！"), Focus::Begin},
        {"minimum no number", kToday, "abc", "x", notNumber, Focus::Min},
        {"maximum no number", kToday, "5", "", notNumber, Focus::Max},
        {"minimum below 0", kToday, "-1", "-5", negative, Focus::Min},
        {"maximum below 0", kToday, "0", "-5", negative, Focus::Max},
        {"maximum below minimum", kToday, "50", "10", reversed, Focus::Min},
        {"a maximum of 0 sets no limit", kToday, "50", "0", {}, Focus::None},
        {"so does one below a fen", kToday, "50", "0.004", {}, Focus::None},
        {"a fen is a limit", kToday, "50", "0.01", reversed, Focus::Min},
        {"money text", kToday, "￥1,000.00", "2,000", {}, Focus::None},
    };
    // Checks run in a fixed order: period first, then minimum, then maximum, then their order. So
    // "period reversed" reports only the period although its minimum is not a number, and a bad
    // minimum wins over a bad maximum.
    for (const auto& c : cases) {
        // A new prompter per case keeps each case's messages apart.
        test::FakePrompter prompter;
        const CriteriaCheck check = checkCriteria(prompter, CriteriaInput{c.begin, kToday, c.min, c.max});
        EXPECT_EQ(prompter.texts(), c.shown.isEmpty() ? QStringList() : QStringList{c.shown}) << c.name;
        EXPECT_EQ(check.ok, c.shown.isEmpty()) << c.name;
        EXPECT_EQ(check.focus, c.focus) << c.name;
    }
    test::FakePrompter prompter;
    // Valid input returns its parsed amounts together with ok.
    const CriteriaCheck check = checkCriteria(prompter, CriteriaInput{kToday, kToday, "10", "99.5"});
    EXPECT_EQ(check.minAmount, 10);
    EXPECT_EQ(check.maxAmount, 99.5);
    // The amounts the statements get are those checked, to the fen.
    const CriteriaCheck tiny = checkCriteria(prompter, CriteriaInput{kToday, kToday, "0.004", "0.001"});
    EXPECT_TRUE(tiny.ok);
    EXPECT_EQ(tiny.minAmount, 0);
    EXPECT_EQ(tiny.maxAmount, 0);
}

class BuildSearchTest : public ::testing::Test {
protected:
    // Hits of the query module, code and count.
    QList<std::pair<QString, int>> hits(const QString& module)
    {
        QList<std::pair<QString, int>> out;
        Statement st(t.db(), QStringLiteral("select item_cd, count(1) from t_item_hit where module_cd = :p1"
                                            " group by item_cd order by item_cd"));
        st.bind({{"p1", module}});
        while (st.step())
            out << std::pair{st.value(0).toString(), st.value(1).toInt()};
        return out;
    }
    // ZC_0101 also records its parent ZC_01, so one item gives two item codes.
    LedgerCriteria criteria(const QString& item) const
    {
        LedgerCriteria c;
        c.begin = kToday.addDays(-1);
        c.end = kToday;
        c.itemCd = item;
        c.memberCd = QStringLiteral("CY1");
        c.wayCd = QStringLiteral("CWFS_02");
        return c;
    }

    test::TestContext t;
};

TEST_F(BuildSearchTest, TheExpenditureSearchRecordsItsFiltersPerStatement)
{
    const LedgerSearch search = buildSearch(t.ctx(), LedgerSide::payout(), criteria(QStringLiteral("ZC_0101")));
    EXPECT_TRUE(search.list.sql.contains(QStringLiteral("order by")));
    EXPECT_TRUE(search.totals.sql.startsWith(QStringLiteral("select count(1) as cnt")));
    const QList<std::pair<QString, int>> expected{
        {"CWFS_02", 2}, {"CY1", 2}, {"ZC_01", 2}, {"ZC_0101", 2}};
    // Each code appears twice, once for the list statement and once for the totals statement.
    EXPECT_EQ(hits(QStringLiteral("6")), expected);
}

TEST_F(BuildSearchTest, TheIncomeSearchRecordsItemAndMemberOnce)
{
    buildSearch(t.ctx(), LedgerSide::income(), criteria(QStringLiteral("SR_0101")));
    const QList<std::pair<QString, int>> expected{
        {"CWFS_02", 2}, {"CY1", 1}, {"SR_01", 1}, {"SR_0101", 1}};
    // For income only the way is recorded for both statements; item, parent and member are
    // recorded once.
    EXPECT_EQ(hits(QStringLiteral("5")), expected);
}

TEST_F(BuildSearchTest, NoFiltersRecordNothing)
{
    // Root items with no member or way make up a search with no filters.
    LedgerCriteria c = criteria(QStringLiteral("SR"));
    c.memberCd.clear();
    c.wayCd.clear();
    buildSearch(t.ctx(), LedgerSide::income(), c);
    c.itemCd = QStringLiteral("ZC");
    buildSearch(t.ctx(), LedgerSide::payout(), c);
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(1) from t_item_hit")).toInt(), 0);
}

} // namespace
