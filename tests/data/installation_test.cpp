/*
 * Tests the start-up path against a temporary home: installMissingFiles makes the settings file,
 * folders and a seeded book, and openDatabase opens that book. Opening brings a book of an older
 * shape up to date (calendar rows, indexes, month totals, import tables), or refuses with one
 * prompt a file whose tables it cannot match. FirstStartTest gives each test its own AppContext
 * with a fake prompter and a fixed clock, and tests call installMissingFiles before openDatabase
 * as a start would. Further tests cover the calendar range, entry-time defaults, file modes,
 * simultaneous first starts in forked children, and the triggers that keep month totals, including
 * their bulk-insert mode.
 */
#include "data/app_context.h"
#include "data/installation.h"
#include "data/date_utils.h"
#include "data/failure_log.h"
#include "data/month_totals.h"
#include "data/password_hash.h"
#include "data/query.h"
#include "data/schema.h"
#include "support/book_fixture.h"
#include "support/fake_prompter.h"
#include "support/file_mode.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

using namespace velkin;
using velkin::test::FakePrompter;

namespace {

// Each test gets its own temporary home. ctx is declared last because members are built in order
// and it takes dir, prompter and clock.
class FirstStartTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakePrompter prompter;
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0))};
    AppContext ctx{dir.path(), prompter, clock};
};

TEST_F(FirstStartTest, CreatesSettingsFoldersAndASeededBook)
{
    // A start runs installMissingFiles first, then openDatabase, which needs the book the install
    // made.
    ASSERT_TRUE(installMissingFiles(ctx));
    ASSERT_TRUE(openDatabase(ctx));
    EXPECT_TRUE(prompter.messages.isEmpty());

    for (const char* sub : {"database/back", "exportDate"})
        EXPECT_TRUE(QDir(dir.filePath(QString::fromLatin1(sub))).exists()) << sub;
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("database/4m_V1.2.db"))));
    // No copy with the .new suffix is left beside the finished book.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("database/4m_V1.2.db.new"))));

    IniFile& ini = ctx.settings();
    EXPECT_EQ(ini.GetIniValue(QStringLiteral("login"), QStringLiteral("isFirstLogin")), QStringLiteral("1"));
    EXPECT_EQ(ini.GetIniValue(QStringLiteral("welcome"), QStringLiteral("isWelcome")), QStringLiteral("1"));
    EXPECT_EQ(ini.GetIniValue(QStringLiteral("frmWhenStart"), QStringLiteral("frmWhenStart")),
              QStringLiteral("财务预警结果界面"));
    // The export folder setting points into the app folder and ends in a slash.
    EXPECT_EQ(ini.GetIniValue(QStringLiteral("exportDate"), QStringLiteral("excelFileDir")),
              ctx.appDir() + QStringLiteral("exportDate/"));

    Database& db = ctx.db();
    // A new book carries kSchemaVersion in SQLite's user_version and has exactly one seeded
    // account.
    EXPECT_EQ(db.scalar(QStringLiteral("pragma user_version")).toInt(), kSchemaVersion);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t_sys_account where account_cd = 'ZH_001'")).toInt(), 1);
}

TEST_F(FirstStartTest, InitialPasswordIsStoredOnlyAsAHashOfTheSetting)
{
    ASSERT_TRUE(installMissingFiles(ctx));
    ASSERT_TRUE(openDatabase(ctx));
    const QString initial = initialPassword(ctx);
    // No initPwd was written, so initialPassword yields the setting's default.
    EXPECT_EQ(initial, QStringLiteral("907318"));
    const QString stored =
        ctx.db().scalar(QStringLiteral("select account_pwd from t_sys_account where account_cd = 'ZH_001'")).toString();
    // The stored text must not contain the password, yet verifyPassword accepts it and rejects a
    // value one off.
    EXPECT_FALSE(stored.contains(initial));
    EXPECT_TRUE(verifyPassword(stored, initial));
    EXPECT_FALSE(verifyPassword(stored, QStringLiteral("907319")));
}

TEST_F(FirstStartTest, ABookMadeWithAnotherInitialPasswordUsesIt)
{
    // The folder must exist before setIniValue, which does not create it; the setting then seeds
    // the new book's account.
    QDir(dir.path()).mkpath(QStringLiteral("."));
    ctx.settings().setIniValue(QStringLiteral("login"), QStringLiteral("initPwd"), QStringLiteral("246810"));
    ASSERT_TRUE(installMissingFiles(ctx));
    ASSERT_TRUE(openDatabase(ctx));
    const QString stored = ctx.db().scalar(QStringLiteral("select account_pwd from t_sys_account")).toString();
    EXPECT_TRUE(verifyPassword(stored, QStringLiteral("246810")));
}

