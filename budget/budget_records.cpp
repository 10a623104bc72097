/*
 * Data layer behind the budget dialogs and the budget list: the allowed period kinds, the writes
 * to t_sys_finace_budget, the list query with its totals, the input checks, and the pairing of a
 * budget with a warning rule in t_sys_warn. A dialog save runs checkBudget, then budgetWarnRule
 * and warnOfferFor to decide what to ask, and warnRuleFromBudget to build the rule. It then calls
 * saveNewBudget or saveEditedBudget, which write the rule and the budget in one transaction.
 * setFinaceBudget, budgetStatusTexts, checkBudget and the save functions catch DbError and report
 * it through the prompter; budgetWarnRule lets it reach its caller.
 */
#include "budget/budget_records.h"

#include "data/app_context.h"
#include "data/entry_checks.h"
#include "data/failure_report.h"
#include "data/item_descendants.h"
#include "data/item_hit.h"
#include "data/module_sql.h"
#include "data/money.h"
#include "data/prompter.h"
#include "data/sequence.h"
#include "warnings/warn_records.h"

#include <algorithm>

namespace velkin {

namespace {

// Same module key as the budget dialog. It is used for the pick lists and for recording code uses.
const QString kModule = QStringLiteral("100");

// Rounds to two decimals with MyRound and then prints exactly two, e.g. 1234.5 becomes "1234.50".
QString moneyText(double value)
{
    return QString::number(MyRound(2, value), 'f', 2);
}

} // namespace

// Drops every period code outside the four allowed ones and sorts by code string. The result is
// ZQ_02 to ZQ_05 in that order, whatever order the pick table had.
QList<PickItem> budgetCycles(AppContext& ctx)
{
    QList<PickItem> cycles = pickItems(ctx, QStringLiteral("ZQ"), kModule);
    cycles.removeIf([](const PickItem& c) {
        return c.code != QLatin1String("ZQ_02") && c.code != QLatin1String("ZQ_03") && c.code != QLatin1String("ZQ_04")
               && c.code != QLatin1String("ZQ_05");
    });
    std::sort(cycles.begin(), cycles.end(), [](const PickItem& a, const PickItem& b) { return a.code < b.code; });
    return cycles;
}

bool setFinaceBudget(AppContext& ctx, WriteMode mode, BudgetRecord& budget)
{
    try {
        Database& db = ctx.db();
        // Delete returns at once, before the transaction below is opened, and leaves budget.code
        // untouched.
        if (mode == WriteMode::Delete) {
            db.exec(QStringLiteral("delete from t_sys_finace_budget where  budget_cd = :p1"), {{"p1", budget.code}});
            return true;
        }
        Transaction tx(db);
        const bool inserting = mode == WriteMode::Insert;
        // Insert draws a new "YS" sequence code; Update keeps the record's code. An empty code
        // gives false before any statement runs.
        const QString code = inserting ? CreateSequSEQ(ctx, QStringLiteral("YS")) : budget.code;
        if (code.isEmpty())
            return false;
        const SqlParams params{{"p1", code},
                               {"p2", budget.itemCd},
                               {"p3", ctx.clock().today()},
                               {"p4", budget.cycleCd},
                               {"p5", budget.memberCd},
                               {"p6", budget.amount},
                               {"p7", budget.warnFlag},
                               {"p8", budget.enabledFlag},
                               {"p9", budget.remark}};
        if (inserting)
            db.exec(QStringLiteral("insert into t_sys_finace_budget(budget_cd, item_cd, create_date, cyc_cd, obj_cd,"
                                   " budget_amt, warn_flag, enabled_flag, remark)"
                                   "values (:p1,:p2,:p3,:p4, :p5, :p6, :p7, :p8, :p9)"),
                    params);
        else
            db.exec(QStringLiteral("update t_sys_finace_budget set item_cd = :p2, create_date = :p3, cyc_cd = :p4,"
                                   " obj_cd = :p5, budget_amt = :p6, warn_flag = :p7, enabled_flag = :p8,"
                                   " remark = :p9 where  budget_cd = :p1"),
                    params);
        tx.commit();
        // The code is written back only after the commit, so a failed insert leaves budget.code as
        // it was.
        budget.code = code;
        return true;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e, kBudgetSaveFailure);
        return false;
    }
}

