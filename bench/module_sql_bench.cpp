/*
 * Times the ledger windows' list statements, built by the application's own builders, against
 * hand-written equivalents on generated books of 10,000, 100,000 and 1,000,000 rows. Each
 * benchmark opens its book, obtains the SQL, and hands it to run. Each iteration, run prepares,
 * binds and steps the statement, reading every column. The query variants write the DisplayCyc
 * setting before building their statement, and the first-screen variants stop after 100 rows,
 * which gives the cost of a windowed grid's first screen beside that of loading the whole result.
 */
#include "bench/bench_books.h"
#include "data/database.h"
#include "data/ledger_lists.h"
#include "data/module_sql.h"

#include <benchmark/benchmark.h>

using namespace velkin;

namespace {

// Runs a list statement and reads `limit` rows (all when 0), every column.
void run(benchmark::State& state, Database& db, const QString& sql, int limit, const SqlParams& params = {})
{
    // The counter reports the row count of the last iteration only, because rows is reset at the
    // start of each pass.
    qint64 rows = 0;
    for (auto _ : state) {
        // The statement is prepared inside the loop, so preparation is part of the measured time.
        Statement st(db, sql);
        st.bind(params);
        const int columns = st.columnCount();
        rows = 0;
        // The limit is tested before stepping, so no row beyond the limit is fetched. For example,
        // with limit 100, stepping stops after row 100, while a 40-row result still stops at 40
        // once step returns false.
        while ((limit == 0 || rows < limit) && st.step()) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(st.value(c));
            ++rows;
        }
    }
    state.counters["rows"] = double(rows);
}

// Every row, as a window holding the whole result would load it.
void runWhole(benchmark::State& state, Database& db, const QString& sql)
{
    // A limit of 0 means no cap.
    run(state, db, sql, 0);
}

// What a windowed grid needs first: the statement and its first screen.
constexpr int kFirstScreen = 100;

// The named ledger statements are the windows' own (the logged-in
// account's rows). The same lists written by hand against the same book,
// as a yardstick.
const char* const kPlainColumns =
    "select p.payout_no, p.create_date, p.payout_date,"
    " coalesce(ip.item_name || '-->', '') || i.item_name, p.payout_amt, m.member_name, a.account_name,"
    " p.payout_remark, p.payout_item_cd, w.item_name,"
    " case cast(strftime('%w', p.payout_date) as integer) when 0 then '星期天' when 1 then '星期一'"
    " when 2 then '星期二' when 3 then '星期三' when 4 then '星期四' when 5 then '星期五' else '星期六' end"
    " from t_payout p"
    " left join t_sys_item i on i.item_cd = p.payout_item_cd"
    " left join t_sys_item ip on ip.item_cd = i.parent_item_cd"
    " left join t_sys_family m on m.member_cd = p.payout_obj_cd"
    " left join t_sys_account a on a.account_cd = p.payout_account_cd"
    " left join t_sys_item w on w.item_cd = p.finance_way_cd ";

// The ledger window's own statement, its values bound as the window binds them.
void BM_payoutDisplay(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(int(state.range(0)));
    // The builder returns parameters along with the SQL. The plain variants have their values
    // written into the text and bind nothing.
    const SqlStatement statement = ledgerDisplayStatement(ctx, LedgerSide::payout());
    run(state, ctx.db(), statement.sql, 0, statement.params);
}

void BM_payoutDisplayPlain(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(int(state.range(0)));
    // Hand-written filter on a fixed account code and a one-month creation range, with the
    // ledger's date ordering.
    runWhole(state, ctx.db(),
             QString::fromUtf8(kPlainColumns)
                 + QStringLiteral("where p.payout_account_cd = 'ZH_001' and p.create_date >= '2026-12-01' and p.create_date < '2027-01-01'"
                                  " order by p.payout_date desc, p.create_date desc"));
}

// A one-year search, as the query window runs it.
void BM_payoutQuery(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(int(state.range(0)));
    // Written before getSqlStr builds the statement, so the value of 12 is in the settings when
    // the statement is built.
    ctx.settings().setIniValue(QStringLiteral("DisplayCyc"), QStringLiteral("payoutQuery"), QStringLiteral("12"));
    runWhole(state, ctx.db(), getSqlStr(ctx, QStringLiteral("payoutQuery")));
}

void BM_payoutQueryPlain(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(int(state.range(0)));
    runWhole(state, ctx.db(),
             QString::fromUtf8(kPlainColumns)
                 + QStringLiteral("where p.payout_account_cd = 'ZH_001' and p.payout_date between '2026-01-01' and '2026-12-31'"
                                  " order by p.payout_date desc, p.create_date desc"));
}

// The query window's status line: count and sum of the year.
void BM_payoutQueryCnt(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(int(state.range(0)));
    ctx.settings().setIniValue(QStringLiteral("DisplayCyc"), QStringLiteral("payoutQuery"), QStringLiteral("12"));
    // Same setting as the list, so the count and sum cover the same period as the rows.
    runWhole(state, ctx.db(), getSqlStr(ctx, QStringLiteral("payoutQueryCnt")));
}

void BM_payoutQueryCntPlain(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(int(state.range(0)));
    // Yields a single row of count and sum, so the rows counter reads 1.
    runWhole(state, ctx.db(),
             QStringLiteral("select count(*), sum(payout_amt) from t_payout"
                            " where payout_account_cd = 'ZH_001' and payout_date between '2026-01-01' and '2026-12-31'"));
}

void BM_payoutQueryFirstScreen(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(int(state.range(0)));
    ctx.settings().setIniValue(QStringLiteral("DisplayCyc"), QStringLiteral("payoutQuery"), QStringLiteral("12"));
    // Stops at kFirstScreen rows, leaving the rest of the result unread.
    run(state, ctx.db(), getSqlStr(ctx, QStringLiteral("payoutQuery")), kFirstScreen);
}

void BM_payoutQueryFirstScreenPlain(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(int(state.range(0)));
    run(state, ctx.db(),
        QString::fromUtf8(kPlainColumns)
            + QStringLiteral("where p.payout_account_cd = 'ZH_001' and p.payout_date between '2026-01-01' and '2026-12-31'"
                             " order by p.payout_date desc, p.create_date desc"),
        kFirstScreen);
}

// Appended to each registration, so every benchmark runs once per book size and reports in
// milliseconds.
#define BOOK_SIZES ->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_payoutDisplay) BOOK_SIZES;
BENCHMARK(BM_payoutDisplayPlain) BOOK_SIZES;
BENCHMARK(BM_payoutQuery) BOOK_SIZES;
BENCHMARK(BM_payoutQueryPlain) BOOK_SIZES;
BENCHMARK(BM_payoutQueryCnt) BOOK_SIZES;
BENCHMARK(BM_payoutQueryCntPlain) BOOK_SIZES;
BENCHMARK(BM_payoutQueryFirstScreen) BOOK_SIZES;
BENCHMARK(BM_payoutQueryFirstScreenPlain) BOOK_SIZES;

} // namespace
