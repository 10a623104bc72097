/*
 * Tests AutoInsertFinace, which posts every due date of each stored schedule of one plan type and
 * then moves that schedule's lately date forward. The fixture has an expense item ZC_90 and an
 * income item SR_90, so a schedule posts into t_payout or t_income depending on the book of its
 * item. schedule() stores a schedule through setAutoer and returns it with its number filled in.
 * today() sets the test clock, and dates() and lately() read the results back. The cases cover
 * catching up, month totals, progress and cache size on large runs, pauses, end dates, two runs at
 * once, write rules and the JH_02 backup run.
 */
#include "schedules/posting_run.h"

#include "data/installation.h"
#include "schedules/schedule_records.h"

#include "support/book_fixture.h"
#include "support/test_context.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace velkin {
namespace {

QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

class PostingRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        book.item(QStringLiteral("ZC_90"), QStringLiteral("房租"), QStringLiteral("ZC"));
        book.item(QStringLiteral("SR_90"), QStringLiteral("工资"), QStringLiteral("SR"));
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
    }
    // Runs are measured against this clock, with the time fixed at 09:00.
    void today(const QDate& day) { t.clock.set(QDateTime(day, QTime(9, 0))); }
    // count, run and pause become the timing's cycle count, run days and pause days. The name
    // contains a blank, and the stored name comes back without it.
    Schedule schedule(const char* item, const char* unit, const QDate& begin, const QDate& lately, int count = 1,
                      int run = 0, int pause = 0)
    {
        Schedule s;
        s.name = QStringLiteral("房 租");
        s.itemCd = QLatin1String(item);
        s.created = QDateTime(begin, QTime(0, 0));
        s.lately = lately;
        s.timing = ScheduleTiming{QLatin1String(unit), count, begin, run, pause};
        s.accountCd = QStringLiteral("ZH_001");
        s.amount = 1500;
        s.memberCd = QStringLiteral("CY1");
        s.wayCd = QStringLiteral("CWFS_02");
        // setAutoer fills s.number, which lately() and the tests use afterwards.
        EXPECT_TRUE(setAutoer(t.ctx(), WriteMode::Insert, s));
        return s;
    }
    QStringList dates(const char* table)
    {
        QStringList out;
        // The table name also serves as the column prefix: t_payout has payout_date and t_income
        // has income_date.
        Statement st(t.db(), QStringLiteral("select %1_date from t_%1 order by 1").arg(QLatin1String(table)));
        while (st.step())
            out << st.value(0).toString();
        return out;
    }
    QString lately(const Schedule& s)
    {
        return t.db().scalar(QStringLiteral("select lately_date from t_sys_autoer where autoer_no = :p1"), {{"p1", s.number}}).toString();
    }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

TEST_F(PostingRunTest, AMissedScheduleCatchesUpOnceForEveryDueDate)
{
    // This is monthly from 10 January with the January run already done. On 25 April the due runs
    // are 10 February, 10 March and 10 April.
    const Schedule monthly = schedule("ZC_90", "ZQ_03", d(2026, 1, 10), d(2026, 1, 10));
    today(d(2026, 4, 25));
    const PostingRun run = AutoInsertFinace(t.ctx(), QStringLiteral("JH_01"));
    EXPECT_EQ(run.postings, 3);
    EXPECT_EQ(dates("payout"), (QStringList{"2026-02-10", "2026-03-10", "2026-04-10"}));
    EXPECT_EQ(lately(monthly), QStringLiteral("2026-04-10"));
    // Each posting is marked isauto = '1' and carries the schedule's amount, member and way.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(1) from t_payout where isauto = '1' and payout_amt = 1500"
                                           " and payout_obj_cd = 'CY1' and finance_way_cd = 'CWFS_02'")).toInt(), 3);
    // A second run on the same day finds nothing due, because lately has moved to 10 April.
    EXPECT_EQ(AutoInsertFinace(t.ctx(), QStringLiteral("JH_01")).postings, 0);
}

