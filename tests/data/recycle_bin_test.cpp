/*
 * Exercises the recycle bin from end to end against a fixture book that holds one payout item, one
 * income item and one bank account. Each test writes records through the normal writers and
 * deletes them, which moves them into t_trash and its per-table mirror tables. It then calls
 * restoreFromBin or emptyBin and checks the live rows, the month totals in fen and the bin's trash
 * numbers. The helpers read single numbers, list the bin in order and build a payout on a fixed
 * date, so every test starts from data of the same shape.
 */
#include "budget/debt_records.h"
#include "data/recycle_bin.h"
#include "data/schema.h"
#include "ledger/ledger_delete.h"
#include "ledger/ledger_records.h"
#include "savings/bank_records.h"
#include "support/book_fixture.h"
#include "support/test_context.h"
#include "tools/diary_records.h"

#include <gtest/gtest.h>

#include <functional>

using namespace velkin;

namespace {

class RecycleBinTest : public ::testing::Test {
protected:
    // The fixture is rebuilt before each test. The codes it adds, ZC_FOOD, SR_PAY and YH1, are the
    // ones the records below refer to, so the writers find their item and account.
    void SetUp() override
    {
        test::BookFixture book{t.db()};
        book.item(QStringLiteral("ZC_FOOD"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
        book.item(QStringLiteral("SR_PAY"), QStringLiteral("工资"), QStringLiteral("SR"));
        book.bankAccount(QStringLiteral("YH1"), QStringLiteral("工商银行"), QStringLiteral("6222"));
    }
    // Reads the first column of the first row as a 64-bit integer. Every count and sum in these
    // tests is fetched through it.
    qint64 number(const QString& sql) { return t.db().scalar(sql).toLongLong(); }
    // Sums one book's month totals in fen. ifnull gives 0 rather than null when the book has no
    // rows, so an emptied ledger compares equal to a fresh one. For example, a single payout of 10
    // gives 1000.
    qint64 monthFen(const char* book)
    {
        return number(QStringLiteral("select ifnull(sum(amt_fen), 0) from t_month_total where book = '%1'")
                          .arg(QLatin1String(book)));
    }
    // Lists every trash number in ascending order. The tests use its size as the number of bin
    // records, and pass the list to BinSelection::records to restore exactly those records.
    QList<qint64> binNumbers()
    {
        QList<qint64> out;
        Statement st(t.db(), QStringLiteral("select trash_no from t_trash order by trash_no"));
        while (st.step())
            out << st.value(0).toLongLong();
        return out;
    }
    // Builds a payout on 2026-12-01 under ZC_FOOD for member CY1 with the given amount. Callers
    // read its number only after it has been inserted.
    LedgerEntry payout(double amount)
    {
        LedgerEntry e;
        e.date = QDate(2026, 12, 1);
        e.itemCd = QStringLiteral("ZC_FOOD");
        e.amount = amount;
        e.memberCd = QStringLiteral("CY1");
        e.remark = QStringLiteral("午饭");
        return e;
    }

    test::TestContext t;
};

// Each kind of record: made, deleted through its own writer, restored; the
// figure that counts it follows each step.
TEST_F(RecycleBinTest, EveryKindLeavesItsFiguresAndComesBackWhole)
{
    // One kind of record: how to make it, how to delete it through its own writer, and a figure
    // that changes while it exists. It also holds the book and item text its bin row must carry.
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<void()> remove;
        std::function<qint64()> figure;
        const char* book;
        const char* item;
    };
    LedgerEntry entry = payout(12.5);
    LedgerEntry income = payout(3000);
    income.itemCd = QStringLiteral("SR_PAY");
    BankMovementRecord movement{QString(), QStringLiteral("YH1"), QDate(2026, 12, 2), QStringLiteral("CZ_01"), 800,
                                QStringLiteral("CY1"), QStringLiteral("存工资")};
    // The loan and its repayment both carry 500. The repayment is tied to the loan by passing the
    // loan's number when the repayment is inserted.
    DebtRecord lent{QString(), kDebtLent, QStringLiteral("借给老王"), QDate(2026, 11, 1), 500, QString(), QString()};
    DebtRecord repaid{QString(), kRepaymentIn, QStringLiteral("老王还钱"), QDate(2026, 12, 1), 500, QString(), QString()};
    const QDate day(2026, 12, 3);
    // The cases run in this order on the same book. Each case must leave its rows restored and the
    // bin empty, or the bin-size and row-count checks of the next case would fail.
    const Case cases[] = {
        {"entry", [&] { ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Insert, entry)); },
         [&] { ASSERT_TRUE(deleteLedgerRows(t.ctx(), LedgerSide::payout(), {entry.no})); },
         [&] { return monthFen("payout"); }, "支出", "餐饮"},
        {"income", [&] { ASSERT_TRUE(setIncomme(t.ctx(), WriteMode::Insert, income)); },
         [&] { ASSERT_TRUE(setIncomme(t.ctx(), WriteMode::Delete, income)); },
         [&] { return monthFen("income"); }, "收入", "工资"},
        {"bank movement", [&] { ASSERT_TRUE(setBank(t.ctx(), WriteMode::Insert, movement)); },
         [&] { ASSERT_TRUE(setBank(t.ctx(), WriteMode::Delete, movement)); },
         [&] { return qint64(bankBalance(t.ctx(), QStringLiteral("YH1")) * 100); }, "银行存取", "工商银行 存款"},
        {"debt with its relation",
         [&] {
             // The loan goes in first, so lent.number is set before the repayment refers to it.
             ASSERT_TRUE(setdebt(t.ctx(), WriteMode::Insert, lent));
             ASSERT_TRUE(setdebt(t.ctx(), WriteMode::Insert, repaid, {lent.number}));
         },
         [&] { ASSERT_TRUE(setdebt(t.ctx(), WriteMode::Delete, lent)); },
         [&] {
             // Packs two counts into one number: relations times 1000 plus debts. After making,
             // the figure is 1*1000+2 = 1002. After deleting only the loan it is 0+1 = 1, because
             // the relation goes with the loan while the repayment stays.
             return number(QStringLiteral("select count(1) * 1000 from t_debt_relation"))
                    + number(QStringLiteral("select count(1) from t_debt"));
         },
         "债务", "借给老王"},
        {"diary", [&] { ASSERT_TRUE(setDiary(t.ctx(), WriteMode::Insert, day, QStringLiteral("今天下雪"))); },
         [&] { ASSERT_TRUE(setDiary(t.ctx(), WriteMode::Delete, day, QString())); },
         [&] { return qint64(readDiary(t.ctx(), day).content == QStringLiteral("今天下雪")); }, "日记", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The figure with the record absent. whole below is the figure with the record present.
        const qint64 empty = c.figure();
        c.make();
        const qint64 whole = c.figure();
        // If the figure did not move, the checks after the restore would pass without testing
        // anything.
        ASSERT_NE(whole, empty);
        // Captures the debt and relation counts as text of the form debts/relations, for example
        // "2/1" for the debt case and "0/0" for the others. This lets the restore be checked for
        // bringing back exactly these rows.
        const QString rowsBefore = t.db()
                                       .scalar(QStringLiteral("select count(1) || '/' || (select count(1) from"
                                                              " t_debt_relation) from t_debt"))
                                       .toString();
        c.remove();
        // The debt case does not fall back to its empty figure. Deleting the loan removes the
        // relation but leaves the repayment, so its figure is 1.
        EXPECT_EQ(c.figure(), c.name == std::string("debt with its relation") ? 1 : empty);
        // Each delete leaves exactly one bin record, even the one that takes a loan together with
        // its relation.
        ASSERT_EQ(binNumbers().size(), 1);
        // The bin row joins book, item (an empty string when null), how, account and deletion time
        // with '|'. The diary case expects an empty item.
        EXPECT_EQ(t.db().scalar(QStringLiteral("select book || '|' || ifnull(item, '') || '|' || how || '|'"
                                               " || account_cd || '|' || deleted_at from t_trash")).toString(),
                  QStringLiteral("%1|%2|删除|ZH_001|2026-12-13 10:00:00")
                      .arg(QString::fromUtf8(c.book), QString::fromUtf8(c.item)));

        // Restores by the listed numbers rather than BinSelection::all, so the selection-by-number
        // path is covered as well.
        const BinRestore restore = restoreFromBin(t.ctx(), BinSelection::records(binNumbers()));
        EXPECT_EQ(restore.result, BinRestore::Result::Restored);
        EXPECT_EQ(restore.restored, 1);
        // Nothing took the old number in the meantime, so no record is renumbered.
        EXPECT_EQ(restore.renumbered, 0);
        EXPECT_EQ(c.figure(), whole);
        EXPECT_TRUE(binNumbers().isEmpty());
        EXPECT_EQ(t.db()
                      .scalar(QStringLiteral("select count(1) || '/' || (select count(1) from t_debt_relation)"
                                             " from t_debt"))
                      .toString(),
                  rowsBefore);
    }
    // Restored under their own numbers.
    EXPECT_EQ(number(QStringLiteral("select count(1) from t_payout where payout_no = '%1'").arg(entry.no)), 1);
    // A restore of these kinds shows no prompt messages.
    EXPECT_TRUE(t.prompter.messages.isEmpty());
}

// Deleted since, another row took the number: the record comes back under
// a new one from its counter, and both rows count.
TEST_F(RecycleBinTest, ARecordWhoseNumberWasTakenComesBackRenumbered)
{
    LedgerEntry entry = payout(10);
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Insert, entry));
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Delete, entry));
    // Writes a row directly under the deleted entry's number with amount 7, so the restore has to
    // choose a new number.
    test::BookFixture{t.db()}.entry(QStringLiteral("payout"), entry.no, QDate(2026, 12, 5), QStringLiteral("ZC_FOOD"),
                                    7);
    const BinRestore restore = restoreFromBin(t.ctx(), BinSelection::all());
    EXPECT_EQ(restore.result, BinRestore::Result::Restored);
    EXPECT_EQ(restore.renumbered, 1);
    // Ordered by amount, the fixture row keeps the old number with 7.0, and the restored entry
    // comes back as ZC2 with 10.0.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select group_concat(payout_no || '=' || payout_amt, ',') from"
                                           " (select * from t_payout order by payout_amt)")).toString(),
              QStringLiteral("%1=7.0,ZC2=10.0").arg(entry.no));
    // Both rows count in the month: 700 + 1000 = 1700 fen.
    EXPECT_EQ(monthFen("payout"), 1700);
}

