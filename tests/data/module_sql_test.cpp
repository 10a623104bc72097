/*
 * Runs each named SQL text that getSqlStr hands out against a seeded book database and checks the
 * rows it returns. The fixture fixes the clock at Sunday 2026-12-13 10:00 and adds a two-level
 * payout item under ZC, an income item under SR and member CY1. Each test then adds entries,
 * budgets, schedules or settings before reading one column through the column helper. Period
 * settings in the DisplayCyc section take effect between two runs of the same text. ZH_001 stands
 * for the logged-in account and ZH_002 for someone else's rows.
 */
#include "data/module_sql.h"
#include "data/query.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

// Opens a fresh query with the given text and parameters and collects one column of every row as
// strings, so numbers come back in their text form, such as 250.5 or 1000. Errors surface from
// open, which the name sweep checks with EXPECT_NO_THROW.
QStringList column(Database& db, const QString& sql, const SqlParams& params = {}, int col = 0)
{
    Query q(db);
    q.setSql(sql);
    q.setParams(params);
    q.open();
    QStringList out;
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.valueAt(r, col).toString();
    return out;
}

class ModuleSqlTest : public ::testing::Test {
protected:
    // The clock time is a constructor argument so that JuneTest can move today to another month.
    explicit ModuleSqlTest(QDateTime now = QDateTime(QDate(2026, 12, 13), QTime(10, 0))) : t(true, now) {}

