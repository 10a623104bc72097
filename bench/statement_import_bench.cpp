#include "bench/bench_books.h"
#include "bench/timings.h"
#include "data/app_context.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/installation.h"
#include "import/import_preview.h"
#include "import/import_run.h"
#include "import/statement_import.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace velkin;

namespace {

// A WeChat Pay bill of `rows` transactions in the published layout, written
// row by row so that the bill never sits in this process's memory: mostly
// spending at a few hundred merchants, some income, partial and full
// refunds with their refund rows, returned transfers and moves to a card.
QString writeBill(const QTemporaryDir& dir, int rows)
{
    const QString path = dir.filePath(QStringLiteral("wechat.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the bill");
    file.write("微信支付账单明细,,,,,,,,,,\n"
               "起始时间：[2020-01-01 00:00:00] 终止时间：[2026-12-31 23:59:59],,,,,,,,,,\n"
               "----------------------微信支付账单明细列表--------------------,,,,,,,,,,\n"
               "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n");
    const QDateTime start(QDate(2020, 1, 1), QTime(8, 0), Qt::UTC);
    for (int i = 0; i < rows; ++i) {
        const QByteArray time = start.addSecs(qint64(i) * 3607).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        const QByteArray no = QByteArray::number(4200000000000000000LL + i);
        const QByteArray merchant = "M" + QByteArray::number(i);
        const QByteArray shop = "商户" + QByteArray::number(i % 400);
        const QByteArray amount = QByteArray::number(1 + (i % 9000) / 100.0, 'f', 2);
        QByteArray line;
        switch (i % 50) {
        case 7: // income
            line = time + ",转账," + shop + ",/,收入,¥" + amount + ",/,已存入零钱," + no + "\t,/,/\n";
            break;
        case 13: // partly refunded, the figure in the status
            line = time + ",商户消费," + shop + ",商品" + QByteArray::number(i) + ",支出,¥" + amount
                   + ",零钱,已退款(￥0.50)," + no + "\t," + merchant + "\t,/\n";
            break;
        case 14: // its refund row
            line = time + "," + shop + "-退款," + shop + ",/,收入,¥0.50,零钱,已退款," + no + "\t,M"
                   + QByteArray::number(i - 1) + "\t,/\n";
            break;
        case 21: // refunded in full
            line = time + ",商户消费," + shop + ",商品,支出,¥" + amount + ",零钱,已全额退款," + no + "\t," + merchant
                   + "\t,/\n";
            break;
        case 33: // a transfer sent back
            line = time + ",转账,小李,/,支出,¥" + amount + ",零钱,对方已退还," + no + "\t,/,/\n";
            break;
        case 41: // to the user's own card
            line = time + ",零钱提现,招商银行(1234),/,/,¥" + amount + ",零钱,提现已到账," + no + "\t,/,/\n";
            break;
        default:
            line = time + ",商户消费," + shop + ",\"订单" + QByteArray::number(i) + ",午餐\",支出,¥" + amount
                   + ",招商银行(1234),支付成功," + no + "\t," + merchant + "\t,/\n";
        }
        if (file.write(line) != line.size())
            throw std::runtime_error("cannot write the bill");
    }
    if (!file.flush())
        throw std::runtime_error("cannot write the bill");
    return path;
}

// What the import window does with a bill: read it, preview it (rows known,
// items proposed, the grid's model filled and totalled), and book the
// ticked rows, those without an item to one fallback item.
int readPreviewAndBook(AppContext& ctx, const QString& path)
{
    StatementContent statement;
    {
        const std::optional<QByteArray> bytes = readStatementFile(path);
        if (!bytes)
            return -1;
        statement = readPaymentStatement(*bytes);
    }
    const QString source = statementSourceName(statement.kind);
    QList<ImportChoice> choices = previewChoices(ctx, std::move(statement), source);
    ImportPreviewModel model;
    model.setChoices(choices);
    benchmark::DoNotOptimize(model.tickedTotals());
    model.setChoices({});
    for (ImportChoice& c : choices)
        if (c.itemCd.isEmpty())
            c.itemCd = c.row.side == RowSide::Income ? QStringLiteral("SR_0101") : QStringLiteral("ZC_0101");
    const ImportOutcome outcome = importRows(ctx, source, choices);
    return outcome.result == ImportOutcome::Result::Imported ? outcome.payouts + outcome.incomes : -1;
}

// Peak resident memory is counted again from what the process holds now,
// so that the figure is the import's own rather than that of an earlier
// benchmark or of the book's copy.
void restartPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The peak since restartPeakMemory(), in megabytes (VmHWM).
double peakMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Wall time of one import and the peak memory it reached.
class ImportFigures {
public:
    template <class Import>
    bool measure(Import import)
    {
        restartPeakMemory();
        QElapsedTimer clock;
        clock.start();
        const bool ok = import();
        timings_.add(double(clock.nsecsElapsed()) / 1e6);
        peakMb_ = std::max(peakMb_, peakMemoryMb());
        return ok;
    }
    // wall_ms (median, with min and max) and peak_rss_mb (the highest).
    void report(benchmark::State& state, int rows) const
    {
        timings_.report(state);
        state.counters["peak_rss_mb"] = peakMb_;
        state.counters["rows"] = rows;
    }

private:
    bench::Timings timings_;
    double peakMb_ = 0;
};

void BM_ImportWeChatBillFreshBook(benchmark::State& state)
{
    QTemporaryDir dir;
    const int rows = int(state.range(0));
    const QString path = writeBill(dir, rows);
    ImportFigures figures;
    for (auto _ : state) {
        state.PauseTiming();
        auto book = std::make_unique<bench::FreshBook>();
        state.ResumeTiming();
        if (!figures.measure([&] { return readPreviewAndBook(*book->ctx, path) > 0; }))
            state.SkipWithError("import failed");
        state.PauseTiming();
        book.reset();
        state.ResumeTiming();
    }
    figures.report(state, rows);
}
// Time: 50,000 rows. Memory: 400,000 rows, run alone
// (--benchmark_filter=BM_ImportWeChatBillFreshBook/400000), since memory
// the allocator kept from earlier benchmarks counts as resident.
BENCHMARK(BM_ImportWeChatBillFreshBook)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ImportWeChatBillFreshBook)->Arg(400'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The same bill booked into a copy of the generated million-row book, so
// the cached book stays as generated.
void BM_ImportWeChatBillMillionRowBook(benchmark::State& state)
{
    QTemporaryDir dir;
    const int rows = int(state.range(0));
    const QString path = writeBill(dir, rows);
    AppContext& cached = bench::openBook(1'000'000);
    cached.db().exec(QStringLiteral("pragma wal_checkpoint(truncate)"));
    ImportFigures figures;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir copyDir;
        QDir(copyDir.path()).mkpath(QStringLiteral("database"));
        bench::ThrowingPrompter prompter;
        FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0))};
        auto ctx = std::make_unique<AppContext>(copyDir.path(), prompter, clock);
        if (!QFile::copy(cached.databasePath(), ctx->databasePath()) || !openDatabase(*ctx)) {
            state.SkipWithError("cannot copy the generated book");
            break;
        }
        ctx->state().loginAccountCd = QStringLiteral("ZH_001");
        state.ResumeTiming();
        if (!figures.measure([&] { return readPreviewAndBook(*ctx, path) > 0; }))
            state.SkipWithError("import failed");
        state.PauseTiming();
        ctx.reset();
        state.ResumeTiming();
    }
    figures.report(state, rows);
}
BENCHMARK(BM_ImportWeChatBillMillionRowBook)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