TEST_F(FirstStartTest, KeptSettingsWithoutTheInitialPasswordStillGiveANewBookOne)
{
    // Settings exist but lack initPwd, so the new book still gets the default initial password.
    ctx.settings().setIniValue(QStringLiteral("login"), QStringLiteral("isFirstLogin"), QStringLiteral("1"));
    ASSERT_TRUE(installMissingFiles(ctx));
    ASSERT_TRUE(openDatabase(ctx));
    const QString stored = ctx.db().scalar(QStringLiteral("select account_pwd from t_sys_account")).toString();
    EXPECT_TRUE(verifyPassword(stored, QStringLiteral("907318")));
}

TEST_F(FirstStartTest, LaterStartsKeepWhatIsThere)
{
    ASSERT_TRUE(installMissingFiles(ctx));
    // This value must survive the second install, which only adds what is missing.
    ctx.settings().setIniValue(QStringLiteral("login"), QStringLiteral("isFirstLogin"), QStringLiteral("0"));
    ASSERT_TRUE(openDatabase(ctx));
    ctx.db().exec(QStringLiteral("insert into t_payout (payout_no, payout_amt) values ('ZC1', 5)"));
    ctx.db().close();

    ASSERT_TRUE(installMissingFiles(ctx));
    ASSERT_TRUE(openDatabase(ctx));
    // Both the edited setting and the payout row written between the two starts survive.
    EXPECT_EQ(ctx.settings().GetIniValue(QStringLiteral("login"), QStringLiteral("isFirstLogin")), QStringLiteral("0"));
    EXPECT_EQ(ctx.db().scalar(QStringLiteral("select count(*) from t_payout")).toInt(), 1);
}

TEST_F(FirstStartTest, AReadOnlyBookOpensAndSaysWhyNothingCanBeSaved)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser";
    ASSERT_TRUE(installMissingFiles(ctx));
    ASSERT_TRUE(openDatabase(ctx));
    EXPECT_TRUE(prompter.messages.isEmpty());
    ctx.db().close();
    // With the book read-only for its owner, open still succeeds, but read-only and with one
    // prompt explaining why.
    QFile::setPermissions(ctx.databasePath(), QFileDevice::ReadOwner);

    ASSERT_TRUE(openDatabase(ctx));
    EXPECT_TRUE(ctx.db().isReadOnly());
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.lastText().contains(QStringLiteral("只读"))) << prompter.lastText().toStdString();
    ctx.db().close();
    QFile::setPermissions(ctx.databasePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(FirstStartTest, UnusableBookIsReportedAndTheProgramGoesOn)
{
    ASSERT_TRUE(installMissingFiles(ctx));
    QFile book(ctx.databasePath());
    ASSERT_TRUE(book.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 8192 bytes that are not a SQLite book. Open fails, the handle stays closed, and one fixed
    // message is shown.
    book.write(QByteArray(8192, '\x7f'));
    book.close();

    EXPECT_FALSE(openDatabase(ctx));
    EXPECT_FALSE(ctx.db().isOpen());
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("系统提示"));
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("数据库连接异常阿"));
}