    void SetUp() override
    {
        // The third argument links each item to its parent, giving ZC, then ZC_90, then ZC_9001.
        // The display texts join the two lower levels' names as 餐饮-->早餐.
        book.item(QStringLiteral("ZC_90"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
        book.item(QStringLiteral("ZC_9001"), QStringLiteral("早餐"), QStringLiteral("ZC_90"));
        book.item(QStringLiteral("SR_90"), QStringLiteral("工资"), QStringLiteral("SR"));
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
    }
    // Looks up a text by its exact name. An unknown name gives an empty string.
    QString sql(const char* name) { return getSqlStr(t.ctx(), QString::fromLatin1(name)); }
    QDate today() const { return t.clock.today(); }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

TEST_F(ModuleSqlTest, EveryNameRunsOnTheBook)
{
    const QStringList expected = {
        "CWFSList", "FieldList", "XsfsList", "ZQList", "ZWLXList", "autoFinaceAnaly", "bankDisplay",
        "bankList", "bankQuery", "bankQueryCnt", "bankRes", "columnWidth", "currDayIncomeTotal",
        "currDayPayoutTotal", "currMonIncomeTotal", "currMonPayoutTotal", "debtDisplay",
        "debtRelationDisplay", "diaryDisplay", "diaryTreeNodeDay", "diaryTreeNodeMonth",
        "diaryTreeNodeYear", "familyDisplay", "familyList", "finaceBudgetDisplayM",
        "finaceBudgetDisplayQ", "finaceBudgetDisplayW", "finaceBudgetDisplayY", "incomeByItemDay",
        "incomeByItemMonth", "incomeByItemWeek", "incomeByItemWorkDay", "incomeDisplay",
        "incomeQuery", "incomeQueryCnt", "itemDisplay", "itemList", "itemName", "operateList",
        "payoutByItemDay", "payoutByItemMonth", "payoutByItemWeek", "payoutByItemWorkDay",
        "payoutDisplay", "payoutQuery", "payoutQueryCnt", "sexList", "warnByUser"};
    // The names come back in exactly this order, which is byte order with uppercase-led names
    // first.
    EXPECT_EQ(moduleSqlNames(), expected);

    // One parameter set serves every text with up to five :pN placeholders. The values only have
    // to bind, not match rows.
    const SqlParams params{{"p1", "1"}, {"p2", "ZH_001"}, {"p3", "ZC"}, {"p4", "ZC"}, {"p5", "x"}};
    for (const QString& name : moduleSqlNames()) {
        const QString text = getSqlStr(t.ctx(), name);
        // ASSERT stops at the first empty text, because running an empty statement would prove
        // nothing.
        ASSERT_FALSE(text.isEmpty()) << name.toStdString();
        EXPECT_NO_THROW(column(t.db(), text, params)) << name.toStdString();
    }
}

TEST_F(ModuleSqlTest, UnknownNamesGiveNothing)
{
    EXPECT_TRUE(sql("nothing").isEmpty());
    // Lookup is case-sensitive, and there is no yearly repeat-window text.
    EXPECT_TRUE(sql("payoutdisplay").isEmpty()); // case matters
    EXPECT_TRUE(sql("payoutByItemYear").isEmpty());
}

TEST_F(ModuleSqlTest, LedgerWindowListsWhatWasEnteredInTheDisplayPeriod)
{
    const QDateTime now = t.clock.now();
    book.entry("payout", "ZC1", QDate(2025, 1, 1), "ZC_9001", 10, "ZH_001", now);                 // old date, entered now
    book.entry("payout", "ZC2", today(), "ZC_9001", 20, "ZH_001", now.addMonths(-1));              // entered last month
    book.entry("payout", "ZC3", today(), "ZC_90", 30, "ZH_002", QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    book.entry("payout", "ZC4", today(), "ZC_90", 40, "ZH_001", QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));

    // The logged-in account's rows, as the window lists them: not ZH_002's ZC3.
    const QString list = sql("payoutDisplay") + QStringLiteral(" order by a.payout_date desc, a.create_date desc");
    // Rows are picked by entry time, not payout date. ZC1, dated 2025 but entered now, is listed,
    // while ZC2, entered a month ago, is not. ZC4, entered at the last second of December, still
    // counts. Sorting by payout date puts ZC4 (today) before ZC1.
    EXPECT_EQ(column(t.db(), list), (QStringList{"ZC4", "ZC1"}));

    // A period of 2 reaches back into November and adds ZC2, for three rows. ZH_002's ZC3 stays
    // out.
    t.settings().setIniValue(QStringLiteral("DisplayCyc"), QStringLiteral("payout"), QStringLiteral("2"));
    EXPECT_EQ(column(t.db(), sql("payoutDisplay")).size(), 3);
}

TEST_F(ModuleSqlTest, LedgerColumnsAndTwoLevelNames)
{
    book.entry("payout", "ZC1", QDate(2026, 12, 13), "ZC_9001", 12.5);
    Query q(t.db());
    q.setSql(sql("payoutDisplay"));
    q.open();
    EXPECT_EQ(q.fieldNames(),
              (QStringList{"payout_no", "create_date", "payout_date", "full_item_name", "payout_amt",
                           "member_name", "account_name", "payout_remark", "payout_item_cd",
                           "finance_way_name", "weekDay"}));
    // The item's parent and own names are joined with -->.
    EXPECT_EQ(q.value(QStringLiteral("full_item_name")).toString(), QStringLiteral("餐饮-->早餐"));
    // 2026-12-13 is a Sunday, shown as 星期天.
    EXPECT_EQ(q.value(QStringLiteral("weekDay")).toString(), QStringLiteral("星期天"));
    EXPECT_EQ(q.value(QStringLiteral("member_name")).toString(), QStringLiteral("爸爸"));
    EXPECT_FALSE(q.value(QStringLiteral("account_name")).toString().isEmpty());

    // The SR root appears as 收入 in the joined income name.
    book.entry("income", "SR1", QDate(2026, 12, 12), "SR_90", 100);
    q.setSql(sql("incomeDisplay"));
    q.open();
    // Income's last three columns come in a different order from payout's, with weekDay before
    // finance_way_name.
    EXPECT_EQ(q.fieldNames().mid(8), (QStringList{"income_item_cd", "weekDay", "finance_way_name"}));
    EXPECT_EQ(q.value(QStringLiteral("full_item_name")).toString(), QStringLiteral("收入-->工资"));
    EXPECT_EQ(q.value(QStringLiteral("weekDay")).toString(), QStringLiteral("星期六"));
}

TEST_F(ModuleSqlTest, QueryWindowUsesTheEntryDateAndItsOwnPeriod)
{
    book.entry("payout", "ZC1", QDate(2026, 11, 30), "ZC_9001", 1);
    book.entry("payout", "ZC2", QDate(2026, 12, 1), "ZC_9001", 2);
    book.entry("payout", "ZC3", QDate(2026, 12, 31), "ZC_9001", 4);
    book.entry("payout", "ZC4", QDate(2027, 1, 1), "ZC_9001", 8);
    t.settings().setIniValue(QStringLiteral("DisplayCyc"), QStringLiteral("payoutQuery"), QStringLiteral("99999"));
    // These query texts filter on the payout date. A period of 99999 still yields only December's
    // ZC2 and ZC3, the same as one month, listed newest first.
    EXPECT_EQ(column(t.db(), sql("payoutQuery")), (QStringList{"ZC3", "ZC2"}));
    EXPECT_EQ(column(t.db(), sql("payoutQueryCnt")), (QStringList{"2"}));
    // Column 1 of the count text is the amount sum, here 2 + 4 = 6.
    EXPECT_EQ(column(t.db(), sql("payoutQueryCnt"), {}, 1), (QStringList{"6"}));
}

TEST_F(ModuleSqlTest, UnreadablePeriodSettingFallsBackToOneMonth)
{
    book.entry("payout", "ZC1", QDate(2026, 11, 30), "ZC_9001", 1);
    book.entry("payout", "ZC2", QDate(2026, 12, 1), "ZC_9001", 2);
    // A setting that does not read as a number is treated as one month, so only December's ZC2 is
    // listed.
    t.settings().setIniValue(QStringLiteral("DisplayCyc"), QStringLiteral("payoutQuery"), QStringLiteral("6'; drop"));
    EXPECT_EQ(column(t.db(), sql("payoutQuery")), (QStringList{"ZC2"}));
}

class JuneTest : public ModuleSqlTest {
protected:
    // Moves today to 2026-06-15 for the half-year window.
    JuneTest() : ModuleSqlTest(QDateTime(QDate(2026, 6, 15), QTime(9, 0))) {}
};

TEST_F(JuneTest, SixMonthPeriodInJuneRunsFromJanuary)
{
    book.entry("income", "SR1", QDate(2025, 12, 31), "SR_90", 1);
    book.entry("income", "SR2", QDate(2026, 1, 1), "SR_90", 2);
    book.entry("income", "SR3", QDate(2026, 6, 30), "SR_90", 4);
    book.entry("income", "SR4", QDate(2026, 7, 1), "SR_90", 8);
    t.settings().setIniValue(QStringLiteral("DisplayCyc"), QStringLiteral("incomeQuery"), QStringLiteral("6"));
    // Six months counted from mid-June run from January 1 to June 30. SR1 on 2025-12-31 and SR4 on
    // July 1 fall outside, leaving SR3 and SR2, newest first.
    EXPECT_EQ(column(t.db(), sql("incomeQuery")), (QStringList{"SR3", "SR2"}));
    // The sum covers SR2 and SR3: 2 + 4 = 6.
    EXPECT_EQ(column(t.db(), sql("incomeQueryCnt"), {}, 1), (QStringList{"6"}));
}

TEST_F(ModuleSqlTest, MonthAndDayTotals)
{
    book.entry("payout", "ZC1", QDate(2026, 12, 1), "ZC_9001", 13);
    book.entry("payout", "ZC2", today(), "ZC_9001", 13);
    book.entry("payout", "ZC3", today(), "ZC_9001", 0.5);
    book.entry("payout", "ZC4", QDate(2026, 11, 30), "ZC_9001", 100);
    Query q(t.db());
    q.setSql(sql("currMonPayoutTotal"));
    q.open();
    // The December total is 13 + 13 + 0.5 = 26.5. November's ZC4 is left out.
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("sum_amt")).toDouble(), 26.5);
    // The average divides by 13, today's day of the month, not by the number of entries.
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("avg_amt")).toDouble(), 26.5 / 13);
    q.setSql(sql("currDayPayoutTotal"));
    q.open();
    // Today's entries are ZC2 and ZC3: 13 + 0.5 = 13.5.
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("sum_amt")).toDouble(), 13.5);
    EXPECT_EQ(q.value(QStringLiteral("cnt")).toInt(), 2);
    q.setSql(sql("currDayIncomeTotal"));
    q.open();
    // With no income rows the sum is null while the count is 0.
    EXPECT_TRUE(q.value(QStringLiteral("sum_amt")).isNull());
    EXPECT_EQ(q.value(QStringLiteral("cnt")).toInt(), 0);
}

