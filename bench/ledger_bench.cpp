#include "bench/bench_books.h"
#include "bench/timings.h"
#include "data/app_context.h"
#include "data/query.h"
#include "data/query_model.h"
#include "data/recycle_bin.h"
#include "ledger/ledger_delete.h"
#include "ledger/ledger_search.h"
#include "ledger/ledger_statements.h"
#include "ledger/ledger_status.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

using namespace velkin;

namespace {

constexpr int kMillion = 1'000'000;
constexpr int kScreenRows = 30;

const LedgerSide& sideOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? LedgerSide::payout() : LedgerSide::income();
}

// The list in a grid model with the cells of its first screen read; a
// large list counted through `count` when given, as the query window does.
// Opens the list as a list window does (its reading policy, count
// statement and seek key), draws the first screen and waits for the count
// (with its totals) to arrive; `status`, when given, then reads the list's
// status text as the window shows it.
int openInModel(AppContext& ctx, const SqlStatement& statement, const QString& count = QString(),
                const std::function<void(const Query&)>& status = {})
{
    Query query(ctx.db());
    query.setWindowing(Query::listWindowing());
    query.setSql(statement.sql);
    query.setCountSql(count);
    query.setSeekKey(statement.seek);
    query.setParams(statement.params);
    query.open();
    QueryModel model(query);
    model.setFetchDelay(-1);
    for (int r = 0; r < kScreenRows && r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            benchmark::DoNotOptimize(model.data(model.index(r, c)));
    query.ensureCount();
    if (status)
        status(query);
    return query.recordCount();
}

// The same rows written by hand, as a yardstick: the ledger list's
// columns of one book with the logged-in account's rows (alias p).
QString plainList(const LedgerSide& side)
{
    return QStringLiteral(
               "select p.%2, p.create_date, p.%3, coalesce(ip.item_name || '-->', '') || i.item_name, p.%4,"
               " m.member_name, u.account_name, p.%5, p.%6, w.item_name"
               " from %1 p"
               " left join t_sys_item i on i.item_cd = p.%6"
               " left join t_sys_item ip on ip.item_cd = i.parent_item_cd"
               " left join t_sys_family m on m.member_cd = p.%7"
               " left join t_sys_account u on u.account_cd = p.%8"
               " left join t_sys_item w on w.item_cd = p.finance_way_cd"
               " where p.%8 = 'ZH_001' ")
        .arg(side.table, side.column("no"), side.column("date"), side.column("amt"), side.column("remark"),
             side.column("item_cd"), side.column("obj_cd"), side.column("account_cd"));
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

// Opening a ledger window: its list in the grid and both status panels;
// beside it the same list's first screen and the two totals by hand.
void BM_LedgerWindowOpen(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(kMillion);
    const LedgerSide& side = sideOf(state);
    const QString entered = QStringLiteral(" and p.create_date >= '2026-12-01' and p.create_date < '2027-01-01'");
    const QString amt = side.column("amt");
    const QString date = side.column("date");
    const QString bareList = plainList(side) + entered
                             + QStringLiteral(" order by p.%1 desc, p.create_date desc").arg(date);
    const QString bareTotals = QStringLiteral("select sum(p.%1) from %2 p where p.%3 = 'ZH_001'")
                                   .arg(amt, side.table, side.column("account_cd"))
                               + entered;
    bench::Timings timings;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        rows = openInModel(ctx, ledgerDisplayStatement(ctx, side));
        benchmark::DoNotOptimize(monthStatusText(ctx, side));
        benchmark::DoNotOptimize(dayStatusText(ctx, side));
        timings.add(double(clock.nsecsElapsed()) / 1e6);
        timings.addBare(runBare(ctx.db(), bareList, kScreenRows)
                        + runBare(ctx.db(), bareTotals + QStringLiteral(" and p.%1 >= '2026-12-01'").arg(date))
                        + runBare(ctx.db(), bareTotals + QStringLiteral(" and p.%1 = '2026-12-13'").arg(date)));
        state.SetIterationTime(timings.last() / 1e3);
    }
    state.counters["rows"] = rows;
    timings.report(state);
}
BENCHMARK(BM_LedgerWindowOpen)->ArgName("income")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

LedgerCriteria oneYear(const AppContext& ctx)
{
    LedgerCriteria criteria;
    criteria.end = ctx.clock().today();
    criteria.begin = criteria.end.addYears(-1).addDays(1);
    return criteria;
}

// A query window's search over one year: the list in the grid and the
// count and total of the status line; beside it the first screen and the
// count and sum by hand.
void BM_LedgerSearchOneYear(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(kMillion);
    const LedgerSide& side = sideOf(state);
    LedgerCriteria criteria = oneYear(ctx);
    criteria.itemCd = side.itemType;
    const QString date = side.column("date");
    const QString year = QStringLiteral(" and p.%1 >= '2025-12-14' and p.%1 < '2026-12-14'").arg(date);
    const QString bareList = plainList(side) + year + QStringLiteral(" order by p.%1 desc, p.create_date desc").arg(date);
    const QString bareTotals = QStringLiteral("select count(*), sum(p.%1) from %2 p where p.%3 = 'ZH_001'")
                                   .arg(side.column("amt"), side.table, side.column("account_cd"))
                               + year;
    bench::Timings timings;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const LedgerSearch search = buildSearch(ctx, side, criteria);
        rows = openInModel(ctx, search.list, search.totals.sql, [&](const Query& list) {
            benchmark::DoNotOptimize(searchStatusText(ctx, search.totals, list));
        });
        timings.add(double(clock.nsecsElapsed()) / 1e6);
        timings.addBare(runBare(ctx.db(), bareList, kScreenRows) + runBare(ctx.db(), bareTotals));
        state.SetIterationTime(timings.last() / 1e3);
    }
    state.counters["rows"] = rows;
    timings.report(state);
}
BENCHMARK(BM_LedgerSearchOneYear)->ArgName("income")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The query window's first list: six months by money date.
void BM_LedgerQueryWindowOpen(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(kMillion);
    const LedgerSide& side = sideOf(state);
    const LedgerCriteria criteria = initialQueryCriteria(ctx, side);
    int rows = 0;
    for (auto _ : state) {
        const SqlStatement totals = connectSqlStr(ctx, side, QStringLiteral("0"), criteria);
        rows = openInModel(ctx, connectSqlStr(ctx, side, QStringLiteral("1"), criteria), totals.sql);
        benchmark::DoNotOptimize(searchStatusText(ctx, totals));
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_LedgerQueryWindowOpen)->ArgName("income")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Deleting 1,000 rows selected in a one-year search, as "删除" does: their
// record numbers read from the list, then one transaction. The rows are
// put back between runs (with their rowids, so the shared book stays as
// generated), outside the timing.
void BM_DeleteThousandSelectedRows(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(kMillion);
    const LedgerSide& side = LedgerSide::payout();
    const SqlStatement list = connectSqlStr(ctx, side, QStringLiteral("1"), oneYear(ctx));
    Database& db = ctx.db();
    const QString columns = QStringLiteral("payout_no, payout_date, payout_account_cd, payout_item_cd, payout_amt,"
                                           " payout_obj_cd, payout_remark, isauto, finance_way_cd, create_date");
    db.exec(QStringLiteral("drop table if exists temp.bench_deleted"));
    db.exec(QStringLiteral("create temp table bench_deleted as select rowid as rid, %1 from t_payout where 0").arg(columns));
    for (auto _ : state) {
        state.PauseTiming();
        Query query(db);
        query.setSql(list.sql);
        query.setParams(list.params);
        query.open();
        state.ResumeTiming();

        // Every seventh row of the first 7,000: spread over several windows.
        const int noColumn = query.fieldIndex(side.column("no"));
        QStringList numbers;
        for (int row = 0; numbers.size() < 1000; row += 7)
            numbers << query.valueAt(row, noColumn).toString();

        state.PauseTiming();
        const QString json = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(numbers)).toJson(QJsonDocument::Compact));
        db.exec(QStringLiteral("delete from temp.bench_deleted"));
        db.exec(QStringLiteral("insert into temp.bench_deleted select rowid, %1 from t_payout"
                               " where payout_no in (select value from json_each(:p1))").arg(columns),
                {{"p1", json}});
        state.ResumeTiming();

        if (!deleteLedgerRows(ctx, side, numbers))
            state.SkipWithError("delete failed");

        state.PauseTiming();
        state.counters["deleted"] = 1000 - db.scalar(QStringLiteral("select count(1) from t_payout"
                                                                    " where payout_no in (select payout_no from temp.bench_deleted)"))
                                               .toInt();
        db.exec(QStringLiteral("insert into t_payout (rowid, %1) select rid, %1 from temp.bench_deleted").arg(columns));
        emptyBin(db, BinSelection::all());
        state.ResumeTiming();
    }
    db.exec(QStringLiteral("drop table temp.bench_deleted"));
}
BENCHMARK(BM_DeleteThousandSelectedRows)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
