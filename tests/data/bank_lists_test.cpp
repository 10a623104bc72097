/*
 * Checks the bank-movement list of the logged-in ledger account: bankRows turns BankCriteria into
 * a filter, bankListStatement and bankTotalsStatement turn that into SQL, and Query or Statement
 * runs it. bankStatusText and memoListing then turn the rows into a status line and a text
 * listing. The fixture gives ZH_001 five movements and ZH_002 one (CX9, 7777), which must never
 * appear. bankDisplayCriteria and bankQueryCriteria derive whole-month periods from the clock and
 * the DisplayCyc settings.
 */
#include "data/bank_lists.h"

#include "data/query.h"

#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <functional>

namespace velkin {
namespace {

// A fixed day, so the relative dates in the fixture and the expected lists stay the same on any
// run.
const QDate kToday(2026, 12, 13);

// Two accounts at one bank and one elsewhere; movements of the logged-in
// ledger account and one of another.
class BankListsTest : public ::testing::Test {
protected:
    // YHZH1 and YHZH2 are at the same bank, with YHZH2 held by CY2; CX5 lies 40 days back, outside
    // the three-day window.
    void SetUp() override
    {
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        book.member(QStringLiteral("CY2"), QStringLiteral("妈妈"));
        book.bankAccount(QStringLiteral("YHZH1"), QStringLiteral("工商银行"), QStringLiteral("6222001"));
        book.bankAccount(QStringLiteral("YHZH2"), QStringLiteral("工商银行"), QStringLiteral("6222002"),
                         QStringLiteral("CY2"));
        book.bankAccount(QStringLiteral("YHZH3"), QStringLiteral("建设银行"), QStringLiteral("6227003"));
        book.movement("CX1", "YHZH1", kToday, "CZ_01", 1000, "CY1", "工资");
        book.movement("CX2", "YHZH2", kToday.addDays(-1), "CZ_01", 500, "CY2", "奖金 100%");
        book.movement("CX3", "YHZH1", kToday.addDays(-1), "CZ_02", 200, "CY1", "取现");
        book.movement("CX4", "YHZH3", kToday.addDays(-2), "CZ_04", 50.5, "CY2", "转出");
        book.movement("CX5", "YHZH3", kToday.addDays(-40), "CZ_03", 80, "CY1", "利息");
        book.movement("CX9", "YHZH1", kToday, "CZ_01", 7777, "CY1", "别人的", QStringLiteral("ZH_002"));
    }

    // Returns the first column of each row in the order the list statement produces.
    QStringList numbers(const BankCriteria& criteria)
    {
        const SqlStatement st = bankListStatement(bankRows(t.ctx(), criteria));
        QStringList out;
        Statement rows(t.db(), st.sql);
        rows.bind(st.params);
        while (rows.step())
            out << rows.value(0).toString();
        return out;
    }

