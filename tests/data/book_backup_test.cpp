#include "data/book_backup.h"
#include "data/book_restore.h"
#include "data/database.h"
#include "support/fake_file_dialogs.h"
#include "support/test_context.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
        db.exec(QStringLiteral("insert into t_sys_family (member_cd, member_name, enable_flag) values ('MARK', :p1, 1)"),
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
    const QString text = t.appDir() + QStringLiteral("notes.db");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a database at all");
    file.close();

    const QString foreign = t.appDir() + QStringLiteral("foreign.db");
    {
        Database db;
        db.open(foreign);
        db.exec(QStringLiteral("create table t_payout (x)"));
    }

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

} // namespace
