#include "import/import_run.h"

#include "data/app_context.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/file_dialogs.h"
#include "data/ledger_side.h"
#include "data/money.h"
#include "data/prompter.h"
#include "data/text_utils.h"
#include "ledger/ledger_records.h"

namespace velkin {

namespace {

// Remarks stay under 256 bytes, as the entry dialogs keep them.
QString remarkOf(const StatementRow& row)
{
    QString remark = row.goods.isEmpty() || row.goods == row.counterpart
                         ? row.counterpart
                         : row.counterpart.isEmpty() ? row.goods : row.counterpart + QLatin1Char(' ') + row.goods;
    while (gbkByteLength(remark) >= 256)
        remark.chop(1);
    return remark;
}

QString money(double amount)
{
    return formatMoney(QStringLiteral("￥"), QString::number(MyRound(2, amount), 'f', 2));
}

} // namespace

QSet<QString> importedTransactions(AppContext& ctx, const QString& source)
{
    Statement st(ctx.db(), QStringLiteral("select trans_no from t_import_record where source = :p1"));
    st.bind({{"p1", source}});
    QSet<QString> numbers;
    while (st.step())
        numbers.insert(st.value(0).toString());
    return numbers;
}

void markImported(AppContext& ctx, const QString& source, QList<StatementRow>& rows)
{
    const QSet<QString> booked = importedTransactions(ctx, source);
    for (StatementRow& row : rows)
        if (booked.contains(row.transactionNo))
            row.skipReason = skip::imported;
}

QString paymentWayOf(StatementKind kind, const QString& paymentText)
{
    if (paymentText.contains(QStringLiteral("信用卡")))
        return QStringLiteral("CWFS_03");
    if (kind == StatementKind::Bank || paymentText.contains(QStringLiteral("银行"))
        || paymentText.contains(QStringLiteral("储蓄卡")) || paymentText.contains(QStringLiteral("借记卡")))
        return QStringLiteral("CWFS_02");
    return kind == StatementKind::Alipay ? QStringLiteral("CWFS_05") : QStringLiteral("CWFS_04");
}

ImportOutcome importRows(AppContext& ctx, const QString& source, const QList<ImportChoice>& choices, Progress* progress)
{
    ImportOutcome outcome;
    QList<int> ticked;
    for (int i = 0; i < choices.size(); ++i) {
        const ImportChoice& c = choices.at(i);
        if (!c.ticked || c.row.side == RowSide::Neither)
            continue;
        if (c.itemCd.isEmpty()) {
            outcome.result = ImportOutcome::Result::ItemMissing;
            outcome.firstMissingItem = i;
            return outcome;
        }
        ticked << i;
    }
    if (ticked.isEmpty()) {
        outcome.result = ImportOutcome::Result::NothingTicked;
        return outcome;
    }
    try {
        Database& db = ctx.db();
        Transaction tx(db);
        const QSet<QString> booked = importedTransactions(ctx, source);
        QList<LedgerEntry> payouts;
        QList<LedgerEntry> incomes;
        QList<int> payoutRows;
        QList<int> incomeRows;
        QSet<QString> inThisRun;
        for (int i : std::as_const(ticked)) {
            const ImportChoice& c = choices.at(i);
            // The same transaction twice in one file counts once.
            if (booked.contains(c.row.transactionNo) || inThisRun.contains(c.row.transactionNo)) {
                ++outcome.alreadyImported;
                continue;
            }
            inThisRun.insert(c.row.transactionNo);
            LedgerEntry entry;
            entry.date = c.row.time.date();
            entry.itemCd = c.itemCd;
            entry.amount = MyRound(2, c.row.amount);
            entry.memberCd = c.memberCd;
            entry.remark = remarkOf(c.row);
            entry.wayCd = c.wayCd;
            if (c.row.side == RowSide::Payout) {
                payouts << entry;
                payoutRows << i;
                outcome.payoutTotal += entry.amount;
            } else {
                incomes << entry;
                incomeRows << i;
                outcome.incomeTotal += entry.amount;
            }
        }
        if (progress)
            progress->start(int(payouts.size() + incomes.size()));
        insertLedgerRows(ctx, LedgerSide::payout(), payouts);
        insertLedgerRows(ctx, LedgerSide::income(), incomes);
        const QString record = QStringLiteral(
            "insert into t_import_record (source, trans_no, account_cd, book, entry_no, counterpart, item_cd,"
            " import_date) values (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8)");
        int written = 0;
        const auto keep = [&](const QList<LedgerEntry>& entries, const QList<int>& rows, const QString& book) {
            for (qsizetype k = 0; k < entries.size(); ++k) {
                const ImportChoice& c = choices.at(rows.at(k));
                db.exec(record, {{"p1", source},
                                 {"p2", c.row.transactionNo},
                                 {"p3", ctx.state().loginAccountCd},
                                 {"p4", book},
                                 {"p5", entries.at(k).no},
                                 {"p6", c.row.counterpart},
                                 {"p7", c.itemCd},
                                 {"p8", ctx.clock().now()}});
                if (entries.at(k).wayCd == QLatin1String("CWFS_02"))
                    outcome.bankEntries << entries.at(k).no;
                if (progress && ++written % 200 == 0)
                    progress->setValue(written);
            }
        };
        keep(payouts, payoutRows, QStringLiteral("payout"));
        keep(incomes, incomeRows, QStringLiteral("income"));
        tx.commit();
        if (progress)
            progress->finish();
        outcome.payouts = int(payouts.size());
        outcome.incomes = int(incomes.size());
        outcome.payoutTotal = MyRound(2, outcome.payoutTotal);
        outcome.incomeTotal = MyRound(2, outcome.incomeTotal);
        outcome.result = ImportOutcome::Result::Imported;
    } catch (const DbError&) {
        if (progress)
            progress->finish();
        ctx.prompter().error(kSystemTitle, QStringLiteral("数据录入异常，请重启后重新录入或者联系软件开发者！"));
        outcome = ImportOutcome();
        outcome.result = ImportOutcome::Result::Failed;
    }
    return outcome;
}

QString importSummary(const ImportOutcome& outcome)
{
    QString text = QStringLiteral("导入完成：支出%1笔，共%2；收入%3笔，共%4。")
                       .arg(outcome.payouts)
                       .arg(money(outcome.payoutTotal))
                       .arg(outcome.incomes)
                       .arg(money(outcome.incomeTotal));
    if (outcome.alreadyImported > 0)
        text += QStringLiteral("\n另有%1笔以前已经导入，没有重复记账。").arg(outcome.alreadyImported);
    return text;
}

} // namespace velkin
