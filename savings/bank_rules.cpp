/*
 * Checks bank entries before they are written: checkBankAccount refuses an empty or duplicate card
 * number, and checkBankMovement builds EntryRules and EntryInput for availCheck, testing the
 * chosen account and operation against the tables when asked.
 */
#include "savings/bank_rules.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/prompter.h"

namespace velkin {

namespace {

// An empty key is refused without querying.
bool exists(AppContext& ctx, const QString& sql, const QString& key)
{
    return !key.isEmpty() && ctx.db().scalar(sql, {{"p1", key}}).toBool();
}

} // namespace

BankAccountCheck checkBankAccount(AppContext& ctx, const QString& ownCode, const QString& cardNo)
{
    if (cardNo.trimmed().isEmpty())
        return {QStringLiteral("帐户编号不能为空，请输入正确的号码"), {}};
    try {
        // Excluding ownCode lets an edited account keep its own card number; the first clashing
        // bank_cd is returned so the caller can move to it.
        const QString clash = ctx.db()
                                  .scalar(QStringLiteral("select bank_cd from t_sys_bank where card_no = :p1"
                                                         " and bank_cd <> :p2"),
                                          {{"p1", cardNo}, {"p2", ownCode}})
                                  .toString();
        if (!clash.isEmpty())
            return {QStringLiteral("输入的卡号已经存在，请输入正确的号码"), clash};
        return {};
    } catch (const DbError& e) {
        logDbFailure(e, kDbFailure);
        return {kDbFailure, {}};
    }
}

EntryCheck checkBankMovement(AppContext& ctx, const BankMovementInput& input)
{
    EntryRules rules;
    rules.itemRequired = false;
    rules.notPositive = QStringLiteral("金额必须大于0，请输入一个正确的值");
    EntryInput entry;
    entry.date = input.date;
    entry.amountText = input.amountText;
    // The account and operation are looked up only when listsChecked; the operation must be a CZ
    // item below the top level.
    if (input.listsChecked) {
        try {
            entry.choices = {
                {exists(ctx, QStringLiteral("select exists(select 1 from t_sys_bank where bank_cd = :p1)"), input.bankCd),
                 QStringLiteral("请选择一个银行")},
                {exists(ctx,
                        QStringLiteral("select exists(select 1 from t_sys_item where item_type_cd = 'CZ'"
                                       " and parent_item_cd <> '0' and item_cd = :p1)"),
                        input.operateTypeCd),
                 QStringLiteral("请选择存蓄操作")},
            };
        } catch (const DbError& e) {
            reportDbFailure(ctx.prompter(), e);
            // After a reported failure a default EntryCheck is returned without running
            // availCheck.
            return EntryCheck{};
        }
    }
    return availCheck(ctx, rules, entry);
}

} // namespace velkin
