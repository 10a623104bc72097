#include "bench/bench_books.h"
#include "data/app_context.h"
#include "data/month_totals.h"
#include "data/recycle_bin.h"
#include "import/import_batches.h"

#include <benchmark/benchmark.h>

using namespace velkin;

namespace {

constexpr int kMillion = 1'000'000;
constexpr int kBatchRows = 50'000;

const char* const kColumns = "payout_no, payout_date, payout_account_cd, payout_item_cd, payout_amt,"
                             " payout_obj_cd, payout_remark, isauto, finance_way_cd, create_date";

// 50,000 expenditure rows of the 1M book made one import batch, as if a
// statement had booked them (chosen by number: a restore gives rows new
// rowids); the batch is taken out of the book again when the benchmark
// ends.
class ImportedBatch {
public:
    explicit ImportedBatch(AppContext& ctx) : ctx_(ctx), db_(ctx.db())
    {
        Transaction tx(db_);
        number_ = recordImportBatch(ctx_, QStringLiteral("wechat"), QStringLiteral("bench.csv"), {kBatchRows, 0}, {});
        db_.exec(QStringLiteral("insert into t_import_record (source, trans_no, account_cd, book, entry_no, batch_no)"
                                " select 'wechat', 'bench' || payout_no, payout_account_cd, 'payout', payout_no, :b"
                                " from t_payout order by payout_no limit :n"),
                 {{"b", number_}, {"n", kBatchRows}});
        tx.commit();
        db_.exec(QStringLiteral("drop table if exists temp.bench_rows"));
        db_.exec(QStringLiteral("create temp table bench_rows as select rowid as rid, %1 from t_payout where 0")
                     .arg(QLatin1String(kColumns)));
    }
    ~ImportedBatch()
    {
        restoreFromBin(ctx_, BinSelection::all());
        db_.exec(QStringLiteral("delete from t_import_record where batch_no = :b"), {{"b", number_}});
        db_.exec(QStringLiteral("delete from t_import_batch where batch_no = :b"), {{"b", number_}});
        db_.exec(QStringLiteral("drop table temp.bench_rows"));
    }
    qint64 number() const { return number_; }
    QString rows() const
    {
        return QStringLiteral("(select entry_no from t_import_record where batch_no = %1 and book = 'payout')")
            .arg(number_);
    }
    // Keeps the batch's rows aside (with their rowids) to put back.
    void keepRows()
    {
        db_.exec(QStringLiteral("delete from temp.bench_rows"));
        db_.exec(QStringLiteral("insert into temp.bench_rows select rowid, %1 from t_payout where payout_no in %2")
                     .arg(QLatin1String(kColumns), rows()));
    }
    // What the program does with many new rows: one insert, the month
    // totals added by group.
    void insertKeptRows()
    {
        Transaction tx(db_);
        MonthTotalsBulkInsert grouped(db_, QStringLiteral("payout"));
        db_.exec(QStringLiteral("insert into t_payout (rowid, %1) select rid, %1 from temp.bench_rows")
                     .arg(QLatin1String(kColumns)));
        grouped.finish();
        tx.commit();
    }
    void deleteRows()
    {
        Transaction tx(db_);
        db_.exec(QStringLiteral("delete from t_payout where payout_no in %1").arg(rows()));
        tx.commit();
    }
    int standing() const
    {
        return db_.scalar(QStringLiteral("select count(1) from t_payout where payout_no in %1").arg(rows())).toInt();
    }

private:
    AppContext& ctx_;
    Database& db_;
    qint64 number_ = 0;
};

// The yardstick of an undo: the same rows deleted, month totals kept by
// the delete trigger.
void BM_DeleteFiftyThousandRows(benchmark::State& state)
{
    ImportedBatch batch(bench::openBook(kMillion));
    for (auto _ : state) {
        state.PauseTiming();
        batch.keepRows();
        state.ResumeTiming();
        batch.deleteRows();
        state.PauseTiming();
        state.counters["left"] = batch.standing();
        batch.insertKeptRows();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteFiftyThousandRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// "撤销本次导入" of a 50,000-row import: the rows and their transactions to
// the bin, in one transaction.
void BM_UndoFiftyThousandRowImport(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(kMillion);
    ImportedBatch batch(ctx);
    for (auto _ : state) {
        const ImportUndo undo = undoImportBatch(ctx, batch.number());
        state.PauseTiming();
        state.counters["moved"] = undo.moved;
        restoreFromBin(ctx, BinSelection::all());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoFiftyThousandRowImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The yardstick of a restore: the same rows inserted as the program
// inserts many rows.
void BM_InsertFiftyThousandRows(benchmark::State& state)
{
    ImportedBatch batch(bench::openBook(kMillion));
    for (auto _ : state) {
        state.PauseTiming();
        batch.keepRows();
        batch.deleteRows();
        state.ResumeTiming();
        batch.insertKeptRows();
        state.PauseTiming();
        state.counters["back"] = batch.standing();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertFiftyThousandRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// "还原" of the undone import's 50,000 rows, with their transactions.
void BM_RestoreFiftyThousandRows(benchmark::State& state)
{
    AppContext& ctx = bench::openBook(kMillion);
    ImportedBatch batch(ctx);
    for (auto _ : state) {
        state.PauseTiming();
        undoImportBatch(ctx, batch.number());
        state.ResumeTiming();
        const int restored = restoreFromBin(ctx, BinSelection::all()).restored;
        state.PauseTiming();
        state.counters["restored"] = restored;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RestoreFiftyThousandRows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
