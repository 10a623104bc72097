/*
 * Exercises the command-line front end in two ways. CliTest calls runCliCommand in-process on a
 * TestContext's book and collects its output and error lines. CliProgram and CliExecutable start
 * the built executable with VELKIN_HOME and XDG_RUNTIME_DIR pointed at temporary folders. Each
 * test checks a cli_exit code together with what reached the book tables or the files written.
 * CliProgram closes the context's database and releases its book lock after each setup step, so
 * the only competitors of a child process are the BookLock or SingleInstance holders a test takes
 * itself.
 */
#include "cli/cli_commands.h"
#include "data/book_backup.h"
#include "data/installation.h"
#include "platform/book_lock.h"
#include "platform/single_instance.h"
#include "schedules/schedule_records.h"
#include "support/book_fixture.h"
#include "support/file_mode.h"
#include "support/test_context.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace velkin;

namespace {

const char* const kWeChat =
    "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n"
    "2026-11-03 12:01:05,商户消费,面馆,牛肉面,支出,¥18.00,零钱,支付成功,4200001\t,M1\t,/\n"
    "2026-11-04 09:00:00,转账,老王,/,收入,¥50.00,零钱,已收钱,4200002\t,/,/\n";

// In-process fixture: each test gets a fresh TestContext whose book starts without the items the
// tests add through BookFixture.
class CliTest : public ::testing::Test {
protected:
    test::TestContext t;
    // Lines the command passed to its output callback during the latest run() only.
    QStringList out;
    // Lines passed to the error callback during the latest run(); usage and refusal tests expect
    // at least one.
    QStringList err;

