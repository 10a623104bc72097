/*
 * Checks the query window's typed criteria and turns accepted criteria into the list and totals
 * statements. Along the way it records, under the query module, each code used as a filter.
 * Whether the item and member are recorded once per search or once per statement depends on
 * side.queryHitsPerStatement.
 */
#include "ledger/ledger_search.h"

#include "data/app_context.h"
#include "data/entry_checks.h"
#include "data/item_hit.h"
#include "data/money.h"
#include "data/prompter.h"

namespace velkin {

namespace {

void recordUse(AppContext& ctx, const LedgerSide& side, const QString& code)
{
    // An empty code (no filter) records nothing.
    if (!code.isEmpty())
        SetItemHit(ctx, side.queryModule, code);
}

} // namespace

// The checks run in a fixed order: period, minimum parse, maximum parse, minimum sign, maximum
// sign, then range. Only the first failure is shown.
CriteriaCheck checkCriteria(Prompter& prompter, const CriteriaInput& input)
{
    using Focus = CriteriaCheck::Focus;
    const auto refuse = [&](const QString& message, Focus focus) {
        prompter.information(kSystemTitle, message);
        return CriteriaCheck{false, focus};
    };
    if (input.end < input.begin)
        return refuse(QStringLiteral("开始时间不能大于结束时间，请指定正确的时间段！"), Focus::Begin);
    const QString notNumber = QStringLiteral("您输入的金额不是有效的数值，请重新输入！");
    const std::optional<double> minimum = parseAmount(input.minText);
    if (!minimum)
        return refuse(notNumber, Focus::Min);
    const std::optional<double> maximum = parseAmount(input.maxText);
    if (!maximum)
        return refuse(notNumber, Focus::Max);
    const QString negative = QStringLiteral("您输入的金额不能小于0，请重新输入！");
    if (*minimum < 0)
        return refuse(negative, Focus::Min);
    if (*maximum < 0)
        return refuse(negative, Focus::Max);
    // The statements take the same fen: what is no limit here is none there.
    const double minFen = MyRound(2, *minimum);
    const double maxFen = MyRound(2, *maximum);
    // The range error puts the focus on the minimum box, not the maximum.
    if (maxFen != 0 && maxFen < minFen)
        return refuse(QStringLiteral("起始金额不能大于结束金额，请指定正确的金额段！"), Focus::Min);
    return CriteriaCheck{true, Focus::None, minFen, maxFen};
}

LedgerSearch buildSearch(AppContext& ctx, const LedgerSide& side, const LedgerCriteria& criteria)
{
    // Any item code other than the root counts as an item filter. An empty code also passes this
    // test, but recordUse ignores it.
    const bool item = criteria.itemCd != side.itemType;
    if (!side.queryHitsPerStatement) {
        recordUse(ctx, side, criteria.memberCd);
        if (item)
            recordUse(ctx, side, criteria.itemCd);
    }
    const auto build = [&](const QString& kind) {
        if (side.queryHitsPerStatement) {
            if (item)
                recordUse(ctx, side, criteria.itemCd);
            recordUse(ctx, side, criteria.memberCd);
        }
        recordUse(ctx, side, criteria.wayCd);
        return connectSqlStr(ctx, side, kind, criteria);
    };
    LedgerSearch search;
    // build runs once per statement, so per-statement recordings and the form of payment are
    // recorded twice per search.
    search.list = build(QStringLiteral("1"));
    search.totals = build(QStringLiteral("0"));
    return search;
}

} // namespace velkin
