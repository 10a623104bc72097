#include "ledger/ledger_delete.h"

#include "data/app_context.h"
#include "data/prompter.h"
#include "ledger/ledger_records.h"

namespace velkin {

bool deleteLedgerRows(AppContext& ctx, const LedgerSide& side, const QStringList& numbers)
{
    try {
        Transaction tx(ctx.db());
        for (const QString& no : numbers) {
            LedgerEntry entry;
            entry.no = no;
            if (!writeLedger(ctx, side, QStringLiteral("2"), entry))
                return false;
        }
        tx.commit();
        return true;
    } catch (const DbError&) {
        ctx.prompter().error(kSystemTitle, QStringLiteral("数据录入异常，请重启后重新录入或者联系软件开发者！"));
        return false;
    }
}

} // namespace velkin
