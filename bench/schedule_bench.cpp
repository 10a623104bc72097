#include "bench/bench_books.h"
#include "bench/throwing_prompter.h"
#include "data/app_context.h"
#include "data/clock.h"
#include "data/installation.h"
#include "schedules/posting_run.h"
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
    AppContext& cached = bench::openBook(int(state.range(0)));
    const QString source = cached.databasePath();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + QStringLiteral("/database"));
        bench::ThrowingPrompter prompter;
        FixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        AppContext ctx(dir.path() + QLatin1Char('/'), prompter, clock);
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
            s.created = QDateTime(QDate(2016, 12, 14), QTime(0, 0));
            s.timing = ScheduleTiming{QStringLiteral("ZQ_01"), 1, QDate(2016, 12, 14), 0, 0};
            s.lately = QDate(2016, 12, 13);
            s.accountCd = QStringLiteral("ZH_001");
            s.amount = 12.5;
            s.memberCd = QStringLiteral("CY1");
            setAutoer(ctx, QStringLiteral("0"), s);
        }
        state.ResumeTiming();
        QElapsedTimer clockRun;
        clockRun.start();
        const PostingRun run = AutoInsertFinace(ctx, QStringLiteral("JH_01"));
        state.counters["postings"] = run.postings;
        state.counters["run_ms"] = double(clockRun.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        ctx.db().close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CatchUpTenYearsOfTwentyDailySchedules)->ArgName("book")->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
