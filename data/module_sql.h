#pragma once

#include <QString>
#include <QStringList>

namespace velkin {

class AppContext;
struct LedgerSide;

// The base statement of a list window by name; empty for an unknown name.
// Windows may append "and" conditions and an order clause and bind the
// named parameters the text uses (:p1 …). Periods are computed from the
// context's clock and settings each time.
QString getSqlStr(const AppContext& ctx, const QString& name);

// "select <ledger list columns> from <book> a <joins>" of the ledger and
// query lists: number, entry time, date, two-level item name, amount,
// member, account, remark, item code, then payment way and weekday (the
// weekday first when `weekdayLast` is false).
QString ledgerListSelect(const LedgerSide& side, bool weekdayLast = false);

// Every name getSqlStr knows.
QStringList moduleSqlNames();

// A text as an SQL literal, quotes doubled. Only for values the program
// itself produced (codes, computed dates); outside text is always bound.
QString sqlLiteral(const QString& text);

} // namespace velkin
