/*
 * Tests for the ledger's SQL builders: connectSqlStr, ledgerDisplayStatement, initialQueryCriteria
 * and the named statements from getSqlStr. Each test turns the criteria into a SqlStatement, runs
 * it on the fixture's database, and compares the first column (the entry number) or the count and
 * sum. The SetUp books are five payout rows across two accounts, three dates, several items,
 * members, payment ways and remarks. Each case changes one criterion of defaults() and checks the
 * rows that remain. Other cases check that criteria go in as bound parameters and are never
 * written into the SQL text.
 */
#include "data/module_sql.h"
#include "data/query.h"
#include "ledger/ledger_statements.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

const QDate kToday(2026, 12, 13);

class LedgerStatementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ZC1, ZC2 and ZC5 belong to account ZH_001 and fall on kToday or the day before. ZC3 is
        // two days back and ZC4 is booked to ZH_002, so defaults() excludes both.
        test::BookFixture book{t.db()};
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        book.member(QStringLiteral("CY2"), QStringLiteral("妈妈"));
        const QString out = QStringLiteral("payout");
        book.entry(out, "ZC1", kToday, "ZC_0101", 30, "ZH_001", {}, "CY1", "CWFS_01");
        book.entry(out, "ZC2", kToday.addDays(-1), "ZC_0102", 80, "ZH_001", {}, "CY2", "CWFS_02");
        book.entry(out, "ZC3", kToday.addDays(-2), "ZC_0101", 20);
        book.entry(out, "ZC4", kToday, "ZC_0201", 45, "ZH_002");
        book.entry(out, "ZC5", kToday.addDays(-1), "ZC_0101", 60.25, "ZH_001", QDateTime(kToday.addDays(-1), QTime(8, 0)));
        // ZC5's remark has no '%' or apostrophe, so with a keyword like "100%" it would only match
        // if the '%' were read as a wildcard. ZC4 has the same remark as ZC2 but sits in another
        // account.
        remark("ZC2", "100% 纯's");
        remark("ZC4", "100% 纯's");
        remark("ZC5", "100 纯s");
    }
    // Writes a remark straight into t_payout, since the fixture's entry() has no remark argument.
    void remark(const QString& no, const QString& text)
    {
        t.db().exec(QStringLiteral("update t_payout set payout_remark = :p1 where payout_no = :p2"),
                    {{"p1", text}, {"p2", no}});
    }
    // Yesterday through today in the "ZC" item tree. The test context's login account narrows the
    // rows further.
    LedgerCriteria defaults() const
    {
        LedgerCriteria c;
        c.begin = kToday.addDays(-1);
        c.end = kToday;
        c.itemCd = QStringLiteral("ZC");
        return c;
    }
    QStringList found(const LedgerCriteria& c, const LedgerSide& side = LedgerSide::payout())
    {
        return numbers(connectSqlStr(t.ctx(), side, QStringLiteral("1"), c));
    }
    QStringList numbers(const SqlStatement& statement)
    {
        Query query(t.db());
        query.setSql(statement.sql);
        query.setParams(statement.params);
        query.open();
        QStringList out;
        for (int row = 0; row < query.recordCount(); ++row)
            out << query.valueAt(row, 0).toString();
        return out;
    }
    // The "0" statement returns a single row: column 0 is the count and column 1 is the sum of the
    // amounts.
    std::pair<int, double> totals(const LedgerCriteria& c)
    {
        const SqlStatement s = connectSqlStr(t.ctx(), LedgerSide::payout(), QStringLiteral("0"), c);
        Statement st(t.db(), s.sql);
        st.bind(s.params);
        st.step();
        return {st.value(0).toInt(), st.value(1).toDouble()};
    }

    test::TestContext t;
};

