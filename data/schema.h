#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace velkin {

class Database;
class LongWork;

// Version written to PRAGMA user_version by createSchema.
inline constexpr int kSchemaVersion = 1;

// Creates every table and index of a new book and fills the calendar
// tables (every month and day an entry may carry, firstEntryDate() to
// lastEntryDate()).
void createSchema(Database& db);

// Creates the indexes, month sums and import tables and columns a book made
// by an earlier version lacks (the sums filled from its rows), and extends
// its calendar tables to every date an entry may carry; nothing when it has
// them all.
// The tables and triggers are what analyses, budgets and warnings read:
// when they cannot be made, nothing is and DbError is thrown. The plain
// indexes only make the book faster: when they cannot be made the rest
// still is, and false is returned.
// `work` is told while it runs (building the indexes of a large book takes
// seconds); it cannot be stopped halfway.
bool addMissingIndexes(Database& db, LongWork* work = nullptr);

// True when the open database holds every table createSchema makes, each
// with every column the program reads: a book of this program, not some
// other file with the same table names or a book left half made. The
// tables and indexes that addMissingIndexes brings are not required, so a
// book of an earlier version passes.
bool hasEveryTable(Database& db);
// The same on any SQLite connection (a read-only one leaves the file as it
// was). When SQLite could not read the tables at all, `failure` gets its
// reason; it stays empty for a file that reads but is no book.
bool holdsBookTables(sqlite3* db, QString* failure = nullptr);

// The names (lower case) of the tables createSchema makes.
QSet<QString> bookTableNames();

// The columns (lower case, sorted) createSchema gives one of those tables.
QStringList bookTableColumns(const QString& table);

} // namespace velkin
