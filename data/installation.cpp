#include "data/installation.h"

#include "data/app_context.h"
#include "data/password_hash.h"
#include "data/prompter.h"
#include "data/schema.h"
#include "data/seed_data.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

namespace velkin {

namespace {

const QString kInitialPasswordKey = QStringLiteral("initPwd");

QString installedSettingsText(const QString& appDir)
{
    QFile file(QStringLiteral(":/data/init1.ini"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("${APPDIR}"), appDir);
}

bool installSettings(AppContext& ctx)
{
    const QString path = ctx.settings().path();
    if (!QFile::exists(path)) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(installedSettingsText(ctx.appDir()).toUtf8()) < 0 || !file.commit()) {
            ctx.prompter().error(kSystemTitle, QStringLiteral("Unable to write to %1").arg(path));
            return false;
        }
    }
    return true;
}

// Builds the new book beside its final name and moves it into place only
// when complete, so an interrupted first start leaves no half-made file.
bool installDatabase(AppContext& ctx)
{
    const QString path = ctx.databasePath();
    if (QFile::exists(path))
        return true;
    const QString building = path + QStringLiteral(".new");
    for (const QString& leftover :
         {building, building + QStringLiteral("-wal"), building + QStringLiteral("-shm")})
        QFile::remove(leftover);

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
        QFile::remove(building);
        ctx.prompter().error(kSystemTitle, QStringLiteral("数据库创建失败：%1").arg(e.message()));
        return false;
    }
    for (const QString& side : {building + QStringLiteral("-wal"), building + QStringLiteral("-shm")})
        QFile::remove(side);
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        ctx.prompter().error(kSystemTitle, QStringLiteral("Unable to write to %1").arg(path));
        return false;
    }
    return true;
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
        if (!root.mkpath(sub)) {
            ctx.prompter().error(kSystemTitle,
                                 QStringLiteral("Unable to write to %1").arg(root.filePath(sub)));
            return false;
        }
    }
    return installSettings(ctx) && installDatabase(ctx);
}

bool openDatabase(AppContext& ctx)
{
    // [login] pwd asked for a password on the old database file; the SQLite
    // book is not encrypted, so the key is read and has no effect.
    (void)ctx.settings().GetIniValue(QStringLiteral("login"), QStringLiteral("pwd"));
    try {
        if (!QFile::exists(ctx.databasePath()))
            throw DbError(QStringLiteral("missing"));
        ctx.db().open(ctx.databasePath());
        return true;
    } catch (const DbError&) {
        ctx.db().close();
        ctx.prompter().error(kSystemTitle, QStringLiteral("数据库连接异常阿"));
        return false;
    }
}

} // namespace velkin
