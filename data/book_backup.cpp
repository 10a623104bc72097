/*
 * Copies an open SQLite database to a file with the online backup API. It writes to a ".part" file
 * beside the target, made private from the start, and reports page progress. The copy is switched
 * to a plain journal, checked with quick_check, and renamed over the target. Before anything is
 * written, the target is compared by real path with the book and its side files. Each failure
 * removes the partial copy and its side files and returns a message for the user.
 */
#include "data/book_backup.h"

#include "data/app_context.h"
#include "data/book_file.h"
#include "data/file_dialogs.h"
#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>

namespace velkin {

namespace {

// Pages copied between progress reports: a few megabytes.
constexpr int kPagesPerStep = 1024;

// The message is stored only when the caller asked for one; the result is always false.
bool fail(QString* error, const QString& what)
{
    if (error)
        *error = what;
    return false;
}

// The copy being written and the journal SQLite keeps beside it.
void removeCopy(const QString& partial)
{
    for (const char* side : {"", "-journal", "-wal", "-shm"})
        QFile::remove(partial + QLatin1String(side));
}

// The file, or the file it would be, by its real folder: a target written
// through a link or with ".." still names the same file.
QString realPath(const QString& path)
{
    // When the folder does not exist, the canonical path is empty and the plain absolute folder is
    // used, so a target not yet made still compares.
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

bool isPartOfBook(const QString& target, const QString& book)
{
    const QString real = realPath(target);
    // The target is refused when it matches the book or any of its journal, log or shared-memory
    // files.
    for (const char* side : {"", "-wal", "-shm", "-journal"})
        if (real == realPath(book + QLatin1String(side)))
            return true;
    return false;
}

} // namespace

bool isSoundDatabase(const QString& path)
{
    // Opened read-only, so checking never changes the file. A file that would not open gives a
    // null handle and fails the check.
    const ReadOnlyBook book(path);
    sqlite3* db = book.handle();
    sqlite3_stmt* st = nullptr;
    const bool ok = db && sqlite3_prepare_v2(db, "pragma quick_check", -1, &st, nullptr) == SQLITE_OK
                    && sqlite3_step(st) == SQLITE_ROW
                    && QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == QLatin1String("ok");
    sqlite3_finalize(st);
    return ok;
}

bool copyDatabase(sqlite3* source, const QString& target, QString* error, Progress* progress)
{
    if (!source)
        return fail(error, QStringLiteral("没有打开的财务数据"));
    // The file name is empty for a database without a file, and the self-copy check is then
    // skipped.
    const char* sourceFile = sqlite3_db_filename(source, "main");
    if (sourceFile && *sourceFile && isPartOfBook(target, QString::fromUtf8(sourceFile)))
        return fail(error, QStringLiteral("不能备份到正在使用的数据文件本身：%1").arg(target));
    const QFileInfo info(target);
    if (!makePrivateFolder(info.absolutePath()))
        return fail(error, QStringLiteral("无法创建文件夹%1").arg(info.absolutePath()));
    const QString partial = target + QStringLiteral(".part");
    // Leftovers of an earlier failed attempt are cleared, so the new copy starts from nothing.
    removeCopy(partial);

    sqlite3* copy = nullptr;
    // Private from the first byte: a book is the family's money records.
    if (!createPrivateFile(partial) || sqlite3_open(partial.toUtf8().constData(), &copy) != SQLITE_OK) {
        // Closes a handle SQLite may have allocated even when opening failed.
        sqlite3_close(copy);
        removeCopy(partial);
        return fail(error, QStringLiteral("无法写入%1").arg(partial));
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    // When the backup cannot start, rc takes the copy's error, so the loop is skipped and the
    // function fails below.
    int rc = backup ? SQLITE_OK : sqlite3_errcode(copy);
    bool started = false;
    // Busy and locked steps are retried at once. For a 3000-page book, the first two steps copy
    // 1024 pages each and the third copies the rest and returns done.
    while (backup && (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)) {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (progress) {
            const int total = sqlite3_backup_pagecount(backup);
            // The page count is only known after the first step, so progress starts after it.
            if (!started) {
                progress->start(total);
                started = true;
            }
            // After the first step of a 3000-page book, 1976 pages remain and the progress shows
            // 1024.
            progress->setValue(total - sqlite3_backup_remaining(backup));
        }
    }
    if (backup)
        sqlite3_backup_finish(backup);
    if (progress && started)
        progress->finish();
    // A copy is a single file: no write-ahead log beside it.
    if (rc == SQLITE_DONE)
        sqlite3_exec(copy, "pragma journal_mode=delete", nullptr, nullptr, nullptr);
    // Read before closing, while the handle still exists, so a full disk can be told apart.
    const int code = sqlite3_errcode(copy);
    sqlite3_close(copy);
    if (rc != SQLITE_DONE) {
        removeCopy(partial);
        return fail(error, code == SQLITE_FULL ? QStringLiteral("磁盘空间不足，无法写入%1").arg(target)
                                               : QStringLiteral("无法写入%1").arg(target));
    }
    // The copy is checked while it is still the ".part" file, so a bad copy never replaces an
    // earlier target.
    if (!isSoundDatabase(partial)) {
        removeCopy(partial);
        return fail(error, QStringLiteral("备份文件未通过检查：%1").arg(target));
    }
    // rename() replaces an earlier file in one step: never a moment without one.
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        removeCopy(partial);
        return fail(error, QStringLiteral("无法写入%1").arg(target));
    }
    return true;
}

bool backupBook(AppContext& ctx, const QString& target, QString* error, Progress* progress)
{
    // Checked against the path the context names; copyDatabase checks again against the file the
    // connection reports.
    if (isPartOfBook(target, ctx.databasePath()))
        return fail(error, QStringLiteral("不能备份到正在使用的数据文件本身：%1").arg(target));
    return copyDatabase(ctx.db().handle(), target, error, progress);
}

} // namespace velkin
