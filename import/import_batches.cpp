/*
 * Keeps the history of bill imports in t_import_batch: a run is recorded with its per-book counts
 * and sums, can have those set again once booked, is listed newest first, and can be undone.
 * Undoing moves the entries listed for the run in t_import_record to the recycle bin, drops those
 * records and stamps undone_at, all in one transaction. Sums arrive as whole fen and are stored as
 * yuan.
 */
#include "import/import_batches.h"

#include "data/app_context.h"
#include "data/database.h"
#include "data/money.h"
#include "data/recycle_bin.h"

namespace velkin {

namespace {

QString money(double amount)
{
    // Rounds to two decimals and passes fixed text such as "45.00" to formatMoney with the ￥
    // symbol.
    return formatMoney(QStringLiteral("￥"), QString::number(MyRound(2, amount), 'f', 2));
}

} // namespace

qint64 recordImportBatch(AppContext& ctx, const QString& source, const QString& fileName, BatchBook payouts,
                         BatchBook incomes)
{
    Database& db = ctx.db();
    db.exec(QStringLiteral("insert into t_import_batch (source, file_name, import_date, account_cd, payout_cnt,"
                           " payout_amt, income_cnt, income_amt) values (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8)"),
            {{"p1", source},
             {"p2", fileName},
             {"p3", ctx.clock().now()},
             {"p4", ctx.state().loginAccountCd},
             {"p5", payouts.rows},
             {"p6", double(payouts.fen) / 100.0},
             {"p7", incomes.rows},
             {"p8", double(incomes.fen) / 100.0}});
    // last_insert_rowid reads the latest insert on this connection, so it must follow the insert
    // above with no other insert between.
    return db.scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
}

void setImportBatchSums(AppContext& ctx, qint64 batch, BatchBook payouts, BatchBook incomes)
{
    ctx.db().exec(QStringLiteral("update t_import_batch set payout_cnt = :p2, payout_amt = :p3, income_cnt = :p4,"
                                 " income_amt = :p5 where batch_no = :p1"),
                  {{"p1", batch},
                   {"p2", payouts.rows},
                   {"p3", double(payouts.fen) / 100.0},
                   {"p4", incomes.rows},
                   {"p5", double(incomes.fen) / 100.0}});
}

QString importBatchListSql()
{
    return QStringLiteral(
        "select batch_no, import_date,"
        " case when source = 'wechat' then '微信支付' when source = 'alipay' then '支付宝'"
        " when source like 'bank:%' then '银行账单（' || substr(source, 6) || '）' else source end as source_name,"
        " file_name, payout_cnt, round(payout_amt, 2) as payout_amt, income_cnt, round(income_amt, 2) as income_amt,"
        " iif(undone_at is null, '', '已撤销') as state, account_cd"
        " from t_import_batch order by batch_no desc");
}

QList<ImportBatch> importBatches(AppContext& ctx)
{
    QList<ImportBatch> batches;
    Statement st(ctx.db(), importBatchListSql());
    while (st.step()) {
        ImportBatch b;
        // Columns are read by position, so these indexes follow the select list's order exactly.
        b.number = st.value(0).toLongLong();
        b.importDate = st.value(1).toString();
        b.sourceName = st.value(2).toString();
        b.fileName = st.value(3).toString();
        b.payouts = st.value(4).toInt();
        b.payoutTotal = MyRound(2, st.value(5).toDouble());
        b.incomes = st.value(6).toInt();
        b.incomeTotal = MyRound(2, st.value(7).toDouble());
        b.undone = !st.value(8).toString().isEmpty();
        b.accountCd = st.value(9).toString();
        batches << b;
    }
    return batches;
}

ImportUndo undoImportBatch(AppContext& ctx, qint64 batch)
{
    Database& db = ctx.db();
    ImportUndo undo;
    // Read inside the write transaction: another process may have undone it.
    Transaction tx(db);
    Statement st(db, QStringLiteral("select undone_at is not null from t_import_batch where batch_no = :p1"));
    st.bind({{"p1", batch}});
    // No such batch: the result stays Unknown and nothing is committed.
    if (!st.step())
        return undo;
    if (st.value(0).toBool()) {
        undo.result = ImportUndo::Result::AlreadyUndone;
        return undo;
    }
    const SqlParams params{{"batch", batch}};
    // Once per book; both %1 markers are filled, giving for example "payout_no in (select entry_no
    // from t_import_record where batch_no = :batch and book = 'payout')".
    for (const auto& [kind, book] : {std::pair{BinKind::Payout, "payout"}, std::pair{BinKind::Income, "income"}})
        undo.moved += moveToBin(ctx, kind,
                                QStringLiteral("%1_no in (select entry_no from t_import_record"
                                               " where batch_no = :batch and book = '%1')")
                                    .arg(QLatin1String(book)),
                                params, kBinImportUndone, batch);
    // Must run before the delete below, while the batch's rows in t_import_record still exist.
    keepImportRecords(db, batch);
    db.exec(QStringLiteral("delete from t_import_record where batch_no = :batch"), params);
    // Stamping undone_at is what the check above finds, turning a second undo into AlreadyUndone.
    db.exec(QStringLiteral("update t_import_batch set undone_at = :p2 where batch_no = :batch"),
            {{"batch", batch}, {"p2", ctx.clock().now()}});
    // Nothing above is committed before this point; a throw on the way leaves the caller with the
    // DbError instead of a result.
    tx.commit();
    undo.result = ImportUndo::Result::Undone;
    return undo;
}

QString importBatchLine(const ImportBatch& batch)
{
    // Tab-separated; the three strings go in one arg call, filling %2 to %4, and an undone run
    // gains a trailing tab and "已撤销".
    QString line = QStringLiteral("%1\t%2\t%3\t%4\t支出%5笔 %6\t收入%7笔 %8")
                       .arg(batch.number)
                       .arg(batch.importDate, batch.sourceName, batch.fileName)
                       .arg(batch.payouts)
                       .arg(money(batch.payoutTotal))
                       .arg(batch.incomes)
                       .arg(money(batch.incomeTotal));
    if (batch.undone)
        line += QStringLiteral("\t已撤销");
    return line;
}

} // namespace velkin
