#include "analysis/analysis_statements.h"
#include "analysis/balance_statements.h"
#include "bench/bench_books.h"
#include "bench/timings.h"
#include "data/app_context.h"
#include "data/query.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

using namespace velkin;

// The analyses on the million-row book as their windows run them: the
// grid's rows read whole and the chart's points; beside them, where one
// exists, a hand-written aggregate of the same figures in the same
// iteration.
namespace {

constexpr int kMillion = 1'000'000;

// Reads every row and column; the time in ms.
double runAll(AppContext& ctx, const SqlStatement& st)
{
    QElapsedTimer clock;
    clock.start();
    Statement q(ctx.db(), st.sql);
    q.bind(st.params);
    const int columns = q.columnCount();
    while (q.step())
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
    return double(clock.nsecsElapsed()) / 1e6;
}

double runBare(AppContext& ctx, const QString& sql)
{
    return runAll(ctx, SqlStatement{sql, {}, {}});
}

AnalysisDimension dimensionOf(const benchmark::State& state)
{
    return static_cast<AnalysisDimension>(state.range(0));
}

// This month (the windows' default period), all four kinds.
void BM_AnalysisOpenThisMonth(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(kMillion);
    const QDate today = ctx.clock().today();
    const AnalysisCriteria criteria = monthRange(today.year(), today.month(), today.year(), today.month());
    bench::Timings timings;
    for (auto _ : state) {
        const double ms = runAll(ctx, analysisGridStatement(ctx, LedgerSide::payout(), dimensionOf(state), criteria))
                          + runAll(ctx, analysisDetailStatement(ctx, LedgerSide::payout(), dimensionOf(state), criteria));
        timings.add(ms);
        state.SetIterationTime(ms / 1e3);
    }
    timings.report(state);
}
BENCHMARK(BM_AnalysisOpenThisMonth)->ArgName("month_item_member_combined")->DenseRange(0, 3)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Ten years by month and by item, against the same aggregate by hand.
void BM_AnalysisTenYears(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(kMillion);
    const AnalysisDimension dimension = dimensionOf(state);
    const AnalysisCriteria criteria = monthRange(2017, 1, 2026, 12);
    const QString where = QStringLiteral(" where p.payout_account_cd = 'ZH_001' and p.payout_date >= '2017-01-01'"
                                         " and p.payout_date < '2027-01-01'");
    const QString total = QStringLiteral("select sum(p.payout_amt) from t_payout p") + where;
    const QString bare = dimension == AnalysisDimension::Month
                             ? QStringLiteral("select substr(p.payout_date, 1, 7), sum(p.payout_amt) from t_payout p")
                                   + where + QStringLiteral(" group by 1")
                             : QStringLiteral("select i.item_name, sum(p.payout_amt) from t_payout p"
                                              " join t_sys_item i on i.item_cd = p.payout_item_cd")
                                   + where + QStringLiteral(" group by 1");
    bench::Timings timings;
    for (auto _ : state) {
        const double ms = runAll(ctx, analysisGridStatement(ctx, LedgerSide::payout(), dimension, criteria))
                          + runAll(ctx, analysisDetailStatement(ctx, LedgerSide::payout(), dimension, criteria));
        timings.add(ms);
        // The grid and the chart each need the aggregate once.
        timings.addBare(2 * runBare(ctx, bare) + runBare(ctx, total));
        state.SetIterationTime(ms / 1e3);
    }
    timings.report(state);
}
BENCHMARK(BM_AnalysisTenYears)->ArgName("month_item")->DenseRange(0, 1)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(5);

// The balance windows on their default periods and the savings analysis
// on this month.
void BM_BalanceOpen(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(kMillion);
    const QDate today = ctx.clock().today();
    const QDate monthStart(today.year(), today.month(), 1);
    bench::Timings timings;
    for (auto _ : state) {
        double ms = 0;
        switch (state.range(0)) {
        case 0:
            ms = runAll(ctx, monthlyBalanceStatement(today.year()))
                 + runAll(ctx, monthlyBalanceStatement(today.year(), true));
            break;
        case 1:
            ms = runAll(ctx, dailyBalanceStatement(monthStart, today));
            break;
        default:
            ms = runAll(ctx, bankAnalysisStatement(QStringLiteral("YHZH1"), QStringLiteral("工商银行"), monthStart,
                                                   monthStart.addMonths(1).addDays(-1)))
                 + runAll(ctx, bankAnalysisStatement(QStringLiteral("YHZH1"), QStringLiteral("工商银行"), monthStart,
                                                     monthStart.addMonths(1).addDays(-1), true));
        }
        timings.add(ms);
        state.SetIterationTime(ms / 1e3);
    }
    timings.report(state);
}
BENCHMARK(BM_BalanceOpen)->ArgName("month_day_savings")->DenseRange(0, 2)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