TEST_F(LedgerStatementsTest, DefaultsListTheUsersRowsOfYesterdayAndTodayNewestFirst)
{
    // ZC5 and ZC2 share a date; the later entry comes first.
    EXPECT_EQ(found(defaults()), (QStringList{"ZC1", "ZC2", "ZC5"}));
    // 30 + 80 + 60.25 = 170.25 for ZC1, ZC2 and ZC5.
    EXPECT_EQ(totals(defaults()), std::make_pair(3, 170.25));

    LedgerCriteria c = defaults();
    // An empty item code sets no item filter, so the same three rows come back.
    c.itemCd.clear();
    EXPECT_EQ(found(c), (QStringList{"ZC1", "ZC2", "ZC5"}));
}

TEST_F(LedgerStatementsTest, ListColumnsAreThoseOfTheLedgerLists)
{
    Query query(t.db());
    const SqlStatement s = connectSqlStr(t.ctx(), LedgerSide::payout(), QStringLiteral("1"), defaults());
    query.setSql(s.sql);
    query.setParams(s.params);
    query.open();
    EXPECT_EQ(query.fieldNames(), (QStringList{"payout_no", "create_date", "payout_date", "full_item_name", "payout_amt",
                                               "member_name", "account_name", "payout_remark", "payout_item_cd",
                                               "weekDay", "finance_way_name"}));
    EXPECT_EQ(query.value("full_item_name").toString(), QStringLiteral("食品酒水-->早午晚餐"));
    EXPECT_EQ(query.value("member_name").toString(), QStringLiteral("爸爸"));
    EXPECT_EQ(query.value("finance_way_name").toString(), QStringLiteral("现金"));
    // kToday is a Sunday, and ZC1 is the first row.
    EXPECT_EQ(query.value("weekDay").toString(), QStringLiteral("星期天"));
}

TEST_F(LedgerStatementsTest, AmountLimitsOfZeroMeanNoLimit)
{
    // Bounds are inclusive: {30, 60.25} keeps ZC1 at 30 and ZC5 at 60.25 but drops ZC2 at 80. A
    // zero on either side removes that bound.
    const struct {
        double min;
        double max;
        QStringList rows;
    } cases[] = {
        {0, 0, {"ZC1", "ZC2", "ZC5"}},
        {50, 0, {"ZC2", "ZC5"}},
        {0, 50, {"ZC1"}},
        {30, 60.25, {"ZC1", "ZC5"}},
        {90, 100, {}},
    };
    for (const auto& c : cases) {
        LedgerCriteria criteria = defaults();
        criteria.minAmount = c.min;
        criteria.maxAmount = c.max;
        EXPECT_EQ(found(criteria), c.rows) << c.min << ".." << c.max;
    }
}

TEST_F(LedgerStatementsTest, AnItemFindsItselfAndItsDescendants)
{
    const struct {
        const char* item;
        QStringList rows;
    } cases[] = {
        {"ZC", {"ZC1", "ZC2", "ZC5"}},  {"ZC_01", {"ZC1", "ZC2", "ZC5"}}, {"ZC_0101", {"ZC1", "ZC5"}},
        {"ZC_0102", {"ZC2"}},           {"ZC_02", {}},
    };
    for (const auto& c : cases) {
        LedgerCriteria criteria = defaults();
        criteria.itemCd = QString::fromLatin1(c.item);
        EXPECT_EQ(found(criteria), c.rows) << c.item;
    }
}

