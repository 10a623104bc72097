/*
 * Tests import batches end to end. Each importRows run becomes a numbered batch with one
 * transaction record per row, and importBatches and importBatchLine report it. undoImportBatch
 * moves the run's entries to the recycle bin and forgets their transactions, and restoreFromBin
 * brings both back. The fixture adds one payout and one income item, and bill gives three rows,
 * two payouts and one income. standing counts entries in both ledgers and monthFen sums the
 * monthly totals in fen, so each step also checks that the month figures follow the entries.
 */
#include "data/recycle_bin.h"
#include "import/import_batches.h"
#include "import/import_run.h"
#include "data/recycle_bin.h"
#include "ledger/ledger_records.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

class ImportBatchesTest : public ::testing::Test {
protected:
    test::TestContext t;

    void SetUp() override
    {
        test::BookFixture book{t.db()};
        book.item(QStringLiteral("ZC_TEST"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
        book.item(QStringLiteral("SR_TEST"), QStringLiteral("工资"), QStringLiteral("SR"));
    }
    // Builds one chosen statement row whose transaction number is also its key. The counterpart is
    // derived from the number so that rows differ.
    static ImportChoice choice(const char* no, RowSide side, double amount, const char* item)
    {
        StatementRow r;
        r.time = QDateTime(QDate(2026, 11, 3), QTime(12, 0));
        r.transactionNo = QLatin1String(no);
        r.key = r.transactionNo;
        r.side = side;
        r.amount = amount;
        r.counterpart = QStringLiteral("商户") + QLatin1String(no);
        return ImportChoice{r, true, amount, QLatin1String(item), QStringLiteral("CY1"), QStringLiteral("CWFS_04")};
    }
    QList<ImportChoice> bill()
    {
        return {choice("W1", RowSide::Payout, 25.5, "ZC_TEST"), choice("W2", RowSide::Payout, 4.5, "ZC_TEST"),
                choice("W3", RowSide::Income, 100, "SR_TEST")};
    }
    // Runs a scalar query and reads the result as an integer. The counting and summing helpers
    // below build on it.
    qint64 number(const QString& sql) { return t.db().scalar(sql).toLongLong(); }
    qint64 standing()
    {
        return number(QStringLiteral("select (select count(1) from t_payout) + (select count(1) from t_income)"));
    }
    // Sums the monthly totals in fen, giving 0 through ifnull when the table has no rows. The bill
    // adds 25.5 + 4.5 = 30 in payouts and 100 in income: 3000 + 10000 fen.
    qint64 monthFen() { return number(QStringLiteral("select ifnull(sum(amt_fen), 0) from t_month_total")); }
};

TEST_F(ImportBatchesTest, EachRunIsABatchWithItsFileRowsAndSums)
{
    const ImportOutcome outcome = importRows(t.ctx(), QStringLiteral("wechat"), bill(), nullptr, QStringLiteral("微信.csv"));
    ASSERT_EQ(outcome.result, ImportOutcome::Result::Imported);
    // All already booked: no second batch.
    EXPECT_EQ(importRows(t.ctx(), QStringLiteral("wechat"), bill(), nullptr, QStringLiteral("微信.csv")).batchNo, 0);
    const QList<ImportBatch> batches = importBatches(t.ctx());
    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(batches.at(0).number, outcome.batchNo);
    // The line is tab separated: number, time, source shown by its display name, file, payout
    // count with sum, and income count with sum (25.5 + 4.5 = 30.00). The fixed time only matches
    // while the test context's clock stays at that value.
    EXPECT_EQ(importBatchLine(batches.at(0)),
              QStringLiteral("%1\t2026-12-13 10:00:00\t微信支付\t微信.csv\t支出2笔 ￥30.00\t收入1笔 ￥100.00")
                  .arg(outcome.batchNo));
    // One transaction record is kept per imported row.
    EXPECT_EQ(number(QStringLiteral("select count(1) from t_import_record where batch_no = %1").arg(outcome.batchNo)),
              3);
}

// Undone, the run's entries wait in the bin and its transactions are
// forgotten: the same bill books again, and the figures follow each step.
TEST_F(ImportBatchesTest, AnUndoneImportCanBeImportedAgain)
{
    // A hand-typed payout of 1 adds 100 fen, which no undo may touch.
    test::BookFixture{t.db()}.entry(QStringLiteral("payout"), QStringLiteral("ZC900"), QDate(2026, 11, 1),
                                    QStringLiteral("ZC_TEST"), 1);
    const qint64 batch = importRows(t.ctx(), QStringLiteral("wechat"), bill()).batchNo;
    ASSERT_GT(batch, 0);
    // 1 + 30 + 100 in fen gives 100 + 3000 + 10000.
    EXPECT_EQ(monthFen(), 100 + 3000 + 10000);

    const ImportUndo undo = undoImportBatch(t.ctx(), batch);
    EXPECT_EQ(undo.result, ImportUndo::Result::Undone);
    EXPECT_EQ(undo.moved, 3);
    EXPECT_EQ(standing(), 1); // the entry typed by hand stays
    EXPECT_EQ(monthFen(), 100);
    // Every bin row from the undo carries the undo label joined to the batch number, and distinct
    // collapses the three rows into one value.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select group_concat(distinct how || batch_no) from t_trash")).toString(),
              QStringLiteral("撤销导入%1").arg(batch));
    // The run's transaction records are deleted, which is what lets the same bill book again
    // below.
    EXPECT_EQ(number(QStringLiteral("select count(1) from t_import_record")), 0);
    EXPECT_TRUE(importBatches(t.ctx()).at(0).undone);
    EXPECT_TRUE(importBatchLine(importBatches(t.ctx()).at(0)).endsWith(QStringLiteral("\t已撤销")));

    const ImportOutcome again = importRows(t.ctx(), QStringLiteral("wechat"), bill());
    EXPECT_EQ(again.payouts + again.incomes, 3);
    EXPECT_EQ(monthFen(), 100 + 3000 + 10000);
    EXPECT_EQ(importBatches(t.ctx()).size(), 2);
}

// Restored from the bin, the entries are the run's booked transactions
// again: the bill books nothing twice and the run can be undone again. A
// restored entry under a new number keeps its transaction.
TEST_F(ImportBatchesTest, RestoredEntriesBringTheirTransactionsBack)
{
    const qint64 batch = importRows(t.ctx(), QStringLiteral("wechat"), bill()).batchNo;
    ASSERT_EQ(undoImportBatch(t.ctx(), batch).moved, 3);
    // Books a hand entry under the lowest payout number in the bin, forcing one restored entry
    // onto a new number.
    const QString first = t.db().scalar(QStringLiteral("select min(record_no) from t_trash where kind = 'payout'")).toString();
    test::BookFixture{t.db()}.entry(QStringLiteral("payout"), first, QDate(2026, 11, 1), QStringLiteral("ZC_TEST"), 1);
    const BinRestore restore = restoreFromBin(t.ctx(), BinSelection::all());
    EXPECT_EQ(restore.restored, 3);
    // Exactly that one colliding entry is renumbered.
    EXPECT_EQ(restore.renumbered, 1);
    EXPECT_EQ(importRows(t.ctx(), QStringLiteral("wechat"), bill()).result, ImportOutcome::Result::Imported);
    // The three restored entries plus the hand entry make 4, so the reimport added no entry.
    EXPECT_EQ(standing(), 4);
    EXPECT_EQ(number(QStringLiteral("select count(1) from t_import_record r join t_payout p"
                                    " on p.payout_no = r.entry_no where r.batch_no = %1").arg(batch)),
              2);
    EXPECT_FALSE(importBatches(t.ctx()).at(0).undone);
    // The restored run counts as standing again, so it undoes fully and only the hand entry stays.
    EXPECT_EQ(undoImportBatch(t.ctx(), batch).moved, 3);
    EXPECT_EQ(standing(), 1);
}

// Many rows take the grouped paths; undo and restore go round and round.
TEST_F(ImportBatchesTest, ALargeRunCanBeUndoneAndRestoredAgainAndAgain)
{
    QList<ImportChoice> rows;
    // Rows with i divisible by 3 are income, giving 150 incomes and 300 payouts, with amounts
    // cycling from 1 to 7.
    for (int i = 0; i < 450; ++i)
        rows << choice(QByteArray("W" + QByteArray::number(i)).constData(), i % 3 ? RowSide::Payout : RowSide::Income,
                       1 + i % 7, i % 3 ? "ZC_TEST" : "SR_TEST");
    const qint64 batch = importRows(t.ctx(), QStringLiteral("wechat"), rows).batchNo;
    const qint64 whole = monthFen();
    // Three rounds show that undo and restore leave the month totals and all 450 transaction
    // records exactly as they were after the import.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(undoImportBatch(t.ctx(), batch).moved, 450);
        EXPECT_EQ(monthFen(), 0);
        EXPECT_EQ(restoreFromBin(t.ctx(), BinSelection::all()).restored, 450);
        EXPECT_EQ(monthFen(), whole);
        EXPECT_EQ(number(QStringLiteral("select count(1) from t_import_record where batch_no = %1").arg(batch)), 450);
    }
}

