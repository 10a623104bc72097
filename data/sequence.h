#pragma once

#include <QString>

namespace velkin {

class AppContext;
class Database;

// The next record number of a counter: seqType followed by the counter's
// new value ("SR1", "SR2", …). Each call consumes a number, even when the
// caller then abandons its insert, so no number is handed out twice. Empty
// (after telling the user) when the database fails.
QString CreateSequSEQ(AppContext& ctx, const QString& seqType);

// Consumes `count` values of a counter at once (inside the caller's
// transaction) and gives the first; throws DbError.
qlonglong reserveSequence(Database& db, const QString& seqType, int count);

} // namespace velkin