TEST_F(ModuleSqlTest, BankListsShowOnlyTheLoggedInAccount)
{
    // Card YHZH1 belongs to member CY1. Every movement below refers to it.
    t.db().exec(QStringLiteral("insert into t_sys_bank (bank_cd, bank_name, card_no, member_cd) values ('YHZH1', '工商银行', '6222', 'CY1')"));
    // Inserts one movement dated today. CZ_01 puts money in and CZ_02 takes it out.
    const auto move = [&](const char* no, const char* type, double amt, const char* account) {
        t.db().exec(QStringLiteral("insert into t_bank (bank_no, bank_cd, account_cd, operate_date, operate_type_cd, amt)"
                                   " values (:p1, 'YHZH1', :p2, :p3, :p4, :p5)"),
                    {{"p1", no}, {"p2", account}, {"p3", today()}, {"p4", type}, {"p5", amt}});
    };
    move("CX1", "CZ_01", 1000, "ZH_001");
    move("CX2", "CZ_02", 250.5, "ZH_001");
    move("CX3", "CZ_01", 99, "ZH_002");
    // ZH_002's CX3 is left out of the logged-in list.
    EXPECT_EQ(column(t.db(), sql("bankDisplay") + QStringLiteral(" order by bank_no")), (QStringList{"CX1", "CX2"}));
    // Count, money put in and money taken out, as numbers.
    EXPECT_EQ(column(t.db(), sql("bankQueryCnt"), {}, 0), (QStringList{"2"}));
    // Column 1 sums ZH_001's CZ_01 movements and column 2 its CZ_02 movements.
    EXPECT_EQ(column(t.db(), sql("bankQueryCnt"), {}, 1), (QStringList{"1000"}));
    // The balance in column 8 is 1000 + 99 − 250.5 = 848.5, with ZH_002's deposit of 99 included.
    EXPECT_EQ(column(t.db(), sql("bankQueryCnt"), {}, 2), (QStringList{"250.5"}));
    // The card's balance counts every account's movements.
    EXPECT_EQ(column(t.db(), sql("bankRes"), {}, 8), (QStringList{"848.5"}));
}

