#pragma once

#include "data/ledger_side.h"

#include <QStringList>

namespace velkin {

class AppContext;

// Moves the rows of one book to the recycle bin by record number in one
// transaction: all of them or, after a reported failure, none.
bool deleteLedgerRows(AppContext& ctx, const LedgerSide& side, const QStringList& numbers);

} // namespace velkin
