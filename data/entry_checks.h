#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace velkin {

class AppContext;

// An amount as typed or shown ("1,234.50", "￥1234.5", "-5"): the yuan
// sign, separators and blanks go, and what is left must be a number under
// parseDecimal (finite, plain decimal, full-width forms accepted). nullopt
// when it is not.
std::optional<double> parseAmount(const QString& text);

// The maximum amount set on an item; 0 (no maximum) when none is set or
// the item is unknown.
double itemMaxValue(AppContext& ctx, const QString& itemCd);

// How strictly an entry or edit dialog checks what was typed.
struct EntryRules {
    int pastDays = 7;          // older dates ask whether they are right
    bool itemRequired = true;  // "请至少选择一个帐务科目！"
    QString notPositive;       // the refusal of an amount not above 0
};

// A list the user must have chosen from, checked after the item.
struct RequiredChoice {
    bool chosen = false;
    QString refusal; // shown when nothing (or nothing valid) was chosen
};

// What the dialog holds when it is checked.
struct EntryInput {
    QDate date;
    QString itemCd;
    QString amountText; // as the amount box shows it
    QList<RequiredChoice> choices;
};

// The outcome: on success the amount; on failure where the focus goes
// (for Focus::Choice, the index of the refused choice).
struct EntryCheck {
    enum class Focus { None, Date, Amount, Choice };
    bool ok = false;
    double amount = 0;
    Focus focus = Focus::None;
    int choice = -1;
};

// Checks in order: a date outside the range entries may carry is refused,
// a date after tomorrow and a date more than
// rules.pastDays days back are confirmed by the user, an item must be
// chosen (when required), then each required choice, the amount must be a
// number above 0, and an amount above the item's maximum is confirmed. Every refusal and question
// goes through the prompter (title "系统提示"); the first refusal ends the
// check.
EntryCheck availCheck(AppContext& ctx, const EntryRules& rules, const EntryInput& input);

} // namespace velkin
