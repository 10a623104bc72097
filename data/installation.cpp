#include "data/installation.h"

#include "data/app_context.h"
#include "data/book_file.h"
#include "data/book_restore.h"
#include "data/failure_report.h"
#include "data/password_hash.h"
#include "data/prompter.h"
#include "data/schema.h"
#include "data/seed_data.h"
#include "platform/private_files.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryFile>

#include <cstdio>

namespace velkin {

namespace {

const QString kInitialPasswordKey = QStringLiteral("initPwd");

// How long a first start waits for another one that is building the book.
constexpr int kBuildWaitMs = 60'000;
// How long opening waits for another process that has the book to itself.
constexpr int kShortWaitMs = 2'000;

QString installedSettingsText(const QString& appDir)
{
    QFile file(QStringLiteral(":/data/init1.ini"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("${APPDIR}"), appDir);
}

void reportWriteFailure(AppContext& ctx, const QString& path)
{
    ctx.prompter().error(kSystemTitle, QStringLiteral("Unable to write to %1").arg(path));
}

bool installSettings(AppContext& ctx)
{
    const QString path = ctx.settings().path();
    if (!QFile::exists(path)) {
        if (!writeWholeFile(path, installedSettingsText(ctx.appDir()).toUtf8())) {
            reportWriteFailure(ctx, path);
            return false;
        }
    }
    return true;
}

QStringList withSideFiles(const QString& book)
{
    return {book, book + QStringLiteral("-wal"), book + QStringLiteral("-shm")};
}

// A zero-byte book holds nothing (two first starts of an older version
// could leave one) and is made anew like a missing one.
bool bookNeedsBuilding(const QString& path)
{
    const QFileInfo book(path);
    return !book.exists() || (book.isFile() && book.size() == 0);
}

void removeFiles(const QStringList& files)
{
    for (const QString& file : files)
        QFile::remove(file);
}

// Builds the new book beside its final name and moves it into place only
// when complete, so an interrupted first start leaves no half-made file.
// Two starts at once take turns: the second finds the book made.
bool installDatabase(AppContext& ctx)
{
    const QString path = ctx.databasePath();
    if (!bookNeedsBuilding(path))
        return true;
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(0); // a lock is stale only when its owner is gone
    if (!lock.tryLock(kBuildWaitMs)) {
        reportWriteFailure(ctx, path);
        return false;
    }
    if (!bookNeedsBuilding(path))
        return true;

    const QString building = path + QStringLiteral(".new");
    removeFiles(withSideFiles(building));
    if (!createPrivateFile(building)) {
        reportWriteFailure(ctx, path);
        return false;
    }
    const QString initial = initialPassword(ctx);
    try {
        Database db;
        db.setNowSource([&ctx] { return ctx.clock().now(); });
        db.open(building);
        createSchema(db);
        insertSeedRows(db, hashPassword(initial), ctx.clock().now());
        db.exec(QStringLiteral("pragma wal_checkpoint(truncate)"));
        db.close();
    } catch (const DbError& e) {
        removeFiles(withSideFiles(building));
        ctx.prompter().error(kSystemTitle, QStringLiteral("数据库创建失败：%1").arg(e.message()));
        return false;
    }
    // An empty book's log would be read into the new book; rename() then
    // replaces the empty book in one step.
    removeFiles(withSideFiles(building).mid(1) + withSideFiles(path).mid(1));
    if (::rename(QFile::encodeName(building).constData(), QFile::encodeName(path).constData()) != 0) {
        removeFiles(withSideFiles(building));
        reportWriteFailure(ctx, path);
        return false;
    }
    return true;
}

// Every process that opens the book holds its lock (a process that must be
// alone with it takes that before). The first to come clears what an
// interrupted restore left behind.
bool holdBook(AppContext& ctx)
{
    BookLock& lock = ctx.bookLock();
    if (lock.hold() != BookLock::Hold::None)
        return true;
    if (lock.take(BookLock::Hold::Exclusive))
        clearRestoreLeftovers(ctx);
    // Another process starting at the same moment may hold it alone for
    // the few milliseconds that clearing takes.
    return lock.waitFor(BookLock::Hold::Shared, kShortWaitMs);
}

} // namespace

QString initialPassword(const AppContext& ctx)
{
    const QString value = ctx.settings().GetIniValue(QStringLiteral("login"), kInitialPasswordKey);
    if (value != kMissingValue)
        return value;
    // A settings file kept from an older install may lack the key: take the
    // installed one's.
    QTemporaryFile copy;
    if (!copy.open() || copy.write(installedSettingsText(ctx.appDir()).toUtf8()) < 0 || !copy.flush())
        return value;
    return IniFile(copy.fileName(), nullptr).GetIniValue(QStringLiteral("login"), kInitialPasswordKey);
}

QString defaultAppDir()
{
    QString dir = qEnvironmentVariable("VELKIN_HOME");
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.local/share/velkin");
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

bool installMissingFiles(AppContext& ctx)
{
    const QDir root(ctx.appDir());
    for (const QString& sub : {QStringLiteral("."), QStringLiteral("database"),
                               QStringLiteral("database/back"), QStringLiteral("exportDate")}) {
        if (!makePrivateFolder(root.filePath(sub))) {
            reportWriteFailure(ctx, root.filePath(sub));
            return false;
        }
    }
    return installSettings(ctx) && installDatabase(ctx);
}

bool openBook(AppContext& ctx, LongWork* upgrade)
{
    // [login] pwd asked for a password on the old database file; the SQLite
    // book is not encrypted, so the key is read and has no effect.
    (void)ctx.settings().GetIniValue(QStringLiteral("login"), QStringLiteral("pwd"));
    if (!holdBook(ctx))
        return false;
    try {
        // Checked read-only first: a file that is not a book is left as it
        // was (opening for writing would switch it to a write-ahead log).
        QString unreadable;
        if (!isBookFile(ctx.databasePath(), &unreadable))
            throw DbError(unreadable.isEmpty() ? QStringLiteral("not a book of this program")
                                               : QStringLiteral("the book cannot be read: %1").arg(unreadable));
        ctx.db().open(ctx.databasePath());
        if (!hasEveryTable(ctx.db()))
            throw DbError(QStringLiteral("not a book of this program"));
    } catch (const DbError& e) {
        logDbFailure(e);
        ctx.db().close();
        return false;
    }
    try {
        // Without the newer indexes the book is slower, not wrong: a book
        // that cannot take them now (read-only, busy) still opens.
        (void)addMissingIndexes(ctx.db(), upgrade);
    } catch (const DbError& e) {
        logDbFailure(e);
        // Without its month totals or import tables every analysis, budget
        // and warning would be wrong or fail.
        ctx.db().close();
        return false;
    }
    return true;
}

bool openDatabase(AppContext& ctx, LongWork* upgrade)
{
    if (openBook(ctx, upgrade)) {
        // Said once here, rather than as a database failure at every save.
        if (ctx.db().isReadOnly())
            ctx.prompter().warning(kSystemTitle,
                                   QStringLiteral("数据文件“%1”是只读的：当前用户没有写入它的权限，"
                                                  "所做的修改都无法保存。请检查该文件及其所在文件夹的权限。")
                                       .arg(QDir::toNativeSeparators(ctx.databasePath())));
        return true;
    }
    if (ctx.bookLock().hold() == BookLock::Hold::None)
        ctx.prompter().error(kSystemTitle, QStringLiteral("财务数据正在被其他程序使用（还原、导入或自动记账），请稍后再打开本程序"));
    else
        ctx.prompter().error(kSystemTitle, kDbConnectionFailure);
    return false;
}

} // namespace velkin
