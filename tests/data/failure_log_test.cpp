/*
 * Checks the failure log from both ends: FailureLog writes owner-only, size-capped files that
 * rotate into .1 and .2, and failureLogEntry turns a DbError into text that keeps its code,
 * message, source place and statement but masks literals and leaves out bound values. Further
 * tests show data calls, background counts and query refreshes routing their failures into the
 * log. Tests that need the process-wide log hold a ProcessLogInFolder, which points
 * setProcessFailureLog at the test's folder and clears it with an empty path on destruction, so no
 * later test writes into a deleted folder.
 */
#include "data/background_count.h"
#include "data/data_access.h"
#include "data/failure_log.h"
#include "data/failure_report.h"
#include "data/query.h"
#include "support/test_context.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velkin;

namespace {

// Returns an empty string when the file cannot be opened, so an absent log fails the contains
// checks instead of stopping the test.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Points this process's log into the test's folder for the test's length.
class ProcessLogInFolder {
public:
    explicit ProcessLogInFolder(const QString& path) { setProcessFailureLog(path); }
    ~ProcessLogInFolder() { setProcessFailureLog(QString()); }
};

TEST(FailureLog, StaysPrivateAndRotatesWithinItsLimit)
{
    QTemporaryDir home;
    const QString path = failureLogPathIn(home.path() + QLatin1Char('/'));
    // A 100-byte cap per file. Each entry is 'entry NN ' plus 30 x's, at least 39 characters, so
    // twelve of them need more than three 100-byte files can hold and the oldest must be dropped.
    const FailureLog log(path, 100);
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(log.append(QStringLiteral("entry %1 ").arg(i, 2, 10, QLatin1Char('0')) + QString(30, QLatin1Char('x'))));

    // In Qt's permission flags 0x0077 covers every group and other bit, so zero means only the
    // owner can reach the folder and the file.
    EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).permissions() & 0x0077, 0) << "folder open to others";
    EXPECT_EQ(QFileInfo(path).permissions() & 0x0077, 0) << "file open to others";
    // Each file holds at most its limit; the newest entries survive, the
    // oldest are dropped with the third file.
    qint64 kept = 0;
    for (const QString& name : {path, path + QStringLiteral(".1"), path + QStringLiteral(".2")}) {
        ASSERT_TRUE(QFileInfo::exists(name)) << name.toStdString();
        EXPECT_LE(QFileInfo(name).size(), 100);
        kept += QFileInfo(name).size();
    }
    // Rotation keeps only the live file and two older ones.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".3")));
    EXPECT_LE(kept, 300);
    EXPECT_TRUE(readAll(path).contains(QStringLiteral("entry 11")));
    EXPECT_FALSE((readAll(path) + readAll(path + QStringLiteral(".1")) + readAll(path + QStringLiteral(".2")))
                     .contains(QStringLiteral("entry 00")));
}

TEST(FailureLog, NeverMakesAMissingDataHome)
{
    QTemporaryDir root;
    const QString home = root.path() + QStringLiteral("/gone/");
    // A log whose folder is missing refuses the entry instead of creating that folder, and an
    // empty path refuses too.
    EXPECT_FALSE(FailureLog(failureLogPathIn(home)).append(QStringLiteral("entry")));
    EXPECT_FALSE(QFileInfo::exists(home));
    EXPECT_FALSE(FailureLog(QString()).append(QStringLiteral("entry")));
}

