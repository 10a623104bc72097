/*
 * Checks an entry's date, item, choices and amount before it is saved. Each rule either refuses
 * with a message or asks the user to confirm; the first refusal or declined question ends the
 * check and names the field to focus. Only a check that passes every rule carries the parsed
 * amount.
 */
#include "data/entry_checks.h"

#include "data/app_context.h"
#include "data/data_access.h"
#include "data/date_utils.h"
#include "data/money.h"
#include "data/number_text.h"
#include "data/prompter.h"

namespace velkin {

std::optional<double> parseAmount(const QString& text)
{
    // The text goes through formatMoney before parseDecimal; an empty optional means it is not a
    // number.
    return parseDecimal(formatMoney(QString(), text));
}

double itemMaxValue(AppContext& ctx, const QString& itemCd)
{
    // A null max_value reads as 0 and a missing item falls back to "0"; 0 means no maximum.
    return getSingleValue(ctx, QStringLiteral("select ifnull(max_value, 0) from t_sys_item where item_cd = :p1"),
                          QStringLiteral("0"), {{"p1", itemCd}})
        .toDouble();
}

EntryCheck availCheck(AppContext& ctx, const EntryRules& rules, const EntryInput& input)
{
    using Focus = EntryCheck::Focus;
    Prompter& prompter = ctx.prompter();
    const auto refuse = [&](const QString& message, Focus focus) {
        prompter.information(kSystemTitle, message);
        return EntryCheck{false, 0, focus};
    };

    if (!isEntryDate(input.date))
        return refuse(entryDateRefusal(), Focus::Date);
    const QDate today = ctx.clock().today();
    // Dates up to tomorrow pass silently; anything later must be confirmed.
    if (input.date > today.addDays(1)
        && !prompter.question(kSystemTitle, QStringLiteral("您输入的时间大于当前系统时间，你确认输入正确吗？")))
        return EntryCheck{false, 0, Focus::Date};
    if (input.date < today.addDays(-rules.pastDays)
        && !prompter.question(kSystemTitle, QStringLiteral("您输入的时间比当前系统时间少%1天，你确认输入正确吗？")
                                                .arg(rules.pastDays)))
        return EntryCheck{false, 0, Focus::None};
    if (rules.itemRequired && input.itemCd.isEmpty())
        return refuse(QStringLiteral("请至少选择一个帐务科目！"), Focus::None);
    for (int i = 0; i < input.choices.size(); ++i) {
        if (!input.choices[i].chosen) {
            EntryCheck refused = refuse(input.choices[i].refusal, Focus::Choice);
            // The index of the first unchosen choice goes back so the caller can focus that
            // control.
            refused.choice = i;
            return refused;
        }
    }

    const std::optional<double> amount = parseAmount(input.amountText);
    if (!amount)
        return refuse(QStringLiteral("您输入的金额不是有效的数值，请重新输入！"), Focus::Amount);
    if (*amount <= 0)
        return refuse(rules.notPositive, Focus::Amount);

    // Both sides are rounded to two places before comparing; exceeding the maximum only asks for
    // confirmation.
    const double maximum = MyRound(2, itemMaxValue(ctx, input.itemCd));
    if (maximum != 0 && maximum < MyRound(2, *amount)
        && !prompter.question(kSystemTitle, QStringLiteral("您录入的金额%1比设置的最大值%2要高，您确定输入的金额是正确的吗？")
                                                .arg(input.amountText, QString::number(maximum, 'g', 15))))
        return EntryCheck{false, 0, Focus::Amount};
    return EntryCheck{true, *amount, Focus::None};
}

} // namespace velkin
