#include "bench/bench_books.h"
#include "bench/timings.h"
#include "data/app_context.h"
#include "warnings/insert_warn.h"
#include "warnings/warn_evaluation.h"
#include "warnings/warn_records.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

using namespace velkin;

// The warnings on the million-row book with fifty rules of the logged-in
// account (weekly and monthly, on leaf and parent items), removed again
// afterwards, so the cached book stays as it was.
namespace {

constexpr int kMillion = 1'000'000;

struct FiftyRules {
    explicit FiftyRules(AppContext& ctx) : ctx_(ctx)
    {
        QStringList items;
        Statement st(ctx.db(), QStringLiteral("select item_cd from t_sys_item where item_type_cd = 'ZC'"
                                              " and parent_item_cd <> '0' order by item_cd limit 50"));
        while (st.step())
            items << st.value(0).toString();
        QStringList members;
        Statement m(ctx.db(), QStringLiteral("select member_cd from t_sys_family order by member_cd"));
        while (m.step())
            members << m.value(0).toString();
        for (int i = 0; i < items.size(); ++i) {
            WarnRule r;
            r.name = QStringLiteral("规则%1").arg(i);
            r.itemCd = items.at(i);
            r.memberCd = members.at(i % members.size());
            r.cycleCd = i % 2 ? QStringLiteral("ZQ_02") : QStringLiteral("ZQ_03");
            r.amount = 50;
            r.begin = QDate(2026, 1, 1);
            r.end = QDate(2999, 12, 31);
            setWarn(ctx, WriteMode::Insert, r);
            numbers << r.number;
        }
    }
    ~FiftyRules()
    {
        for (const QString& number : std::as_const(numbers))
            ctx_.db().exec(QStringLiteral("delete from t_sys_warn where warn_no = :p1"), {{"p1", number}});
    }
    QStringList numbers;
    AppContext& ctx_;
};

void BM_EvaluateFiftyRules(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(kMillion);
    FiftyRules rules(ctx);
    bench::Timings timings;
    int found = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        found = int(financeWarn(ctx).size());
        timings.add(double(clock.nsecsElapsed()) / 1e6);
        state.SetIterationTime(timings.last() / 1e3);
    }
    state.counters["warnings"] = found;
    timings.report(state);
}
BENCHMARK(BM_EvaluateFiftyRules)->UseManualTime()->Unit(benchmark::kMillisecond);

// What the check adds to saving an expenditure: with a rule, and without
// (last month's amount of the item is the limit).
void BM_EntryTimeCheck(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(kMillion);
    FiftyRules rules(ctx);
    // ZC_01 carries the first rule, for CY1; ZC_1501 none.
    const QString item = state.range(0) == 0 ? QStringLiteral("ZC_01") : QStringLiteral("ZC_1501");
    bench::Timings timings;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(insertWarn(ctx, item, QStringLiteral("ZC"), QStringLiteral("CY1"), 10));
        timings.add(double(clock.nsecsElapsed()) / 1e6);
        state.SetIterationTime(timings.last() / 1e3);
    }
    timings.report(state);
}
BENCHMARK(BM_EntryTimeCheck)->ArgName("without_rule")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
