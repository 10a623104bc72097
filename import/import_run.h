#pragma once

#include "import/statement_rows.h"

#include <QHash>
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
    double amount = 0;       // yuan to book: the net amount unless the user changed it
    QString itemCd;
    QString memberCd;
    QString wayCd;
    bool setByHand = false;  // the user chose this row's item: rules leave it alone
    bool learnable = true;   // its item may teach later imports (a command line's fallback may not)
};

} // namespace velkin

Q_DECLARE_TYPEINFO(velkin::ImportChoice, Q_RELOCATABLE_TYPE);

namespace velkin {

// Why a row that is not booked stays out: its own reason, else that the
// user left it unticked.
QString leftOutReason(const ImportChoice& choice);

// What earlier imports of one source booked: transactions known by their
// number, and the fingerprints of every booked row.
class ImportedTransactions {
public:
    // Throws DbError.
    static ImportedTransactions load(AppContext& ctx, const QString& source);

    // A row is booked when its key was, or when its fingerprint was and
    // one of the two was known by fingerprint alone (a resaved bill's
    // damaged number), so that two transactions with intact numbers are
    // never taken for one.
    bool contains(const StatementRow& row) const;

private:
    QSet<QString> keys_;
    QHash<QString, bool> fingerprints_; // fingerprint → booked by it
};

// Marks rows already booked as "已导入" (unticked by default). Throws DbError.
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
    QHash<QString, int> leftOut; // rows not booked, by reason (skip::…)
    int firstMissingItem = -1;   // index of the first ticked row without an item
    QStringList bankEntries;     // entry numbers paid by bank card
    qint64 batchNo = 0;          // the run's batch in the import history; 0 when nothing was booked
};

// Books the ticked rows through the ledger's writer in one transaction, all
// or nothing: each row as an entry of the logged-in account on its date,
// at its amount, with its item, member, payment way and "counterpart goods"
// as remark, and its transaction kept so it is never booked twice. A ticked
// row booked before (by an overlapping statement, say) is left out; every
// row not booked is counted by its reason. Refuses when a ticked row has no
// item. The run is kept as a batch of the import history under the bill's
// `fileName`. Database failures are reported.
ImportOutcome importRows(AppContext& ctx, const QString& source, const QList<ImportChoice>& choices,
                         Progress* progress = nullptr, const QString& fileName = QString());

// "导入完成：支出12笔，共¥345.00；收入1笔，共¥5,000.00。" and the rows left
// out by reason.
QString importSummary(const ImportOutcome& outcome);

// "退款2笔，已导入3笔": counts by reason, in the order of skip::all().
QString leftOutText(const QHash<QString, int>& leftOut);

} // namespace velkin