SqlStatement budgetListStatement(const AppContext& ctx, const BudgetCriteria& criteria)
{
    QStringList kinds;
    // Each of the four per-period display queries comes from getSqlStr; they are stacked with
    // union all into the subquery a.
    for (const char* name : {"finaceBudgetDisplayW", "finaceBudgetDisplayM", "finaceBudgetDisplayQ",
                             "finaceBudgetDisplayY"})
        kinds << getSqlStr(ctx, QLatin1String(name));
    SqlFilter filter;
    // Each filter is added only for a non-empty criterion. The item filter also matches every item
    // below the chosen one.
    if (!criteria.itemCd.isEmpty())
        filter.addNamed(itemWithDescendantsCondition(QStringLiteral("a.item_cd"), QStringLiteral("item")),
                        QStringLiteral("item"), criteria.itemCd);
    if (!criteria.cycleCd.isEmpty())
        filter.add(QStringLiteral("a.cyc_cd = %1"), QStringLiteral("cyc"), criteria.cycleCd);
    if (!criteria.memberCd.isEmpty())
        filter.add(QStringLiteral("a.obj_cd = %1"), QStringLiteral("member"), criteria.memberCd);
    if (!criteria.enabledName.isEmpty())
        filter.add(QStringLiteral("a.enabled_flag_name = %1"), QStringLiteral("enabled"), criteria.enabledName);
    // Amounts are compared and the rate taken after rounding to the fen; a
    // budget is above 0, the guard only keeps a bad row from dividing by 0.
    const QString sql =
        QStringLiteral(
            "select a.budget_cd, a.item_name, a.item_cd, a.create_date, a.cyc_name, a.obj_name, a.budget_amt,"
            " a.curr_amt, iif(a.curr_amt > a.budget_amt, round(a.curr_amt - a.budget_amt, 2), 0) as over_amt,"
            " jet_str(iif(a.curr_amt > a.budget_amt and a.budget_amt > 0,"
            " round((a.curr_amt - a.budget_amt) * 100 / a.budget_amt, 2), 0)) || '%' as over_rate,"
            " a.warn_flag_name, a.enabled_flag_name, a.remark, a.cyc_cd, a.obj_cd, a.item_type_cd"
            " from (select budget_cd, item_name, item_cd, item_type_cd, create_date, cyc_cd, cyc_name, obj_cd,"
            " obj_name, round(budget_amt, 2) as budget_amt, round(ifnull(curr_amt, 0), 2) as curr_amt,"
            " warn_flag_name, enabled_flag_name, remark from (")
        + kinds.join(QStringLiteral(" union all ")) + QStringLiteral(")) a")
        + filter.where(QStringLiteral("1 = 1")) + QStringLiteral(" order by a.item_cd, a.budget_cd");
    return {sql, filter.params(), {}};
}

QStringList budgetStatusTexts(AppContext& ctx, const SqlStatement& list)
{
    // The list statement is wrapped as a subquery with the same parameters, so the totals cover
    // exactly the filtered rows.
    try {
        // Both books' totals in one pass over the list's rows.
        Statement st(ctx.db(), QStringLiteral("select sum(iif(item_type_cd = 'ZC', budget_amt, 0)),"
                                              " sum(iif(item_type_cd = 'ZC', curr_amt, 0)),"
                                              " sum(iif(item_type_cd = 'SR', budget_amt, 0)),"
                                              " sum(iif(item_type_cd = 'SR', curr_amt, 0)) from (%1) a")
                                   .arg(list.sql));
        st.bind(list.params);
        double totals[4] = {0, 0, 0, 0};
        if (st.step())
            for (int i = 0; i < 4; ++i)
                totals[i] = st.value(i).toDouble();
        return {QStringLiteral("总计支出预算金额：%1元,实际消费总计金额：%2元").arg(moneyText(totals[0]), moneyText(totals[1])),
                QStringLiteral("总计收入预算金额：%1元,实际收入总计金额：%2元").arg(moneyText(totals[2]), moneyText(totals[3]))};
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return {};
    }
}

// The checks stop at the first failure and set the focus for the dialog; ok stays false until
// every check has passed.
BudgetCheck checkBudget(AppContext& ctx, const BudgetInput& input)
{
    Prompter& prompter = ctx.prompter();
    BudgetCheck check;
    if (input.itemCd.isEmpty()) {
        prompter.information(kSystemTitle, QStringLiteral("请至少选择一个帐务科目！"));
        check.focus = BudgetCheck::Focus::Item;
        return check;
    }
    if (input.cycleCd.isEmpty()) {
        prompter.information(kSystemTitle, QStringLiteral("请指定预算周期！"));
        check.focus = BudgetCheck::Focus::Cycle;
        return check;
    }
    const std::optional<double> amount = parseAmount(input.amountText);
    if (!amount) {
        prompter.information(kSystemTitle, QStringLiteral("您输入的金额不是有效的数值，请重新输入！"));
        check.focus = BudgetCheck::Focus::Amount;
        return check;
    }
    // The over-rate divides by the budget, so a budget stays above 0.
    if (MyRound(2, *amount) <= 0) {
        prompter.information(kSystemTitle, QStringLiteral("金额必须大于0，请输入一个正确的值"));
        check.focus = BudgetCheck::Focus::Amount;
        return check;
    }
    try {
        // The query excludes the budget's own code, so saving an unchanged edited budget does not
        // clash with itself. Only the first clashing code is kept.
        check.clashCode = ctx.db()
                              .scalar(QStringLiteral("select budget_cd from t_sys_finace_budget where item_cd = :p1"
                                                     " and cyc_cd = :p2 and obj_cd = :p3 and budget_cd <> :p4"
                                                     " order by budget_cd"),
                                      {{"p1", input.itemCd},
                                       {"p2", input.cycleCd},
                                       {"p3", input.memberCd},
                                       {"p4", input.ownCode}})
                              .toString();
    } catch (const DbError& e) {
        // After a reported failure the result has ok false, focus None and no clash code, so the
        // dialog just returns false.
        reportDbFailure(prompter, e);
        return check;
    }
    if (!check.clashCode.isEmpty()) {
        prompter.information(kSystemTitle, QStringList{QStringLiteral("科目为：") + input.itemFullName,
                                                       QStringLiteral("周期为：") + input.cycleName,
                                                       QStringLiteral("成员为：") + input.memberName,
                                                       QStringLiteral("已经存在！")}
                                               .join(QLatin1Char('\n')));
        return check;
    }
    check.ok = true;
    // The rounded amount returned here is the one that gets stored.
    check.amount = MyRound(2, *amount);
    return check;
}

