#pragma once

#include "data/ledger_side.h"
#include "data/write_mode.h"

#include <QString>

namespace velkin {

class AppContext;

// How many of yesterday's manual entries of one book the logged-in account
// made; copies them to today in one transaction and logs the copy.
// Returns the number copied (0: nothing yesterday, nothing logged), or -1
// after a reported failure (nothing copied).
int copyFinace(AppContext& ctx, const LedgerSide& side);

// Logs a completed copy of a book for today (Insert; other modes do nothing).
bool setCopyStatus(AppContext& ctx, WriteMode mode, const QString& itemTypeCd,
                   const QString& itemCd, const QString& isCoyp);

// How many copies of the book were logged today, as text ("" after a
// reported failure).
QString GetCopyStatus(AppContext& ctx, const QString& itemTypeCd);

// The "复制昨天的帐务" command: refuses a second copy on one day, asks,
// copies and tells the user the outcome. True when rows were copied and
// the window's list must be reloaded.
bool copyYesterday(AppContext& ctx, const LedgerSide& side);

} // namespace velkin
