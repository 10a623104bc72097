/*
 * Books the rows of a statement preview into the ledger and remembers what was booked, so later
 * imports of the same source leave it out. ImportedTransactions reads one source's import records
 * into a key set and a fingerprint map. markImported uses it to label preview rows, and importRows
 * loads it again inside its write transaction. importRows checks the choices, records a batch,
 * writes payout entries and then income entries through LedgerRowWriter, adds one t_import_record
 * row per entry and sets the batch sums before committing. importSummary and leftOutText turn the
 * outcome into the text shown to the user.
 */
#include "import/import_run.h"

#include "data/app_context.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/failure_report.h"
#include "data/file_dialogs.h"
#include "data/ledger_side.h"
#include "data/money.h"
#include "data/prompter.h"
#include "data/text_utils.h"
#include "import/import_batches.h"
#include "ledger/ledger_records.h"

#include <algorithm>
#include <vector>

namespace velkin {

namespace {

// Remarks stay under 256 GBK bytes, as the entry dialogs keep them. Every
// character takes at least one byte, so only the first 255 can stay: the
// cut is bounded however long the bill's text.
QString remarkOf(const StatementRow& row)
{
    // The goods are cut first, so the joined text stays short before any GBK length is measured;
    // the comparison with the counterpart below uses the cut goods.
    const QString& goods = row.goods.size() > 255 ? row.goods.left(255) : row.goods;
    // Goods equal to the counterpart are not repeated. Counterpart "小王" with goods "小王" gives
    // "小王", and with goods "奶茶" gives "小王 奶茶"; when one side is empty, the other stands alone.
    QString remark = goods.isEmpty() || goods == row.counterpart ? row.counterpart
                     : row.counterpart.isEmpty()                 ? goods
                                                                 : row.counterpart + QLatin1Char(' ') + goods;
    // Truncating can split a surrogate pair, so a high surrogate left at the end is dropped and
    // the remark never ends in half a character.
    const auto cut = [&remark](qsizetype size) {
        remark.truncate(size);
        if (!remark.isEmpty() && remark.back().isHighSurrogate())
            remark.chop(1);
    };
    // The counterpart is not cut beforehand, so the joined text can exceed 255 characters; this
    // character cut gives the byte loop an upper bound to shrink from.
    if (remark.size() > 255)
        cut(255);
    // Each pass drops a quarter of the excess bytes' count in characters, at least one, and then
    // measures again. For 200 Chinese characters at two GBK bytes each (400 bytes, excess 145), 36
    // go to leave 328 bytes. Passes of 18, 9, 4 and 2 follow, then single characters, until the
    // remark is 254 bytes.
    while (gbkByteLength(remark) >= 256)
        cut(remark.size() - std::max<qsizetype>(1, (gbkByteLength(remark) - 255) / 4));
    return remark;
}

QString money(double amount)
{
    return formatMoney(QStringLiteral("￥"), QString::number(MyRound(2, amount), 'f', 2));
}

// Keys that begin with "fp|" are the ones contains() treats as known by fingerprint alone.
bool knownByFingerprint(const QString& key)
{
    return key.startsWith(QLatin1String("fp|"));
}

} // namespace

// A row with its own skip reason keeps that reason even when it is also unticked.
QString leftOutReason(const ImportChoice& choice)
{
    return choice.row.skipReason.isEmpty() ? skip::unticked : choice.row.skipReason;
}

ImportedTransactions ImportedTransactions::load(AppContext& ctx, const QString& source)
{
    ImportedTransactions known;
    Statement st(ctx.db(), QStringLiteral("select trans_no, fingerprint from t_import_record where source = :p1"));
    st.bind({{"p1", source}});
    // Every stored key goes into the set. Only non-empty fingerprints enter the map, together with
    // whether their key was an "fp|" key; when several records share a fingerprint, the one read
    // last sets the flag.
    while (st.step()) {
        const QString key = st.value(0).toString();
        known.keys_.insert(key);
        const QString fingerprint = st.value(1).toString();
        if (!fingerprint.isEmpty())
            known.fingerprints_.insert(fingerprint, knownByFingerprint(key));
    }
    return known;
}

bool ImportedTransactions::contains(const StatementRow& row) const
{
    if (keys_.contains(row.key))
        return true;
    // When no fingerprints are stored, nothing more can match, so the row's fingerprint is never
    // computed.
    if (fingerprints_.isEmpty())
        return false;
    const auto it = fingerprints_.constFind(row.fingerprint());
    // Take two transactions with intact numbers A and B and the same fingerprint. A's record
    // stores false and B's key has no "fp|" prefix, so B is not taken as booked. If either key
    // were an "fp|" key, the fingerprint alone would decide.
    return it != fingerprints_.cend() && (it.value() || knownByFingerprint(row.key));
}

void markImported(AppContext& ctx, const QString& source, QList<StatementRow>& rows)
{
    // The records are read once for the whole list. Rows found get skip::imported, replacing any
    // reason they had, and all other rows are left untouched.
    const ImportedTransactions booked = ImportedTransactions::load(ctx, source);
    for (StatementRow& row : rows)
        if (booked.contains(row))
            row.skipReason = skip::imported;
}

QString paymentWayOf(StatementKind kind, const QString& paymentText)
{
    // Credit card is tested first, so a bank statement whose text names a credit card still gets
    // CWFS_03.
    if (paymentText.contains(QStringLiteral("信用卡")))
        return QStringLiteral("CWFS_03");
    if (kind == StatementKind::Bank || paymentText.contains(QStringLiteral("银行"))
        || paymentText.contains(QStringLiteral("储蓄卡")) || paymentText.contains(QStringLiteral("借记卡")))
        return QStringLiteral("CWFS_02");
    // Any kind that is neither bank nor Alipay, and has no telling text, falls to CWFS_04.
    return kind == StatementKind::Alipay ? QStringLiteral("CWFS_05") : QStringLiteral("CWFS_04");
}

ImportOutcome importRows(AppContext& ctx, const QString& source, const QList<ImportChoice>& choices, Progress* progress,
                         const QString& fileName)
{
    ImportOutcome outcome;
    QList<int> ticked;
    // Validation runs before any database work. Unticked rows and rows of neither side are only
    // counted, and the first ticked row without an item ends the run with its index.
    for (int i = 0; i < choices.size(); ++i) {
        const ImportChoice& c = choices.at(i);
        if (!c.ticked || c.row.side == RowSide::Neither) {
            ++outcome.leftOut[leftOutReason(c)];
            continue;
        }
        if (c.itemCd.isEmpty()) {
            // The outcome is reset, so counts gathered so far are not reported with the refusal.
            outcome = ImportOutcome();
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
    // The progress range is the number of ticked rows, including rows later left out as already
    // booked.
    if (progress)
        progress->start(int(ticked.size()));
    try {
        Database& db = ctx.db();
        Transaction tx(db);
        // Read inside the write transaction: another import may have
        // booked some of these rows since the preview was made.
        ImportedTransactions booked = ImportedTransactions::load(ctx, source);
        // A row ticked twice is booked once: rows that share a key are
        // found by sorting positions, which takes no copy of the keys.
        std::vector<bool> again(size_t(choices.size()), false);
        {
            // Positions are sorted by key with a stable sort, so among equal keys the lowest
            // position stays first and is the one booked. Ticked positions 2, 5 and 7 with keys b,
            // a and b sort to 5, 2, 7, and only 7 is marked as a repeat.
            QList<int> byKey = ticked;
            std::stable_sort(byKey.begin(), byKey.end(),
                             [&choices](int a, int b) { return choices.at(a).row.key < choices.at(b).row.key; });
            for (qsizetype k = 1; k < byKey.size(); ++k)
                again[size_t(byKey.at(k))] = choices.at(byKey.at(k)).row.key == choices.at(byKey.at(k - 1)).row.key;
        }
        QList<int> payoutRows;
        QList<int> incomeRows;
        for (int i : std::as_const(ticked)) {
            const StatementRow& row = choices.at(i).row;
            // Repeats within this run and rows booked by earlier runs are both counted as
            // skip::imported.
            if (again[size_t(i)] || booked.contains(row)) {
                ++outcome.leftOut[skip::imported];
                continue;
            }
            (row.side == RowSide::Payout ? payoutRows : incomeRows) << i;
        }
        // The batch comes first, as its rows carry its number; its sums
        // once they are booked.
        const qint64 batch = payoutRows.isEmpty() && incomeRows.isEmpty()
                                 ? 0
                                 : recordImportBatch(ctx, source, fileName, {int(payoutRows.size()), 0},
                                                     {int(incomeRows.size()), 0});
        // When no batch number is given, the records store NULL as batch_no.
        const QVariant batchValue = batch > 0 ? QVariant(batch) : QVariant();
        // The statement is prepared once and rebound for every record; the bindAt positions follow
        // the column list.
        Statement record(db, QStringLiteral("insert into t_import_record (source, trans_no, account_cd, book, entry_no,"
                                            " counterpart, item_cd, import_date, fingerprint, batch_no)"
                                            " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QVariant account = ctx.state().loginAccountCd;
        // One timestamp serves the whole run, so all of its records share an import_date.
        const QVariant now = ctx.clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        int written = 0;
        // Each entry is written as it is made, so that a long statement is
        // never held a second time as entries; one table after the other,
        // so that each keeps its pages in the cache while it grows.
        const auto book = [&](const QList<int>& rows, const LedgerSide& side, const QVariant& bookName) -> qint64 {
            if (rows.isEmpty())
                return 0;
            LedgerRowWriter writer(ctx, side, rows.size());
            qint64 sumFen = 0;
            for (int i : rows) {
                const ImportChoice& c = choices.at(i);
                LedgerEntry entry;
                entry.date = c.row.time.date();
                entry.itemCd = c.itemCd;
                // The amount is rounded to whole fen once, and both the entry and the sum use that
                // figure. For example, 19.999 yuan gives 2000 fen and is booked as 20.00, so the
                // batch sum matches the entries.
                const qint64 fen = qRound64(c.amount * 100);
                entry.amount = double(fen) / 100.0;
                entry.memberCd = c.memberCd;
                entry.remark = remarkOf(c.row);
                entry.wayCd = c.wayCd;
                writer.add(entry);
                sumFen += fen;
                // Only bank-card entries are collected; import() in the dialog asks whether to
                // enter their bank movements.
                if (entry.wayCd == QLatin1String("CWFS_02"))
                    outcome.bankEntries << entry.no;
            }
            writer.finish();
            // Records are written after finish(). Each pairs the k-th row added with
            // writer.numberAt(k) as its entry number.
            for (qsizetype k = 0; k < rows.size(); ++k) {
                const ImportChoice& c = choices.at(rows.at(k));
                record.bindAt(1, source);
                record.bindAt(2, c.row.key);
                record.bindAt(3, account);
                record.bindAt(4, bookName);
                record.bindAt(5, writer.numberAt(k));
                record.bindAt(6, c.row.counterpart);
                // A choice that is not learnable stores an empty item_cd, so its item is not kept
                // to teach later imports.
                record.bindAt(7, c.learnable ? c.itemCd : QString());
                record.bindAt(8, now);
                record.bindAt(9, c.row.fingerprint());
                record.bindAt(10, batchValue);
                record.step();
                record.rewind();
                // The written count runs across both books, so the bar moves every 1000 records in
                // all.
                if (progress && ++written % 1000 == 0)
                    progress->setValue(written);
            }
            return sumFen;
        };
        const qint64 payoutFen = book(payoutRows, LedgerSide::payout(), QStringLiteral("payout"));
        const qint64 incomeFen = book(incomeRows, LedgerSide::income(), QStringLiteral("income"));
        // The sums are set only after both books are written, inside the same transaction.
        if (batch > 0)
            setImportBatchSums(ctx, batch, {int(payoutRows.size()), payoutFen}, {int(incomeRows.size()), incomeFen});
        tx.commit();
        if (progress)
            progress->finish();
        outcome.payouts = int(payoutRows.size());
        outcome.incomes = int(incomeRows.size());
        // The totals come from the fen sums, so they match the booked entries to the fen.
        outcome.payoutTotal = double(payoutFen) / 100.0;
        outcome.incomeTotal = double(incomeFen) / 100.0;
        outcome.batchNo = batch;
        outcome.result = ImportOutcome::Result::Imported;
    } catch (const DbError& e) {
        if (progress)
            progress->finish();
        reportDbFailure(ctx, e, kEntryWriteFailure);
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
    int total = 0;
    for (const int n : outcome.leftOut)
        total += n;
    // The second line appears only when some row was left out.
    if (total > 0)
        text += QStringLiteral("\n未记账%1笔：%2。").arg(total).arg(leftOutText(outcome.leftOut));
    return text;
}

QString leftOutText(const QHash<QString, int>& leftOut)
{
    QStringList parts;
    // Only reasons listed in skip::all() appear, in that order, and zero counts are omitted.
    for (const QString& reason : skip::all()) {
        const int n = leftOut.value(reason);
        if (n > 0)
            parts << QStringLiteral("%1%2笔").arg(reason).arg(n);
    }
    return parts.join(QStringLiteral("，"));
}

} // namespace velkin