std::optional<WarnRule> budgetWarnRule(AppContext& ctx, const BudgetRecord& budget)
{
    // The budget's cycleCd is matched against the rule's cyc_unit, and only the logged-in
    // account's rules are considered. Ordering by warn_no makes scalar return the lowest number.
    const QString number = ctx.db()
                               .scalar(QStringLiteral("select warn_no from t_sys_warn where item_cd = :p1"
                                                      " and cyc_unit = :p2 and obj_cd = :p3 and account_cd = :p4"
                                                      " order by warn_no"),
                                       {{"p1", budget.itemCd},
                                        {"p2", budget.cycleCd},
                                        {"p3", budget.memberCd},
                                        {"p4", ctx.state().loginAccountCd}})
                               .toString();
    if (number.isEmpty())
        return std::nullopt;
    // The rule is loaded by the number that was found.
    return loadWarnRule(ctx, number);
}

WarnOffer warnOfferFor(const std::optional<WarnRule>& rule, double budgetAmount)
{
    if (!rule)
        return WarnOffer::Create;
    // The comparison is in whole cents. A rule at 200.00 and a budget of 200.001 both become 20000
    // and give None; a budget of 250 gives Align.
    return qRound64(rule->amount * 100) == qRound64(budgetAmount * 100) ? WarnOffer::None : WarnOffer::Align;
}

WarnRule warnRuleFromBudget(AppContext& ctx, const BudgetRecord& budget, const QString& itemFullName,
                            const std::optional<WarnRule>& existing)
{
    WarnRule rule;
    if (existing)
        rule.number = existing->number;
    rule.name = itemFullName;
    rule.itemCd = budget.itemCd;
    rule.memberCd = budget.memberCd;
    rule.cycleCd = budget.cycleCd;
    rule.amount = budget.amount;
    rule.everyTime = true;
    rule.begin = ctx.clock().today();
    // Fixed end date, so the rule has no practical expiry.
    rule.end = QDate(2999, 12, 31);
    rule.remark = budget.remark;
    return rule;
}

namespace {

// The budget (setFinaceBudget `mode`) and its rule in one transaction, then
// the uses of its codes.
bool saveBudgetWithRule(AppContext& ctx, WriteMode mode, BudgetRecord& budget, WarnRule* rule, bool ruleExists)
{
    try {
        Transaction tx(ctx.db());
        // The rule is written before the budget, and its number decides between insert and update.
        // A false return here leaves the transaction uncommitted.
        if (rule && !setWarn(ctx, rule->number.isEmpty() ? WriteMode::Insert : WriteMode::Update, *rule))
            return false;
        // The flag is 1 when a rule is being written now or one already existed. Declining to
        // align an existing rule therefore still marks the budget as watched.
        budget.warnFlag = (rule || ruleExists) ? 1 : 0;
        if (!setFinaceBudget(ctx, mode, budget))
            return false;
        tx.commit();
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return false;
    }
    // A use that cannot be recorded is reported; the budget stays saved.
    for (const QString& code : {budget.memberCd, budget.itemCd, budget.cycleCd})
        if (!code.isEmpty())
            SetItemHit(ctx, kModule, code);
    return true;
}

} // namespace

bool saveNewBudget(AppContext& ctx, BudgetRecord& budget, WarnRule* rule, bool ruleExists)
{
    // A new budget always starts enabled.
    budget.enabledFlag = 1;
    return saveBudgetWithRule(ctx, WriteMode::Insert, budget, rule, ruleExists);
}

bool saveEditedBudget(AppContext& ctx, BudgetRecord& budget, WarnRule* rule, bool ruleExists)
{
    // enabledFlag is left as the caller's record had it.
    return saveBudgetWithRule(ctx, WriteMode::Update, budget, rule, ruleExists);
}

} // namespace velkin
