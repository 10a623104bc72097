/*
 * Checks the payout and income writers (setPayout and setIncomme) against the test context's
 * database and clock. It covers numbering, the columns stamped on insert and on update, blank
 * removal, the manual-entry hook and failure. SetUp points the context's manual-entry hook at a
 * counter, and value reads a single column back by entry number.
 */
#include "ledger/ledger_records.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

class LedgerRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Counts each time a write reports a hand-made entry.
        t.ctx().setManualEntryHook([this] { ++manualEntries; });
    }
    // The default remark has a blank inside it so tests can see whether blanks are removed.
    LedgerEntry entry(const QString& remark = QStringLiteral("午 饭"))
    {
        LedgerEntry e;
        e.date = QDate(2026, 12, 12);
        e.itemCd = QStringLiteral("ZC_0101");
        e.amount = 12.5;
        e.memberCd = QStringLiteral("CY1");
        e.remark = remark;
        e.wayCd = QStringLiteral("CWFS_01");
        return e;
    }
    QVariant value(const LedgerSide& side, const QString& no, const QString& column)
    {
        // Table and column names are put into the text from the side, while the entry number is
        // bound as a parameter.
        return t.db().scalar(QStringLiteral("select %1 from %2 where %3 = :p1").arg(column, side.table, side.column("no")),
                             {{"p1", no}});
    }

    test::TestContext t;
    int manualEntries = 0;
};

TEST_F(LedgerRecordsTest, NumbersCountOnPerBookAndAreNeverReused)
{
    QStringList numbers;
    for (int i = 0; i < 3; ++i) {
        LedgerEntry e = entry();
        // The insert fills e.no, which is passed by reference.
        ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Insert, e));
        numbers << e.no;
    }
    EXPECT_EQ(numbers, (QStringList{"ZC1", "ZC2", "ZC3"}));
    LedgerEntry last = entry();
    last.no = QStringLiteral("ZC3");
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Delete, last));
    LedgerEntry next = entry();
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Insert, next));
    // ZC3 was deleted, yet the next number is ZC4, so numbers come from a counter rather than from
    // the rows left.
    EXPECT_EQ(next.no, QStringLiteral("ZC4"));
    LedgerEntry income = entry();
    ASSERT_TRUE(setIncomme(t.ctx(), WriteMode::Insert, income));
    // Income keeps a separate sequence and starts at SR1.
    EXPECT_EQ(income.no, QStringLiteral("SR1"));
}

TEST_F(LedgerRecordsTest, InsertWritesTheLoggedInAccountAndNow)
{
    LedgerEntry e = entry();
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Insert, e));
    const LedgerSide& side = LedgerSide::payout();
    EXPECT_EQ(value(side, e.no, QStringLiteral("payout_date")).toString(), QStringLiteral("2026-12-12"));
    EXPECT_EQ(value(side, e.no, QStringLiteral("payout_account_cd")).toString(), QStringLiteral("ZH_001"));
    // ZH_001 and the stamp come from the context's login and clock, not from the entry; isauto
    // defaults to 0.
    EXPECT_EQ(value(side, e.no, QStringLiteral("create_date")).toString(), QStringLiteral("2026-12-13 10:00:00"));
    EXPECT_EQ(value(side, e.no, QStringLiteral("isauto")).toString(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(value(side, e.no, QStringLiteral("payout_amt")).toDouble(), 12.5);
}

TEST_F(LedgerRecordsTest, IncomeLosesBlanksExpenditureKeepsThem)
{
    LedgerEntry out = entry();
    LedgerEntry in = entry();
    in.memberCd = QStringLiteral(" CY1 ");
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Insert, out));
    ASSERT_TRUE(setIncomme(t.ctx(), WriteMode::Insert, in));
    EXPECT_EQ(value(LedgerSide::payout(), out.no, QStringLiteral("payout_remark")).toString(), QStringLiteral("午 饭"));
    // Income drops every blank in the remark and in the member code, while payout keeps 午 饭 as
    // entered.
    EXPECT_EQ(value(LedgerSide::income(), in.no, QStringLiteral("income_remark")).toString(), QStringLiteral("午饭"));
    EXPECT_EQ(value(LedgerSide::income(), in.no, QStringLiteral("income_obj_cd")).toString(), QStringLiteral("CY1"));
}

TEST_F(LedgerRecordsTest, UpdateMovesTheRowToTheEditorAndStampsIt)
{
    LedgerEntry e = entry();
    e.isAuto = QStringLiteral("1");
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Insert, e));
    // Changing the login and the clock before the update shows that an update stamps both again.
    t.ctx().state().loginAccountCd = QStringLiteral("ZH_002");
    t.clock.set(QDateTime(QDate(2026, 12, 20), QTime(18, 30)));
    e.amount = 99;
    e.itemCd = QStringLiteral("ZC_0102");
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Update, e));
    const LedgerSide& side = LedgerSide::payout();
    EXPECT_EQ(value(side, e.no, QStringLiteral("payout_account_cd")).toString(), QStringLiteral("ZH_002"));
    EXPECT_EQ(value(side, e.no, QStringLiteral("create_date")).toString(), QStringLiteral("2026-12-20 18:30:00"));
    EXPECT_EQ(value(side, e.no, QStringLiteral("payout_item_cd")).toString(), QStringLiteral("ZC_0102"));
    // The isauto of 1 set at insert survives the update.
    EXPECT_EQ(value(side, e.no, QStringLiteral("isauto")).toString(), QStringLiteral("1"));
}

TEST_F(LedgerRecordsTest, OnlyAManualInsertCountsAsRecordedByHand)
{
    LedgerEntry automatic = entry();
    automatic.isAuto = QStringLiteral("1");
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Insert, automatic));
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Update, automatic));
    // Neither the automatic insert nor any update calls the hook; only the manual income insert
    // counts.
    EXPECT_EQ(manualEntries, 0);
    LedgerEntry manual = entry();
    ASSERT_TRUE(setIncomme(t.ctx(), WriteMode::Insert, manual));
    EXPECT_EQ(manualEntries, 1);
}

TEST_F(LedgerRecordsTest, FailureIsReportedAndLeavesNoNumberBehind)
{
    // The trigger makes every insert into t_payout abort.
    t.db().exec(QStringLiteral("create trigger refuse before insert on t_payout begin select raise(abort, 'no'); end"));
    LedgerEntry e = entry();
    EXPECT_FALSE(setPayout(t.ctx(), WriteMode::Insert, e));
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("数据录入异常，请重启后重新录入或者联系软件开发者！"));
    EXPECT_EQ(manualEntries, 0);
    // After the failure no number is left on the entry, no row is written and the hook is not
    // called.
    EXPECT_TRUE(e.no.isEmpty());
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(*) from t_payout")).toInt(), 0);
}

} // namespace