// Descendants come through the parent links: ZC_120 is no child of ZC_12
// though its code starts alike, and ZC_99 is one though its code does not.
TEST_F(LedgerStatementsTest, DescendantsAreFoundThroughTheParentLinksToAnyDepth)
{
    // ZC_120 hangs under ZC, beside ZC_12. ZC_99 hangs under ZC_12 despite its code, and ZC_120101
    // sits three levels below ZC_12.
    test::BookFixture book{t.db()};
    book.item(QStringLiteral("ZC_12"), QStringLiteral("交通"), QStringLiteral("ZC"));
    book.item(QStringLiteral("ZC_120"), QStringLiteral("通讯"), QStringLiteral("ZC"));
    book.item(QStringLiteral("ZC_1201"), QStringLiteral("公交"), QStringLiteral("ZC_12"));
    book.item(QStringLiteral("ZC_120101"), QStringLiteral("月票"), QStringLiteral("ZC_1201"));
    book.item(QStringLiteral("ZC_99"), QStringLiteral("打车"), QStringLiteral("ZC_12"));
    const QString out = QStringLiteral("payout");
    // Amounts are powers of two, so each sum shows which rows it holds: 1+4+8+16 = 29 for ZC_12,
    // 4+8 = 12 for ZC_1201.
    book.entry(out, "ZC11", kToday, "ZC_12", 1);
    book.entry(out, "ZC12", kToday, "ZC_120", 2);
    book.entry(out, "ZC13", kToday, "ZC_1201", 4);
    book.entry(out, "ZC14", kToday, "ZC_120101", 8);
    book.entry(out, "ZC15", kToday, "ZC_99", 16);
    const struct {
        const char* item;
        QStringList rows;
        double sum;
    } cases[] = {
        {"ZC_12", {"ZC11", "ZC13", "ZC14", "ZC15"}, 29},
        {"ZC_120", {"ZC12"}, 2},
        {"ZC_1201", {"ZC13", "ZC14"}, 12},
        {"ZC_9", {}, 0},
    };
    for (const auto& c : cases) {
        LedgerCriteria criteria = defaults();
        // Limits the range to today, where all the new rows sit.
        criteria.begin = kToday;
        criteria.itemCd = QString::fromLatin1(c.item);
        QStringList rows = found(criteria);
        // Sorted because rows that share a date and entry time have no fixed order.
        rows.sort();
        EXPECT_EQ(rows, c.rows) << c.item;
        // The count form must count exactly the rows the list form returns.
        EXPECT_EQ(totals(criteria), std::make_pair(int(c.rows.size()), c.sum)) << c.item;
    }
}

TEST_F(LedgerStatementsTest, MemberAndFormOfPaymentNarrowTheList)
{
    LedgerCriteria c = defaults();
    c.memberCd = QStringLiteral("CY2");
    EXPECT_EQ(found(c), QStringList{"ZC2"});
    c = defaults();
    c.wayCd = QStringLiteral("CWFS_01");
    EXPECT_EQ(found(c), (QStringList{"ZC1", "ZC5"}));
}

TEST_F(LedgerStatementsTest, AnotherAccountsRowsAreNeverFound)
{
    LedgerCriteria wide = defaults();
    // The range is wide enough to cover every row, so only the account keeps ZC4 out.
    wide.begin = QDate(2000, 1, 1);
    wide.end = QDate(2100, 1, 1);
    EXPECT_FALSE(found(wide).contains(QStringLiteral("ZC4")));
    wide.remark = QStringLiteral("100%");
    // With the range this wide, "100%" still finds only ZC2: ZC4's identical remark is in ZH_002.
    EXPECT_EQ(found(wide), QStringList{"ZC2"});

    // The login account is read each time a statement is built, so switching it takes effect for
    // the next statement.
    t.ctx().state().loginAccountCd = QStringLiteral("ZH_002");
    EXPECT_EQ(found(defaults()), QStringList{"ZC4"});
}

TEST_F(LedgerStatementsTest, TheRemarkKeywordIsTakenLiterally)
{
    const struct {
        const char* keyword;
        QStringList rows;
    } cases[] = {
        {"100%", {"ZC2"}}, {"'s", {"ZC2"}}, {"%", {"ZC2"}}, {"_", {}}, {"纯", {"ZC2", "ZC5"}}, {"\\", {}},
        {"' or '1'='1", {}},
    };
    for (const auto& c : cases) {
        LedgerCriteria criteria = defaults();
        criteria.remark = QString::fromUtf8(c.keyword);
        EXPECT_EQ(found(criteria), c.rows) << c.keyword;
        // Single signs are part of any statement's text; words are not.
        const SqlStatement s = connectSqlStr(t.ctx(), LedgerSide::payout(), QStringLiteral("1"), criteria);
        // A one-character keyword may also occur in the SQL as syntax, so the test only checks
        // keywords of two or more characters for absence.
        if (criteria.remark.size() > 1) {
            EXPECT_FALSE(s.sql.contains(criteria.remark)) << c.keyword;
        }
    }
}

