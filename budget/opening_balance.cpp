/*
 * Reads and writes the logged-in account's opening balance, stored as one income row on the
 * reserved item and found by item code and account. openingBalance gets the row's number from
 * entryNumber and then reads that row's amount. saveOpeningBalance creates the reserved item if it
 * is absent, then inserts or updates the row, all inside one transaction. Both functions catch
 * database errors, report them through the prompter and return nullopt or false.
 */
#include "budget/opening_balance.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "ledger/ledger_records.h"

namespace velkin {

namespace {

// Both the lookup and the item row created on save use this code, so changing it in one place
// would leave saved balances unfound.
const QString kReservedItem = QStringLiteral("SR_CS");

// The account's entry; the first one written should an old book hold more.
QString entryNumber(AppContext& ctx)
{
    // Callers read an empty result as "no entry yet" and decide between insert and update on it.
    return ctx.db()
        .scalar(QStringLiteral("select income_no from t_income where income_item_cd = :p1"
                               " and income_account_cd = :p2 order by rowid"),
                {{"p1", kReservedItem}, {"p2", ctx.state().loginAccountCd}})
        .toString();
}

} // namespace

std::optional<double> openingBalance(AppContext& ctx)
{
    try {
        const QString number = entryNumber(ctx);
        // An account without an entry has a zero balance; this is not a failure.
        if (number.isEmpty())
            return 0.0;
        return ctx.db()
            .scalar(QStringLiteral("select income_amt from t_income where income_no = :p1"), {{"p1", number}})
            .toDouble();
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return std::nullopt;
    }
}

bool saveOpeningBalance(AppContext& ctx, double amount)
{
    try {
        Database& db = ctx.db();
        Transaction tx(db);
        // Because of the where-not-exists guard, the insert does nothing once the item exists, so
        // every save can run it safely. p8 sets ENABLE_FLAG to 0, which keeps the item disabled,
        // and p9 supplies the creation date.
        db.exec(QStringLiteral("insert into t_sys_item(item_cd,item_name,parent_item_cd,item_type_cd,max_value,"
                               "sort_height,item_remark,create_date,ENABLE_FLAG)"
                               " select :p1,:p2,:p3,:p4,:p5,:p6,:p7,:p9,:p8"
                               " where not exists (select 1 from t_sys_item where item_cd = :p1)"),
                {{"p1", kReservedItem},
                 {"p2", QStringLiteral("初始金额")},
                 {"p3", QStringLiteral("SR")},
                 {"p4", QStringLiteral("SR")},
                 {"p5", 0},
                 {"p6", 0},
                 {"p7", QString()},
                 {"p8", 0},
                 {"p9", ctx.clock().now()}});
        LedgerEntry entry;
        // The number is read inside the transaction, so the insert-or-update choice below matches
        // the row that is actually present.
        entry.no = entryNumber(ctx);
        // Every opening balance carries this same fixed date, whatever day it is saved.
        entry.date = QDate(2008, 11, 1);
        entry.itemCd = kReservedItem;
        entry.amount = amount;
        entry.isAuto = QStringLiteral("0");
        // An empty number means insert and any other number means update that row. Returning false
        // here skips commit, so the item insert above is not committed either.
        if (!setIncomme(ctx, entry.no.isEmpty() ? WriteMode::Insert : WriteMode::Update, entry))
            return false;
        tx.commit();
        return true;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return false;
    }
}

} // namespace velkin
