/*
 * Moves the chosen rows of one book to the recycle bin in a single call, matching them by record
 * number. A database failure becomes a reported message and a false result.
 */
#include "ledger/ledger_delete.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "data/recycle_bin.h"
#include "data/text_utils.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace velkin {

bool deleteLedgerRows(AppContext& ctx, const LedgerSide& side, const QStringList& numbers)
{
    // One move of every chosen row, as the writer takes a single number.
    QJsonArray list;
    for (const QString& no : numbers)
        list.append(side.blanksRemoved ? removeBlanks(no) : no);
    try {
        // The numbers are bound to :numbers as one compact JSON array, and json_each unpacks it,
        // so ["A1","A2"] matches both rows by the book's no column. Any book whose prefix is not
        // "income" goes to the payout bin.
        moveToBin(ctx, side.prefix == QLatin1String("income") ? BinKind::Income : BinKind::Payout,
                  side.column("no") + QStringLiteral(" in (select value from json_each(:numbers))"),
                  {{"numbers", QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact))}});
        return true;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e, kEntryWriteFailure);
        return false;
    }
}

} // namespace velkin
