#pragma once

#include "data/pick_lists.h"
#include "data/write_mode.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velkin {

class AppContext;

// One bank account or card of the family as setBankRes writes it.
struct BankAccountRecord {
    QString code; // drawn from the "YHZH" counter on insert
    QString cardNo;
    QString bankName;
    QString depositKindCd; // item of type 'HD'
    QString cardTypeCd;    // item of type 'KZ'
    QDate openingDate;
    QString holderCd;      // family member
    QString remark;
    int enableFlag = 1;    // an insert is always enabled
};

// Writes an account: Insert under a new "YHZH" code (stored back into
// `account`), Update or Delete by code. The row records the logged-in ledger account and today's date.
// A database failure is reported ("数据库异常！请联系软件开发者") and gives
// false, leaving the table as it was.
bool setBankRes(AppContext& ctx, WriteMode mode, BankAccountRecord& account);

// One deposit into or withdrawal from an account as setBank writes it.
struct BankMovementRecord {
    QString number; // drawn from the "CX" counter on insert
    QString bankCd;
    QDate operateDate;
    QString operateTypeCd; // 'CZ_01'/'CZ_03' put money in, others take it out
    double amount = 0;     // above 0; the type gives the direction
    QString memberCd;      // may be empty
    QString remark;
};

// Writes a movement: Insert under a new "CX" number (stored back into
// `movement`), Update or Delete by number. A failure is reported with the mode's own message and
// gives false, leaving the table as it was.
bool setBank(AppContext& ctx, WriteMode mode, BankMovementRecord& movement);

// The balance of an account: its deposits less its withdrawals, whoever
// recorded them, rounded to the fen; 0 without movements.
double bankBalance(AppContext& ctx, const QString& bankCd);

// A new movement is written (setBank Insert), then the uses of its
// account, operation and member are recorded under the movement window's
// module ("13"). False after a reported failure to write.
bool saveNewMovement(AppContext& ctx, BankMovementRecord& movement);

// The card number and holder of an account; empty when it is unknown.
struct BankCard {
    QString cardNo;
    QString holderName;
};
BankCard bankCard(AppContext& ctx, const QString& bankCd);

// Whether the account has movements (an account with movements stays).
bool bankHasMovements(AppContext& ctx, const QString& bankCd);

// The account dialogs' lists with their keys: card types ('KZ'), kinds of
// deposit ('HD'), and holders — the enabled members, plus `keepMemberCd`
// (an account's holder since disabled would otherwise be lost on save).
QList<PickItem> accountItemsOfType(AppContext& ctx, const QString& itemType);
QList<PickItem> accountHolders(AppContext& ctx, const QString& keepMemberCd);

} // namespace velkin