TEST_F(FirstStartTest, AnEmptyBookIsBuiltAnew)
{
    ASSERT_TRUE(installMissingFiles(ctx));
    QFile book(ctx.databasePath());
    ASSERT_TRUE(book.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // An empty file counts as no book, so the next install builds one in its place.
    book.close();
    // A log left beside it must not be read into the new book.
    Database other;
    other.open(dir.filePath(QStringLiteral("other.db")));
    // With automatic checkpoints off, the new table stays in the -wal file, giving a real
    // write-ahead log to copy beside the empty book.
    other.exec(QStringLiteral("pragma wal_autocheckpoint = 0"));
    other.exec(QStringLiteral("create table notes (body text)"));
    ASSERT_TRUE(QFile::copy(other.path() + QStringLiteral("-wal"), ctx.databasePath() + QStringLiteral("-wal")));

    ASSERT_TRUE(installMissingFiles(ctx));
    ASSERT_TRUE(openDatabase(ctx));
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(ctx.db().scalar(QStringLiteral("select count(*) from t_sys_account")).toInt(), 1);
    // One account and a clean integrity check show the stale log was not replayed into the rebuilt
    // book.
    EXPECT_EQ(ctx.db().scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
}

TEST_F(FirstStartTest, ABookThatIsNotOursIsAConnectionFailureAndIsKept)
{
    const struct {
        const char* what;
        const char* sql;
    } cases[] = {
        {"another program's database", "create table notes (body text)"},
        {"a book missing a table", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a freshly installed book and no prompts.
        QDir(dir.filePath(QStringLiteral("database"))).removeRecursively();
        prompter.messages.clear();
        ASSERT_TRUE(installMissingFiles(ctx));
        // In the first case a different SQLite file sits under the book's name; in the second the
        // real book has a required table dropped.
        if (c.sql) {
            ASSERT_TRUE(QFile::remove(ctx.databasePath()));
            Database other;
            other.open(ctx.databasePath());
            other.exec(QString::fromLatin1(c.sql));
        } else {
            Database other;
            other.open(ctx.databasePath());
            other.exec(QStringLiteral("drop table t_diary"));
        }
        const qint64 size = QFileInfo(ctx.databasePath()).size();

        EXPECT_FALSE(openDatabase(ctx));
        EXPECT_FALSE(ctx.db().isOpen());
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_EQ(prompter.messages[0].title, QStringLiteral("系统提示"));
        EXPECT_EQ(prompter.messages[0].text, QStringLiteral("数据库连接异常阿"));

        // The next start reports it again rather than building over it.
        ASSERT_TRUE(installMissingFiles(ctx));
        EXPECT_EQ(QFileInfo(ctx.databasePath()).size(), size);
        EXPECT_FALSE(openDatabase(ctx));
    }
}

TEST_F(FirstStartTest, MoneyRecordsAreReadableByTheirUserOnly)
{
    // The home does not exist yet, so install creates every folder and file itself. After a write,
    // the -wal and -shm files are checked too.
    test::UsualUmask umask;
    AppContext fresh(dir.filePath(QStringLiteral("home")), prompter, clock);
    ASSERT_TRUE(installMissingFiles(fresh));
    ASSERT_TRUE(openDatabase(fresh));
    fresh.db().exec(QStringLiteral("insert into t_payout (payout_no, payout_amt) values ('ZC1', 5)"));

    const QString root = fresh.appDir();
    // The empty name is the home folder itself.
    for (const char* folder : {"", "database", "database/back", "exportDate"})
        EXPECT_EQ(test::fileMode(root + QLatin1String(folder)), 0700) << folder;
    for (const char* file : {"init1.ini", "database/4m_V1.2.db", "database/4m_V1.2.db-wal",
                             "database/4m_V1.2.db-shm"})
        EXPECT_EQ(test::fileMode(root + QLatin1String(file)), 0600) << file;
}

// Each child is a first start of its own in the same folder, as two copies
// of the program started at once (or the reminder beside it) would be.
TEST(FirstStartRaceTest, StartsAtOnceLeaveOneWholeBook)
{
    // Three rounds, each in a new folder, give the race more than one chance to show.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QTemporaryDir dir;
        std::vector<pid_t> children;
        for (int i = 0; i < 3; ++i) {
            // Each child runs a whole first start with its own prompter, clock and failure log,
            // all aimed at the same folder.
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                FakePrompter prompter;
                FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0))};
                AppContext ctx(dir.path(), prompter, clock);
                const QString log = dir.filePath(QStringLiteral("child%1.log").arg(i));
                // Each child's failures go to its own log, so a failing child can print why.
                setProcessFailureLog(log);
                const bool ok = installMissingFiles(ctx) && openDatabase(ctx)
                                && ctx.db().scalar(QStringLiteral("select count(*) from t_sys_account")).toInt() == 1
                                && prompter.messages.isEmpty();
                if (!ok) {
                    // Says why in the test's output; the parent only sees the status.
                    QFile detail(log);
                    const QByteArray logged = detail.open(QIODevice::ReadOnly) ? detail.readAll() : QByteArray();
                    std::fprintf(stderr, "child %d: %s\n%s\n", i, qPrintable(prompter.lastText()),
                                 logged.constData());
                }
                ::_exit(ok ? 0 : 1);
            }
            children.push_back(pid);
        }
        for (const pid_t pid : children) {
            int status = 0;
            // A child passes only if it exited normally with status 0.
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }

        FakePrompter prompter;
        FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0))};
        AppContext ctx(dir.path(), prompter, clock);
        // After all children, a fresh open must find exactly one seeded account, not one per
        // child.
        ASSERT_TRUE(openDatabase(ctx));
        EXPECT_EQ(ctx.db().scalar(QStringLiteral("select count(*) from t_sys_account")).toInt(), 1);
        ctx.db().close();
        // The book and the lock its users hold, nothing half made.
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("database"))).entryList(QDir::Files),
                  (QStringList{QStringLiteral("4m_V1.2.db"), QStringLiteral("4m_V1.2.db.inuse")}));
    }
}

