/*
 * Tests the rule list. warnListRows loads stored rules, joined with their item, member and account
 * names, into WarnListRow values. A row's cells() gives its nine display texts, and its statusName
 * shows whether a warn-once rule has already warned. sortWarnRows orders rows by a column. A
 * failed load gives no value and prompts a database error.
 */
#include "warnings/warn_list.h"

#include "support/book_fixture.h"
#include "support/test_context.h"
#include "warnings/warn_records.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

class WarnListTest : public ::testing::Test {
protected:
    // Two members and a second account ZH_002 with a name, so rules written under that account can
    // join an account row.
    void SetUp() override
    {
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        book.member(QStringLiteral("CY2"), QStringLiteral("妈妈"));
        t.db().exec(QStringLiteral("insert into t_sys_account (account_cd, account_name) values ('ZH_002', '小明')"));
    }
    // Adds a weekly rule starting 13 December and returns its number, or an empty string when the
    // write fails.
    QString add(const QString& name, const QString& item, const QString& member, double amount = 500)
    {
        WarnRule r;
        r.name = name;
        r.itemCd = item;
        r.memberCd = member;
        r.cycleCd = QStringLiteral("ZQ_02");
        r.amount = amount;
        r.begin = QDate(2026, 12, 13);
        r.end = QDate(2999, 12, 31);
        return setWarn(t.ctx(), WriteMode::Insert, r) ? r.number : QString();
    }
    // Names of the listed rules, in the order warnListRows returns them.
    QStringList names()
    {
        QStringList out;
        const QList<WarnListRow> rows = warnListRows(t.ctx()).value();
        for (const WarnListRow& row : rows)
            out << row.name;
        return out;
    }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

TEST_F(WarnListTest, ARuleShowsItsJoinedNamesAndItsThresholdWithTwoDecimals)
{
    // The cells are name, number, item name, cycle name, member name, threshold with two decimals,
    // status, account name and begin date; 1234.5 shows as 1234.50.
    const QString number = add(QStringLiteral("早餐"), QStringLiteral("ZC_0101"), QStringLiteral("CY2"), 1234.5);
    const QList<WarnListRow> rows = warnListRows(t.ctx()).value();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].cells(),
              (QStringList{QStringLiteral("早餐"), number, QStringLiteral("早午晚餐"), QStringLiteral("周"),
                           QStringLiteral("妈妈"), QStringLiteral("1234.50"), QStringLiteral("正常"),
                           rows[0].accountName, QStringLiteral("2026-12-13")}));
    // The account name is compared with itself above, so this checks separately that it joined to
    // something non-blank.
    EXPECT_FALSE(rows[0].accountName.trimmed().isEmpty());
}

TEST_F(WarnListTest, RulesOfEveryAccountAreListedButNotThoseMissingAJoinedRow)
{
    add(QStringLiteral("甲"), QStringLiteral("ZC_0101"), QStringLiteral("CY1"));
    // The login account decides which account a new rule is stored under, so 乙 belongs to ZH_002.
    t.ctx().state().loginAccountCd = QStringLiteral("ZH_002");
    add(QStringLiteral("乙"), QStringLiteral("ZC_0102"), QStringLiteral("CY1"));
    // Member CY9 does not exist, 无科目 has no item, and ZH_404 has no account row. None of these
    // three is listed, while 甲 and 乙, under two different accounts, are.
    add(QStringLiteral("无对象"), QStringLiteral("ZC_0101"), QStringLiteral("CY9"));
    add(QStringLiteral("无科目"), QString(), QStringLiteral("CY2"));
    t.ctx().state().loginAccountCd = QStringLiteral("ZH_404");
    add(QStringLiteral("无帐户"), QStringLiteral("ZC_0103"), QStringLiteral("CY2"));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
}

TEST_F(WarnListTest, AWarnOnceRuleThatHasWarnedShowsAsSpentUntilEdited)
{
    const QString once = add(QStringLiteral("一次"), QStringLiteral("ZC_0101"), QStringLiteral("CY1"));
    const QString always = add(QStringLiteral("每次"), QStringLiteral("ZC_0102"), QStringLiteral("CY1"));
    // Only 一次 becomes a warn-once rule, and then both rules are marked as warned; only the
    // warn-once rule shows as spent.
    t.db().exec(QStringLiteral("update t_sys_warn set warn_way_flag = '0' where warn_no = :p1"), {{"p1", once}});
    t.db().exec(QStringLiteral("update t_sys_warn set warned_flag = 1"));
    const auto statuses = [this] {
        QStringList out;
        const auto rows = warnListRows(t.ctx());
        for (const WarnListRow& row : rows.value())
            out << row.statusName;
        return out;
    };
    EXPECT_EQ(statuses(), (QStringList{QStringLiteral("已预警"), QStringLiteral("正常")}));
    WarnRule rule = loadWarnRule(t.ctx(), once).value();
    rule.everyTime = false;
    // Saving the rule through setWarn, even as a warn-once rule, clears its warned state, so it
    // shows as normal again.
    ASSERT_TRUE(setWarn(t.ctx(), WriteMode::Update, rule));
    EXPECT_EQ(statuses(), (QStringList{QStringLiteral("正常"), QStringLiteral("正常")}));
    EXPECT_FALSE(always.isEmpty());
}

TEST_F(WarnListTest, EmptyValuesShowAsOneBlankAndNamesAreTrimmed)
{
    // A default row: the name is trimmed, empty texts become a single space, and a zero threshold
    // shows as 0.00.
    WarnListRow row;
    row.name = QStringLiteral("  餐费 ");
    const QStringList cells = row.cells();
    EXPECT_EQ(cells[0], QStringLiteral("餐费"));
    EXPECT_EQ(cells[1], QStringLiteral(" "));
    EXPECT_EQ(cells[5], QStringLiteral("0.00"));
}

TEST_F(WarnListTest, SortingIgnoresCase)
{
    QList<WarnListRow> rows;
    for (const char* name : {"banana", "Cherry", "apple"}) {
        WarnListRow row;
        row.name = QLatin1String(name);
        rows << row;
    }
    const auto order = [&rows] {
        QStringList out;
        for (const WarnListRow& row : rows)
            out << row.name;
        return out;
    };
    // true sorts descending and false ascending, both ignoring case, so Cherry comes before
    // banana, which comes before apple, when descending.
    sortWarnRows(rows, 0, true);
    EXPECT_EQ(order(), (QStringList{"Cherry", "banana", "apple"}));
    sortWarnRows(rows, 0, false);
    EXPECT_EQ(order(), (QStringList{"apple", "banana", "Cherry"}));
}

TEST_F(WarnListTest, AFailingBookIsReported)
{
    // Dropping the rule table makes the load fail, and the database-error prompt is shown.
    t.db().exec(QStringLiteral("drop table t_sys_warn"));
    EXPECT_FALSE(warnListRows(t.ctx()));
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("数据库异常！请联系软件开发者"));
}

} // namespace
} // namespace velkin
