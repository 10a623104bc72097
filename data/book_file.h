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

    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// Whether the file is a book of this program (every table with its
// columns; an earlier version's book passes). Only reads the file.
bool isBookFile(const QString& path);

} // namespace velkin