TEST_F(LedgerStatementsTest, NoCriterionIsSplicedIntoTheText)
{
    LedgerCriteria c = defaults();
    c.minAmount = 12.5;
    c.maxAmount = 99.5;
    c.itemCd = QStringLiteral("ZC_0101");
    c.memberCd = QStringLiteral("CY1");
    c.wayCd = QStringLiteral("CWFS_01");
    c.remark = QStringLiteral("早");
    // Both the list form and the count form are checked.
    for (const char* kind : {"1", "0"}) {
        const SqlStatement s = connectSqlStr(t.ctx(), LedgerSide::payout(), QLatin1String(kind), c);
        // "ZH_001" is the login account and "2026-12" the year and month of both dates. Neither
        // may appear as literal text.
        for (const char* value : {"ZH_001", "2026-12", "12.5", "99.5", "ZC_0101", "CY1", "CWFS_01", "早"})
            EXPECT_FALSE(s.sql.contains(QString::fromUtf8(value))) << kind << " " << value;
        // The date range is an index range, not a function of the column.
        EXPECT_TRUE(s.sql.contains(QStringLiteral("a.payout_date >= :date_from")));
        EXPECT_TRUE(s.sql.contains(QStringLiteral("a.payout_date < :date_before")));
    }
}

TEST_F(LedgerStatementsTest, IncomeUsesItsOwnTable)
{
    // An income row in SR_0101, dated today, for the fixture's default account.
    test::BookFixture{t.db()}.entry(QStringLiteral("income"), "SR1", kToday, "SR_0101", 5000);
    LedgerCriteria c = defaults();
    c.itemCd = QStringLiteral("SR");
    EXPECT_EQ(found(c, LedgerSide::income()), QStringList{"SR1"});
    c.itemCd = QStringLiteral("SR_02");
    // SR_02 has no rows, so an item outside the booked tree yields an empty list rather than
    // everything.
    EXPECT_TRUE(found(c, LedgerSide::income()).isEmpty());
}

TEST_F(LedgerStatementsTest, TheFirstQueryListCoversTheDisplayMonthsByMoneyDate)
{
    // The installed settings say six months.
    LedgerCriteria c = initialQueryCriteria(t.ctx(), LedgerSide::payout());
    // Six months ending in December run from 1 July to 31 December.
    EXPECT_EQ(c.begin, QDate(2026, 7, 1));
    EXPECT_EQ(c.end, QDate(2026, 12, 31));
    // A value that is not a number falls back to the current month only: the begin date becomes 1
    // December.
    t.settings().setIniValue(QStringLiteral("DisplayCyc"), QStringLiteral("incomeQuery"), QStringLiteral("abc"));
    c = initialQueryCriteria(t.ctx(), LedgerSide::income());
    EXPECT_EQ(c.begin, QDate(2026, 12, 1));
    EXPECT_TRUE(c.itemCd.isEmpty() && c.memberCd.isEmpty() && c.remark.isEmpty());
}