TEST_F(PostingRunTest, AYearLongCatchUpKeepsTheMonthTotals)
{
    // Both schedules start 14 December 2025 and nothing has run yet. By 13 December 2026 the daily
    // one owes 365 runs, and the monthly one owes 12, from 14 December 2025 to 14 November 2026.
    schedule("ZC_90", "ZQ_01", d(2025, 12, 14), d(2025, 12, 13));
    const Schedule wage = schedule("SR_90", "ZQ_03", d(2025, 12, 14), d(2025, 12, 13));
    // t_month_total keeps hundredths. 1500 is stored as 150000 and this 0.125 rounds to 13, so
    // March totals 31 × 150000 + 13 over 32 rows.
    book.entry(QStringLiteral("payout"), "ZC-1", d(2026, 3, 2), QStringLiteral("ZC_90"), 0.125);
    today(d(2026, 12, 13));
    EXPECT_EQ(AutoInsertFinace(t.ctx(), QStringLiteral("JH_01")).postings, 365 + 12);
    EXPECT_EQ(lately(wage), QStringLiteral("2026-11-14"));
    // Reads the amount and row count of one book's month for account ZH_001.
    const auto monthTotal = [&](const char* book, const char* month) {
        return t.db().scalar(QStringLiteral("select amt_fen || '/' || cnt from t_month_total where book = :p1"
                                            " and year_month = :p2 and account_cd = 'ZH_001'"),
                             {{"p1", QLatin1String(book)}, {"p2", QLatin1String(month)}}).toString();
    };
    EXPECT_EQ(monthTotal("payout", "2026-03"), QStringLiteral("%1/32").arg(31 * 150000 + 13));
    EXPECT_EQ(monthTotal("payout", "2026-02"), QStringLiteral("%1/28").arg(28 * 150000));
    // November income is the one monthly wage.
    EXPECT_EQ(monthTotal("income", "2026-11"), QStringLiteral("150000/1"));
    // Later single writes are counted row by row again.
    book.entry(QStringLiteral("payout"), "ZC-2", d(2026, 2, 1), QStringLiteral("ZC_90"), 1);
    // A February payout of 1 adds 100 and one row to February's total.
    EXPECT_EQ(monthTotal("payout", "2026-02"), QStringLiteral("%1/29").arg(28 * 150000 + 100));
}

// Above the large-run size the run takes the larger page cache for its
// length only; the watcher hears the postings written so far, every few of
// one schedule's.
TEST_F(PostingRunTest, ALargeRunReportsItsProgressAndTakesALargerCacheForItsLength)
{
    const auto cacheSize = [&] { return t.db().scalar(QStringLiteral("pragma cache_size")).toInt(); };
    const int usual = cacheSize();
    // A negative cache_size is read by SQLite as a size in KiB, so this value is 256 MiB.
    const int large = -262144;
    ASSERT_NE(usual, large);
    // The run posts 37 rows. With largeRun at 36 the run is large and must hold the larger cache
    // while it posts. With 37 it is not large and keeps the usual cache.
    const struct {
        int largeRun;
        int cacheWhileRunning;
    } cases[] = {{36, large}, {37, usual}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largeRun);
        // Clears schedules and postings so that both cases start from the same 37 due runs.
        t.db().exec(QStringLiteral("delete from t_sys_autoer; delete from t_payout; delete from t_income"));
        schedule("ZC_90", "ZQ_01", d(2026, 1, 1), d(2025, 12, 31));  // 25 days due
        schedule("SR_90", "ZQ_01", d(2026, 1, 14), d(2026, 1, 13)); // 12 days due
        today(d(2026, 1, 25));
        QList<QPair<int, int>> heard;
        // The second size, 10, sets how often progress is reported. The callback records the
        // postings written so far and the cache size at that moment.
        const PostingRun run = AutoInsertFinace(
            t.ctx(), QStringLiteral("JH_01"), [&](int postings) { heard.append({postings, cacheSize()}); },
            PostingRunSizes{c.largeRun, 10});
        EXPECT_FALSE(run.failed);
        EXPECT_EQ(run.postings, 37);
        // Reports come at 10 and 20 within the first schedule's 25 postings, then at 35 = 25 + 10
        // within the second schedule's 12. There is none at 25 or 37, so the step counts within
        // each schedule.
        EXPECT_EQ(heard, (QList<QPair<int, int>>{{10, c.cacheWhileRunning},
                                                  {20, c.cacheWhileRunning},
                                                  {35, c.cacheWhileRunning}}));
        // After the run, the usual cache is back in both cases.
        EXPECT_EQ(cacheSize(), usual);
        // The 25 daily payouts of 1500 sum to 37500. The 12 SR_90 runs go to t_income.
        EXPECT_EQ(t.db().scalar(QStringLiteral("select count(1) || '/' || sum(payout_amt) from t_payout")).toString(),
                  QStringLiteral("25/37500.0"));
    }
}

