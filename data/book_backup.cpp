#include "data/book_backup.h"

#include "data/app_context.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace velkin {

namespace {

bool fail(QString* error, const QString& what)
{
    if (error)
        *error = what;
    return false;
}

// Whether the file is a whole book: it opens and passes quick_check.
bool isSound(const QString& path)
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

} // namespace

bool backupBook(AppContext& ctx, const QString& target, QString* error)
{
    const QFileInfo info(target);
    if (!QDir().mkpath(info.absolutePath()))
        return fail(error, QStringLiteral("cannot make %1").arg(info.absolutePath()));
    QFile::setPermissions(info.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);

    sqlite3* copy = nullptr;
    if (sqlite3_open(partial.toUtf8().constData(), &copy) != SQLITE_OK) {
        sqlite3_close(copy);
        return fail(error, QStringLiteral("cannot write %1").arg(partial));
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", ctx.db().handle(), "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
    if (backup)
        sqlite3_backup_finish(backup);
    // A copy is a single file: no write-ahead log beside it.
    if (rc == SQLITE_DONE)
        sqlite3_exec(copy, "pragma journal_mode=delete", nullptr, nullptr, nullptr);
    const QString message = QString::fromUtf8(sqlite3_errmsg(copy));
    sqlite3_close(copy);
    if (rc != SQLITE_DONE) {
        QFile::remove(partial);
        return fail(error, message);
    }
    QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!isSound(partial)) {
        QFile::remove(partial);
        return fail(error, QStringLiteral("the copy does not pass its check"));
    }
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return fail(error, QStringLiteral("cannot move the copy to %1").arg(target));
    }
    return true;
}

} // namespace velkin
