#pragma once

#include <QString>

namespace velkin {

class Database;

// Creates the month totals (each book's amounts per ledger account, month,
// item and member) with the triggers that keep them; a book that had none
// gets the totals of the rows it holds. Throws DbError.
void addMonthTotals(Database& db);

// Many new rows of one book ("payout", "income") written at once. The
// per-row trigger that keeps the month totals is dropped while they go in,
// and finish() adds their totals with one grouped statement and puts the
// trigger back. Only inside a transaction, so that a rollback restores the
// trigger and the totals with the rows: outside one the constructor throws
// DbError and changes nothing. Throws DbError.
class MonthTotalsBulkInsert
{
public:
    MonthTotalsBulkInsert(Database& db, const QString& book);
    // Adds the totals of the rows written since the last call, so that a
    // long write groups a part at a time rather than sorting all at once.
    void addWritten();
    void finish();

private:
    Database& db_;
    QString book_;
    qint64 lastRowBefore_;
};

} // namespace velkin