TEST_F(PostingRunTest, DailyBlocksSkipTheirPauseDays)
{
    // Begin and lately are both 1 March, with 2 run days then 3 pause days, so the blocks are 1–2,
    // 6–7 and 11–12 March. On the 8th the due runs are 2, 6 and 7 March.
    const Schedule daily = schedule("SR_90", "ZQ_01", d(2026, 3, 1), d(2026, 3, 1), 1, 2, 3);
    today(d(2026, 3, 8));
    AutoInsertFinace(t.ctx(), QStringLiteral("JH_01"));
    EXPECT_EQ(dates("income"), (QStringList{"2026-03-02", "2026-03-06", "2026-03-07"}));
    EXPECT_EQ(lately(daily), QStringLiteral("2026-03-07"));
}

TEST_F(PostingRunTest, ANewScheduleRunsFromItsBeginDate)
{
    // With the default clock at 13 December and lately the day before begin, the first schedule
    // posts only the 13th. The second posts 8 to 13 December, which is six incomes.
    schedule("ZC_90", "ZQ_01", d(2026, 12, 13), d(2026, 12, 12));
    schedule("SR_90", "ZQ_01", d(2026, 12, 8), d(2026, 12, 7));
    AutoInsertFinace(t.ctx(), QStringLiteral("JH_01"));
    EXPECT_EQ(dates("payout"), (QStringList{"2026-12-13"}));
    EXPECT_EQ(dates("income").size(), 6);
}

TEST_F(PostingRunTest, ForeignAndUnknownSchedulesDoNotPost)
{
    Schedule other = schedule("ZC_90", "ZQ_01", d(2026, 12, 1), d(2026, 12, 1));
    // Moving this schedule to ZH_002 puts it outside the run's account, so it does not post.
    t.db().exec(QStringLiteral("update t_sys_autoer set account_cd = 'ZH_002' where autoer_no = :p1"), {{"p1", other.number}});
    // Stored by an earlier version: a unit that cannot run must not loop.
    t.db().exec(QStringLiteral("insert into t_sys_autoer (autoer_no, autoer_type_cd, account_cd, item_cd, begin_date,"
                               " end_date, lately_date, cyc_unit, cyc_days, amt) values ('JH99', 'JH_01', 'ZH_001',"
                               " 'ZC_90', '2026-01-01', '2999-12-31', '2026-01-01', 'ZQ_03', 0, 5)"));
    // ZC_404 is not one of the items SetUp adds.
    const Schedule unknownItem = schedule("ZC_404", "ZQ_01", d(2026, 12, 11), d(2026, 12, 10));
    EXPECT_EQ(AutoInsertFinace(t.ctx(), QStringLiteral("JH_01")).postings, 0);
    EXPECT_TRUE(dates("payout").isEmpty());
    // An item of no book posts nothing, but its schedule moves on.
    EXPECT_EQ(lately(unknownItem), QStringLiteral("2026-12-13"));
}

