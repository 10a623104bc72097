#pragma once

#include <QDateTime>
#include <QString>

namespace velkin {

class Database;

// Fills a new book (whose tables createSchema made) with the rows the
// program expects: the system account, the code families, a starter tree
// of finance items, the backup schedule and the grid column settings.
// The account's password is stored as the given hash, never in clear.
void insertSeedRows(Database& db, const QString& initialPasswordHash, const QDateTime& now);

} // namespace velkin