TEST_F(ModuleSqlTest, ItemDisplayListsTheFinanceTreeWithoutRoots)
{
    // The itemDisplay text ends inside a where clause, so an appended " and …" narrows it further.
    const QStringList codes = column(t.db(), sql("itemDisplay") + QStringLiteral(" and b.item_cd like 'ZC_90%' order by b.item_cd"));
    EXPECT_EQ(codes, (QStringList{"ZC_90", "ZC_9001"}));
    const QStringList all = column(t.db(), sql("itemDisplay"));
    // Roots such as ZC and finance-way codes such as CWFS_01 are not listed.
    EXPECT_FALSE(all.contains(QStringLiteral("ZC")));
    EXPECT_FALSE(all.contains(QStringLiteral("CWFS_01")));
}

TEST_F(ModuleSqlTest, ScheduleCandidatesAreLastMonthsManualEntriesNotYetScheduled)
{
    book.entry("payout", "ZC1", QDate(2026, 11, 5), "ZC_9001", 15);                 // candidate
    book.entry("payout", "ZC2", QDate(2026, 11, 6), "ZC_9001", 15);                 // same: distinct
    book.entry("payout", "ZC3", QDate(2026, 11, 7), "ZC_90", 99, "ZH_001", {}, "CY1", "CWFS_01", "1"); // automatic
    book.entry("payout", "ZC4", QDate(2026, 10, 31), "ZC_90", 7);                   // two months back
    book.entry("income", "SR1", QDate(2026, 11, 30), "SR_90", 5000);                // covered below
    t.db().exec(QStringLiteral("insert into t_sys_autoer (autoer_no, item_cd, amt, end_date) values ('JH9', 'SR_90', 5000, '2999-12-31')"));
    // Only ZC_9001 is left. ZC1 and ZC2 collapse to one row, ZC3 carries the automatic flag, ZC4
    // is in October, and SR1 matches JH9's item and amount.
    EXPECT_EQ(column(t.db(), sql("autoFinaceAnaly")), (QStringList{"ZC_9001"}));

    // An end date of today already counts as ended, so SR1 comes back as a second candidate.
    t.db().exec(QStringLiteral("update t_sys_autoer set end_date = '2026-12-13' where autoer_no = 'JH9'"));
    EXPECT_EQ(column(t.db(), sql("autoFinaceAnaly")).size(), 2); // an ended schedule covers nothing
}

