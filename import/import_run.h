#pragma once

#include "import/statement_rows.h"

#include <QList>
#include <QSet>
#include <QString>

namespace velkin {

class AppContext;
class Progress;

// A row of the preview as the user leaves it.
struct ImportChoice {
    StatementRow row;
    bool ticked = false;
    QString itemCd;
    QString memberCd;
    QString wayCd;
};

// The transactions of `source` already booked (of any account). Throws DbError.
QSet<QString> importedTransactions(AppContext& ctx, const QString& source);

// Marks rows already booked as "已导入" (unticked by default).
void markImported(AppContext& ctx, const QString& source, QList<StatementRow>& rows);

// The form of payment a statement's payment text stands for: a bank card
// 'CWFS_02', a credit card 'CWFS_03', WeChat Pay 'CWFS_04', Alipay
// 'CWFS_05'; the source's own way when the text names none.
QString paymentWayOf(StatementKind kind, const QString& paymentText);

struct ImportOutcome {
    enum class Result { Imported, NothingTicked, ItemMissing, Failed } result = Result::Failed;
    int payouts = 0;
    int incomes = 0;
    double payoutTotal = 0;  // yuan, rounded to the fen
    double incomeTotal = 0;
    int alreadyImported = 0; // ticked rows skipped because they were booked before
    int firstMissingItem = -1; // index of the first ticked row without an item
    QStringList bankEntries;   // entry numbers paid by bank card
};

// Books the ticked rows through the ledger's writer in one transaction, all
// or nothing: each row as an entry of the logged-in account on its date,
// with its item, member, payment way and "counterpart goods" as remark, and
// its transaction kept so it is never booked twice. A ticked row booked
// before (by an overlapping statement, say) is left out. Refuses when a
// ticked row has no item. Database failures are reported.
ImportOutcome importRows(AppContext& ctx, const QString& source, const QList<ImportChoice>& choices,
                         Progress* progress = nullptr);

// "导入完成：支出12笔，共¥345.00；收入1笔，共¥5,000.00。" and the rows left out.
QString importSummary(const ImportOutcome& outcome);

} // namespace velkin