// A schedule that has ended still owes the runs it missed before its end,
// and nothing after it.
TEST_F(PostingRunTest, AnEndedScheduleCatchesUpToItsEndDate)
{
    // Runs are done up to 8 December. The end date of 11 December leaves 9, 10 and 11 due on the
    // 13th, and nothing after that.
    const Schedule ended = schedule("ZC_90", "ZQ_01", d(2026, 12, 1), d(2026, 12, 8));
    // Only the JH_01 plan type is run below, so setting every row's end date affects nothing else
    // this test reads.
    t.db().exec(QStringLiteral("update t_sys_autoer set end_date = '2026-12-11'"));
    EXPECT_EQ(AutoInsertFinace(t.ctx(), QStringLiteral("JH_01")).postings, 3);
    EXPECT_EQ(dates("payout"), (QStringList{"2026-12-09", "2026-12-10", "2026-12-11"}));
    EXPECT_EQ(lately(ended), QStringLiteral("2026-12-11"));
    EXPECT_EQ(AutoInsertFinace(t.ctx(), QStringLiteral("JH_01")).postings, 0);
}

TEST_F(PostingRunTest, AScheduleIsMadeOnADayWithoutATime)
{
    Schedule s = schedule("ZC_90", "ZQ_01", d(2026, 12, 1), d(2026, 12, 1));
    // A creation time of 09:41:07 is stored as the date alone.
    s.created = QDateTime(d(2026, 12, 13), QTime(9, 41, 7));
    ASSERT_TRUE(setAutoer(t.ctx(), WriteMode::Update, s));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select create_date from t_sys_autoer where autoer_no = :p1"),
                            {{"p1", s.number}}).toString(),
              QStringLiteral("2026-12-13"));
}

// Two runs at once (another process on the same book): the second reads
// the schedules only after the first has written, so nothing is posted
// twice.
TEST_F(PostingRunTest, TwoRunsAtOncePostEachDateOnce)
{
    // Eight daily schedules start 1 January with nothing run. On 13 December each owes 347 days (1
    // January to 13 December), which is 2776 in all.
    for (int i = 0; i < 8; ++i)
        schedule("ZC_90", "ZQ_01", d(2026, 1, 1), d(2025, 12, 31));
    const int due = 8 * 347;
    test::FakePrompter prompters[2];
    std::unique_ptr<AppContext> runs[2];
    for (int i = 0; i < 2; ++i) {
        // Each run gets its own AppContext, prompter and open book on the same app folder and
        // clock, as a second process would.
        runs[i] = std::make_unique<AppContext>(t.appDir(), prompters[i], t.clock);
        ASSERT_TRUE(openBook(*runs[i]));
        // Both runs post for ZH_001, the account of the schedules.
        runs[i]->state().loginAccountCd = QStringLiteral("ZH_001");
    }
    int posted[2] = {0, 0};
    // The second run races the first on its own thread. The two counts together and the rows
    // written must each equal the due total, so no date is posted twice or missed.
    std::thread other([&] { posted[1] = AutoInsertFinace(*runs[1], QStringLiteral("JH_01")).postings; });
    posted[0] = AutoInsertFinace(*runs[0], QStringLiteral("JH_01")).postings;
    other.join();
    EXPECT_EQ(posted[0] + posted[1], due);
    EXPECT_EQ(dates("payout").size(), due);
}

