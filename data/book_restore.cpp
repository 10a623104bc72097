#include "data/book_restore.h"

#include "data/app_context.h"
#include "data/book_backup.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/installation.h"
#include "data/schema.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

#include <cstdio>

namespace velkin {

namespace {

// A read-only connection that closes itself.
class ReadOnlyBook {
public:
    explicit ReadOnlyBook(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~ReadOnlyBook() { sqlite3_close(db_); }
    ReadOnlyBook(const ReadOnlyBook&) = delete;
    ReadOnlyBook& operator=(const ReadOnlyBook&) = delete;

    sqlite3* handle() const { return db_; }

    // Whether it holds every table of a book.
    bool hasEveryTable() const
    {
        QSet<QString> missing = bookTableNames();
        sqlite3_stmt* st = nullptr;
        if (!db_ || sqlite3_prepare_v2(db_, "select name from sqlite_master where type = 'table'", -1, &st, nullptr)
                        != SQLITE_OK)
            return false;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            missing.remove(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower());
        sqlite3_finalize(st);
        return rc == SQLITE_DONE && missing.isEmpty();
    }

private:
    sqlite3* db_ = nullptr;
};

bool sameFile(const QString& a, const QString& b)
{
    const QString left = QFileInfo(a).canonicalFilePath();
    return !left.isEmpty() && left == QFileInfo(b).canonicalFilePath();
}

bool moveInPlace(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Closes the book so that its file holds everything: the log is emptied
// into it first. False (book left open) when another connection still
// keeps a log the file would lose.
bool closeWhole(AppContext& ctx)
{
    const QString book = ctx.databasePath();
    if (ctx.db().isOpen()) {
        try {
            ctx.db().exec(QStringLiteral("pragma wal_checkpoint(truncate)"));
        } catch (const DbError&) {
            return false;
        }
    }
    ctx.db().close();
    const QFileInfo log(book + QStringLiteral("-wal"));
    if (log.exists() && log.size() > 0)
        return false;
    QFile::remove(book + QStringLiteral("-wal"));
    QFile::remove(book + QStringLiteral("-shm"));
    return true;
}

} // namespace

QString safetyCopyPath(const AppContext& ctx)
{
    return ctx.appDir() + QStringLiteral("database/back/还原前备份_")
           + ctx.clock().now().toString(QStringLiteral("yyyyMMdd_HHmmss_"))
           + QFileInfo(ctx.databasePath()).fileName();
}

RestoreResult checkRestoreSource(AppContext& ctx, const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return RestoreResult::NotABook;
    if (sameFile(path, ctx.databasePath()))
        return RestoreResult::SameAsOpenBook;
    if (!isSoundDatabase(path) || !ReadOnlyBook(path).hasEveryTable())
        return RestoreResult::NotABook;
    return RestoreResult::Restored;
}

RestoreResult restoreBook(AppContext& ctx, const QString& source, Progress* progress, QString* safetyCopy)
{
    const RestoreResult check = checkRestoreSource(ctx, source);
    if (check != RestoreResult::Restored)
        return check;
    const QString book = ctx.databasePath();
    const QString staged = book + QStringLiteral(".restore");

    // The new book, copied whole beside the old one; the chosen file itself
    // is only read.
    {
        const ReadOnlyBook from(source);
        if (!copyDatabase(from.handle(), staged, nullptr, progress))
            return RestoreResult::Failed;
    }
    const QString safety = safetyCopyPath(ctx);
    if (!ctx.db().isOpen() || !backupBook(ctx, safety)) {
        QFile::remove(staged);
        return RestoreResult::Failed;
    }
    if (safetyCopy)
        *safetyCopy = safety;

    if (!closeWhole(ctx)) {
        QFile::remove(staged);
        if (!ctx.db().isOpen())
            openBook(ctx);
        return RestoreResult::Failed;
    }
    if (!moveInPlace(staged, book)) {
        QFile::remove(staged);
        openBook(ctx);
        return RestoreResult::Failed;
    }
    if (openBook(ctx))
        return RestoreResult::Restored;

    // The new book would not open: the safety copy goes back in its place
    // (copied, so that the safety copy itself stays).
    ctx.db().close();
    QFile::remove(book + QStringLiteral("-wal"));
    QFile::remove(book + QStringLiteral("-shm"));
    const QString back = book + QStringLiteral(".rollback");
    QFile::remove(back);
    if (QFile::copy(safety, back) && moveInPlace(back, book))
        openBook(ctx);
    QFile::remove(back);
    return RestoreResult::RolledBack;
}

} // namespace velkin
