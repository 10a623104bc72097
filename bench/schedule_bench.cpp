/*
 * Times scheduled posting on generated books: one catch-up run of twenty daily schedules on a
 * private file copy, and building the schedule list over a thousand schedules. Each catch-up
 * iteration makes its copy, context and schedules with timing paused, so the timed part is the
 * AutoInsertFinace call. The list benchmark deletes its schedules by number when it ends.
 */
#include "bench/bench_books.h"
#include "bench/throwing_prompter.h"
#include "data/app_context.h"
#include "data/clock.h"
#include "data/installation.h"
#include "schedules/posting_run.h"
#include "schedules/schedule_list.h"
#include "schedules/schedule_records.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velkin;

// Ten years of twenty daily schedules caught up in one run (about 73,000
// postings) on a copy of the million-row book, so the cached book stays
// as it was.
namespace {

void BM_CatchUpTenYearsOfTwentyDailySchedules(benchmark::State& state)
{
    // The argument is the book size, 10,000 or 1,000,000 rows, taken from the shared cached books.
    AppContext& cached = bench::openBook(int(state.range(0)));
    const QString source = cached.databasePath();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + QStringLiteral("/database"));
        bench::ThrowingPrompter prompter;
        FixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        AppContext ctx(dir.path() + QLatin1Char('/'), prompter, clock);
        // Truncating the write-ahead log first puts every committed page into the main file, so
        // the plain file copy below holds the whole book.
        cached.db().exec(QStringLiteral("pragma wal_checkpoint(truncate)"));
        QFile::copy(source, ctx.databasePath());
        QFile::copy(cached.appDir() + QStringLiteral("init1.ini"), dir.path() + QStringLiteral("/init1.ini"));
        if (!openDatabase(ctx))
            throw std::runtime_error("cannot open the copy");
        ctx.state().loginAccountCd = QStringLiteral("ZH_001");
        for (int i = 0; i < 20; ++i) {
            Schedule s;
            s.name = QStringLiteral("每日%1").arg(i);
            s.itemCd = i % 2 ? QStringLiteral("ZC_0101") : QStringLiteral("SR_0101");
            // Created and starting 2016-12-14, with lately set to the day before. Up to the fixed
            // clock's 2026-12-13 that is 3,652 days, which times twenty schedules is about 73,040
            // postings.
            s.created = QDateTime(QDate(2016, 12, 14), QTime(0, 0));
            s.timing = ScheduleTiming{QStringLiteral("ZQ_01"), 1, QDate(2016, 12, 14), 0, 0};
            s.lately = QDate(2016, 12, 13);
            s.accountCd = QStringLiteral("ZH_001");
            s.amount = 12.5;
            s.memberCd = QStringLiteral("CY1");
            setAutoer(ctx, WriteMode::Insert, s);
        }
        state.ResumeTiming();
        QElapsedTimer clockRun;
        clockRun.start();
        const PostingRun run = AutoInsertFinace(ctx, QStringLiteral("JH_01"));
        state.counters["postings"] = run.postings;
        state.counters["run_ms"] = double(clockRun.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        // Closed with timing paused, so the close stays out of the figure and the file is released
        // before the temporary folder is removed.
        ctx.db().close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CatchUpTenYearsOfTwentyDailySchedules)->ArgName("book")->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

namespace {

// The schedule list with a thousand schedules on the million-row book:
// its rows as the list shows them (next runs and descriptions computed).
void BM_ScheduleListOfAThousand(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(1'000'000);
    QStringList numbers;
    for (int i = 0; i < 1000; ++i) {
        Schedule s;
        s.name = QStringLiteral("计划%1").arg(i);
        s.itemCd = QStringLiteral("ZC_0101");
        s.created = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        s.timing = ScheduleTiming{i % 3 == 0 ? QStringLiteral("ZQ_01") : i % 3 == 1 ? QStringLiteral("ZQ_02")
                                                                                   : QStringLiteral("ZQ_03"),
                                  1, QDate(2026, 1, 1), i % 2 ? 2 : 0, i % 2 ? 3 : 0};
        s.lately = QDate(2026, 12, 12);
        s.accountCd = QStringLiteral("ZH_001");
        s.amount = 10;
        setAutoer(ctx, WriteMode::Insert, s);
        // Each insert's number is kept so the schedules can be deleted one by one afterwards,
        // leaving the cached book as it was.
        numbers << s.number;
    }
    int rows = 0;
    for (auto _ : state) {
        const auto listed = scheduleListRows(ctx, ctx.clock().today());
        // An empty result counts as zero rows.
        rows = listed ? int(listed->size()) : 0;
    }
    state.counters["rows"] = rows;
    for (const QString& number : std::as_const(numbers))
        ctx.db().exec(QStringLiteral("delete from t_sys_autoer where autoer_no = :p1"), {{"p1", number}});
}
BENCHMARK(BM_ScheduleListOfAThousand)->Unit(benchmark::kMillisecond);

} // namespace
