#pragma once

#include <QString>

struct sqlite3;

namespace velkin {

// A read-only connection to a database file that closes itself. Opening
// it changes nothing in the file: a foreign file stays as it was.
class ReadOnlyBook {
public:
    explicit ReadOnlyBook(const QString& path);
    ~ReadOnlyBook();
    ReadOnlyBook(const ReadOnlyBook&) = delete;
    ReadOnlyBook& operator=(const ReadOnlyBook&) = delete;

    // Null when the file would not open; failure() then says why.
    sqlite3* handle() const { return db_; }
    const QString& failure() const { return failure_; }

private:
    sqlite3* db_ = nullptr;
    QString failure_;
};

// Whether the file is a book of this program (every table with its
// columns; an earlier version's book passes). Only reads the file. When
// SQLite could not read it (not a database, locked, unreadable), `failure`
// gets SQLite's reason; it stays empty for a missing file and for a
// database without our tables.
bool isBookFile(const QString& path, QString* failure = nullptr);

} // namespace velkin