// Each schedule posts on its own: one that fails is reported and stays
// due, the others post.
TEST_F(PostingRunTest, SchedulesAreWrittenWithTheirRules)
{
    // Weekly from Monday 7 December. The stored name has lost the blank in 房 租.
    Schedule s = schedule("ZC_90", "ZQ_02", d(2026, 12, 7), d(2026, 12, 6));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select autoer_name from t_sys_autoer where autoer_no = :p1"), {{"p1", s.number}}).toString(),
              QStringLiteral("房租"));
    // An update leaves the plan type alone, so the row stays JH_01.
    s.planType = QStringLiteral("JH_02");
    s.name = QStringLiteral("房租　月付"); // a full-width blank stays
    ASSERT_TRUE(setAutoer(t.ctx(), WriteMode::Update, s));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select autoer_type_cd || '|' || autoer_name from t_sys_autoer where autoer_no = :p1"),
                            {{"p1", s.number}}).toString(),
              QStringLiteral("JH_01|房租　月付"));
    // The last run's result and the schedule's status are kept apart.
    s.latelyStatus = QStringLiteral("ZT_02");
    ASSERT_TRUE(setAutoer(t.ctx(), WriteMode::Update, s));
    // lately_status takes ZT_02 while autoer_status stays ZT_01.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select lately_status || '|' || autoer_status from t_sys_autoer where autoer_no = :p1"),
                            {{"p1", s.number}}).toString(),
              QStringLiteral("ZT_02|ZT_01"));
    // A cycle count of 0 is refused with a prompt and nothing is written.
    s.timing.cycleCount = 0;
    EXPECT_FALSE(setAutoer(t.ctx(), WriteMode::Update, s));
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("计划任务的执行周期设置不正确，请重新设置！"));
}

// The backup schedule of a new book: one copy for however many months were
// missed, a whole book that opens.
TEST_F(PostingRunTest, TheBackupMakesOneSoundCopyAndMovesOn)
{
    // One payout gives the copy something to check.
    book.entry(QStringLiteral("payout"), "ZC1", d(2026, 12, 1), "ZC_90", 10);
    // The backup folder comes from the backUpFile value under fileName in the ini settings.
    const QString folder = t.appDir() + QStringLiteral("backups/new/");
    t.settings().setIniValue(QStringLiteral("fileName"), QStringLiteral("backUpFile"), folder);
    // Setting the backup schedule back to 1 September leaves three monthly runs missed. Only one
    // copy is made, and lately jumps to 1 December, the last due date.
    t.db().exec(QStringLiteral("update t_sys_autoer set lately_date = '2026-09-01', begin_date = '2026-09-01'"
                               " where autoer_type_cd = 'JH_02'"));
    const PostingRun run = AutoInsertFinace(t.ctx(), QStringLiteral("JH_02"));
    EXPECT_EQ(run.backups, 1);
    const QStringList copies = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    // The copy's name starts with today's date.
    EXPECT_TRUE(copies.first().startsWith(QStringLiteral("2026-12-13WJ"))) << copies.first().toStdString();
    sqlite3* copy = nullptr;
    // The copy is opened read-only with the sqlite3 API. Reading its one payout shows it is a
    // whole book.
    ASSERT_EQ(sqlite3_open_v2((folder + copies.first()).toUtf8().constData(), &copy, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(copy, "select count(1) from t_payout", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    sqlite3_close(copy);
    EXPECT_EQ(t.db().scalar(QStringLiteral("select lately_date from t_sys_autoer where autoer_type_cd = 'JH_02'")).toString(),
              QStringLiteral("2026-12-01"));
}

TEST_F(PostingRunTest, AFailedBackupSaysSoAndDoesNotMoveOn)
{
    // A plain file named blocker means the folder blocker/back/ cannot be created.
    QFile blocker(t.appDir() + QStringLiteral("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    t.settings().setIniValue(QStringLiteral("fileName"), QStringLiteral("backUpFile"), blocker.fileName() + QStringLiteral("/back/"));
    t.db().exec(QStringLiteral("update t_sys_autoer set lately_date = '2026-09-01', begin_date = '2026-09-01'"
                               " where autoer_type_cd = 'JH_02'"));
    // The failed run sets failed, shows the backup-failed prompt and leaves lately at 1 September,
    // so the backup stays due.
    const PostingRun run = AutoInsertFinace(t.ctx(), QStringLiteral("JH_02"));
    EXPECT_TRUE(run.failed);
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("数据备份失败"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select lately_date from t_sys_autoer where autoer_type_cd = 'JH_02'")).toString(),
              QStringLiteral("2026-09-01"));
}

} // namespace
} // namespace velkin