// A repayment and the debt it settles, deleted one after the other: the
// relation sits in both records and comes back once.
TEST_F(RecycleBinTest, ARelationOfTwoDeletedDebtsComesBackOnce)
{
    DebtRecord lent{QString(), kDebtLent, QStringLiteral("借出"), QDate(2026, 11, 1), 500, QString(), QString()};
    DebtRecord repaid{QString(), kRepaymentIn, QStringLiteral("还入"), QDate(2026, 12, 1), 500, QString(), QString()};
    ASSERT_TRUE(setdebt(t.ctx(), WriteMode::Insert, lent));
    ASSERT_TRUE(setdebt(t.ctx(), WriteMode::Insert, repaid, {lent.number}));
    // The repayment is deleted first. The relation is therefore copied into its bin record, and
    // again into the loan's record when the loan is deleted.
    ASSERT_TRUE(setdebt(t.ctx(), WriteMode::Delete, repaid));
    ASSERT_TRUE(setdebt(t.ctx(), WriteMode::Delete, lent));
    EXPECT_EQ(number(QStringLiteral("select count(1) from t_debt")), 0);
    // A single restore of everything brings both records back.
    EXPECT_EQ(restoreFromBin(t.ctx(), BinSelection::all()).restored, 2);
    EXPECT_EQ(settledDebts(t.ctx(), repaid.number), QStringList{lent.number});
    // The relation sits in two bin records, yet it is inserted only once.
    EXPECT_EQ(number(QStringLiteral("select count(1) from t_debt_relation")), 1);
}

