#pragma once

#include "data/ledger_side.h"

#include <QDate>
#include <QString>

namespace velkin {

class AppContext;
class Query;

// What an entry or edit dialog shows and saves: one ledger row with its
// member and form of payment by name, as the lists show them.
struct EntryForm {
    QString no; // record number of an edited row; empty for a new one
    QDate date;
    QString itemCd;
    QString fullItemName;
    double amount = 0;
    QString memberName;
    QString wayName;
    QString remark;
};

// The code of a member as the lists name it (blanks removed); empty for
// none.
QString memberCodeOf(AppContext& ctx, const QString& memberName);

// The current row of a ledger or query list; an empty form when the list
// has no row.
EntryForm currentRowForm(const Query& list, const LedgerSide& side);

// A new row: the member and form of payment are looked up by name (none
// when the name matches nothing), their uses and the item's are recorded
// under the ledger window's module, and the row is written by hand
// (isauto "0"). False after a reported failure: nothing is written then.
bool saveNewEntry(AppContext& ctx, const LedgerSide& side, const EntryForm& form);

// An edited row (form.no): written over, without usage records.
bool saveEditedEntry(AppContext& ctx, const LedgerSide& side, const EntryForm& form);

} // namespace velkin
