#pragma once

#include <QList>
#include <QString>

namespace velkin {

class AppContext;

// What a run booked in one book.
struct BatchBook {
    int rows = 0;
    qint64 fen = 0;
};

// One run of an import as the history lists it.
struct ImportBatch {
    qint64 number = 0;
    QString sourceName;  // "微信支付", "支付宝", "银行账单（招商银行）"
    QString fileName;
    QString importDate;  // yyyy-MM-dd HH:mm:ss
    QString accountCd;
    int payouts = 0;
    double payoutTotal = 0;
    int incomes = 0;
    double incomeTotal = 0;
    bool undone = false; // its entries were moved to the bin
};

// Records a run inside the caller's transaction, for the logged-in account
// and now; gives its number. Throws DbError.
qint64 recordImportBatch(AppContext& ctx, const QString& source, const QString& fileName, BatchBook payouts,
                         BatchBook incomes);

// Sets a recorded run's rows and sums per book, once they are booked.
// Throws DbError.
void setImportBatchSums(AppContext& ctx, qint64 batch, BatchBook payouts, BatchBook incomes);

// The history's list, newest first: batch_no, import_date, source_name,
// file_name, payout_cnt, payout_amt, income_cnt, income_amt, state
// ("已撤销" or ""), account_cd.
QString importBatchListSql();

// Every recorded run, newest first. Throws DbError.
QList<ImportBatch> importBatches(AppContext& ctx);

struct ImportUndo {
    enum class Result { Undone, Unknown, AlreadyUndone } result = Result::Unknown;
    int moved = 0; // entries moved to the bin
};

// "撤销本次导入": moves the run's entries that still stand to the bin
// (how 撤销导入) and forgets the transactions it booked, so that the same
// bill can be imported again, in one transaction. Restoring an entry from
// the bin brings its transaction back. Throws DbError.
ImportUndo undoImportBatch(AppContext& ctx, qint64 batch);

// "12  2026-12-13 10:00:00  微信支付  bill.csv  支出3笔 ¥45.00  收入1笔 ¥5.00  已撤销"
QString importBatchLine(const ImportBatch& batch);

} // namespace velkin