TEST_F(ModuleSqlTest, RepeatWindowsOfTheScheduleAnalysis)
{
    // Today is Sunday 2026-12-13.
    const QDate dates[] = {QDate(2026, 12, 13), QDate(2026, 12, 12), QDate(2026, 11, 28), QDate(2026, 11, 15),
                           QDate(2026, 11, 14), QDate(2026, 11, 27), QDate(2026, 9, 1), QDate(2026, 8, 31)};
    int n = 0;
    // Every entry shares the item, the amount and the default account, so only the dates decide
    // which windows they fall in.
    for (const QDate& d : dates)
        book.entry("payout", QStringLiteral("ZC%1").arg(++n), d, "ZC_9001", 15);
    // The parameters are, in order, item, amount, account, member and finance way. Column 2 holds
    // the period key each text groups by, such as the month "09" or the date "2026-12-02".
    const SqlParams params{{"p1", "ZC_9001"}, {"p2", 15.0}, {"p3", "ZH_001"}, {"p4", "CY1"}, {"p5", "CWFS_01"}};
    const auto days = [&](const char* name) { return column(t.db(), sql(name), params, 2); };
    // 1..15 days back: 12-12, 11-28.
    EXPECT_EQ(days("payoutByItemDay").size(), 2);
    // Weeks 1..4 back start 11-15: 12-12, 11-28, 11-27, 11-15 fall in three weeks.
    EXPECT_EQ(days("payoutByItemWeek").size(), 3);
    // Months 1..3 back (September to November): entries in two distinct months.
    EXPECT_EQ(days("payoutByItemMonth"), (QStringList{"09", "11"}));
    // Working days of the two weeks back (11-29..12-12): none of those dates.
    EXPECT_EQ(days("payoutByItemWorkDay").size(), 0);
    // 2026-12-02 lies inside 11-29..12-12 and falls on a weekday, so the workday text now returns
    // it.
    book.entry("payout", "ZC99", QDate(2026, 12, 2), "ZC_9001", 15); // a Wednesday
    EXPECT_EQ(days("payoutByItemWorkDay"), (QStringList{"2026-12-02"}));
    // The same entries under ZH_002 give nothing, so the windows are per account.
    EXPECT_TRUE(column(t.db(), sql("payoutByItemDay"), {{"p1", "ZC_9001"}, {"p2", 15.0}, {"p3", "ZH_002"},
                                                       {"p4", "CY1"}, {"p5", "CWFS_01"}}).isEmpty());
}

TEST_F(ModuleSqlTest, BudgetsCollectTheItemsDescendantsForTheirMemberInTheCurrentPeriod)
{
    t.db().exec(QStringLiteral("insert into t_sys_finace_budget (budget_cd, item_cd, cyc_cd, obj_cd, budget_amt, warn_flag, enabled_flag)"
                               " values ('YS1', 'ZC_90', 'ZQ_03', 'CY1', 500, 1, 1), ('YS2', 'ZC_90', 'ZQ_02', 'CY1', 100, 0, 1)"));
    book.entry("payout", "ZC1", QDate(2026, 12, 1), "ZC_9001", 10);   // month, not this week
    book.entry("payout", "ZC2", QDate(2026, 12, 13), "ZC_90", 20);    // both
    book.entry("payout", "ZC3", QDate(2026, 12, 13), "ZC_9001", 40, "ZH_001", {}, "CY2"); // another member
    book.entry("payout", "ZC4", QDate(2026, 11, 30), "ZC_9001", 80);  // last month
    Query q(t.db());
    q.setSql(sql("finaceBudgetDisplayM"));
    q.open();
    // Only YS1's cycle ZQ_03 is listed by the month text. Its amount collects ZC_90 and its child
    // ZC_9001 for CY1 this month, 10 + 20 = 30. CY2's 40 and November's 80 stay out.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("curr_amt")).toDouble(), 30);
    // A warn_flag of 1 is shown as 是.
    EXPECT_EQ(q.value(QStringLiteral("warn_flag_name")).toString(), QStringLiteral("是"));
    q.setSql(sql("finaceBudgetDisplayW"));
    q.open();
    // YS2's weekly amount counts only ZC2 on today's date. ZC1 on 12-01 falls in an earlier week.
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("curr_amt")).toDouble(), 20);
}

