#include "bench/bench_books.h"
#include "bench/timings.h"
#include "data/app_context.h"
#include "data/bank_lists.h"
#include "data/module_sql.h"
#include "data/query.h"
#include "data/query_model.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

using namespace velkin;

// A million ledger rows and a hundred thousand bank movements: the savings
// windows as the user waits for them, each beside the same result written
// by hand (first screen, count and sums) in the same iteration.
namespace {

constexpr int kMillion = 1'000'000;
constexpr int kScreenRows = 30;

// Opens the list as the savings windows do (their reading policy, count
// statement and seek key), reads the first screen's cells, waits for the
// count and reads the status line; the rows listed.
int openAsWindow(AppContext& ctx, const SqlStatement& list, const SqlStatement& totals)
{
    Query query(ctx.db());
    query.setWindowing(bankListWindowing());
    query.setSql(list.sql);
    query.setCountSql(totals.sql);
    query.setSeekKey(list.seek);
    query.setParams(list.params);
    query.open();
    QueryModel model(query);
    model.setFetchDelay(-1);
    for (int r = 0; r < kScreenRows && r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            benchmark::DoNotOptimize(model.data(model.index(r, c)));
    query.ensureCount();
    benchmark::DoNotOptimize(bankStatusText(ctx, totals, query));
    return query.recordCount();
}

// Steps a statement through `limit` rows (all when 0), reading every
// column; the time in ms.
double runBare(Database& db, const QString& sql, int limit = 0)
{
    QElapsedTimer clock;
    clock.start();
    Statement st(db, sql);
    st.bind({});
    const int columns = st.columnCount();
    for (int rows = 0; (limit == 0 || rows < limit) && st.step(); ++rows)
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(st.value(c));
    return double(clock.nsecsElapsed()) / 1e6;
}

// The movement columns by hand for the logged-in account in a period.
QString bareList(const QString& from, const QString& before)
{
    return QStringLiteral("select m.bank_no, m.operate_date, m.create_date, k.bank_name, k.card_no, h.member_name,"
                          " t.item_name, m.amt, o.member_name, m.remark"
                          " from t_bank m"
                          " left join t_sys_bank k on k.bank_cd = m.bank_cd"
                          " left join t_sys_family h on h.member_cd = k.member_cd"
                          " left join t_sys_item t on t.item_cd = m.operate_type_cd"
                          " left join t_sys_family o on o.member_cd = m.obj_cd"
                          " where m.account_cd = 'ZH_001' and m.operate_date >= '%1' and m.operate_date < '%2'"
                          " order by m.operate_date desc, m.create_date desc")
        .arg(from, before);
}

QString bareTotals(const QString& from, const QString& before)
{
    return QStringLiteral("select count(*), sum(case when operate_type_cd in ('CZ_01', 'CZ_03') then amt else 0 end),"
                          " sum(case when operate_type_cd in ('CZ_01', 'CZ_03') then 0 else amt end)"
                          " from t_bank where account_cd = 'ZH_001' and operate_date >= '%1' and operate_date < '%2'")
        .arg(from, before);
}

void measure(benchmark::State& state, const BankCriteria& criteria, const QString& from, const QString& before)
{
    AppContext& ctx = bench::openBook(kMillion);
    bench::Timings timings;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const SqlFilter filter = bankRows(ctx, criteria);
        rows = openAsWindow(ctx, bankListStatement(filter), bankTotalsStatement(filter));
        timings.add(double(clock.nsecsElapsed()) / 1e6);
        // A list loaded whole is read whole; a larger one to its first screen.
        timings.addBare(runBare(ctx.db(), bareList(from, before), rows > bankListWindowing().wholeLimit ? kScreenRows : 0)
                        + runBare(ctx.db(), bareTotals(from, before)));
        state.SetIterationTime(timings.last() / 1e3);
    }
    state.counters["rows"] = rows;
    timings.report(state);
}

// Opening 银行存储明细: this month's movements and the status line.
void BM_MovementWindowOpen(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(kMillion);
    measure(state, bankDisplayCriteria(ctx), QStringLiteral("2026-12-01"), QStringLiteral("2027-01-01"));
}
BENCHMARK(BM_MovementWindowOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

// 存蓄帐务查询 over one year.
void BM_SavingsSearchOneYear(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(kMillion);
    BankCriteria criteria;
    criteria.end = ctx.clock().today();
    criteria.begin = criteria.end.addYears(-1).addDays(1);
    measure(state, criteria, QStringLiteral("2025-12-14"), QStringLiteral("2026-12-14"));
}
BENCHMARK(BM_SavingsSearchOneYear)->UseManualTime()->Unit(benchmark::kMillisecond);

// 银行资料: every account with its balance over all movements.
void BM_AccountListWithBalances(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(kMillion);
    const QString bare = QStringLiteral(
        "select k.bank_cd, k.card_no, k.bank_name, sum(case when m.operate_type_cd in ('CZ_01', 'CZ_03')"
        " then m.amt else -m.amt end) from t_sys_bank k left join t_bank m on m.bank_cd = k.bank_cd"
        " group by k.bank_cd");
    bench::Timings timings;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        Query query(ctx.db());
        query.setWindowing(Query::listWindowing());
        query.setSql(getSqlStr(ctx, QStringLiteral("bankRes")));
        query.open();
        QueryModel model(query);
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                benchmark::DoNotOptimize(model.data(model.index(r, c)));
        rows = query.recordCount();
        timings.add(double(clock.nsecsElapsed()) / 1e6);
        timings.addBare(runBare(ctx.db(), bare));
        state.SetIterationTime(timings.last() / 1e3);
    }
    state.counters["rows"] = rows;
    timings.report(state);
}
BENCHMARK(BM_AccountListWithBalances)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
