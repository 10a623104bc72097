#include "data/book_backup.h"

#include "data/app_context.h"
#include "data/file_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>

namespace velkin {

namespace {

// Pages copied between progress reports: a few megabytes.
constexpr int kPagesPerStep = 1024;

bool fail(QString* error, const QString& what)
{
    if (error)
        *error = what;
    return false;
}

} // namespace

bool isSoundDatabase(const QString& path)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "pragma quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW
         && QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == QLatin1String("ok");
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

bool copyDatabase(sqlite3* source, const QString& target, QString* error, Progress* progress)
{
    if (!source)
        return fail(error, QStringLiteral("no database is open"));
    const QFileInfo info(target);
    if (!QDir().mkpath(info.absolutePath()))
        return fail(error, QStringLiteral("cannot make %1").arg(info.absolutePath()));
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);

    sqlite3* copy = nullptr;
    if (sqlite3_open(partial.toUtf8().constData(), &copy) != SQLITE_OK) {
        sqlite3_close(copy);
        QFile::remove(partial);
        return fail(error, QStringLiteral("cannot write %1").arg(partial));
    }
    // Private from the first byte: a book is the family's money records.
    QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    int rc = backup ? SQLITE_OK : sqlite3_errcode(copy);
    bool started = false;
    while (backup && (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)) {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (progress) {
            const int total = sqlite3_backup_pagecount(backup);
            if (!started) {
                progress->start(total);
                started = true;
            }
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
    const QString message = QString::fromUtf8(sqlite3_errmsg(copy));
    sqlite3_close(copy);
    if (rc != SQLITE_DONE) {
        QFile::remove(partial);
        return fail(error, message);
    }
    if (!isSoundDatabase(partial)) {
        QFile::remove(partial);
        return fail(error, QStringLiteral("the copy does not pass its check"));
    }
    // rename() replaces an earlier file in one step: never a moment without one.
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(partial);
        return fail(error, QStringLiteral("cannot move the copy to %1").arg(target));
    }
    return true;
}

bool backupBook(AppContext& ctx, const QString& target, QString* error, Progress* progress)
{
    const QFileInfo info(target);
    const bool folderExisted = info.absoluteDir().exists();
    const bool copied = copyDatabase(ctx.db().handle(), target, error, progress);
    if (!folderExisted && info.absoluteDir().exists())
        QFile::setPermissions(info.absolutePath(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return copied;
}

} // namespace velkin
