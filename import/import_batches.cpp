#include "import/import_batches.h"

#include "data/app_context.h"
#include "data/database.h"
#include "data/money.h"
#include "data/recycle_bin.h"

namespace velkin {

namespace {

QString money(double amount)
{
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
    return db.scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
}

QList<ImportBatch> importBatches(AppContext& ctx)
{
    QList<ImportBatch> batches;
    Statement st(ctx.db(), QStringLiteral("select batch_no, source, file_name, import_date, account_cd, payout_cnt,"
                                          " payout_amt, income_cnt, income_amt, ifnull(undone_at, '')"
                                          " from t_import_batch order by batch_no desc"));
    while (st.step()) {
        ImportBatch b;
        b.number = st.value(0).toLongLong();
        b.source = st.value(1).toString();
        b.fileName = st.value(2).toString();
        b.importDate = st.value(3).toString();
        b.accountCd = st.value(4).toString();
        b.payouts = st.value(5).toInt();
        b.payoutTotal = MyRound(2, st.value(6).toDouble());
        b.incomes = st.value(7).toInt();
        b.incomeTotal = MyRound(2, st.value(8).toDouble());
        b.undoneAt = st.value(9).toString();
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
    if (!st.step())
        return undo;
    if (st.value(0).toBool()) {
        undo.result = ImportUndo::Result::AlreadyUndone;
        return undo;
    }
    const SqlParams params{{"batch", batch}};
    for (const auto& [kind, book] : {std::pair{BinKind::Payout, "payout"}, std::pair{BinKind::Income, "income"}})
        undo.moved += moveToBin(ctx, kind,
                                QStringLiteral("%1_no in (select entry_no from t_import_record"
                                               " where batch_no = :batch and book = '%1')")
                                    .arg(QLatin1String(book)),
                                params, kBinImportUndone, batch);
    keepImportRecords(db, batch);
    db.exec(QStringLiteral("delete from t_import_record where batch_no = :batch"), params);
    db.exec(QStringLiteral("update t_import_batch set undone_at = :p2 where batch_no = :batch"),
            {{"batch", batch}, {"p2", ctx.clock().now()}});
    tx.commit();
    undo.result = ImportUndo::Result::Undone;
    return undo;
}

QString importSourceText(const QString& source)
{
    if (source == QLatin1String("wechat"))
        return QStringLiteral("微信支付");
    if (source == QLatin1String("alipay"))
        return QStringLiteral("支付宝");
    if (source.startsWith(QLatin1String("bank:")))
        return QStringLiteral("银行账单（%1）").arg(source.mid(5));
    return source;
}

QString importBatchLine(const ImportBatch& batch)
{
    QString line = QStringLiteral("%1\t%2\t%3\t%4\t支出%5笔 %6\t收入%7笔 %8")
                       .arg(batch.number)
                       .arg(batch.importDate, importSourceText(batch.source), batch.fileName)
                       .arg(batch.payouts)
                       .arg(money(batch.payoutTotal))
                       .arg(batch.incomes)
                       .arg(money(batch.incomeTotal));
    if (!batch.undoneAt.isEmpty())
        line += QStringLiteral("\t已撤销");
    return line;
}

} // namespace velkin
