#pragma once

#include "data/pick_lists.h"
#include "data/sql_filter.h"
#include "data/write_mode.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velkin {

class AppContext;
struct WarnRule;

// One budget: an amount for an item (with everything below it), a member
// and a kind of period.
struct BudgetRecord {
    QString code;     // "YS" + counter, given on insert
    QString itemCd;
    QString cycleCd;  // 'ZQ_02' week, 'ZQ_03' month, 'ZQ_04' quarter, 'ZQ_05' year
    QString memberCd;
    double amount = 0; // above 0
    int warnFlag = 0;  // 1: a warning rule watches the same item, period and member
    int enabledFlag = 1;
    QString remark;
};

// The period kinds a budget may have ('ZQ_02' to 'ZQ_05'), in code order.
QList<PickItem> budgetCycles(AppContext& ctx);

// Writes a budget dated today: Insert under a new "YS" code (stored back
// into `budget`), Update or Delete by code. A failure is reported
// ("帐户数据修改异常setFinaceBudget！请联系软件开发者") and gives false, the
// table unchanged.
bool setFinaceBudget(AppContext& ctx, WriteMode mode, BudgetRecord& budget);

// The quick search of the budget list; empty members set no condition.
struct BudgetCriteria {
    QString itemCd;   // the item and everything below it
    QString cycleCd;
    QString memberCd;
    QString enabledName; // "启用" or "禁用"
};

// Every budget of a week, month, quarter or year kind beside what was
// booked in its current period (as warning rules measure it), with the
// excess over the budget and its rate; amounts rounded to the fen.
SqlStatement budgetListStatement(const AppContext& ctx, const BudgetCriteria& criteria);

// The two status lines over the rows of a list statement: expenditure
// budgets and their actuals, income budgets and theirs. Empty after a
// reported database failure.
QStringList budgetStatusTexts(AppContext& ctx, const SqlStatement& list);

// What a budget dialog holds when it is checked.
struct BudgetInput {
    QString ownCode;  // the edited budget; empty for a new one
    QString itemCd;
    QString itemFullName;
    QString cycleCd;
    QString cycleName;
    QString amountText; // as the amount box shows it
    QString memberCd;
    QString memberName;
};

// The outcome of the checks: on success the amount; on failure where the
// focus goes and, for a duplicate, the budget that already exists.
struct BudgetCheck {
    enum class Focus { None, Item, Cycle, Amount };
    bool ok = false;
    double amount = 0;
    Focus focus = Focus::None;
    QString clashCode;
};

// The dialogs' checks in order: an item, a period kind, an amount that is a
// number above 0, and no other budget of the same item, period kind and
// member. Every refusal goes through the prompter.
BudgetCheck checkBudget(AppContext& ctx, const BudgetInput& input);

// The logged-in account's warning rule of the same item, period kind and
// member as the budget (the first by number); nullopt when there is none.
// Throws DbError.
std::optional<WarnRule> budgetWarnRule(AppContext& ctx, const BudgetRecord& budget);

// What a new budget offers about its warning rule.
enum class WarnOffer {
    None,  // the rule's threshold already equals the budget
    Align, // a rule exists with another threshold: overwrite it?
    Create // no rule: make one?
};
WarnOffer warnOfferFor(const std::optional<WarnRule>& rule, double budgetAmount);

// The rule a budget sets up (or aligns `existing` to): named after the
// item's full name, with the budget's item, period, member, amount and
// remark, from today to 2999-12-31, warning every time.
WarnRule warnRuleFromBudget(AppContext& ctx, const BudgetRecord& budget, const QString& itemFullName,
                            const std::optional<WarnRule>& existing);

// A new budget with the rule the user chose (`rule` null: none written) in
// one transaction; the budget's warn flag says whether a rule watches it
// afterwards. Then the uses of its member, item and period are recorded
// under module "100". False after a reported failure, nothing written.
bool saveNewBudget(AppContext& ctx, BudgetRecord& budget, WarnRule* rule, bool ruleExists);

// An edited budget (setFinaceBudget Update) with the rule the user chose,
// as saveNewBudget does; its enabled flag stays as it was.
bool saveEditedBudget(AppContext& ctx, BudgetRecord& budget, WarnRule* rule, bool ruleExists);

} // namespace velkin
