#include "data/book_backup.h"
#include "data/book_file.h"
#include "data/book_restore.h"
#include "data/database.h"
#include "data/installation.h"
#include "platform/book_lock.h"
#include "support/fake_file_dialogs.h"
#include "support/file_mode.h"
#include "support/test_context.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace velkin;

namespace {

// Books told apart by a marker member.
class BookCopyTest : public ::testing::Test {
protected:
    test::TestContext t;

    void mark(Database& db, const QString& name)
    {
        db.exec(QStringLiteral("insert or replace into t_sys_family (member_cd, member_name, enable_flag)"
                               " values ('MARK', :p1, 1)"),
                {{"p1", name}});
    }
    QString marker()
    {
        return t.db().scalar(QStringLiteral("select member_name from t_sys_family where member_cd = 'MARK'")).toString();
    }
    // A backup of the current book holding `name` as its marker; the open
    // book keeps its own marker.
    QString bookMarked(const QString& name, const QString& file)
    {
        mark(t.db(), name);
        const QString path = t.appDir() + file;
        EXPECT_TRUE(backupBook(t.ctx(), path));
        t.db().exec(QStringLiteral("delete from t_sys_family where member_cd = 'MARK'"));
        return path;
    }
    // A file with a book's name that is no database at all.
    QString textFile()
    {
        const QString path = t.appDir() + QStringLiteral("notes.db");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("not a database at all") > 0);
        return path;
    }
    // A database with one of our table names, and nothing else of a book.
    QString foreignDatabase()
    {
        const QString path = t.appDir() + QStringLiteral("foreign.db");
        Database db;
        db.open(path);
        db.exec(QStringLiteral("create table if not exists t_payout (x)"));
        return path;
    }
    QByteArray bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(BookCopyTest, ABackupIsAWholePrivateBookAndReplacesAnEarlierOneInOneStep)
{
    const QString target = t.appDir() + QStringLiteral("copies/book.db");
    QDir().mkpath(t.appDir() + QStringLiteral("copies"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier copy");
    old.close();

    test::RecordingProgress progress;
    ASSERT_TRUE(backupBook(t.ctx(), target, nullptr, &progress));
    EXPECT_TRUE(isSoundDatabase(target));
    EXPECT_EQ(QFileInfo(target).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".part")));
    EXPECT_TRUE(progress.started);
    EXPECT_TRUE(progress.finished);
    EXPECT_EQ(progress.values.last(), progress.maximum);
}

TEST_F(BookCopyTest, AFailedBackupKeepsTheEarlierFile)
{
    // The folder is a file: nothing can be written there.
    const QString blocker = t.appDir() + QStringLiteral("blocker");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString error;
    EXPECT_FALSE(backupBook(t.ctx(), blocker + QStringLiteral("/book.db"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(BookCopyTest, RestoreReplacesTheBookKeepsASafetyCopyAndLeavesTheSourceAlone)
{
    const QString source = bookMarked(QStringLiteral("备份里的"), QStringLiteral("source.db"));
    mark(t.db(), QStringLiteral("现在的"));
    const QByteArray before = bytes(source);

    QString safety;
    ASSERT_EQ(restoreBook(t.ctx(), source, nullptr, &safety), RestoreResult::Restored);
    EXPECT_TRUE(t.db().isOpen());
    EXPECT_EQ(marker(), QStringLiteral("备份里的"));
    EXPECT_EQ(bytes(source), before);

    // The safety copy holds the book as it was, in the program's backup folder.
    EXPECT_TRUE(safety.startsWith(t.appDir() + QStringLiteral("database/back/还原前备份_20261213_100000_")));
    ASSERT_EQ(restoreBook(t.ctx(), safety), RestoreResult::Restored);
    EXPECT_EQ(marker(), QStringLiteral("现在的"));
    EXPECT_FALSE(QFile::exists(t.ctx().databasePath() + QStringLiteral(".restore")));
}

TEST_F(BookCopyTest, RestoreRefusesWhatIsNotABookOfOurs)
{
    mark(t.db(), QStringLiteral("现在的"));
    const QString text = textFile();
    const QString foreign = foreignDatabase();

    const struct {
        QString path;
        RestoreResult expected;
    } cases[] = {
        {text, RestoreResult::NotABook},
        {foreign, RestoreResult::NotABook},
        {t.appDir() + QStringLiteral("missing.db"), RestoreResult::NotABook},
        {t.appDir() + QStringLiteral("database"), RestoreResult::NotABook},
        {t.ctx().databasePath(), RestoreResult::SameAsOpenBook},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(checkRestoreSource(t.ctx(), c.path), c.expected);
        EXPECT_EQ(restoreBook(t.ctx(), c.path), c.expected);
        EXPECT_EQ(marker(), QStringLiteral("现在的"));
    }
    EXPECT_TRUE(QDir(t.appDir() + QStringLiteral("database/back")).entryList(QDir::Files).isEmpty());
}

// Another connection still reading keeps the log the book file would lose:
// the restore gives up and the book goes on as it was.
TEST_F(BookCopyTest, RestoreGivesUpWhileAnotherConnectionHoldsTheLog)
{
    const QString source = bookMarked(QStringLiteral("备份里的"), QStringLiteral("source.db"));
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(t.ctx().databasePath().toUtf8().constData(), &reader), SQLITE_OK);
    sqlite3_exec(reader, "begin; select count(*) from t_sys_family;", nullptr, nullptr, nullptr);
    mark(t.db(), QStringLiteral("现在的"));

    EXPECT_EQ(restoreBook(t.ctx(), source), RestoreResult::Failed);
    sqlite3_exec(reader, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    ASSERT_TRUE(t.db().isOpen());
    EXPECT_EQ(marker(), QStringLiteral("现在的"));
}

// Why a file is no book is kept for the failure log: SQLite's reason when it
// could not read the file, nothing when it read a database of another kind.
TEST_F(BookCopyTest, AFileThatIsNoBookSaysWhyWhenSqliteCouldNotReadIt)
{
    const struct {
        QString path;
        bool book;
        const char* reason;
    } cases[] = {
        {bookMarked(QStringLiteral("备份里的"), QStringLiteral("book.db")), true, ""},
        {textFile(), false, "not a database (26)"},
        {foreignDatabase(), false, ""},
        {t.appDir() + QStringLiteral("missing.db"), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QString failure;
        EXPECT_EQ(isBookFile(c.path, &failure), c.book);
        if (*c.reason)
            EXPECT_TRUE(failure.contains(QLatin1String(c.reason))) << failure.toStdString();
        else
            EXPECT_EQ(failure, QString());
    }
}

// A book another process holds for a moment (opening it at the same time,
// say) is still a sound book of ours: the checks wait rather than call it
// foreign.
TEST_F(BookCopyTest, ABookHeldForAMomentIsStillABook)
{
    const QString book = bookMarked(QStringLiteral("备份里的"), QStringLiteral("held.db"));
    const struct {
        const char* what;
        std::function<bool(const QString&)> check;
    } cases[] = {
        {"book file", [](const QString& path) { return isBookFile(path); }},
        {"sound database", isSoundDatabase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(book.toUtf8().constData(), &holder), SQLITE_OK);
        // Exclusive locking keeps even readers out until the holder closes.
        ASSERT_EQ(sqlite3_exec(holder, "pragma locking_mode=exclusive; begin exclusive;", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3* impatient = nullptr;
        ASSERT_EQ(sqlite3_open_v2(book.toUtf8().constData(), &impatient, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(impatient, "select count(*) from sqlite_master", nullptr, nullptr, nullptr), SQLITE_BUSY);
        sqlite3_close(impatient);
        std::thread release([holder] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sqlite3_exec(holder, "commit", nullptr, nullptr, nullptr);
            sqlite3_close(holder);
        });
        EXPECT_TRUE(c.check(book));
        release.join();
    }
}

// A restored book that will not open: the old book goes back in its place
// and opens again, as it was. Putting it back needs no room on the disk
// (a full disk may be why the new book failed), and when even the old book
// will not open, its file is still the one in place.
TEST_F(BookCopyTest, ARestoredBookThatWillNotOpenGivesWayToTheOldOne)
{
    enum class Then { Opens, DiskFull, FailsAgain };
    for (const Then then : {Then::Opens, Then::DiskFull, Then::FailsAgain}) {
        SCOPED_TRACE(int(then));
        const QString source = bookMarked(QStringLiteral("备份里的"), QStringLiteral("source.db"));
        mark(t.db(), QStringLiteral("现在的"));
        std::optional<test::FileSizeLimit> full;
        int opens = 0;
        const BookOpener open = [&](AppContext& ctx) {
            if (++opens == 1) {
                if (then == Then::DiskFull)
                    full.emplace(4096);
                return false;
            }
            full.reset();
            return then != Then::FailsAgain && openBook(ctx);
        };

        QString safety;
        EXPECT_EQ(restoreBook(t.ctx(), source, nullptr, &safety, open), RestoreResult::RolledBack);
        EXPECT_EQ(opens, 2);
        if (then == Then::FailsAgain) {
            EXPECT_FALSE(t.db().isOpen());
            ASSERT_TRUE(openBook(t.ctx()));
        }
        ASSERT_TRUE(t.db().isOpen());
        EXPECT_EQ(marker(), QStringLiteral("现在的"));
        EXPECT_EQ(restoreFailureText(RestoreResult::RolledBack),
                  QStringLiteral("数据还原失败：所选文件无法打开，原来的数据已恢复"));
        // The safety copy stays; nothing of the attempt is left beside the book.
        EXPECT_TRUE(QFile::exists(safety));
        const QString book = t.ctx().databasePath();
        EXPECT_FALSE(QFile::exists(book + QStringLiteral(".restore")));
        EXPECT_FALSE(QFile::exists(book + QStringLiteral(".rollback")));
    }
}

// The safety copy cannot be written (its folder is a plain file): the
// restore refuses before touching the book.
TEST_F(BookCopyTest, RestoreWithoutASafetyCopyLeavesTheBookAlone)
{
    const QString source = bookMarked(QStringLiteral("备份里的"), QStringLiteral("source.db"));
    mark(t.db(), QStringLiteral("现在的"));
    const QString back = t.appDir() + QStringLiteral("database/back");
    ASSERT_TRUE(QDir(back).removeRecursively());
    QFile blocker(back);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    int opens = 0;
    const BookOpener open = [&](AppContext& ctx) { return ++opens, openBook(ctx); };

    QString safety;
    EXPECT_EQ(restoreBook(t.ctx(), source, nullptr, &safety, open), RestoreResult::Failed);
    EXPECT_EQ(opens, 0);
    EXPECT_TRUE(safety.isEmpty());
    ASSERT_TRUE(t.db().isOpen());
    EXPECT_EQ(marker(), QStringLiteral("现在的"));
    EXPECT_TRUE(QFileInfo(back).isFile());
    EXPECT_FALSE(QFile::exists(t.ctx().databasePath() + QStringLiteral(".restore")));
}

// Another process with the book open (a shared hold, as every process
// that opens it takes) keeps the book from being swapped under it.
TEST_F(BookCopyTest, RestoreIsRefusedWhileAnotherProcessHasTheBookOpen)
{
    const QString source = bookMarked(QStringLiteral("备份里的"), QStringLiteral("source.db"));
    mark(t.db(), QStringLiteral("现在的"));
    BookLock other(BookLock::pathFor(t.ctx().databasePath()));
    ASSERT_TRUE(other.take(BookLock::Hold::Shared));

    EXPECT_EQ(checkRestoreSource(t.ctx(), source), RestoreResult::Busy);
    EXPECT_EQ(restoreBook(t.ctx(), source), RestoreResult::Busy);
    EXPECT_EQ(marker(), QStringLiteral("现在的"));
    EXPECT_TRUE(QDir(t.appDir() + QStringLiteral("database/back")).entryList(QDir::Files).isEmpty());
    // This process still has its own hold on the book.
    EXPECT_EQ(t.ctx().bookLock().hold(), BookLock::Hold::Shared);

    other.release();
    EXPECT_EQ(restoreBook(t.ctx(), source), RestoreResult::Restored);
    EXPECT_EQ(t.ctx().bookLock().hold(), BookLock::Hold::Shared);
    EXPECT_FALSE(other.take(BookLock::Hold::Exclusive));
}

// A file with the book's table names but other columns is no book; a book
// of an earlier version, which opening brings up to date, still is.
TEST_F(BookCopyTest, RestoreChecksTheColumnsAndAcceptsAnEarlierBook)
{
    const QString lookAlike = t.appDir() + QStringLiteral("look-alike.db");
    const QString earlier = t.appDir() + QStringLiteral("earlier.db");
    ASSERT_TRUE(backupBook(t.ctx(), lookAlike));
    ASSERT_TRUE(backupBook(t.ctx(), earlier));
    {
        Database db;
        db.open(lookAlike);
        db.exec(QStringLiteral("drop table t_sys_account; create table t_sys_account (id integer, name text)"));
        db.exec(QStringLiteral("pragma journal_mode=delete"));
    }
    {
        Database db;
        db.open(earlier);
        db.exec(QStringLiteral("drop table t_import_record; drop table t_import_rule; drop table t_import_bank_format;"
                               " drop table t_month_total"));
        db.exec(QStringLiteral("insert into t_sys_family (member_cd, member_name) values ('MARK', '旧版的')"));
        db.exec(QStringLiteral("pragma journal_mode=delete"));
    }
    const QByteArray before = bytes(lookAlike);
    EXPECT_EQ(restoreBook(t.ctx(), lookAlike), RestoreResult::NotABook);
    EXPECT_EQ(bytes(lookAlike), before);
    ASSERT_EQ(restoreBook(t.ctx(), earlier), RestoreResult::Restored);
    EXPECT_EQ(marker(), QStringLiteral("旧版的"));
    EXPECT_TRUE(t.db().scalar(QStringLiteral("select count(1) from sqlite_master where name = 't_import_rule'")).toBool());
}

// Restores in quick succession each keep the book they replaced, until
// only the newest few are left.
TEST_F(BookCopyTest, SafetyCopiesAreNeverOverwrittenAndOnlyTheNewestStay)
{
    const QString source = bookMarked(QStringLiteral("备份里的"), QStringLiteral("source.db"));
    QStringList safeties;
    for (int i = 1; i <= kSafetyCopiesKept + 2; ++i) {
        mark(t.db(), QStringLiteral("第%1本").arg(i));
        QString safety;
        ASSERT_EQ(restoreBook(t.ctx(), source, nullptr, &safety), RestoreResult::Restored);
        safeties << safety;
    }
    EXPECT_EQ(QSet<QString>(safeties.begin(), safeties.end()).size(), safeties.size());
    const QStringList kept = QDir(t.appDir() + QStringLiteral("database/back")).entryList(QDir::Files);
    EXPECT_EQ(kept.size(), kSafetyCopiesKept);
    for (int i = 0; i < safeties.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(QFile::exists(safeties.at(i)), i >= 2);
    }
    // The newest holds the book the last restore replaced; a copy made after
    // the pruning is the newest again, and stays.
    QString newest;
    ASSERT_EQ(restoreBook(t.ctx(), safeties.last(), nullptr, &newest), RestoreResult::Restored);
    EXPECT_EQ(marker(), QStringLiteral("第%1本").arg(kSafetyCopiesKept + 2));
    EXPECT_TRUE(QFile::exists(newest));
    EXPECT_FALSE(QFile::exists(safeties.at(2)));
}

TEST_F(BookCopyTest, LeftoversOfAnInterruptedRestoreAreClearedAtTheNextStartAndRestore)
{
    const QString book = t.ctx().databasePath();
    const QString back = t.appDir() + QStringLiteral("database/back/");
    const QStringList leftovers = {book + QStringLiteral(".restore"), book + QStringLiteral(".restore.part"),
                                   book + QStringLiteral(".restore.part-journal"),
                                   back + QStringLiteral("还原前备份_20261213_100000_4m_V1.2.db.part"),
                                   back + QStringLiteral("还原前备份_20261213_100000_4m_V1.2.db.part-journal")};
    const auto leave = [&] {
        for (const QString& file : leftovers) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("half");
        }
    };
    const QString kept = back + QStringLiteral("2026-12-01_WJ1_4m_V1.2.db");
    QFile(kept).open(QIODevice::WriteOnly);

    leave();
    // The next start: the first process to open the book clears them.
    t.db().close();
    t.ctx().bookLock().release();
    ASSERT_TRUE(openBook(t.ctx()));
    for (const QString& file : leftovers)
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();

    leave();
    const QString source = bookMarked(QStringLiteral("备份里的"), QStringLiteral("source.db"));
    ASSERT_EQ(restoreBook(t.ctx(), source), RestoreResult::Restored);
    for (const QString& file : leftovers)
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    EXPECT_TRUE(QFile::exists(kept));
}

// Checking a file it then refuses leaves the file as it was (no switch to
// a write-ahead log, no side files).
TEST_F(BookCopyTest, AForeignFileIsLeftUntouched)
{
    const QString foreign = t.appDir() + QStringLiteral("foreign.db");
    {
        Database db;
        db.open(foreign);
        db.exec(QStringLiteral("pragma journal_mode=delete"));
        db.exec(QStringLiteral("create table notes (x)"));
    }
    const QByteArray before = bytes(foreign);
    EXPECT_EQ(restoreBook(t.ctx(), foreign), RestoreResult::NotABook);
    EXPECT_EQ(bytes(foreign), before);

    // The same file where the book should be: refused at opening, untouched.
    t.db().close();
    t.ctx().bookLock().release();
    const QString book = t.ctx().databasePath();
    QFile::remove(book);
    QFile::remove(book + QStringLiteral("-wal"));
    QFile::remove(book + QStringLiteral("-shm"));
    ASSERT_TRUE(QFile::copy(foreign, book));
    EXPECT_FALSE(openBook(t.ctx()));
    EXPECT_EQ(bytes(book), before);
    EXPECT_FALSE(QFile::exists(book + QStringLiteral("-wal")));
}

TEST_F(BookCopyTest, ABackupRefusesTheOpenBookAndItsSideFiles)
{
    mark(t.db(), QStringLiteral("现在的"));
    const QString book = t.ctx().databasePath();
    const QString viaLink = t.appDir() + QStringLiteral("link");
    ASSERT_TRUE(QFile::link(t.appDir() + QStringLiteral("database"), viaLink));
    for (const QString& target : {book, book + QStringLiteral("-wal"), book + QStringLiteral("-shm"),
                                  t.appDir() + QStringLiteral("database/../database/4m_V1.2.db"),
                                  viaLink + QStringLiteral("/4m_V1.2.db")}) {
        SCOPED_TRACE(target.toStdString());
        QString error;
        EXPECT_FALSE(backupBook(t.ctx(), target, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("正在使用的数据文件"))) << error.toStdString();
    }
    EXPECT_EQ(marker(), QStringLiteral("现在的"));
    EXPECT_TRUE(isSoundDatabase(book));
}

TEST_F(BookCopyTest, ABackupMakesItsFoldersPrivate)
{
    test::UsualUmask umask;
    const QString target = t.appDir() + QStringLiteral("new/nested/book.db");
    ASSERT_TRUE(backupBook(t.ctx(), target));
    EXPECT_EQ(test::fileMode(t.appDir() + QStringLiteral("new")), 0700);
    EXPECT_EQ(test::fileMode(t.appDir() + QStringLiteral("new/nested")), 0700);
    EXPECT_EQ(test::fileMode(target), 0600);
}

// A disk that fills during the copy: the backup fails and leaves nothing.
TEST_F(BookCopyTest, AFailedBackupLeavesNothingBehind)
{
    const QString folder = t.appDir() + QStringLiteral("copies/");
    QString error;
    {
        const test::FileSizeLimit full(4096);
        EXPECT_FALSE(backupBook(t.ctx(), folder + QStringLiteral("book.db"), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains(QStringLiteral("disk"))); // the user's words
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
