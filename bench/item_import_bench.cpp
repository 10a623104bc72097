#include "bench/bench_books.h"
#include "data/app_context.h"
#include "masterdata/item_import.h"


#include <benchmark/benchmark.h>

#include <memory>

using namespace velkin;

namespace {

// An import file as a user might write one: groups under both roots, each
// followed by its items, some naming their parent in another letter case.
QString importText(int lines)
{
    QString text = QStringLiteral("科目类型|科目名称|父科目名称|备注\n");
    QString group;
    for (int i = 0; i < lines; ++i) {
        const QString type = i % 2 == 0 ? QStringLiteral("支出") : QStringLiteral("收入");
        if (i % 20 == 0 || i % 20 == 1) {
            group = QStringLiteral("Group%1").arg(i);
            text += type + QLatin1Char('|') + group + QStringLiteral("||分组\n");
        } else {
            const QString parent = i % 3 == 0 ? group.toUpper() : group;
            text += type + QStringLiteral("|项目%1|").arg(i) + parent + QStringLiteral("|备注%1\n").arg(i);
        }
        if (i % 50 == 49)
            text += QLatin1Char('\n');
    }
    return text;
}

// Reading the text and importing every line, as "导入" does.
void BM_ImportItems(benchmark::State& state)
{
    const QString text = importText(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto book = std::make_unique<bench::FreshBook>();
        state.ResumeTiming();

        const ImportResult result = importItems(*book->ctx, parseImportText(text), [](qsizetype, qsizetype) {
            return true;
        });
        if (result.status != ImportResult::Status::Done || result.count != state.range(0))
            state.SkipWithError("import failed");

        state.PauseTiming();
        book.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = double(state.range(0));
}
BENCHMARK(BM_ImportItems)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