// A day written again since its diary was deleted keeps what was written;
// nothing of the selection comes back.
TEST_F(RecycleBinTest, ADiaryDoesNotComeBackOverADayWrittenAgain)
{
    const QDate day(2026, 12, 3);
    LedgerEntry entry = payout(10);
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Insert, entry));
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Delete, entry));
    ASSERT_TRUE(setDiary(t.ctx(), WriteMode::Insert, day, QStringLiteral("旧的")));
    ASSERT_TRUE(setDiary(t.ctx(), WriteMode::Delete, day, QString()));
    // The same day is written again after its old diary went to the bin.
    ASSERT_TRUE(setDiary(t.ctx(), WriteMode::Insert, day, QStringLiteral("新的")));
    const BinRestore restore = restoreFromBin(t.ctx(), BinSelection::all());
    // The whole selection is refused with DiaryTaken, and the day is given in detail. The payout
    // in the same selection stays in the bin too, as the two bin records and the zero month total
    // show.
    EXPECT_EQ(restore.result, BinRestore::Result::DiaryTaken);
    EXPECT_EQ(restore.detail, QStringLiteral("2026-12-03"));
    EXPECT_EQ(readDiary(t.ctx(), day).content, QStringLiteral("新的"));
    EXPECT_EQ(binNumbers().size(), 2);
    EXPECT_EQ(monthFen("payout"), 0);
}

