/*
 * Tests the command-line front end for import batches and the recycle bin. CliBinTest runs
 * runCliCommand in-process, collects each output and error line in out and err, and checks exit
 * codes and the exact tab-separated lines a script reads. CliBinKilled seeds a book with one
 * import of 100000 payouts and starts the real executable on it. It kills the executable with
 * SIGKILL while it holds the write lock, then checks that the database passes integrity_check and
 * its counts are unchanged. The test process must close the book and release its lock before
 * starting the child.
 */
#include "cli/cli_commands.h"
#include "data/installation.h"
#include "data/recycle_bin.h"
#include "import/import_batches.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>

using namespace velkin;

namespace {

// A two-row payment bill: one 18.00 payout and one 50.00 income. The tabs after the order numbers
// are part of the rows.
const char* const kBill =
    "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n"
    "2026-11-03 12:01:05,商户消费,面馆,牛肉面,支出,¥18.00,零钱,支付成功,4200001\t,M1\t,/\n"
    "2026-11-04 09:00:00,转账,老王,/,收入,¥50.00,零钱,已收钱,4200002\t,/,/\n";

class CliBinTest : public ::testing::Test {
protected:
    test::TestContext t;
    // out and err are cleared at the start of every run.
    QStringList out;
    QStringList err;

    void SetUp() override
    {
        test::BookFixture book{t.db()};
        // These two items are passed as the --unassigned-item fallbacks for the payout and the
        // income rows.
        book.item(QStringLiteral("ZC_MEAL"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
        book.item(QStringLiteral("SR_GIFT"), QStringLiteral("礼金"), QStringLiteral("SR"));
    }
    int run(const QStringList& args)
    {
        out.clear();
        err.clear();
        return runCliCommand(
            t.ctx(), args, [this](const QString& s) { out << s; }, [this](const QString& s) { err << s; });
    }
    QString bill()
    {
        const QString path = t.appDir() + QStringLiteral("账单.csv");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(kBill);
        return path;
    }
    int rows(const char* table)
    {
        // The table name is pasted into the SQL text, so only literal names from this file are
        // passed.
        return t.db().scalar(QStringLiteral("select count(1) from %1").arg(QLatin1String(table))).toInt();
    }
};

TEST_F(CliBinTest, BadCommandLinesAreUsageErrors)
{
    // Missing, extra, non-numeric, zero, negative or misplaced arguments. Each line must exit with
    // the usage code and print usage help.
    const QList<QStringList> lines = {
        {"imports", "undo"},
        {"imports", "undo", "x"},
        {"imports", "undo", "0"},
        {"imports", "undo", "1", "2"},
        {"imports", "list"},
        {"imports", "--all"},
        {"trash", "--all"},
        {"trash", "list"},
        {"trash", "restore"},
        {"trash", "restore", "1", "--all"},
        {"trash", "restore", "-3"},
        {"trash", "restore", "1", "--older-than", "3"},
        {"trash", "empty", "--all"},
        {"trash", "empty", "3"},
        {"trash", "empty", "--older-than"},
        {"trash", "empty", "--older-than", "soon"},
        {"trash", "empty", "--older-than", "-1"},
        {"trash", "empty", "--frobnicate"},
    };
    for (const QStringList& line : lines) {
        EXPECT_EQ(run(line), cli_exit::usage) << line.join(' ').toStdString();
        EXPECT_TRUE(err.join('\n').contains(QStringLiteral("用法"))) << line.join(' ').toStdString();
    }
}

// import → imports → imports undo → trash → trash restore → imports undo
// again → trash empty: each line what a script reads.
TEST_F(CliBinTest, AnImportIsListedUndoneRestoredAndEmptied)
{
    ASSERT_EQ(run({"import", bill(), "--unassigned-item", "ZC_MEAL", "--unassigned-item", "SR_GIFT"}), cli_exit::ok);
    ASSERT_EQ(run({"imports"}), cli_exit::ok);
    ASSERT_EQ(out.size(), 1);
    // Fields: batch number, import time from the test clock, source, file name, payout count and
    // total, income count and total.
    EXPECT_EQ(out.at(0), QStringLiteral("1\t2026-12-13 10:00:00\t微信支付\t账单.csv\t支出1笔 ￥18.00\t收入1笔 ￥50.00"));

    ASSERT_EQ(run({"imports", "undo", "1"}), cli_exit::ok);
    EXPECT_EQ(out, QStringList{QStringLiteral("已撤销第1次导入：2笔账务移入回收站")});
    EXPECT_EQ(rows("t_payout") + rows("t_income"), 0);
    EXPECT_EQ(run({"imports", "undo", "1"}), cli_exit::failed);
    EXPECT_EQ(run({"imports", "undo", "7"}), cli_exit::failed);
    EXPECT_EQ(err, QStringList{QStringLiteral("没有编号为7的导入记录")});

    ASSERT_EQ(run({"trash"}), cli_exit::ok);
    ASSERT_EQ(out.size(), 2);
    // The bin lists record 2 before record 1, one tab-separated line per record ending with the
    // deletion reason.
    EXPECT_EQ(out.at(0), QStringLiteral("2\t收入\t2026-11-04\t礼金\t50.00\t老王\t2026-12-13 10:00:00\t撤销导入"));
    EXPECT_TRUE(out.at(1).startsWith(QStringLiteral("1\t支出\t2026-11-03\t餐饮\t18.00\t")));

    // A number not in the bin restores nothing, not even the others named.
    EXPECT_EQ(run({"trash", "restore", "1", "9"}), cli_exit::failed);
    // The failed call left the payout in the bin.
    EXPECT_EQ(rows("t_payout"), 0);
    ASSERT_EQ(run({"trash", "restore", "1"}), cli_exit::ok);
    EXPECT_EQ(out, QStringList{QStringLiteral("已还原1条记录")});
    EXPECT_EQ(rows("t_payout"), 1);
    ASSERT_EQ(run({"trash", "restore", "--all"}), cli_exit::ok);
    EXPECT_EQ(rows("t_income"), 1);
    // Restoring from an empty bin still succeeds and only reports that the bin is empty.
    EXPECT_EQ(run({"trash", "restore", "--all"}), cli_exit::ok);
    EXPECT_EQ(out, QStringList{QStringLiteral("回收站是空的")});

    // Restored, the entries are booked transactions again: the bill books
    // nothing twice, and the run can be undone again.
    ASSERT_EQ(run({"import", bill(), "--unassigned-item", "ZC_MEAL", "--unassigned-item", "SR_GIFT"}), cli_exit::ok);
    EXPECT_EQ(out, QStringList{QStringLiteral("没有需要导入的账单")});
    ASSERT_EQ(run({"imports", "undo", "1"}), cli_exit::ok);
    // Deletes none: the records were binned at the current clock time, and the result shows they
    // do not count as older than 0 days.
    ASSERT_EQ(run({"trash", "empty", "--older-than", "0"}), cli_exit::ok);
    EXPECT_EQ(out, QStringList{QStringLiteral("已从回收站彻底删除0条记录")});
    ASSERT_EQ(run({"trash", "empty"}), cli_exit::ok);
    EXPECT_EQ(out, QStringList{QStringLiteral("已从回收站彻底删除2条记录")});
    // Every bin table is empty, including the copies of the import records.
    EXPECT_EQ(rows("t_trash") + rows("t_trash_payout") + rows("t_trash_income") + rows("t_trash_import_record"), 0);
}

TEST_F(CliBinTest, EmptyingTakesRecordsOlderThanTheDaysGiven)
{
    test::BookFixture book{t.db()};
    const QDateTime start = t.clock.now();
    for (int i = 1; i <= 3; ++i) {
        book.entry(QStringLiteral("payout"), QStringLiteral("ZC%1").arg(i), QDate(2026, 11, i),
                   QStringLiteral("ZC_MEAL"), i);
        // Bins entry i at start + 10·i days, so the clock ends at day 30.
        t.clock.set(start.addDays(i * 10));
        moveToBin(t.ctx(), BinKind::Payout, QStringLiteral("payout_no = :p1"), {{"p1", QStringLiteral("ZC%1").arg(i)}});
    }
    // Now day 30: deleted 20, 10 and 0 days ago.
    ASSERT_EQ(run({"trash", "empty", "--older-than", "15"}), cli_exit::ok);
    EXPECT_EQ(out, QStringList{QStringLiteral("已从回收站彻底删除1条记录")});
    EXPECT_EQ(t.db().scalar(QStringLiteral("select group_concat(record_no) from t_trash")).toString(),
              QStringLiteral("ZC2,ZC3"));
    ASSERT_EQ(run({"trash", "empty"}), cli_exit::ok);
    EXPECT_EQ(rows("t_trash") + rows("t_trash_payout"), 0);
}

// The real executable killed with SIGKILL in the middle of its write: the
// book is whole and as it was before the command.
class CliBinKilled : public ::testing::Test {
protected:
    // Large enough that the child's write lasts long enough to be caught midway.
    static constexpr int kRows = 100'000;
    test::TestContext t;
    // Used as XDG_RUNTIME_DIR, so the child's runtime files go into a private temporary directory.
    QTemporaryDir runtime;

    void SetUp() override
    {
        test::BookFixture{t.db()}.item(QStringLiteral("ZC_MEAL"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
        // One import of kRows entries.
        Transaction tx(t.db());
        t.db().exec(QStringLiteral(
            "insert into t_import_batch (source, file_name, import_date, account_cd, payout_cnt, payout_amt)"
            " values ('wechat', 'big.csv', '2026-12-13 09:00:00', 'ZH_001', :n, 0)"),
            {{"n", kRows}});
        // The recursive query generates payouts ZC1 to ZC100000, dated over 2000 days from
        // 2020-01-01, with amounts i % 97 + 0.5.
        t.db().exec(QStringLiteral("insert into t_payout (payout_no, payout_date, payout_account_cd, payout_item_cd,"
                                   " payout_amt, payout_obj_cd, create_date)"
                                   " with recursive n(i) as (select 1 union all select i + 1 from n where i < :n)"
                                   " select 'ZC' || i, date('2020-01-01', '+' || (i % 2000) || ' days'), 'ZH_001',"
                                   " 'ZC_MEAL', i % 97 + 0.5, 'CY1', '2026-12-13 09:00:00' from n"),
                    {{"n", kRows}});
        // One import record per payout, each tying it to batch 1.
        t.db().exec(QStringLiteral("insert into t_import_record (source, trans_no, account_cd, book, entry_no,"
                                   " batch_no) select 'wechat', 'T' || payout_no, 'ZH_001', 'payout', payout_no, 1"
                                   " from t_payout"));
        tx.commit();
    }
    void letGo()
    {
        // Closes the test's connection and releases the book lock so the child can open the book.
        t.db().close();
        t.ctx().bookLock().release();
    }
    // Runs the command and kills it once it has held the write lock for a
    // while; true when it was killed before it ended.
    bool killMidWay(const QStringList& args)
    {
        letGo();
        sqlite3* probe = nullptr;
        // A raw SQLite connection used only to probe whether the write lock is free.
        EXPECT_EQ(sqlite3_open(t.ctx().databasePath().toUtf8().constData(), &probe), SQLITE_OK);
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELKIN_HOME"), t.appDir());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(VELKIN_CLI_PATH), args);
        EXPECT_TRUE(cli.waitForStarted());
        int busy = 0;
        bool killed = false;
        QElapsedTimer clock;
        clock.start();
        // Polls every 2 ms, giving up after 60 seconds.
        while (cli.state() == QProcess::Running && clock.elapsed() < 60000) {
            // begin immediate takes the write lock. When it succeeds nobody holds the lock, so it
            // is rolled back at once and the counter resets.
            if (sqlite3_exec(probe, "begin immediate", nullptr, nullptr, nullptr) == SQLITE_OK) {
                sqlite3_exec(probe, "rollback", nullptr, nullptr, nullptr);
                busy = 0;
            } else if (++busy >= 10) {
                ::kill(pid_t(cli.processId()), SIGKILL);
                killed = true;
                break;
            }
            QThread::msleep(2);
        }
        cli.waitForFinished(60000);
        sqlite3_close(probe);
        // The test process reopens the book to inspect what the killed write left behind.
        EXPECT_TRUE(openBook(t.ctx()));
        // True only if the process was killed here and ended by the signal, not by finishing
        // normally.
        return killed && cli.exitStatus() == QProcess::CrashExit;
    }
    qint64 number(const char* sql) { return t.db().scalar(QString::fromUtf8(sql)).toLongLong(); }
    // Standing entries, bin records, mirror rows, transactions kept; and
    // whether the month totals are those of the standing rows.
    QString state()
    {
        // Compares the payout month totals with the standing rows, amounts in fen (round(amt *
        // 100)) and counts, so a half-applied write would show up.
        const bool totalsMatch =
            number("select ifnull(sum(amt_fen), 0) from t_month_total where book = 'payout'")
                == number("select ifnull(sum(cast(round(payout_amt * 100) as integer)), 0) from t_payout")
            && number("select ifnull(sum(cnt), 0) from t_month_total where book = 'payout'")
                   == number("select count(1) from t_payout");
        // Formats payouts/bin records/binned payouts/import records, adding " totals differ" on a
        // mismatch.
        return QStringLiteral("%1/%2/%3/%4%5")
            .arg(number("select count(1) from t_payout"))
            .arg(number("select count(1) from t_trash"))
            .arg(number("select count(1) from t_trash_payout"))
            .arg(number("select count(1) from t_import_record"))
            .arg(totalsMatch ? "" : " totals differ");
    }
};

TEST_F(CliBinKilled, UndoRestoreAndEmptyingAreAllOrNothing)
{
    const QString n = QString::number(kRows);
    // standing means all entries are booked with their records and the bin is empty; inBin is the
    // reverse.
    const QString standing = n + QStringLiteral("/0/0/") + n;
    const QString inBin = QStringLiteral("0/%1/%1/0").arg(n);
    struct Step {
        QStringList args;
        QString before;
    } steps[] = {
        {{"imports", "undo", "1"}, standing},
        {{"trash", "restore", "--all"}, inBin},
        {{"trash", "empty"}, inBin},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.args.join(' ').toStdString());
        // The restore step needs the batch in the bin. The killed undo left it standing, so it is
        // undone in-process first. The killed restore leaves the bin full, so the empty step needs
        // no undo.
        if (step.before == inBin && state() != inBin) {
            ASSERT_EQ(undoImportBatch(t.ctx(), 1).result, ImportUndo::Result::Undone);
        }
        ASSERT_EQ(state(), step.before);
        EXPECT_TRUE(killMidWay(step.args));
        // The killed write left no corruption behind.
        EXPECT_EQ(t.db().scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(state(), step.before);
    }
    // Left alone, the same commands finish.
    EXPECT_EQ(emptyBin(t.db(), BinSelection::all()), kRows);
    EXPECT_EQ(state(), QStringLiteral("0/0/0/0"));
}

} // namespace