TEST_F(FirstStartTest, UnwritableFolderIsReported)
{
    // A file where the data folder should be: nothing can be created there.
    QFile blocker(dir.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The app folder path names a regular file, so nothing can be made under it and install
    // reports the write failure.
    AppContext blocked(blocker.fileName(), prompter, clock);
    EXPECT_FALSE(installMissingFiles(blocked));
    ASSERT_FALSE(prompter.messages.isEmpty());
    EXPECT_TRUE(prompter.lastText().startsWith(QStringLiteral("Unable to write to ")));
}

TEST_F(FirstStartTest, AppDirComesFromVelkinHome)
{
    qputenv("VELKIN_HOME", "/tmp/somewhere");
    EXPECT_EQ(defaultAppDir(), QStringLiteral("/tmp/somewhere/"));
    // Without VELKIN_HOME the folder falls back to .local/share/velkin under the user's home, so
    // unsetting it also restores the default for later tests.
    qunsetenv("VELKIN_HOME");
    EXPECT_EQ(defaultAppDir(), QDir::homePath() + QStringLiteral("/.local/share/velkin/"));
}

TEST(SchemaTest, CalendarTablesCoverEveryDateAnEntryMayCarry)
{
    test::TestContext t;
    Database& db = t.db();
    // 201 years of 12 months each gives 2412 rows.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t_sys_months")).toInt(), 201 * 12);
    EXPECT_EQ(db.scalar(QStringLiteral("select min(year_month) || '|' || max(year_month) from t_sys_months")).toString(),
              QStringLiteral("1900-01|2100-12"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t_sys_days")).toInt(),
              firstEntryDate().daysTo(lastEntryDate()) + 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select min(day1) || '|' || max(day1) from t_sys_days")).toString(),
              QStringLiteral("1900-01-01|2100-12-31"));
    // A year divisible by four has its leap day, but a century year not divisible by 400 has none.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t_sys_days where day1 = '2024-02-29'")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t_sys_days where day1 = '2100-02-29'")).toInt(), 0);
}

TEST_F(FirstStartTest, ABookWithAShorterCalendarGetsTheRestWhenOpened)
{
    ASSERT_TRUE(installMissingFiles(ctx));
    ASSERT_TRUE(openDatabase(ctx));
    // As an earlier version made it: 1980 through 2050.
    ctx.db().exec(QStringLiteral("delete from t_sys_days where day1 < '1980-01-01' or day1 > '2050-12-31'"));
    ctx.db().exec(QStringLiteral("delete from t_sys_months where year_month < '1980-01' or year_month > '2050-12'"));
    ctx.db().close();
    ASSERT_TRUE(openDatabase(ctx));
    EXPECT_EQ(ctx.db().scalar(QStringLiteral("select count(*) from t_sys_days")).toInt(),
              firstEntryDate().daysTo(lastEntryDate()) + 1);
    EXPECT_EQ(ctx.db().scalar(QStringLiteral("select count(*) || '|' || min(year_month) || '|' || max(year_month)"
                                             " from t_sys_months")).toString(),
              QStringLiteral("2412|1900-01|2100-12"));
}

TEST(SchemaTest, InsertWithoutEntryTimeStampsNow)
{
    test::TestContext t;
    t.db().exec(QStringLiteral("insert into t_payout (payout_no) values ('ZC1')"));
    t.db().exec(QStringLiteral("insert into t_item_hit (module_cd, item_cd) values ('1', 'x')"));
    // Only the day part is compared, since the stamp also carries a time.
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_TRUE(t.db().scalar(QStringLiteral("select create_date from t_payout")).toString().startsWith(now));
    EXPECT_TRUE(t.db().scalar(QStringLiteral("select hit_date from t_item_hit")).toString().startsWith(now));
}

} // namespace

TEST_F(FirstStartTest, ABookOfAnEarlierVersionGetsTheNewIndexesWhenOpened)
{
    ASSERT_TRUE(installMissingFiles(ctx));
    ASSERT_TRUE(openDatabase(ctx));
    // As an earlier version left it: without the entry-time indexes, with
    // the narrower usage index.
    ctx.db().exec(QStringLiteral("drop index ix_payout_entered; drop index ix_income_entered;"
                                 " drop index ix_item_hit_usage; drop index ix_payout_created_item;"
                                 " create index ix_item_hit on t_item_hit (module_cd, account_cd, hit_date);"
                                 " create index ix_payout_created on t_payout (create_date)"));
    ctx.db().close();

    // The reopen must drop the two narrower indexes and create the four current ones, without any
    // prompt.
    ASSERT_TRUE(openDatabase(ctx));
    EXPECT_TRUE(prompter.messages.isEmpty());
    // True when exactly one index of that name exists in the schema.
    const auto indexed = [&](const char* name) {
        return ctx.db().scalar(QStringLiteral("select count(*) from sqlite_master where type = 'index' and name = :p1"),
                               {{"p1", QString::fromLatin1(name)}})
                   .toInt()
               == 1;
    };
    EXPECT_TRUE(indexed("ix_payout_entered"));
    EXPECT_TRUE(indexed("ix_income_entered"));
    EXPECT_TRUE(indexed("ix_item_hit_usage"));
    EXPECT_TRUE(indexed("ix_payout_created_item"));
    EXPECT_FALSE(indexed("ix_item_hit"));
    EXPECT_FALSE(indexed("ix_payout_created"));
}

// What a window showing the upgrade is told; it answers "stop".
struct RecordedWork : LongWork {
    // looks counts calls to keepGoing and ends counts calls to finished. keepGoing always answers
    // false, asking to stop.
    int looks = 0;
    int ends = 0;
    bool keepGoing(qint64) override
    {
        ++looks;
        return false;
    }
    void finished() override { ++ends; }
};

TEST_F(FirstStartTest, TheIndexesOfAnOlderBookAreBuiltWhileTheWatcherIsToldAndCannotStopThem)
{
    ASSERT_TRUE(installMissingFiles(ctx));
    ASSERT_TRUE(openDatabase(ctx));
    // 20000 payout rows spread over 1500 days, so building the dropped indexes gives the watcher
    // something to be asked about.
    ctx.db().exec(QStringLiteral(
        "insert into t_payout (payout_no, payout_date, payout_account_cd, payout_item_cd, payout_amt, create_date)"
        " with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000)"
        " select 'ZC' || i, date('2020-01-01', '+' || (i % 1500) || ' day'), 'ZH_001', 'ZC_01_01', i % 97,"
        " '2026-01-01 10:00:00' from n"));
    ctx.db().exec(QStringLiteral("drop index ix_payout_date; drop index ix_payout_by_account;"
                                 " drop index ix_payout_entered; drop index ix_payout_created_item"));
    ctx.db().close();

    RecordedWork work;
    // The watcher is asked at least once and told of the end once. Its answer to stop is ignored,
    // and all four indexes exist.
    ASSERT_TRUE(openDatabase(ctx, &work));
    EXPECT_GT(work.looks, 0);
    EXPECT_EQ(work.ends, 1);
    EXPECT_EQ(ctx.db()
                  .scalar(QStringLiteral("select count(*) from sqlite_master where type = 'index' and name in"
                                         " ('ix_payout_date', 'ix_payout_by_account', 'ix_payout_entered',"
                                         " 'ix_payout_created_item')"))
                  .toInt(),
              4);
}

// The month totals and import tables are what analyses, budgets and
// warnings read: a book where they cannot be made does not open, and is
// left as it was (its missing plain index not made either).
TEST_F(FirstStartTest, ABookWhoseTablesCannotBeBroughtUpToDateDoesNotOpen)
{
    // Each case puts a view where a needed table belongs, so the table cannot be created.
    // ix_payout_item is dropped first to show that the failed open makes no plain index either.
    const struct {
        const char* name;
        const char* conflict;
    } cases[] = {
        {"month totals",
         "drop table t_month_total; drop trigger tr_payout_total_insert;"
         " create view t_month_total as select 1 as book"},
        {"import records", "drop table t_import_record; create view t_import_record as select 1 as source"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        FakePrompter said;
        AppContext at{home.path(), said, clock};
        ASSERT_TRUE(installMissingFiles(at));
        ASSERT_TRUE(openDatabase(at));
        at.db().exec(QStringLiteral("drop index ix_payout_item"));
        at.db().exec(QString::fromLatin1(c.conflict));
        at.db().close();

        EXPECT_FALSE(openDatabase(at));
        EXPECT_FALSE(at.db().isOpen());
        ASSERT_EQ(said.messages.size(), 1);
        EXPECT_EQ(said.lastText(), QStringLiteral("数据库连接异常阿"));

        // Opened directly to read the schema as the failed open left it.
        at.db().open(at.databasePath());
        EXPECT_EQ(at.db().scalar(QStringLiteral("select count(1) from sqlite_master where name = 'ix_payout_item'"))
                      .toInt(),
                  0);
        at.db().close();
    }
}

// A plain index only makes the book faster: one that cannot be made leaves
// the book slower, and it opens with its tables brought up to date.
TEST_F(FirstStartTest, ABookThatCannotTakeAnIndexStillOpens)
{
    ASSERT_TRUE(installMissingFiles(ctx));
    ASSERT_TRUE(openDatabase(ctx));
    // A table under the index's name blocks that index, and t_import_batch is dropped so the
    // reopen has a table to bring back.
    ctx.db().exec(QStringLiteral("drop index ix_payout_item; create table ix_payout_item (x)"));
    ctx.db().exec(QStringLiteral("drop table t_import_batch"));
    ctx.db().close();

    ASSERT_TRUE(openDatabase(ctx));
    EXPECT_TRUE(prompter.messages.isEmpty());
    const auto count = [&](const char* type, const char* name) {
        return ctx.db()
            .scalar(QStringLiteral("select count(1) from sqlite_master where type = :p1 and name = :p2"),
                    {{"p1", QString::fromLatin1(type)}, {"p2", QString::fromLatin1(name)}})
            .toInt();
    };
    EXPECT_EQ(count("index", "ix_payout_item"), 0);
    // The index stays missing, yet the table was recreated and no prompt was shown.
    EXPECT_EQ(count("table", "t_import_batch"), 1);
}

namespace {

// The month totals as the book keeps them, a row a text:
// book|account|month|item|member|fen|rows.
QStringList monthTotalsOf(Database& db)
{
    // Ordered by the five key columns so the list compares the same whatever the insertion order.
    // Every column is turned to text, so an empty member becomes an empty field.
    QStringList rows;
    Statement st(db, QStringLiteral("select book, account_cd, year_month, item_cd, obj_cd, amt_fen, cnt"
                                    " from t_month_total order by 1, 2, 3, 4, 5"));
    while (st.step()) {
        QStringList row;
        for (int c = 0; c < 7; ++c)
            row << st.value(c).toString();
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

// Returns 0 or 1, telling whether the payout insert trigger that keeps month totals currently
// exists.
int insertTriggers(Database& db)
{
    return db.scalar(QStringLiteral("select count(1) from sqlite_master where name = 'tr_payout_total_insert'")).toInt();
}

} // namespace

// Exact in fen: a negative amount, half a fen rounded away from zero, an
// entry without a member (kept under '').
TEST(MonthTotalsTest, EveryWriteOfTheBooksKeepsTheMonthTotals)
{
    test::TestContext t;
    test::BookFixture book{t.db()};
    const QString payout = QStringLiteral("payout");
    book.entry(payout, "ZC1", QDate(2026, 1, 5), "ZC_0101", 10.1);
    book.entry(payout, "ZC2", QDate(2026, 1, 9), "ZC_0101", 20.2);
    book.entry(payout, "ZC3", QDate(2026, 2, 1), "ZC_0101", 0.3, "ZH_002");
    book.entry(payout, "ZC4", QDate(2026, 2, 3), "ZC_0101", -5.5);
    book.entry(payout, "ZC5", QDate(2026, 2, 4), "ZC_0101", 0.125);
    // The member is cleared after entry, so this row's total falls under ''.
    t.db().exec(QStringLiteral("update t_payout set payout_obj_cd = null where payout_no = 'ZC5'"));
    book.entry(QStringLiteral("income"), "SR1", QDate(2026, 1, 5), "SR_0101", 1000);
    // ZC1 and ZC2 (10.1 and 20.2) give 3030 fen over two rows. ZC5's 0.125 is 12.5 fen, rounded
    // away from zero to 13, under member ''. -5.5 is -550, and ZC3 on ZH_002 has a group of its
    // own.
    EXPECT_EQ(monthTotalsOf(t.db()), (QStringList{
                                         "income|ZH_001|2026-01|SR_0101|CY1|100000|1",
                                         "payout|ZH_001|2026-01|ZC_0101|CY1|3030|2",
                                         "payout|ZH_001|2026-02|ZC_0101||13|1",
                                         "payout|ZH_001|2026-02|ZC_0101|CY1|-550|1",
                                         "payout|ZH_002|2026-02|ZC_0101|CY1|30|1",
                                     }));

    // Each write runs on the book left by the ones before. Setting ZC1 to 99.99 gives 9999 + 2020
    // = 12019. Moving ZC3 to ZH_001 merges -550 and 30 into -520 over two rows and drops the
    // emptied ZH_002 group. The remark change leaves totals alone, and ZC5 at -0.125 is -13,
    // joining -550 for -563.
    const struct {
        const char* write;
        QStringList totals;
    } writes[] = {
        {"update t_payout set payout_amt = 99.99 where payout_no = 'ZC1'",
         {"income|ZH_001|2026-01|SR_0101|CY1|100000|1", "payout|ZH_001|2026-01|ZC_0101|CY1|12019|2",
          "payout|ZH_001|2026-02|ZC_0101||13|1", "payout|ZH_001|2026-02|ZC_0101|CY1|-550|1",
          "payout|ZH_002|2026-02|ZC_0101|CY1|30|1"}},
        {"update t_payout set payout_date = '2026-03-02' where payout_no = 'ZC2'",
         {"income|ZH_001|2026-01|SR_0101|CY1|100000|1", "payout|ZH_001|2026-01|ZC_0101|CY1|9999|1",
          "payout|ZH_001|2026-02|ZC_0101||13|1", "payout|ZH_001|2026-02|ZC_0101|CY1|-550|1",
          "payout|ZH_001|2026-03|ZC_0101|CY1|2020|1", "payout|ZH_002|2026-02|ZC_0101|CY1|30|1"}},
        {"update t_payout set payout_account_cd = 'ZH_001' where payout_no = 'ZC3'",
         {"income|ZH_001|2026-01|SR_0101|CY1|100000|1", "payout|ZH_001|2026-01|ZC_0101|CY1|9999|1",
          "payout|ZH_001|2026-02|ZC_0101||13|1", "payout|ZH_001|2026-02|ZC_0101|CY1|-520|2",
          "payout|ZH_001|2026-03|ZC_0101|CY1|2020|1"}},
        {"update t_payout set payout_remark = 'x' where payout_no = 'ZC3'",
         {"income|ZH_001|2026-01|SR_0101|CY1|100000|1", "payout|ZH_001|2026-01|ZC_0101|CY1|9999|1",
          "payout|ZH_001|2026-02|ZC_0101||13|1", "payout|ZH_001|2026-02|ZC_0101|CY1|-520|2",
          "payout|ZH_001|2026-03|ZC_0101|CY1|2020|1"}},
        {"update t_payout set payout_item_cd = 'ZC_0102', payout_obj_cd = 'CY9' where payout_no = 'ZC3'",
         {"income|ZH_001|2026-01|SR_0101|CY1|100000|1", "payout|ZH_001|2026-01|ZC_0101|CY1|9999|1",
          "payout|ZH_001|2026-02|ZC_0101||13|1", "payout|ZH_001|2026-02|ZC_0101|CY1|-550|1",
          "payout|ZH_001|2026-02|ZC_0102|CY9|30|1", "payout|ZH_001|2026-03|ZC_0101|CY1|2020|1"}},
        {"update t_payout set payout_obj_cd = 'CY1', payout_amt = -0.125 where payout_no = 'ZC5'",
         {"income|ZH_001|2026-01|SR_0101|CY1|100000|1", "payout|ZH_001|2026-01|ZC_0101|CY1|9999|1",
          "payout|ZH_001|2026-02|ZC_0101|CY1|-563|2", "payout|ZH_001|2026-02|ZC_0102|CY9|30|1",
          "payout|ZH_001|2026-03|ZC_0101|CY1|2020|1"}},
        {"delete from t_payout where payout_no = 'ZC1'",
         {"income|ZH_001|2026-01|SR_0101|CY1|100000|1", "payout|ZH_001|2026-02|ZC_0101|CY1|-563|2",
          "payout|ZH_001|2026-02|ZC_0102|CY9|30|1", "payout|ZH_001|2026-03|ZC_0101|CY1|2020|1"}},
        {"delete from t_income",
         {"payout|ZH_001|2026-02|ZC_0101|CY1|-563|2", "payout|ZH_001|2026-02|ZC_0102|CY9|30|1",
          "payout|ZH_001|2026-03|ZC_0101|CY1|2020|1"}},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.write);
        t.db().exec(QString::fromLatin1(w.write));
        EXPECT_EQ(monthTotalsOf(t.db()), w.totals);
    }
}

TEST(MonthTotalsTest, RowsWrittenInBulkAreFoldedInByGroupOrNotAtAll)
{
    test::TestContext t;
    test::BookFixture book{t.db()};
    const QString payout = QStringLiteral("payout");
    book.entry(payout, "ZC1", QDate(2026, 1, 5), "ZC_0101", 10.1);
    {
        Transaction tx(t.db());
        MonthTotalsBulkInsert bulk(t.db(), payout);
        // While the bulk insert is open its insert trigger is gone, so rows written now do not
        // update the totals one by one.
        EXPECT_EQ(insertTriggers(t.db()), 0);
        book.entry(payout, "ZC2", QDate(2026, 1, 20), "ZC_0101", 0.125); // joins ZC1's total
        book.entry(payout, "ZC3", QDate(2026, 1, 21), "ZC_0101", 2.5, "ZH_002");
        book.entry(payout, "ZC4", QDate(2026, 2, 1), "ZC_0102", 3, "ZH_001", QDateTime(), QString());
        book.entry(payout, "ZC5", QDate(2026, 2, 2), "ZC_0102", -4.5, "ZH_001", QDateTime(), QString());
        // finish folds the rows in by group: 1010 + 13 = 1023 over two rows, and 3 - 4.5 = -1.5,
        // that is -150 fen, for ZC4 and ZC5 under member ''.
        bulk.finish();
        tx.commit();
    }
    EXPECT_EQ(insertTriggers(t.db()), 1);
    const QStringList totals{
        "payout|ZH_001|2026-01|ZC_0101|CY1|1023|2",
        "payout|ZH_001|2026-02|ZC_0102||-150|2",
        "payout|ZH_002|2026-01|ZC_0101|CY1|250|1",
    };
    EXPECT_EQ(monthTotalsOf(t.db()), totals);

    {
        Transaction tx(t.db());
        MonthTotalsBulkInsert bulk(t.db(), payout);
        book.entry(payout, "ZC6", QDate(2026, 1, 6), "ZC_0101", 7);
        // No commit follows: the Transaction's destructor rolls back, taking the totals and the
        // dropped trigger back with it.
        bulk.finish();
    } // rolled back
    EXPECT_EQ(insertTriggers(t.db()), 1);
    EXPECT_EQ(monthTotalsOf(t.db()), totals);
    // The trigger is back: a row written one by one is counted.
    book.entry(payout, "ZC7", QDate(2026, 2, 9), "ZC_0102", 1.01, "ZH_002");
    // 1.01 is 101 fen, counted at once because the trigger is back.
    EXPECT_EQ(monthTotalsOf(t.db()).last(), QStringLiteral("payout|ZH_002|2026-02|ZC_0102|CY1|101|1"));
}

// Outside a transaction nothing would put the trigger back after a failure
// halfway: the bulk insert refuses and leaves the trigger in place.
TEST(MonthTotalsTest, RowsInBulkAreRefusedOutsideATransaction)
{
    test::TestContext t;
    test::BookFixture book{t.db()};
    // Building it outside a transaction throws DbError and leaves the trigger in place.
    EXPECT_THROW(MonthTotalsBulkInsert(t.db(), QStringLiteral("payout")), DbError);
    EXPECT_EQ(insertTriggers(t.db()), 1);
    book.entry(QStringLiteral("payout"), "ZC1", QDate(2026, 1, 5), "ZC_0101", 10.1);
    EXPECT_EQ(monthTotalsOf(t.db()), QStringList{"payout|ZH_001|2026-01|ZC_0101|CY1|1010|1"});
}

TEST_F(FirstStartTest, ABookWithoutMonthTotalsGetsThemFilledWhenOpened)
{
    ASSERT_TRUE(installMissingFiles(ctx));
    ASSERT_TRUE(openDatabase(ctx));
    test::BookFixture book{ctx.db()};
    book.entry(QStringLiteral("payout"), "ZC1", QDate(2026, 1, 5), "ZC_0101", 10.5);
    book.entry(QStringLiteral("income"), "SR1", QDate(2025, 12, 5), "SR_0101", 7);
    // As an earlier version left it.
    ctx.db().exec(QStringLiteral("drop table t_month_total"));
    // Dropping the table and all six total triggers leaves a book with no month totals.
    for (const char* trigger : {"tr_payout_total_insert", "tr_payout_total_update", "tr_payout_total_delete",
                                "tr_income_total_insert", "tr_income_total_update", "tr_income_total_delete"})
        ctx.db().exec(QStringLiteral("drop trigger %1").arg(QLatin1String(trigger)));
    ctx.db().close();

    const QStringList totals{
        "income|ZH_001|2025-12|SR_0101|CY1|700|1",
        "payout|ZH_001|2026-01|ZC_0101|CY1|1050|1",
    };
    // Open rebuilds the totals from the rows: 10.5 is 1050 fen and 7 is 700.
    ASSERT_TRUE(openDatabase(ctx));
    EXPECT_EQ(monthTotalsOf(ctx.db()), totals);
    // Opening again leaves them as they are.
    ctx.db().close();
    // A second open must not add the rows again.
    ASSERT_TRUE(openDatabase(ctx));
    EXPECT_EQ(monthTotalsOf(ctx.db()), totals);
}

TEST_F(FirstStartTest, ABookThatKeptEmptiedMonthTotalsLosesThemWhenOpened)
{
    ASSERT_TRUE(installMissingFiles(ctx));
    ASSERT_TRUE(openDatabase(ctx));
    test::BookFixture book{ctx.db()};
    book.entry(QStringLiteral("payout"), "ZC1", QDate(2026, 1, 5), "ZC_0101", 10.5);
    // As an earlier version left a group whose rows were all deleted, with
    // the triggers that kept such groups.
    ctx.db().exec(QStringLiteral("insert into t_month_total (book, account_cd, year_month, item_cd, obj_cd, amt_fen, cnt)"
                                 " values ('payout', 'ZH_001', '2025-11', 'ZC_0101', 'CY1', 0, 0)"));
    // A zero-count group plus a delete trigger that only subtracts, so emptied groups would stay
    // behind.
    ctx.db().exec(QStringLiteral("drop trigger tr_payout_total_delete"));
    ctx.db().exec(QStringLiteral(
        "create trigger tr_payout_total_delete after delete on t_payout begin"
        " update t_month_total set amt_fen = amt_fen - cast(round(ifnull(old.payout_amt, 0) * 100) as integer),"
        " cnt = cnt - 1 where book = 'payout' and account_cd = ifnull(old.payout_account_cd, '')"
        " and year_month = substr(ifnull(old.payout_date, ''), 1, 7) and item_cd = ifnull(old.payout_item_cd, '')"
        " and obj_cd = ifnull(old.payout_obj_cd, ''); end"));
    ctx.db().close();

    // Open drops the zero-count group, and afterwards deleting the last payout leaves no group at
    // all.
    ASSERT_TRUE(openDatabase(ctx));
    EXPECT_EQ(monthTotalsOf(ctx.db()), QStringList{"payout|ZH_001|2026-01|ZC_0101|CY1|1050|1"});
    ctx.db().exec(QStringLiteral("delete from t_payout"));
    EXPECT_EQ(monthTotalsOf(ctx.db()), QStringList());
}
