#include "data/book_restore.h"

#include "data/app_context.h"
#include "data/book_backup.h"
#include "data/book_file.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/failure_report.h"
#include "data/installation.h"
#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include <unistd.h>

namespace velkin {

namespace {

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
        } catch (const DbError& e) {
            logDbFailure(e);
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

namespace {

// Where a safety copy stands among the others: its time, then its counter
// (1 for the first of its second). Invalid for names this program did not
// give.
struct SafetyCopy {
    QString stamp;
    int number = 0;
    QString file;
};

std::optional<SafetyCopy> safetyCopyOf(const QString& file)
{
    static const QRegularExpression name(QStringLiteral(R"(^还原前备份_(\d{8}_\d{6})(?:-(\d+))?_.+$)"));
    const auto m = name.match(file);
    if (!m.hasMatch() || file.endsWith(QLatin1String(".part")))
        return std::nullopt;
    return SafetyCopy{m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt(), file};
}

QList<SafetyCopy> safetyCopies(const QDir& back)
{
    QList<SafetyCopy> copies;
    for (const QString& file : back.entryList({QStringLiteral("还原前备份_*")}, QDir::Files))
        if (const auto copy = safetyCopyOf(file))
            copies.append(*copy);
    return copies;
}

} // namespace

QString safetyCopyPath(const AppContext& ctx)
{
    const QDir back(ctx.appDir() + QStringLiteral("database/back"));
    const QString stamp = ctx.clock().now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    int last = 0;
    for (const SafetyCopy& copy : safetyCopies(back))
        if (copy.stamp == stamp)
            last = std::max(last, copy.number);
    // Never over an earlier copy, and numbered after every copy of the same
    // second, so that the newest sorts last.
    const QString book = QLatin1Char('_') + QFileInfo(ctx.databasePath()).fileName();
    return back.filePath(QStringLiteral("还原前备份_") + stamp
                         + (last == 0 ? QString() : QLatin1Char('-') + QString::number(last + 1)) + book);
}

void clearRestoreLeftovers(const AppContext& ctx)
{
    const QFileInfo book(ctx.databasePath());
    const QString name = book.fileName();
    const auto removeMatching = [](const QString& folder, const QStringList& patterns) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(patterns, QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(dir.filePath(file));
    };
    removeMatching(book.absolutePath(), {name + QStringLiteral(".restore*"), name + QStringLiteral(".rollback*")});
    removeMatching(ctx.appDir() + QStringLiteral("database/back"),
                   {QStringLiteral("*.part"), QStringLiteral("*.part-journal"), QStringLiteral("*.part-wal"),
                    QStringLiteral("*.part-shm")});
}

QString restoreFailureText(RestoreResult result)
{
    switch (result) {
    case RestoreResult::NotABook:
        return QStringLiteral("所选文件不是本软件的财务数据文件，请重新选择");
    case RestoreResult::SameAsOpenBook:
        return QStringLiteral("所选文件就是当前正在使用的数据文件，请选择备份文件");
    case RestoreResult::Busy:
        return QStringLiteral("财务数据正在被其他程序使用（如命令行备份、导出或自动记账），请等它结束后再还原");
    case RestoreResult::RolledBack:
        return QStringLiteral("数据还原失败：所选文件无法打开，原来的数据已恢复");
    case RestoreResult::NotPutBack:
        return QStringLiteral("数据还原失败：所选文件无法打开，原来的数据也未能放回。"
                              "请从备份文件夹中文件名以“还原前备份”开头的文件再次还原");
    case RestoreResult::Restored:
    case RestoreResult::Failed:
        break;
    }
    return QStringLiteral("数据还原失败");
}

namespace {

// Safety copies beyond the newest few go, oldest first. Only names this
// program gives are touched.
void pruneSafetyCopies(const AppContext& ctx)
{
    const QDir back(ctx.appDir() + QStringLiteral("database/back"));
    QList<SafetyCopy> copies = safetyCopies(back);
    std::sort(copies.begin(), copies.end(), [](const SafetyCopy& a, const SafetyCopy& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.number > b.number;
    });
    for (qsizetype i = kSafetyCopiesKept; i < copies.size(); ++i)
        QFile::remove(back.filePath(copies.at(i).file));
}

// Keeps the book to this process alone for the life of the object, and
// gives back the hold it had before.
class AloneWithBook {
public:
    explicit AloneWithBook(AppContext& ctx) : lock_(ctx.bookLock()), before_(lock_.hold())
    {
        alone_ = lock_.take(BookLock::Hold::Exclusive);
    }
    ~AloneWithBook()
    {
        if (alone_)
            lock_.take(before_);
    }
    AloneWithBook(const AloneWithBook&) = delete;
    AloneWithBook& operator=(const AloneWithBook&) = delete;
    bool alone() const { return alone_; }

private:
    BookLock& lock_;
    BookLock::Hold before_;
    bool alone_ = false;
};

} // namespace

RestoreResult checkRestoreSource(AppContext& ctx, const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return RestoreResult::NotABook;
    if (sameFile(path, ctx.databasePath()))
        return RestoreResult::SameAsOpenBook;
    if (!isSoundDatabase(path) || !isBookFile(path))
        return RestoreResult::NotABook;
    if (!AloneWithBook(ctx).alone())
        return RestoreResult::Busy;
    return RestoreResult::Restored;
}

RestoreResult restoreBook(AppContext& ctx, const QString& source, Progress* progress, QString* safetyCopy)
{
    return restoreBook(ctx, source, progress, safetyCopy, [](AppContext& c) { return openBook(c); });
}

RestoreResult restoreBook(AppContext& ctx, const QString& source, Progress* progress, QString* safetyCopy,
                          const BookOpener& open)
{
    const AloneWithBook alone(ctx);
    const RestoreResult check = checkRestoreSource(ctx, source);
    if (check != RestoreResult::Restored)
        return check;
    clearRestoreLeftovers(ctx);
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
            open(ctx);
        return RestoreResult::Failed;
    }
    // The old book's file stays reachable under a second name, so that
    // putting it back is a rename: it needs no room on a disk that may be
    // what made the new book fail.
    const QString kept = book + QStringLiteral(".rollback");
    QFile::remove(kept);
    const bool linked = ::link(QFile::encodeName(book).constData(), QFile::encodeName(kept).constData()) == 0;
    if (!moveInPlace(staged, book)) {
        QFile::remove(staged);
        QFile::remove(kept);
        open(ctx);
        return RestoreResult::Failed;
    }
    if (open(ctx)) {
        QFile::remove(kept);
        pruneSafetyCopies(ctx);
        return RestoreResult::Restored;
    }

    // The new book would not open: the old one goes back in its place (from
    // the safety copy, which stays, where the file system has no links).
    ctx.db().close();
    QFile::remove(book + QStringLiteral("-wal"));
    QFile::remove(book + QStringLiteral("-shm"));
    bool putBack = linked && moveInPlace(kept, book);
    if (!putBack) {
        QFile::remove(kept);
        putBack = QFile::copy(safety, kept) && moveInPlace(kept, book);
    }
    QFile::remove(kept);
    if (!putBack)
        return RestoreResult::NotPutBack;
    open(ctx);
    return RestoreResult::RolledBack;
}

} // namespace velkin
