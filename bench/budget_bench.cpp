/*
 * Times the opening of the budget list on generated books of three sizes. Two hundred budgets are
 * added by an RAII helper for the run and deleted in its destructor. Each iteration builds the
 * list statement, opens it with list windowing, reads up to 30 rows of every column through a
 * QueryModel and computes the status texts. That elapsed time is handed to Google Benchmark as
 * manual time.
 */
#include "bench/bench_books.h"
#include "bench/timings.h"
#include "budget/budget_records.h"
#include "data/app_context.h"
#include "data/query.h"
#include "data/query_model.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

using namespace velkin;

// The budget list with its actuals: two hundred budgets (fifty of each
// period kind, on leaf and parent items of both books, spread over the
// members), removed again afterwards so the cached book stays as it was.
namespace {

// Budget i takes item i % items.size() and cycle i % 4. Its member changes every four budgets:
// budgets 0–3 share the first member and 4–7 the next. Amounts run from 100 to 299. Each b.code,
// as it stands after the insert, is kept for the destructor.
struct TwoHundredBudgets {
    explicit TwoHundredBudgets(AppContext& ctx) : ctx_(ctx)
    {
        QStringList items;
        Statement st(ctx.db(), QStringLiteral("select item_cd from t_sys_item where item_type_cd in ('ZC', 'SR')"
                                              " and parent_item_cd <> '0' order by item_cd"));
        while (st.step())
            items << st.value(0).toString();
        QStringList members;
        Statement m(ctx.db(), QStringLiteral("select member_cd from t_sys_family order by member_cd"));
        while (m.step())
            members << m.value(0).toString();
        const QString cycles[] = {QStringLiteral("ZQ_02"), QStringLiteral("ZQ_03"), QStringLiteral("ZQ_04"),
                                  QStringLiteral("ZQ_05")};
        Transaction tx(ctx.db());
        for (int i = 0; i < 200; ++i) {
            BudgetRecord b;
            b.itemCd = items.at(i % items.size());
            b.cycleCd = cycles[i % 4];
            b.memberCd = members.at((i / 4) % members.size());
            b.amount = 100 + i;
            setFinaceBudget(ctx, WriteMode::Insert, b);
            codes << b.code;
        }
        tx.commit();
    }
    // Deletes exactly the collected codes in one transaction. The book is cached across runs, so
    // leftover budgets would change later measurements.
    ~TwoHundredBudgets()
    {
        Transaction tx(ctx_.db());
        for (const QString& code : std::as_const(codes))
            ctx_.db().exec(QStringLiteral("delete from t_sys_finace_budget where budget_cd = :p1"), {{"p1", code}});
        tx.commit();
    }
    QStringList codes;
    AppContext& ctx_;
};

// Opens the list as the window does, reads its first screen and fills the
// status line.
void BM_BudgetListWithActuals(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(int(state.range(0)));
    // The budgets live for the whole benchmark and are created and removed outside the timed loop.
    TwoHundredBudgets budgets(ctx);
    bench::Timings timings;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const SqlStatement st = budgetListStatement(ctx, BudgetCriteria{});
        Query query(ctx.db());
        query.setWindowing(Query::listWindowing());
        query.setSql(st.sql);
        query.setParams(st.params);
        query.open();
        QueryModel model(query);
        model.setFetchDelay(-1);
        for (int r = 0; r < 30 && r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                benchmark::DoNotOptimize(model.data(model.index(r, c)));
        benchmark::DoNotOptimize(budgetStatusTexts(ctx, st));
        // Only the last iteration's count survives, and it is reported as the "rows" counter.
        rows = query.recordCount();
        timings.add(double(clock.nsecsElapsed()) / 1e6);
        // The iteration time is given in seconds, taken from the milliseconds just recorded.
        state.SetIterationTime(timings.last() / 1e3);
    }
    state.counters["rows"] = rows;
    timings.report(state);
}
BENCHMARK(BM_BudgetListWithActuals)
    ->ArgName("ledger_rows")
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