// The named list statements are the windows' own, values written in: they
// list the same rows in the same order.
TEST_F(LedgerStatementsTest, NamedStatementsListWhatTheWindowsList)
{
    // A one-month query period makes the query list cover December, which matches what the display
    // list shows here.
    t.settings().setIniValue(QStringLiteral("DisplayCyc"), QStringLiteral("payoutQuery"), QStringLiteral("1"));
    const SqlStatement display = ledgerDisplayStatement(t.ctx(), LedgerSide::payout());
    const SqlStatement query = connectSqlStr(t.ctx(), LedgerSide::payout(), QStringLiteral("1"),
                                             initialQueryCriteria(t.ctx(), LedgerSide::payout()));
    const SqlStatement count = connectSqlStr(t.ctx(), LedgerSide::payout(), QStringLiteral("0"),
                                             initialQueryCriteria(t.ctx(), LedgerSide::payout()));
    const QString order = QStringLiteral(" order by a.payout_date desc, a.create_date desc");
    const QStringList windowRows = numbers(display);
    // ZC4 is another account's. ZC2 precedes ZC5 on the same date through the create_date
    // ordering.
    EXPECT_EQ(windowRows, (QStringList{"ZC1", "ZC2", "ZC5", "ZC3"}));
    // The named display statement has no order clause of its own, so the window's order is
    // appended before comparing.
    EXPECT_EQ(numbers({getSqlStr(t.ctx(), QStringLiteral("payoutDisplay")) + order, {}}), windowRows);
    EXPECT_EQ(numbers({getSqlStr(t.ctx(), QStringLiteral("payoutQuery")), {}}), numbers(query));
    EXPECT_EQ(numbers({getSqlStr(t.ctx(), QStringLiteral("payoutQueryCnt")), {}}), numbers(count));
    // The count form's column 0 is the count: ZC1, ZC2, ZC5 and ZC3.
    EXPECT_EQ(numbers(count), QStringList{"4"});

    t.ctx().state().loginAccountCd = QStringLiteral("ZH_002");
    EXPECT_EQ(numbers({getSqlStr(t.ctx(), QStringLiteral("payoutDisplay")), {}}), QStringList{"ZC4"});
    // Today's total for ZH_002 is ZC4's 45 alone.
    EXPECT_EQ(numbers({getSqlStr(t.ctx(), QStringLiteral("currDayPayoutTotal")), {}}), QStringList{"45"});
}

TEST(LedgerDisplayStatement, ListsTheUsersRowsEnteredInTheDisplayMonths)
{
    // A context whose clock reads 15 March 2026, 09:00.
    test::TestContext t(true, QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
    // Three display months ending in March cover entries made from 1 January to 31 March.
    t.settings().setIniValue(QStringLiteral("DisplayCyc"), QStringLiteral("Payout"), QStringLiteral("3"));
    test::BookFixture book{t.db()};
    const QString out = QStringLiteral("payout");
    // Entered from 1 January to 31 March, whatever the money date.
    book.entry(out, "ZC1", QDate(2025, 3, 1), "ZC_0101", 1, "ZH_001", QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    // Entered in the last second of the period, so it is listed.
    book.entry(out, "ZC2", QDate(2026, 3, 31), "ZC_0101", 2, "ZH_001", QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)));
    book.entry(out, "ZC3", QDate(2026, 1, 5), "ZC_0101", 3, "ZH_001", QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)));
    book.entry(out, "ZC4", QDate(2026, 3, 1), "ZC_0101", 4, "ZH_002", QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    // Entered on 1 April, after the period, so it is not listed.
    book.entry(out, "ZC5", QDate(2026, 4, 1), "ZC_0101", 5, "ZH_001", QDateTime(QDate(2026, 4, 1), QTime(0, 0)));

    const SqlStatement s = ledgerDisplayStatement(t.ctx(), LedgerSide::payout());
    Query query(t.db());
    query.setSql(s.sql);
    query.setParams(s.params);
    query.open();
    QStringList rows;
    for (int row = 0; row < query.recordCount(); ++row)
        rows << query.valueAt(row, 0).toString();
    // ZC2 comes first because its money date, 31 March 2026, is later than ZC1's 1 March 2025.
    EXPECT_EQ(rows, (QStringList{"ZC2", "ZC1"}));
    // payout_no is the last tie-breaker, so rows with the same money date and entry time still
    // come out in a fixed order.
    EXPECT_TRUE(s.sql.endsWith(QStringLiteral(" order by a.payout_date desc, a.create_date desc, a.payout_no desc")));
    // Passing false builds the same statement without any ordering.
    EXPECT_FALSE(ledgerDisplayStatement(t.ctx(), LedgerSide::payout(), false).sql.contains(QStringLiteral("order by")));
}

} // namespace