// A failure half-way puts nothing back and keeps the bin as it was.
TEST_F(RecycleBinTest, ARestoreThatFailsRestoresNothing)
{
    LedgerEntry spent = payout(10);
    LedgerEntry earned = payout(20);
    earned.itemCd = QStringLiteral("SR_PAY");
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Insert, spent));
    ASSERT_TRUE(setIncomme(t.ctx(), WriteMode::Insert, earned));
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Delete, spent));
    ASSERT_TRUE(setIncomme(t.ctx(), WriteMode::Delete, earned));
    // A trigger aborts every insert into t_income. The restore therefore fails partway, after the
    // payout could already have been written back.
    t.db().exec(QStringLiteral("create trigger refuse before insert on t_income begin select raise(abort, 'no'); end"));
    EXPECT_THROW(restoreFromBin(t.ctx(), BinSelection::all()), DbError);
    // None of the payout remains. Both bin records and the payout's mirror row survive.
    EXPECT_EQ(number(QStringLiteral("select count(1) from t_payout")), 0);
    EXPECT_EQ(monthFen("payout"), 0);
    EXPECT_EQ(binNumbers().size(), 2);
    EXPECT_EQ(number(QStringLiteral("select count(1) from t_trash_payout")), 1);
}

// Emptying by age takes the records deleted before the cut, whatever the
// clock said when others were deleted.
TEST_F(RecycleBinTest, EmptyingByAgeTakesOnlyOlderRecords)
{
    QList<LedgerEntry> entries{payout(1), payout(2), payout(3)};
    const QDateTime start = t.clock.now();
    // Entry i is deleted with the clock at start + 20*i days, that is on day 0, day 20 and day 40.
    for (int i = 0; i < entries.size(); ++i) {
        ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Insert, entries[i]));
        t.clock.set(start.addDays(i * 20));
        ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Delete, entries[i]));
    }
    // The cut is now minus 30 days, which is day 40 - 30 = day 10. Only the entry deleted on day 0
    // is older, so exactly one record goes.
    EXPECT_EQ(emptyBin(t.db(), BinSelection::deletedBefore(t.clock.now().addDays(-30))), 1);
    EXPECT_EQ(t.db().scalar(QStringLiteral("select group_concat(record_no) from t_trash")).toString(),
              entries.at(1).no + QLatin1Char(',') + entries.at(2).no);
    EXPECT_EQ(number(QStringLiteral("select count(1) from t_trash_payout")), 2);
    // Emptying everything removes the remaining two records and their mirror rows, which leaves
    // nothing to restore.
    EXPECT_EQ(emptyBin(t.db(), BinSelection::all()), 2);
    EXPECT_EQ(number(QStringLiteral("select count(1) from t_trash_payout")), 0);
    EXPECT_EQ(restoreFromBin(t.ctx(), BinSelection::all()).result, BinRestore::Result::NothingChosen);
}

