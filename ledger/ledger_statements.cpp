/*
 * Builds the query window's SQL by narrowing the money-date rows of one book with each criterion
 * that is set. All values are bound parameters. The same filter feeds either the list statement or
 * the totals statement.
 */
#include "ledger/ledger_statements.h"

#include "data/app_context.h"
#include "data/item_descendants.h"

#include <tuple>

namespace velkin {

SqlStatement connectSqlStr(const AppContext& ctx, const LedgerSide& side, const QString& kind,
                           const LedgerCriteria& criteria)
{
    LedgerFilter rows = moneyDateRows(ctx, side, criteria.begin, criteria.end, criteria.everyAccount);
    // A non-positive amount adds no condition, so 0 means no limit on either end.
    if (criteria.minAmount > 0)
        rows.on("amt", QStringLiteral(">="), QStringLiteral("min_amt"), criteria.minAmount);
    if (criteria.maxAmount > 0)
        rows.on("amt", QStringLiteral("<="), QStringLiteral("max_amt"), criteria.maxAmount);
    // An item filter covers the item and all its descendants. An empty code or the root item
    // leaves every item in.
    if (!criteria.itemCd.isEmpty() && criteria.itemCd != side.itemType)
        rows.addNamed(itemWithDescendantsCondition(QStringLiteral("a.") + side.column("item_cd"), QStringLiteral("item")),
                      QStringLiteral("item"), criteria.itemCd);
    if (!criteria.memberCd.isEmpty())
        rows.on("obj_cd", QStringLiteral("="), QStringLiteral("member"), criteria.memberCd);
    if (!criteria.wayCd.isEmpty())
        rows.add(QStringLiteral("a.finance_way_cd = %1"), QStringLiteral("way"), criteria.wayCd);
    if (!criteria.remark.isEmpty())
        rows.contains(QStringLiteral("a.") + side.column("remark"), criteria.remark, QStringLiteral("remark"));

    // Only kind "1" yields the list; every other kind yields the totals.
    return kind == QLatin1String("1") ? ledgerListStatement(rows) : ledgerTotalsStatement(rows);
}

LedgerCriteria initialQueryCriteria(const AppContext& ctx, const LedgerSide& side)
{
    LedgerCriteria criteria;
    // Only the period is set; every other criterion keeps its default, meaning no filter.
    std::tie(criteria.begin, criteria.end) = displayPeriod(ctx, side.queryPeriodKey);
    return criteria;
}

} // namespace velkin