TEST_F(ModuleSqlTest, BudgetsFollowTheParentLinksNotTheCodes)
{
    // ZC_1201 hangs below ZC_12 though its code contains ZC_120.
    book.item(QStringLiteral("ZC_12"), QStringLiteral("十二"), QStringLiteral("ZC"));
    book.item(QStringLiteral("ZC_1201"), QStringLiteral("十二之一"), QStringLiteral("ZC_12"));
    book.item(QStringLiteral("ZC_120"), QStringLiteral("一百二十"), QStringLiteral("ZC"));
    book.item(QStringLiteral("ZC_12001"), QStringLiteral("一百二十之一"), QStringLiteral("ZC_120"));
    t.db().exec(QStringLiteral("insert into t_sys_finace_budget (budget_cd, item_cd, cyc_cd, obj_cd, budget_amt, warn_flag, enabled_flag)"
                               " values ('YS1', 'ZC_12', 'ZQ_03', 'CY1', 500, 1, 1), ('YS2', 'ZC_120', 'ZQ_03', 'CY1', 500, 1, 1),"
                               " ('YS3', 'ZC_1201', 'ZQ_03', 'CY1', 500, 1, 1)"));
    const QDate day(2026, 12, 10);
    book.entry("payout", "ZC1", day, "ZC_12", 1);
    book.entry("payout", "ZC2", day, "ZC_1201", 10);
    book.entry("payout", "ZC3", day, "ZC_120", 100);
    book.entry("payout", "ZC4", day, "ZC_12001", 1000);
    Query q(t.db());
    q.setSql(sql("finaceBudgetDisplayM") + QStringLiteral(" order by a.budget_cd"));
    q.open();
    ASSERT_EQ(q.recordCount(), 3);
    const int amount = q.fieldIndex(QStringLiteral("curr_amt"));
    // YS1 on ZC_12 collects ZC1 1 + ZC2 10 = 11, YS2 on ZC_120 collects 100 + 1000 = 1100, and YS3
    // on ZC_1201 collects 10. Matching by code prefix would have given YS1 1111 instead.
    EXPECT_DOUBLE_EQ(q.valueAt(0, amount).toDouble(), 11);
    EXPECT_DOUBLE_EQ(q.valueAt(1, amount).toDouble(), 1100);
    EXPECT_DOUBLE_EQ(q.valueAt(2, amount).toDouble(), 10);
}

TEST_F(ModuleSqlTest, DiaryTreeOfTheLoggedInAccount)
{
    t.db().exec(QStringLiteral("insert into t_diary (diary_no, diary_date, account_cd) values"
                               " ('RJ1', '2026-12-13', 'ZH_001'), ('RJ2', '2026-03-05', 'ZH_001'),"
                               " ('RJ3', '2025-01-01', 'ZH_002')"));
    // ZH_002's 2025 diary is left out, so only one year node appears.
    EXPECT_EQ(column(t.db(), sql("diaryTreeNodeYear")), (QStringList{"2026年"}));
    // Month nodes sort by number, 3月 before 12月, where text order would put 12月 first.
    EXPECT_EQ(column(t.db(), sql("diaryTreeNodeMonth"), {{"p1", "2026年"}}), (QStringList{"3月", "12月"}));
    // p1 and p2 take the year and month labels as the tree shows them. The day label adds the
    // weekday.
    EXPECT_EQ(column(t.db(), sql("diaryTreeNodeDay"), {{"p1", "2026年"}, {"p2", "12月"}}),
              (QStringList{"13日 - 星期天"}));
}

TEST_F(ModuleSqlTest, WarningRulesOfTheUserThatMayStillWarn)
{
    t.db().exec(QStringLiteral(
        "insert into t_sys_warn (warn_no, warn_name, item_cd, cyc_unit, obj_cd, account_cd, warn_way_flag, warn_again_flag, warned_flag) values"
        " ('YJ1', '每次', 'ZC_90', 'ZQ_03', 'CY1', 'ZH_001', '1', '1', 1),"
        " ('YJ2', '一次未警', 'ZC_90', 'ZQ_03', 'CY1', 'ZH_001', '0', '0', 0),"
        " ('YJ3', '一次已警', 'ZC_90', 'ZQ_03', 'CY1', 'ZH_001', '0', '0', 1),"
        " ('YJ4', '别人的', 'ZC_90', 'ZQ_03', 'CY1', 'ZH_002', '1', '1', 0)"));
    // YJ1 may warn again, so its warned flag does not matter. YJ2 warns once and has not yet
    // warned. YJ3 warns once and already has, so it is dropped, and YJ4 belongs to ZH_002.
    EXPECT_EQ(column(t.db(), sql("warnByUser"), {{"p1", "ZH_001"}}), (QStringList{"每次", "一次未警"}));
}

} // namespace
