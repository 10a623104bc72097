#include "data/book_file.h"

#include "data/database.h"
#include "data/schema.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace velkin {

ReadOnlyBook::ReadOnlyBook(const QString& path)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // Another process opening the book at the same moment holds it for a
    // few milliseconds; that is no reason to call it foreign.
    sqlite3_busy_timeout(db_, kBusyWaitMs);
}

ReadOnlyBook::~ReadOnlyBook()
{
    sqlite3_close(db_);
}

bool isBookFile(const QString& path)
{
    return QFileInfo(path).isFile() && holdsBookTables(ReadOnlyBook(path).handle());
}

} // namespace velkin
