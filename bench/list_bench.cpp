#include "bench/bench_books.h"
#include "bench/timings.h"
#include "data/app_context.h"
#include "data/export_to_excel.h"
#include "data/query.h"
#include "data/query_model.h"
#include "data/xlsx_writer.h"
#include "ledger/ledger_statements.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velkin;

namespace {

constexpr int kMillion = 1'000'000;
// Rows a grid shows at once.
constexpr int kScreenRows = 30;

// Every ledger row of the book, expenditure and income, with the columns of
// the ledger lists: a ten-year search over both books.
QString ledgerSide(const char* table, const char* prefix)
{
    return QStringLiteral(
               "select p.%2_no as record_no, p.create_date as create_date, p.%2_date as record_date,"
               " coalesce(ip.item_name || '-->', '') || i.item_name as full_item_name, p.%2_amt as amt,"
               " m.member_name as member_name, a.account_name as account_name, p.%2_remark as remark"
               " from %1 p"
               " left join t_sys_item i on i.item_cd = p.%2_item_cd"
               " left join t_sys_item ip on ip.item_cd = i.parent_item_cd"
               " left join t_sys_family m on m.member_cd = p.%2_obj_cd"
               " left join t_sys_account a on a.account_cd = p.%2_account_cd")
        .arg(QLatin1String(table), QLatin1String(prefix));
}

QString allLedgerRows()
{
    return ledgerSide("t_payout", "payout") + QStringLiteral(" union all ") + ledgerSide("t_income", "income");
}

// The list as opened: unordered, in ledger order, or after a title click.
QString orderedList(int order)
{
    switch (order) {
    case 1:
        return allLedgerRows() + QStringLiteral(" order by record_date desc, create_date desc");
    case 2:
        return QStringLiteral("select * from (") + allLedgerRows() + QStringLiteral(") a order by amt asc");
    default:
        return allLedgerRows();
    }
}

const QList<GridColumn> kColumns{
    {"record_no", "编号", 75, true},   {"create_date", "录入时间", 140, true}, {"record_date", "日期", 90, true},
    {"full_item_name", "科目", 180, true}, {"amt", "金额", 80, true},          {"member_name", "对象", 90, true},
    {"account_name", "用户", 90, true},  {"remark", "备注", 200, true},
};

// The expenditure query window's grid columns.
const QList<GridColumn> kSearchColumns{
    {"payout_no", "支出编号", 75, true},      {"create_date", "录入时间", 140, true},
    {"payout_date", "支出日期", 90, true},    {"full_item_name", "支出科目", 180, true},
    {"payout_amt", "支出金额", 80, true},     {"member_name", "支出对象", 90, true},
    {"account_name", "用户", 90, true},       {"payout_remark", "备注", 200, true},
};

// The query window's search over ten years of the logged-in account's
// expenditure, as the window opens it: unordered (0), in ledger order (1),
// or after a click on the amount title (2).
struct TenYearSearch {
    QString sql;
    SqlParams params;
    QString countSql;
    SeekKey seek;
};

TenYearSearch tenYearSearch(AppContext& ctx, int order)
{
    const LedgerSide& side = LedgerSide::payout();
    LedgerCriteria criteria;
    criteria.end = ctx.clock().today();
    criteria.begin = criteria.end.addYears(-10);
    const SqlStatement listed = connectSqlStr(ctx, side, QStringLiteral("1"), criteria);
    const SqlStatement totals = connectSqlStr(ctx, side, QStringLiteral("2"), criteria);
    TenYearSearch search{listed.sql, listed.params, totals.sql, listed.seek};
    if (order == 1)
        return search;
    // Unordered: the list without its order, as a title click starts from.
    const int orderAt = int(listed.sql.lastIndexOf(QStringLiteral(" order by ")));
    search.sql = listed.sql.left(orderAt);
    search.seek = SeekKey{{}, false, {}, {}, listed.seek.rowKey};
    if (order == 2)
        search.sql = QStringLiteral("select * from (") + search.sql + QStringLiteral(") a order by ")
                     + side.column("amt") + QStringLiteral(" asc");
    return search;
}

// The first screen of the statement stepped by hand; the time in ms.
double bareFirstScreen(Database& db, const TenYearSearch& search)
{
    QElapsedTimer clock;
    clock.start();
    Statement st(db, search.sql + QStringLiteral(" limit %1").arg(kScreenRows));
    st.bind(search.params);
    while (st.step())
        for (int c = 0; c < st.columnCount(); ++c)
            benchmark::DoNotOptimize(st.value(c));
    return double(clock.nsecsElapsed()) / 1e6;
}

// The search opened as the window opens it (its reading policy, count
// statement and seek key): the first screen painted, the count still
// running in the background; beside it the bare statement's first screen.
// count_ms is how long the count then takes to arrive.
void BM_OpenMillionRowList(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(kMillion);
    const TenYearSearch search = tenYearSearch(ctx, int(state.range(0)));
    bench::Timings timings;
    int rows = 0;
    double countMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        Query query(ctx.db());
        query.setWindowing(Query::listWindowing());
        query.setSql(search.sql);
        query.setParams(search.params);
        query.setCountSql(search.countSql);
        query.setSeekKey(search.seek);
        query.open();
        QueryModel model(query);
        model.setColumns(kSearchColumns);
        model.setFetchDelay(-1);
        for (int r = 0; r < kScreenRows; ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                benchmark::DoNotOptimize(model.data(model.index(r, c)));
        timings.add(double(clock.nsecsElapsed()) / 1e6);
        const double shown = double(clock.nsecsElapsed()) / 1e6;
        query.ensureCount();
        countMs = double(clock.nsecsElapsed()) / 1e6 - shown;
        rows = query.recordCount();
        timings.addBare(bareFirstScreen(ctx.db(), search));
        state.SetIterationTime(timings.last() / 1e3);
    }
    state.counters["rows"] = rows;
    state.counters["count_ms"] = countMs;
    timings.report(state);
}
BENCHMARK(BM_OpenMillionRowList)
    ->ArgName("order")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Jumps far into the open search (scrollbar dragged, "最后"): one window
// fetched and one screen drawn per jump. In ledger order a jump seeks by
// the key; other orders skip with OFFSET until the list is copied.
void BM_JumpInMillionRowList(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(kMillion);
    const TenYearSearch search = tenYearSearch(ctx, int(state.range(0)));
    Query query(ctx.db());
    query.setWindowing(Query::listWindowing());
    query.setSql(search.sql);
    query.setParams(search.params);
    query.setCountSql(search.countSql);
    query.setSeekKey(search.seek);
    query.open();
    query.ensureCount();
    QueryModel model(query);
    model.setColumns(kSearchColumns);
    model.setFetchDelay(-1);
    QList<qint64> times;
    bench::Timings timings;
    int jump = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Spread over the list, so every jump misses the cache.
        const int top = int((qint64(++jump) * 386'093) % (query.recordCount() - kScreenRows));
        for (int r = top; r < top + kScreenRows; ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                benchmark::DoNotOptimize(model.data(model.index(r, c)));
        times << clock.elapsed();
        timings.add(double(clock.nsecsElapsed()) / 1e6);
    }
    timings.report(state);
    state.counters["first_ms"] = double(times.value(0));
    state.counters["last_ms"] = double(times.value(times.size() - 1));
    state.counters["copied"] = query.hasSnapshot() ? 1 : 0;
}
BENCHMARK(BM_JumpInMillionRowList)->ArgName("order")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(8);

// Exporting 100,000 rows of the list to a workbook, reading included.
void BM_ExportList100k(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(kMillion);
    Query query(ctx.db());
    query.setSql(orderedList(0) + QStringLiteral(" limit 100000"));
    query.open();
    QTemporaryDir dir;
    bench::Timings timings;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!writeListWorkbook(dir.filePath(QStringLiteral("导出.xlsx")), query, kColumns))
            state.SkipWithError("export failed");
        timings.add(double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["rows"] = query.recordCount();
    timings.report(state);
}
BENCHMARK(BM_ExportList100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// The workbook writer alone, on values already in memory.
void BM_XlsxWriter100k(benchmark::State& state)
{
    QTemporaryDir dir;
    const QStringList headings{"编号", "录入时间", "日期", "科目", "金额", "对象", "用户", "备注"};
    const QVariantList cells{"ZC123456", "2026-12-13 10:00:00", "2026-12-13", "餐饮-->午餐", 32.5, "爸爸", "系统管理员",
                             "面馆"};
    QList<ColumnKind> kinds(headings.size(), ColumnKind::Text);
    kinds[4] = ColumnKind::Money;
    for (auto _ : state) {
        XlsxListWriter writer(dir.filePath(QStringLiteral("w.xlsx")), headings, kinds);
        for (int r = 0; r < 100'000; ++r)
            writer.writeRow(cells);
        if (!writer.close())
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_XlsxWriter100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// kB of a /proc/self/smaps_rollup field ("Rss", "Anonymous").
double rollupKb(const char* field)
{
    QFile file(QStringLiteral("/proc/self/smaps_rollup"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble();
    return -1;
}

// Memory with the million-row book open and its ten-year list shown, after
// a far jump: private (anonymous) memory must not grow with the book; the
// resident figure is mostly the book's pages the system may drop.
void BM_MemoryWithMillionBookOpen(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(kMillion);
    for (auto _ : state) {
        Query query(ctx.db());
        query.setSql(orderedList(1));
        query.open();
        QueryModel model(query);
        model.setColumns(kColumns);
        model.setFetchDelay(-1);
        for (int top : {0, query.recordCount() / 2, query.recordCount() - kScreenRows})
            for (int r = top; r < top + kScreenRows; ++r)
                for (int c = 0; c < model.columnCount(); ++c)
                    benchmark::DoNotOptimize(model.data(model.index(r, c)));
        state.counters["private_MB"] = rollupKb("Anonymous") / 1024;
        state.counters["resident_MB"] = rollupKb("Rss") / 1024;
    }
}
BENCHMARK(BM_MemoryWithMillionBookOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
