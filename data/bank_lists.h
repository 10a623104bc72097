#pragma once

#include "data/memo_listing.h"
#include "data/query.h"
#include "data/sql_filter.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace velkin {

class AppContext;

// Operation types that put money into an account; every other type takes
// money out.
inline const QStringList kDepositTypes{QStringLiteral("CZ_01"), QStringLiteral("CZ_03")};

// What a list of bank movements is narrowed to. Every value is bound.
struct BankCriteria {
    QDate begin; // operation dates begin..end, both included
    QDate end;
    double minAmount = 0; // 0: no lower limit
    double maxAmount = 0; // 0: no upper limit
    QString bankCd;        // empty: every account
    QString operateTypeCd; // empty: every operation
    QString memberCd;      // empty: every member
    QString remark;        // keyword found anywhere in the remark, taken literally
    bool everyAccount = false; // every ledger account's movements, not only the logged-in one's
};

// The logged-in account's (or every account's) movements the criteria name
// (alias a).
SqlFilter bankRows(const AppContext& ctx, const BankCriteria& criteria);

// The movement lists' columns in this order: bank_no, operate_date,
// create_date, bank_name, card_no, member_name (the card holder),
// operate_type_name, amt, obj_name (the member), remark, then the keys
// bank_cd, operate_type_cd, obj_cd. Newest operation date first, then
// newest save, then the number, so that each row has its own place; the
// list seeks by that order.
SqlStatement bankListStatement(const SqlFilter& rows);
// Count, money put in and money taken out (cnt, in_amt, out_amt).
SqlStatement bankTotalsStatement(const SqlFilter& rows);

// How the movement lists are read: a page at a time in their seek order,
// and counted with their sums at once, as a family's movements are few
// enough (tens of thousands at most) to count faster here than on a
// connection of their own.
Query::Windowing bankListWindowing();

// The movement window's rows: the months of [DisplayCyc] bank.
BankCriteria bankDisplayCriteria(const AppContext& ctx);
// The savings query's first rows: the months of [DisplayCyc] bankQuuery.
BankCriteria bankQueryCriteria(const AppContext& ctx);

// "查询共返回：" count "笔操作,其中收入:" in "元,支出:" out "元" over the
// rows `list` shows (see statusLine).
QString bankStatusText(AppContext& ctx, const SqlStatement& totals, const Query& list);

// The text listing of a movement list (word "存蓄").
MemoLayout bankMemoLayout();

} // namespace velkin