TEST_F(RecycleBinTest, KeepDaysDefaultToThirty)
{
    // The expected days for each stored keepDays text. nullptr means the key is never written.
    const struct {
        const char* stored;
        int days;
    } cases[] = {{nullptr, 30}, {"", 30}, {"abc", 30}, {"0", 30}, {"-5", 30}, {"7", 7}, {"3650", 3650}, {"3651", 30}};
    // The missing case has to come first, because later cases overwrite the setting and nothing
    // removes it. Empty, non-numeric, zero, negative and 3651 all give 30, while 7 and 3650 are
    // kept.
    for (const auto& c : cases) {
        if (c.stored)
            t.settings().setIniValue(QStringLiteral("trash"), QStringLiteral("keepDays"), QString::fromUtf8(c.stored));
        EXPECT_EQ(binKeepDays(t.ctx()), c.days) << (c.stored ? c.stored : "missing");
    }
}

// A book made before the bin: the restore check of a foreign book takes it,
// opening it adds the bin, and its deletes then go there.
TEST_F(RecycleBinTest, ABookFromBeforeTheBinGetsIt)
{
    LedgerEntry entry = payout(10);
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Insert, entry));
    // Drops every bin table, the import batch table and its index, and the batch_no column. The
    // result has the shape of a book made before the bin existed.
    t.db().exec(QStringLiteral("drop table t_trash; drop table t_trash_payout; drop table t_trash_income;"
                               " drop table t_trash_bank; drop table t_trash_debt; drop table t_trash_diary;"
                               " drop table t_trash_debt_relation; drop table t_trash_import_record; drop table t_import_batch;"
                               " drop index ix_import_batch; alter table t_import_record drop column batch_no"));
    // A book of that shape still passes the every-table check.
    EXPECT_TRUE(hasEveryTable(t.db()));
    // addMissingIndexes recreates what was dropped, including batch_no, so the delete below
    // reaches the bin.
    addMissingIndexes(t.db());
    EXPECT_EQ(number(QStringLiteral("select count(1) from pragma_table_info('t_import_record')"
                                    " where name = 'batch_no'")),
              1);
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Delete, entry));
    EXPECT_EQ(binNumbers().size(), 1);
    EXPECT_EQ(restoreFromBin(t.ctx(), BinSelection::all()).restored, 1);
    // The restored payout of 10 counts again as 1000 fen.
    EXPECT_EQ(monthFen("payout"), 1000);
}

// A mirror made when its table had fewer columns gains the new ones, so a
// record deleted later keeps them all.
TEST_F(RecycleBinTest, AMirrorGainsTheColumnsItsTableGained)
{
    // Recreates the payout mirror with only its trash number and the payout number.
    t.db().exec(QStringLiteral("drop table t_trash_payout;"
                               " create table t_trash_payout (trash_no integer primary key, payout_no text)"));
    // addMissingIndexes has to add the payout's other columns to this narrow mirror. The way code
    // and remark read back after the restore show that the deleted row kept them.
    addMissingIndexes(t.db());
    LedgerEntry entry = payout(10);
    entry.wayCd = QStringLiteral("CWFS_02");
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Insert, entry));
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Delete, entry));
    ASSERT_EQ(restoreFromBin(t.ctx(), BinSelection::all()).restored, 1);
    // Concatenating both columns checks them in a single value.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select finance_way_cd || payout_remark from t_payout")).toString(),
              QStringLiteral("CWFS_02午饭"));
}

} // namespace
