#include "data/book_file.h"

#include "data/database.h"
#include "data/schema.h"
#include "data/sqlite_reason.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace velkin {

ReadOnlyBook::ReadOnlyBook(const QString& path)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        failure_ = db_ ? sqliteReason(db_) : QStringLiteral("out of memory");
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

bool isBookFile(const QString& path, QString* failure)
{
    if (!QFileInfo(path).isFile())
        return false;
    const ReadOnlyBook book(path);
    if (!book.handle()) {
        if (failure)
            *failure = book.failure();
        return false;
    }
    return holdsBookTables(book.handle(), failure);
}

} // namespace velkin