    // kToday-2 through kToday inclusive: CX1 to CX4 of the login account.
    BankCriteria lastThreeDays() const { return BankCriteria{kToday.addDays(-2), kToday}; }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

TEST_F(BankListsTest, CriteriaNarrowTheLoggedInAccountsMovements)
{
    struct Case {
        const char* name;
        std::function<void(BankCriteria&)> narrow;
        QStringList expected;
    };
    // Each case narrows the three-day window in one way; CX3 and CX4 stay under a 200 maximum, so
    // the bound is inclusive.
    const QList<Case> cases{
        {"period only, newest first", [](BankCriteria&) {}, {"CX1", "CX3", "CX2", "CX4"}},
        {"whole year", [](BankCriteria& c) { c.begin = QDate(2026, 1, 1); }, {"CX1", "CX3", "CX2", "CX4", "CX5"}},
        {"minimum", [](BankCriteria& c) { c.minAmount = 200; }, {"CX1", "CX3", "CX2"}},
        {"maximum", [](BankCriteria& c) { c.maxAmount = 200; }, {"CX3", "CX4"}},
        {"minimum with no upper limit", [](BankCriteria& c) { c.minAmount = 100; c.maxAmount = 0; },
         {"CX1", "CX3", "CX2"}},
        {"one account of two at one bank", [](BankCriteria& c) { c.bankCd = QStringLiteral("YHZH2"); }, {"CX2"}},
        {"operation", [](BankCriteria& c) { c.operateTypeCd = QStringLiteral("CZ_01"); }, {"CX1", "CX2"}},
        {"member", [](BankCriteria& c) { c.memberCd = QStringLiteral("CY2"); }, {"CX2", "CX4"}},
        {"keyword", [](BankCriteria& c) { c.remark = QStringLiteral("取"); }, {"CX3"}},
        {"keyword with % taken literally", [](BankCriteria& c) { c.remark = QStringLiteral("0%"); }, {"CX2"}},
        {"lone % matches no remark without one", [](BankCriteria& c) { c.remark = QStringLiteral("%"); }, {"CX2"}},
        {"quote in the keyword", [](BankCriteria& c) { c.remark = QStringLiteral("a'b"); }, {}},
    };
    for (const Case& c : cases) {
        BankCriteria criteria = lastThreeDays();
        c.narrow(criteria);
        EXPECT_EQ(numbers(criteria), c.expected) << c.name;
    }
}

TEST_F(BankListsTest, ListShowsNamesAndKeysOfEachMovement)
{
    Query list(t.db());
    const SqlStatement st = bankListStatement(bankRows(t.ctx(), BankCriteria{kToday, kToday}));
    list.setSql(st.sql);
    list.setParams(st.params);
    list.open();
    ASSERT_EQ(list.recordCount(), 1);
    EXPECT_EQ(list.value("bank_name").toString(), QStringLiteral("工商银行"));
    EXPECT_EQ(list.value("card_no").toString(), QStringLiteral("6222001"));
    EXPECT_EQ(list.value("member_name").toString(), QStringLiteral("爸爸")); // the card holder
    EXPECT_EQ(list.value("operate_type_name").toString(), QStringLiteral("存款"));
    EXPECT_EQ(list.value("obj_name").toString(), QStringLiteral("爸爸"));
    EXPECT_EQ(list.value("bank_cd").toString(), QStringLiteral("YHZH1"));
    EXPECT_EQ(list.value("operate_type_cd").toString(), QStringLiteral("CZ_01"));
    EXPECT_EQ(list.value("obj_cd").toString(), QStringLiteral("CY1"));
}

TEST_F(BankListsTest, StatusCountsMoneyInAndOutWithTwoDecimals)
{
    const auto status = [&](const BankCriteria& criteria) {
        const SqlFilter rows = bankRows(t.ctx(), criteria);
        Query list(t.db());
        const SqlStatement st = bankListStatement(rows);
        list.setSql(st.sql);
        list.setParams(st.params);
        list.open();
        return bankStatusText(t.ctx(), bankTotalsStatement(rows), list);
    };
    // Money in is CX1 1000 + CX2 500 = 1500.00 and out is CX3 200 + CX4 50.5 = 250.50; CX9 of the
    // other account is left out.
    EXPECT_EQ(status(lastThreeDays()), QStringLiteral("查询共返回：4笔操作,其中收入:1500.00元,支出:250.50元"));
    EXPECT_EQ(status(BankCriteria{kToday.addDays(1), kToday.addDays(1)}),
              QStringLiteral("查询共返回：0笔操作,其中收入:0.00元,支出:0.00元"));
}

TEST_F(BankListsTest, DisplayPeriodsAreWholeMonthsFromTheirSettings)
{
    // With the clock at 2026-05-20, a setting of 3 gives the three whole months March to May.
    t.clock.set(QDateTime(QDate(2026, 5, 20), QTime(9, 0)));
    t.settings().setIniValue(QStringLiteral("DisplayCyc"), QStringLiteral("bank"), QStringLiteral("3"));
    const BankCriteria display = bankDisplayCriteria(t.ctx());
    EXPECT_EQ(display.begin, QDate(2026, 3, 1));
    EXPECT_EQ(display.end, QDate(2026, 5, 31));
    // A value that is not a number leaves the query period at the current month only.
    t.settings().setIniValue(QStringLiteral("DisplayCyc"), QStringLiteral("bankQuuery"), QStringLiteral("x"));
    const BankCriteria query = bankQueryCriteria(t.ctx());
    EXPECT_EQ(query.begin, QDate(2026, 5, 1));
    EXPECT_EQ(query.end, QDate(2026, 5, 31));
}

TEST_F(BankListsTest, TextListingNamesEachFieldOfAMovement)
{
    Query list(t.db());
    const SqlStatement st = bankListStatement(bankRows(t.ctx(), BankCriteria{kToday.addDays(-2), kToday.addDays(-2)}));
    list.setSql(st.sql);
    list.setParams(st.params);
    list.open();
    // The first line is a heading with the day and 存蓄明细; the next ten name each field of CX4 in
    // turn, with the amount right-aligned.
    const QStringList lines = memoListing(list, bankMemoLayout());
    const QStringList entry = lines.mid(1, 10);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("2026-12-11存蓄明细"))) << lines.first().toStdString();
    EXPECT_EQ(entry, (QStringList{"存蓄编号：CX4", "录入时间：2026-12-11", "操作日期：2026-12-11",
                                  "银行名称：建设银行", "卡号码：6227003", "持卡人：爸爸", "操作类型：转出",
                                  "存蓄金额：       50.50", "财务对象：妈妈", "存蓄备注：转出"}));
}

} // namespace
} // namespace velkin
