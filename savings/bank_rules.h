#pragma once

#include "data/entry_checks.h"

#include <QDate>
#include <QString>

namespace velkin {

class AppContext;

// The outcome of checking an account's card number; ok() when nothing was
// refused. `clashCode` names the account that already has the number.
struct BankAccountCheck {
    QString message;
    QString clashCode;
    bool ok() const { return message.isEmpty(); }
};

// The card number is required and must not be another account's
// (`ownCode`, empty for a new account, may keep its own number).
BankAccountCheck checkBankAccount(AppContext& ctx, const QString& ownCode, const QString& cardNo);

// What a movement dialog holds when it is checked.
struct BankMovementInput {
    QDate date;
    QString bankCd;        // the chosen account's key
    QString operateTypeCd; // the chosen operation's key
    QString amountText;    // as the amount box shows it
    bool listsChecked = true; // the edit dialog leaves the two lists alone
};

// Indices of the lists in BankMovementInput's check (EntryCheck::choice).
enum BankMovementChoice { BankChoice = 0, OperationChoice = 1 };

// The movement dialogs' checks in order: a date after tomorrow or more than
// 7 days back is confirmed by the user; an account that exists must be
// chosen ("请选择一个银行"), then an operation type that exists
// ("请选择存蓄操作"); the amount must be a number above 0. A movement is
// thus never stored under a key that does not exist.
EntryCheck checkBankMovement(AppContext& ctx, const BankMovementInput& input);

} // namespace velkin
