#pragma once

#include <QSet>
#include <QString>

namespace velkin {

class Database;

// Version written to PRAGMA user_version by createSchema.
inline constexpr int kSchemaVersion = 1;

// Creates every table and index of a new book and fills the calendar
// tables (every month and day from 1980 through 2050).
void createSchema(Database& db);

// Creates the indexes, month sums and import tables and columns a book made by an
// earlier version lacks (the sums filled from its rows); nothing when it
// has them all.
// Throws DbError.
void addMissingIndexes(Database& db);

// True when the open database holds every table createSchema makes: a book
// of this program, not some other file or a book left half made.
bool hasEveryTable(Database& db);

// The names (lower case) of the tables createSchema makes.
QSet<QString> bookTableNames();

} // namespace velkin