    // Both lists are cleared first, so after several runs in one test each assertion sees only the
    // last command's lines.
    int run(const QStringList& args)
    {
        out.clear();
        err.clear();
        return runCliCommand(
            t.ctx(), args, [this](const QString& s) { out << s; }, [this](const QString& s) { err << s; });
    }
    // Joins the name straight onto appDir(), which every path here uses as a folder prefix.
    QString path(const char* name) { return t.appDir() + QLatin1String(name); }
    // Returns the path so it can go straight into a command line; opening WriteOnly truncates any
    // earlier file of that name.
    QString write(const char* name, const char* text)
    {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path(name);
    }
    // The table name is pasted into the SQL text, so only literal table names from the tests are
    // passed.
    int rows(const char* table)
    {
        return t.db().scalar(QStringLiteral("select count(1) from %1").arg(QLatin1String(table))).toInt();
    }
};

// Every malformed line must end as a usage error with an error message, and none may book
// anything.
TEST_F(CliTest, BadCommandLinesAreUsageErrors)
{
    // Covers a missing command or argument, an unknown export kind, an invalid date, an unknown
    // extension, a misspelled or foreign option, and fallback items refused by the book's rules.
    const QList<QStringList> lines = {
        {},
        {"frobnicate"},
        {"backup"},
        {"export", "payout"},
        {"export", "debts", "--out", "x.csv"},
        {"export", "payout", "--from", "2026-13-01", "--out", "x.csv"},
        {"export", "payout", "--out", "x.txt"},
        {"import", "a.csv", "--unassigned-item"},
        {"import", "a.csv", "--unassigned-item", "NO_SUCH"},
        // Options a command does not take are refused, not ignored.
        {"export", "payout", "--form", "x", "--out", "x.csv"},
        {"import", "a.csv", "--skip-bad", "--frobnicate"},
        {"post", "--skip-bad"},
        {"import", "a.csv", "--unassigned-item", "--skip-bad"},
        // A fallback must be an enabled expenditure or income leaf, once per book.
        {"import", "a.csv", "--unassigned-item", "ZC"},
        {"import", "a.csv", "--unassigned-item", "ZC_FOOD"},
        {"import", "a.csv", "--unassigned-item", "ZC_OLD"},
        {"import", "a.csv", "--unassigned-item", "CWFS_01"},
        {"import", "a.csv", "--unassigned-item", "ZC_MEAL", "--unassigned-item", "ZC_SNACK"},
    };
    // ZC_FOOD gets two children, so it is not a leaf; ZC_OLD is made with the two extra zero
    // arguments and is still expected to be refused although it has no children.
    test::BookFixture book{t.db()};
    book.item(QStringLiteral("ZC_FOOD"), QStringLiteral("食品"), QStringLiteral("ZC"));
    book.item(QStringLiteral("ZC_MEAL"), QStringLiteral("餐饮"), QStringLiteral("ZC_FOOD"));
    book.item(QStringLiteral("ZC_SNACK"), QStringLiteral("零食"), QStringLiteral("ZC_FOOD"));
    book.item(QStringLiteral("ZC_OLD"), QStringLiteral("旧科目"), QStringLiteral("ZC"), 0, 0);
    // The bill exists so that the import lines point at a readable file.
    write("a.csv", kWeChat);
    // Taken by value because import lines get their placeholder name replaced by the real bill
    // path before running.
    for (QStringList line : lines) {
        if (line.size() > 1 && line.at(0) == QLatin1String("import"))
            line[1] = path("a.csv");
        // The joined command line is streamed into the failure message to show which case broke.
        EXPECT_EQ(run(line), cli_exit::usage) << line.join(' ').toStdString();
        EXPECT_FALSE(err.isEmpty());
    }
    // Across all the cases, neither table gained a row.
    EXPECT_EQ(rows("t_payout") + rows("t_income"), 0);
}

TEST_F(CliTest, BackupAndExportWriteTheirFiles)
{
    // A backup to a writable path must leave a database that isSoundDatabase accepts.
    EXPECT_EQ(run({"backup", path("copy.db")}), cli_exit::ok);
    EXPECT_TRUE(isSoundDatabase(path("copy.db")));
    // A plain file named blocker cannot act as a folder, so the second backup fails at run time
    // (failed) rather than being a usage error.
    write("blocker", "a file, not a folder");
    EXPECT_EQ(run({"backup", path("blocker/copy.db")}), cli_exit::failed);

    test::BookFixture book{t.db()};
    book.item(QStringLiteral("ZC_MEAL"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
    // One entry falls in November and one in December, so the 2026-11-01..2026-11-30 range selects
    // exactly the 12.5 entry.
    book.entry(QStringLiteral("payout"), QStringLiteral("ZC1"), QDate(2026, 11, 2), QStringLiteral("ZC_MEAL"), 12.5);
    book.entry(QStringLiteral("payout"), QStringLiteral("ZC2"), QDate(2026, 12, 2), QStringLiteral("ZC_MEAL"), 7);
    ASSERT_EQ(run({"export", "payout", "--from", "2026-11-01", "--to", "2026-11-30", "--out", path("nov.csv")}),
              cli_exit::ok);
    EXPECT_EQ(out, QStringList{QStringLiteral("已导出1笔支出账务：%1").arg(path("nov.csv"))});
    QFile csv(path("nov.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The byte-order mark is dropped and rows split on CRLF; a header plus the single November row
    // gives two lines.
    const QStringList lines = QString::fromUtf8(csv.readAll()).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"),
                                                                                           Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("12.5")));
    // The workbook format follows the .xlsx extension, whereas .txt was refused as a usage error
    // in the first test.
    EXPECT_EQ(run({"export", "income", "--out", path("all.xlsx")}), cli_exit::ok);
    EXPECT_TRUE(QFile::exists(path("all.xlsx")));
}

TEST_F(CliTest, ImportRefusesRowsWithoutAnItemUnlessOneIsGiven)
{
    test::BookFixture book{t.db()};
    book.item(QStringLiteral("ZC_MEAL"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
    book.item(QStringLiteral("SR_GIFT"), QStringLiteral("礼金"), QStringLiteral("SR"));
    const QString bill = write("bill.csv", kWeChat);

    // Neither row maps to an item, so the whole bill is refused and the error names the row as 第2行
    // with its counterpart and goods.
    EXPECT_EQ(run({"import", bill}), cli_exit::refused);
    EXPECT_EQ(rows("t_payout") + rows("t_income"), 0);
    EXPECT_TRUE(err.join('\n').contains(QStringLiteral("第2行 面馆 牛肉面")));

    // An expense item cannot take the income row: still refused, nothing written.
    EXPECT_EQ(run({"import", bill, "--unassigned-item", "ZC_MEAL"}), cli_exit::refused);
    EXPECT_EQ(rows("t_payout"), 0);

    // This rule sends rows whose counterpart contains 老王 to SR_GIFT, which leaves ZC_MEAL only the
    // expense row.
    t.db().exec(QStringLiteral("insert into t_import_rule (field, keyword, item_cd, obj_cd, sort_order)"
                               " values ('counterpart', '老王', 'SR_GIFT', '', 0)"));
    ASSERT_EQ(run({"import", bill, "--unassigned-item", "ZC_MEAL"}), cli_exit::ok);
    // Summary for one expense of 18.00 and one income of 50.00.
    EXPECT_EQ(out, QStringList{QStringLiteral("导入完成：支出1笔，共￥18.00；收入1笔，共￥50.00。")});
    // Importing the same bill again books nothing new and says so; the payout count stays 1.
    EXPECT_EQ(run({"import", bill}), cli_exit::ok);
    EXPECT_EQ(out, QStringList{QStringLiteral("没有需要导入的账单")});
    EXPECT_EQ(rows("t_payout"), 1);
}

TEST_F(CliTest, OneFallbackPerBookImportsAFirstBillAndIsNotLearned)
{
    test::BookFixture book{t.db()};
    book.item(QStringLiteral("ZC_MEAL"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
    book.item(QStringLiteral("SR_GIFT"), QStringLiteral("礼金"), QStringLiteral("SR"));
    const QString bill = write("bill.csv", kWeChat);
    // One fallback per kind is accepted: ZC_MEAL takes the expense row and SR_GIFT the income row.
    ASSERT_EQ(run({"import", bill, "--unassigned-item", "ZC_MEAL", "--unassigned-item", "SR_GIFT"}), cli_exit::ok);
    EXPECT_EQ(rows("t_payout"), 1);
    EXPECT_EQ(rows("t_income"), 1);

    // A later bill from the same counterparts is not booked there by itself.
    const QString later = write("later.csv",
                                "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n"
                                "2026-12-03 12:01:05,商户消费,面馆,拉面,支出,¥16.00,零钱,支付成功,4300001\t,M1\t,/\n");
    // The earlier fallback did not become a rule, so the new 面馆 row has no item and the import is
    // refused.
    EXPECT_EQ(run({"import", later}), cli_exit::refused);
    EXPECT_EQ(rows("t_payout"), 1);
}

TEST_F(CliTest, UnreadableRowsRefuseTheImportUnlessSkipped)
{
    test::BookFixture book{t.db()};
    book.item(QStringLiteral("ZC_MEAL"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
    const QString bill = write(
        "bad.csv", "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n"
                   "2026-11-03 12:01:05,商户消费,面馆,牛肉面,支出,¥18.00,零钱,支付成功,4200001\t,M1\t,/\n"
                   "2026-11-04 12:01:05,商户消费,面馆,\"两行\n的商品\",支出,¥0.001,零钱,支付成功,4200002\t,M2\t,/\n"
                   "9999-11-05 12:01:05,商户消费,面馆,米线,支出,¥12.00,零钱,支付成功,4200003\t,M3\t,/\n");
    // Errors are reported by file line, as 第3行 and 第5行, and nothing is booked while any row is
    // bad.
    EXPECT_EQ(run({"import", bill, "--unassigned-item", "ZC_MEAL"}), cli_exit::refused);
    EXPECT_EQ(rows("t_payout"), 0);
    const QString said = err.join('\n');
    EXPECT_TRUE(said.contains(QStringLiteral("第3行：金额无法识别"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("第5行：交易日期不在1900年至2100年之间"))) << said.toStdString();

    ASSERT_EQ(run({"import", bill, "--unassigned-item", "ZC_MEAL", "--skip-bad"}), cli_exit::ok);
    EXPECT_EQ(rows("t_payout"), 1);
    EXPECT_TRUE(out.join('\n').contains(QStringLiteral("无法识别而跳过2行"))) << out.join('\n').toStdString();

    // An unclosed quote: nothing is booked, whatever is skipped.
    const QString broken = write(
        "broken.csv", "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n"
                      "2026-11-06 12:01:05,商户消费,面馆,\"牛肉面,支出,¥18.00,零钱,支付成功,4200009\t,M9\t,/\n");
    // An unclosed quote makes the file unreadable as a whole: the run fails and the payout count
    // from the earlier import stays 1.
    EXPECT_EQ(run({"import", broken, "--unassigned-item", "ZC_MEAL", "--skip-bad"}), cli_exit::failed);
    EXPECT_EQ(rows("t_payout"), 1);
}

TEST_F(CliTest, RestoreAndPost)
{
    // A backup made in-process gives the restore a source that is a book of this program.
    ASSERT_TRUE(backupBook(t.ctx(), path("copy.db")));
    EXPECT_EQ(run({"restore", path("copy.db")}), cli_exit::ok);
    EXPECT_TRUE(out.first().startsWith(QStringLiteral("数据还原成功")));
    // A text file with a .db name is rejected with failed, not usage.
    EXPECT_EQ(run({"restore", write("x.db", "not a book")}), cli_exit::failed);
    // A post with no schedules due still exits ok.
    EXPECT_EQ(run({"post"}), cli_exit::ok);
}

// The executable's help goes to the output, and a data home without a book
// gets one as the program's first start makes it.
TEST(CliExecutable, HelpAndAFreshDataHome)
{
    // Private data home and runtime folder, so the child process uses neither the user's real data
    // nor a desktop session's folder.
    QTemporaryDir home;
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELKIN_HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess cli;
    cli.setProcessEnvironment(env);
    // VELKIN_CLI_PATH is supplied at build time as the path of the built executable.
    cli.start(QStringLiteral(VELKIN_CLI_PATH), {QStringLiteral("--help")});
    ASSERT_TRUE(cli.waitForFinished(20000));
    EXPECT_EQ(cli.exitCode(), cli_exit::ok);
    EXPECT_TRUE(QString::fromLocal8Bit(cli.readAllStandardOutput()).contains(QStringLiteral("用法")));

    // A post on an empty data home must first create the book, as a first start does, and then
    // succeed.
    cli.start(QStringLiteral(VELKIN_CLI_PATH), {QStringLiteral("post")});
    ASSERT_TRUE(cli.waitForFinished(20000));
    EXPECT_EQ(cli.exitCode(), cli_exit::ok) << cli.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("database/4m_V1.2.db"))));
}

// Every account's schedules are posted, each account reported.
TEST_F(CliTest, PostRunsTheSchedulesOfEveryAccount)
{
    // The item must exist before schedules can name it.
    test::BookFixture{t.db()}.item(QStringLiteral("ZC_RENT"), QStringLiteral("房租"), QStringLiteral("ZC"));
    // A second account, so posting covers more than the login account.
    t.db().exec(QStringLiteral("insert into t_sys_account (account_cd, account_name, account_pwd)"
                               " values ('ZH_002', '妈妈', '')"));
    // With the timing used here, an account whose last posting was n days ago gets n postings up
    // to today: 2 for ZH_001 and 3 for ZH_002.
    for (const auto& [account, days] : {std::pair{"ZH_001", 2}, std::pair{"ZH_002", 3}}) {
        Schedule s;
        s.name = QStringLiteral("房租");
        s.itemCd = QStringLiteral("ZC_RENT");
        s.created = QDateTime(t.clock.today(), QTime(0, 0));
        s.lately = t.clock.today().addDays(-days);
        s.timing = ScheduleTiming{QStringLiteral("ZQ_01"), 1, s.lately.addDays(1), 0, 0};
        s.accountCd = QLatin1String(account);
        s.amount = 10;
        ASSERT_TRUE(setAutoer(t.ctx(), WriteMode::Insert, s));
    }
    ASSERT_EQ(run({"post"}), cli_exit::ok);
    // One output line per account, the second being 妈妈 with its three postings.
    EXPECT_EQ(out.size(), 2);
    EXPECT_TRUE(out.last().startsWith(QStringLiteral("妈妈："))) << out.last().toStdString();
    EXPECT_TRUE(out.last().contains(QStringLiteral("3笔")));
    // Payout counts grouped by account in code order must read ZH_001:2,ZH_002:3.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select group_concat(payout_account_cd || ':' || n) from"
                                           " (select payout_account_cd, count(1) n from t_payout"
                                           " group by 1 order by 1)")).toString(),
              QStringLiteral("ZH_001:2,ZH_002:3"));
    // The login account is as it was.
    EXPECT_EQ(t.ctx().state().loginAccountCd, QStringLiteral("ZH_001"));
}

// A cell a spreadsheet would run as a formula is defused; numbers stay.
TEST_F(CliTest, CsvExportDefusesFormulasAndIsPrivate)
{
    test::BookFixture book{t.db()};
    // Each member name and the cell expected in the export: the five that begin with =, +, -, @ or
    // a tab get a leading apostrophe, while -12.50, +7 and text with an inner = stay as written.
    const struct {
        const char* member;
        const char* written;
    } cases[] = {
        {"=1+1", "'=1+1"},       {"+cmd", "'+cmd"},   {"-2+3", "'-2+3"}, {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},         {"-12.50", "-12.50"}, {"+7", "+7"},     {"张三", "张三"},
        {"a=b", "a=b"},
    };
    book.item(QStringLiteral("ZC_MEAL"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
    int n = 0;
    for (const auto& c : cases) {
        // Members CY1..CY9, each on its own payout dated 2026-11-n, so each name appears in
        // exactly one row.
        const QString code = QStringLiteral("CY%1").arg(++n);
        book.member(code, QString::fromUtf8(c.member));
        book.entry(QStringLiteral("payout"), QStringLiteral("ZC%1").arg(n).toUtf8().constData(),
                   QDate(2026, 11, n), QStringLiteral("ZC_MEAL"), 1, QStringLiteral("ZH_001"), QDateTime(), code);
    }
    test::UsualUmask umask;
    ASSERT_EQ(run({"export", "payout", "--out", path("m.csv")}), cli_exit::ok);
    // The exported file must be readable and writable by its owner only.
    EXPECT_EQ(test::fileMode(path("m.csv")), 0600);
    QFile csv(path("m.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    // A cell sits between commas or ends its row before CRLF; either match counts.
    for (const auto& c : cases)
        EXPECT_TRUE(text.contains(QLatin1Char(',') + QString::fromUtf8(c.written) + QLatin1Char(','))
                    || text.contains(QLatin1Char(',') + QString::fromUtf8(c.written) + QStringLiteral("\r\n")))
            << c.member;
}

// The real executable on the book of a test context, beside other holders
// of the book. The context lets go of the book so that only the holders a
// test makes count.
class CliProgram : public ::testing::Test {
protected:
    test::TestContext t;
    QTemporaryDir runtime;

    // Closing the database and releasing the lock leaves the book free, so a child process
    // competes only with holders the test creates.
    void SetUp() override
    {
        test::BookFixture{t.db()}.item(QStringLiteral("ZC_RENT"), QStringLiteral("房租"), QStringLiteral("ZC"));
        t.db().close();
        t.ctx().bookLock().release();
    }
    // VELKIN_HOME points the child at this context's book; the runtime folder is chosen per call,
    // so two children can run in different sessions.
    QProcessEnvironment environment(const QString& runtimeFolder) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELKIN_HOME"), t.appDir());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
        return env;
    }
    void start(QProcess& cli, const QStringList& args, const QString& runtimeFolder) const
    {
        // Limits the runtime folder to owner-only access before each start.
        QFile::setPermissions(runtimeFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        cli.setProcessEnvironment(environment(runtimeFolder));
        cli.start(QStringLiteral(VELKIN_CLI_PATH), args);
    }
    // Waits up to 60 seconds; the error text is read only when the caller asks for it.
    int run(const QStringList& args, QString* errors = nullptr)
    {
        QProcess cli;
        start(cli, args, runtime.path());
        EXPECT_TRUE(cli.waitForFinished(60000));
        if (errors)
            *errors = QString::fromLocal8Bit(cli.readAllStandardError());
        return cli.exitCode();
    }
    // Daily schedules begun a year ago: `count` × 366 postings due today.
    void dailySchedules(int count)
    {
        // Reopens the book for the inserts, then closes it and releases the lock at the end so it
        // is free again for the child processes.
        ASSERT_TRUE(openBook(t.ctx()));
        // begin is today minus 365 and lately the day before begin, so postings run from begin
        // through today inclusive: 366 per schedule.
        const QDate begin = QDate::currentDate().addDays(-365);
        for (int i = 0; i < count; ++i) {
            Schedule s;
            s.name = QStringLiteral("房租%1").arg(i);
            s.itemCd = QStringLiteral("ZC_RENT");
            s.created = QDateTime(begin, QTime(0, 0));
            s.lately = begin.addDays(-1);
            s.timing = ScheduleTiming{QStringLiteral("ZQ_01"), 1, begin, 0, 0};
            s.accountCd = QStringLiteral("ZH_001");
            s.amount = 10;
            ASSERT_TRUE(setAutoer(t.ctx(), WriteMode::Insert, s));
        }
        t.db().close();
        t.ctx().bookLock().release();
    }
    // Opens the book only long enough to count payouts, then leaves it free again.
    int payouts()
    {
        EXPECT_TRUE(openBook(t.ctx()));
        const int count = t.db().scalar(QStringLiteral("select count(1) from t_payout")).toInt();
        t.db().close();
        t.ctx().bookLock().release();
        return count;
    }
};

// A cron job has no runtime folder of the desktop's: two runs from two
// sessions at once still post every due entry exactly once.
TEST_F(CliProgram, TwoPostingRunsFromTwoSessionsPostEachEntryOnce)
{
    // Twelve schedules make 12 × 366 = 4392 postings due.
    dailySchedules(12);
    // The second run gets its own runtime folder, as a job from another session would.
    QTemporaryDir otherRuntime;
    QProcess first;
    QProcess second;
    // Both wait up to 120 seconds for the book, and the test waits 150 for each.
    start(first, {QStringLiteral("--wait"), QStringLiteral("--timeout"), QStringLiteral("120"), QStringLiteral("post")},
          runtime.path());
    start(second, {QStringLiteral("--wait"), QStringLiteral("--timeout"), QStringLiteral("120"), QStringLiteral("post")},
          otherRuntime.path());
    ASSERT_TRUE(first.waitForFinished(150000));
    ASSERT_TRUE(second.waitForFinished(150000));
    EXPECT_EQ(first.exitCode(), cli_exit::ok) << first.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), cli_exit::ok) << second.readAllStandardError().toStdString();
    // Every posting appears exactly once, whatever order the two runs got the book in.
    EXPECT_EQ(payouts(), 12 * 366);
}

// While the program has the book open (a shared hold, as the program
// takes it), reading commands run and writing ones refuse or wait.
TEST_F(CliProgram, ReadersRunBesideTheProgramWritersRefuseOrWait)
{
    dailySchedules(1);
    // A shared hold on the book's lock file stands in for a running program that has the book
    // open.
    BookLock program(BookLock::pathFor(t.ctx().databasePath()));
    ASSERT_TRUE(program.take(BookLock::Hold::Shared));
    QFile bill(t.appDir() + QStringLiteral("bill.csv"));
    ASSERT_TRUE(bill.open(QIODevice::WriteOnly));
    bill.write(kWeChat);
    bill.close();

    // Backup, export and the listing commands only read and run; every command that would change
    // the book reports busy, even with --wait when the one-second timeout runs out.
    const struct {
        QStringList args;
        int exit;
    } cases[] = {
        {{"backup", t.appDir() + "copy.db"}, cli_exit::ok},
        {{"export", "payout", "--out", t.appDir() + "all.csv"}, cli_exit::ok},
        {{"post"}, cli_exit::busy},
        {{"restore", t.appDir() + "copy.db"}, cli_exit::busy},
        {{"import", bill.fileName()}, cli_exit::busy},
        {{"--wait", "--timeout", "1", "post"}, cli_exit::busy},
        {{"--timeout", "soon", "post"}, cli_exit::usage},
        {{"imports"}, cli_exit::ok},
        {{"trash"}, cli_exit::ok},
        {{"imports", "undo", "1"}, cli_exit::busy},
        {{"trash", "restore", "--all"}, cli_exit::busy},
        {{"trash", "empty"}, cli_exit::busy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QString errors;
        EXPECT_EQ(run(c.args, &errors), c.exit) << errors.toStdString();
        // Each busy refusal says in its error text that the program is running.
        if (c.exit == cli_exit::busy) {
            EXPECT_TRUE(errors.contains(QStringLiteral("正在运行"))) << errors.toStdString();
        }
    }
    // None of the refused posts booked anything.
    EXPECT_EQ(payouts(), 0);

    // It waits for the program to end, as asked.
    QProcess waiting;
    // --wait with no --timeout keeps waiting while the shared hold is held.
    start(waiting, {QStringLiteral("--wait"), QStringLiteral("post")}, runtime.path());
    // Gives the child time to start and begin waiting before the hold is released.
    QThread::msleep(300);
    program.release();
    ASSERT_TRUE(waiting.waitForFinished(60000));
    EXPECT_EQ(waiting.exitCode(), cli_exit::ok);
    // Once the hold is gone, the waiting post books the schedule's 366 postings.
    EXPECT_EQ(payouts(), 366);
}

TEST_F(CliProgram, AProgramOnAnotherDataHomeBlocksNothing)
{
    dailySchedules(1);
    // Another household's program: its window lock and its book.
    test::TestContext otherHousehold;
    // A single-instance lock under another data home must not count as a program using this book.
    SingleInstance otherProgram(SingleInstance::lockPathFor(otherHousehold.appDir(), QStringLiteral("velkin")));
    ASSERT_TRUE(otherProgram.acquire());
    EXPECT_EQ(run({QStringLiteral("post")}), cli_exit::ok);
    EXPECT_EQ(payouts(), 366);
}

} // namespace
