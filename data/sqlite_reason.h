#pragma once

#include <QString>

#include <sqlite3.h>

namespace velkin {

// SQLite's last failure on a connection with its extended code, for the
// failure log: "database is locked (5)".
inline QString sqliteReason(sqlite3* db)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(db))).arg(sqlite3_extended_errcode(db));
}

} // namespace velkin