TEST_F(ImportBatchesTest, OnlyAStandingBatchCanBeUndone)
{
    const qint64 batch = importRows(t.ctx(), QStringLiteral("wechat"), bill()).batchNo;
    // A batch number never issued gives Unknown. A second undo gives AlreadyUndone and adds
    // nothing to the bin, which keeps its 3 rows.
    EXPECT_EQ(undoImportBatch(t.ctx(), batch + 1).result, ImportUndo::Result::Unknown);
    ASSERT_EQ(undoImportBatch(t.ctx(), batch).result, ImportUndo::Result::Undone);
    EXPECT_EQ(undoImportBatch(t.ctx(), batch).result, ImportUndo::Result::AlreadyUndone);
    EXPECT_EQ(number(QStringLiteral("select count(1) from t_trash")), 3);
}

// An entry of the run deleted by hand before is already in the bin as a
// delete; the undo takes the rest.
TEST_F(ImportBatchesTest, AnEntryDeletedBeforeTheUndoStaysADelete)
{
    const qint64 batch = importRows(t.ctx(), QStringLiteral("wechat"), bill()).batchNo;
    LedgerEntry first;
    first.no = t.db().scalar(QStringLiteral("select min(payout_no) from t_payout")).toString();
    // Deleting one payout by hand puts it in the bin first, so the undo moves only the other 2
    // entries.
    ASSERT_TRUE(setPayout(t.ctx(), WriteMode::Delete, first));
    EXPECT_EQ(undoImportBatch(t.ctx(), batch).moved, 2);
    // Ordered by trash_no, the bin lists the hand delete first and the two undo entries after it.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select group_concat(how, ',') from"
                                           " (select how from t_trash order by trash_no)")).toString(),
              QStringLiteral("删除,撤销导入,撤销导入"));
    EXPECT_EQ(standing(), 0);
}

// A failure in the middle undoes nothing: entries, transactions and the
// batch stay as they were.
TEST_F(ImportBatchesTest, AnUndoThatFailsChangesNothing)
{
    const qint64 batch = importRows(t.ctx(), QStringLiteral("wechat"), bill()).batchNo;
    // The trigger makes any delete from t_income abort, so the undo throws DbError partway. The
    // checks below show none of its changes stayed.
    t.db().exec(QStringLiteral("create trigger refuse before delete on t_income begin select raise(abort, 'no'); end"));
    EXPECT_THROW(undoImportBatch(t.ctx(), batch), DbError);
    EXPECT_EQ(standing(), 3);
    EXPECT_EQ(number(QStringLiteral("select count(1) from t_import_record")), 3);
    EXPECT_EQ(number(QStringLiteral("select count(1) from t_trash")), 0);
    EXPECT_FALSE(importBatches(t.ctx()).at(0).undone);
    // The month totals still hold the run's 3000 + 10000 fen.
    EXPECT_EQ(monthFen(), 3000 + 10000);
}

} // namespace