TEST(FailureLog, AnEntryKeepsTheDetailButNoValueOrLiteral)
{
    test::TestContext t;
    t.db().exec(QStringLiteral("create table t_secret (name text unique, pwd text)"));
    t.db().exec(QStringLiteral("insert into t_secret values ('me', 'x')"));
    try {
        t.db().exec(QStringLiteral("insert into t_secret (name, pwd) values ('me', :p1)"),
                    {{"p1", QStringLiteral("Hunter2-secret")}});
        FAIL() << "the duplicate was taken";
    } catch (const DbError& e) {
        // A fixed time makes the leading timestamp exact, and the source location supplies the
        // file:line part checked below.
        const QString entry = failureLogEntry(e, kDbFailure, std::source_location::current(),
                                              QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
        EXPECT_TRUE(entry.startsWith(QStringLiteral("2026-12-14 09:30:00 "))) << entry.toStdString();
        EXPECT_TRUE(entry.contains(QStringLiteral("data/failure_log_test.cpp:"))) << entry.toStdString();
        EXPECT_TRUE(entry.contains(QStringLiteral("shown: 数据库异常！请联系软件开发者")));
        EXPECT_TRUE(entry.contains(QStringLiteral("sqlite: 2067 "))) << "SQLITE_CONSTRAINT_UNIQUE";
        EXPECT_TRUE(entry.contains(QStringLiteral("UNIQUE constraint failed: t_secret.name")));
        // The literal 'me' is masked with an ellipsis while the placeholder :p1 stays, so the
        // statement keeps its shape without its data.
        EXPECT_TRUE(entry.contains(QStringLiteral("statement: insert into t_secret (name, pwd) values ('…', :p1)")))
            << entry.toStdString();
        EXPECT_FALSE(entry.contains(QStringLiteral("Hunter2"))) << "a bound value reached the log";
    }
}

TEST(FailureLog, AFailedTaskTellsTheUserAndLogsTheDetail)
{
    test::TestContext t;
    const ProcessLogInFolder logged(failureLogPathIn(t.appDir()));

    // The doubled quote is part of one literal, so masking must swallow all of it. A leftover
    // 'Brien' would mean the literal was split at the quote.
    EXPECT_EQ(IsExists(t.ctx(), QStringLiteral("select 1 from t_missing where name = 'O''Brien'")), 0);

    // The user sees only the fixed text kDbFailure, and the detail goes to the log.
    EXPECT_EQ(t.prompter.lastText(), kDbFailure);
    const QString log = readAll(failureLogPathIn(t.appDir()));
    EXPECT_TRUE(log.contains(QStringLiteral("IsExists"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("no such table: t_missing")));
    EXPECT_TRUE(log.contains(QStringLiteral("statement: select 1 from t_missing where name = '…'")));
    EXPECT_FALSE(log.contains(QStringLiteral("Brien")));
}

TEST(FailureLog, ACountStoppedOnPurposeIsNoFailure)
{
    test::TestContext t;
    const ProcessLogInFolder logged(failureLogPathIn(t.appDir()));
    BackgroundCount::Job job;
    job.countSql = QStringLiteral("with recursive k(i) as (select 1 union all select i + 1 from k where i < 10000000)"
                                  " select count(*) from k");
    // The stop flag is set before the run starts, so the long count is cut off: run reports not
    // ok, yet nothing is logged.
    const std::atomic<bool> stopped{true};
    EXPECT_FALSE(BackgroundCount::run(t.db(), job, &stopped).ok);
    EXPECT_FALSE(QFileInfo::exists(failureLogPathIn(t.appDir())));

    job.countSql = QStringLiteral("select count(*) from t_missing");
    // With the flag clear, a real failure from the missing table is logged.
    const std::atomic<bool> running{false};
    EXPECT_FALSE(BackgroundCount::run(t.db(), job, &running).ok);
    EXPECT_TRUE(readAll(failureLogPathIn(t.appDir())).contains(QStringLiteral("no such table: t_missing")));
}

TEST(FailureLog, AFailureToldOnlyToTheLogStillLeavesItsDetail)
{
    test::TestContext t;
    const ProcessLogInFolder logged(failureLogPathIn(t.appDir()));
    Query query(t.db());
    EXPECT_FALSE(queryRefresh(query, QStringLiteral("select * from t_missing")));
    // No prompt reaches the user, but the log still gets the detail.
    EXPECT_TRUE(t.prompter.messages.isEmpty());
    EXPECT_TRUE(readAll(failureLogPathIn(t.appDir())).contains(QStringLiteral("no such table: t_missing")));
}

} // namespace
