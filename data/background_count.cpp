/*
 * Runs a count-and-keys job on a worker thread with its own connection. The worker and the object
 * share a Shared block holding the cancel flag, the rows-stepped counter and the result. When the
 * worker finishes uncancelled, it queues deliver() on receiver_, so done runs on the caller's
 * thread. A run number bumped by each start lets deliver drop the result of a replaced job.
 * cancel() and wait() both join the thread, so no worker outlives the object.
 */
#include "data/background_count.h"
#include "data/failure_report.h"

#include <QMetaObject>

#include <sqlite3.h>

namespace velkin {

namespace {

// The counting connection reads each page once: a small cache will do,
// and reading beats mapping the file afresh for every count (each mapped
// page faults in once).
const QString kSmallCache = QStringLiteral("PRAGMA cache_size=-4096");
const QString kNoMapping = QStringLiteral("PRAGMA mmap_size=0");

// SQLite calls this every 1000 virtual-machine steps (see run). A nonzero return interrupts the
// statement being stepped.
int stopWhenCancelled(void* flag)
{
    return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

QVariantList readRow(const Statement& st)
{
    QVariantList row;
    for (int c = 0; c < st.columnCount(); ++c)
        row << st.value(c);
    return row;
}

} // namespace

// Held by shared_ and by the worker's lambda, so it lives until both are done with it.
struct BackgroundCount::Shared {
    std::atomic<bool> cancelled{false};
    std::atomic<int> rows{0};
    Result result;
};

BackgroundCount::BackgroundCount() = default;

BackgroundCount::~BackgroundCount()
{
    cancel();
}

BackgroundCount::Result BackgroundCount::run(Database& db, const Job& job, const std::atomic<bool>* cancelled,
                                             std::atomic<int>* rows)
{
    Result result;
    // Only installed when a cancel flag is given. It is removed again at the end of run, so a
    // caller's own connection is not left with a handler pointing at the flag.
    if (cancelled)
        sqlite3_progress_handler(db.handle(), 1000, stopWhenCancelled,
                                 const_cast<std::atomic<bool>*>(cancelled));
    // The count and the keys from one reading of the book.
    const bool ownTransaction = sqlite3_get_autocommit(db.handle());
    try {
        // A transaction is begun only when the connection is in autocommit. A caller already
        // inside one reads within it, and it is left uncommitted.
        if (ownTransaction)
            db.exec(QStringLiteral("BEGIN"));
        if (!job.keysSql.isEmpty()) {
            Statement st(db, job.keysSql);
            st.bind(job.params);
            int n = 0;
            while (st.step()) {
                // Every pageSize-th row's key is kept. With pageSize 1000 and 2500 rows, the keys
                // of rows 1000 and 2000 are kept; the last 500 rows form no full page and add
                // none.
                if (++n % job.pageSize == 0)
                    result.pageEnds << readRow(st);
                // Published only every 1024 rows, so rowsSoFar can lag the true figure by up to
                // 1023.
                if (rows && n % 1024 == 0)
                    rows->store(n);
            }
            result.count = n;
        }
        if (!job.countSql.isEmpty()) {
            Statement st(db, job.countSql);
            st.bind(job.params);
            if (st.step()) {
                for (int c = 0; c < st.columnCount(); ++c)
                    result.totalsFields << st.columnName(c);
                result.totals = readRow(st);
            }
            // With a keys query the count comes from the stepped rows. Without one, it is the
            // first column of the totals row, or 0 when that query gave no row.
            if (job.keysSql.isEmpty())
                result.count = result.totals.value(0).toInt();
        }
        if (ownTransaction)
            db.exec(QStringLiteral("COMMIT"));
        result.ok = true;
    } catch (const DbError& e) {
        // A count stopped because the list moved on is no failure.
        if (!cancelled || !cancelled->load())
            logDbFailure(e);
        // Rolls back only a transaction this call began and that is still open.
        if (ownTransaction && !sqlite3_get_autocommit(db.handle()))
            sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        // Reset so a failed or interrupted run reports ok false with no partial keys or totals.
        result = Result();
    }
    if (cancelled)
        sqlite3_progress_handler(db.handle(), 0, nullptr, nullptr);
    return result;
}

void BackgroundCount::start(Job job, std::function<void(const Result&)> done)
{
    // Joins any earlier worker before shared_ is replaced, so the old thread never sees a new
    // block.
    cancel();
    shared_ = std::make_shared<Shared>();
    done_ = std::move(done);
    // The run number is captured so that a delivery queued by this job is ignored once a later
    // start has replaced it.
    const quint64 run = ++run_;
    thread_ = std::thread([shared = shared_, job = std::move(job), run, receiver = &receiver_, this] {
        // The worker's own connection, opened and closed on this thread. Its time is fixed to
        // job.now for the whole count.
        Database db;
        try {
            db.setNowSource([now = job.now] { return now; });
            db.open(job.path);
            db.exec(kSmallCache);
            db.exec(kNoMapping);
            shared->result = BackgroundCount::run(db, job, &shared->cancelled, &shared->rows);
        } catch (const DbError& e) {
            logDbFailure(e);
            shared->result = Result();
        }
        db.close();
        // A cancelled job posts nothing. invokeMethod with receiver_ as context runs the lambda in
        // the event loop of receiver_'s thread.
        if (!shared->cancelled)
            QMetaObject::invokeMethod(receiver, [this, run] { deliver(run); }, Qt::QueuedConnection);
    });
}

void BackgroundCount::deliver(quint64 run)
{
    // A job waited for or cancelled meanwhile has been dealt with.
    if (run != run_ || !thread_.joinable())
        return;
    // The worker has ended or is about to, so the join is short. The result is moved out to done.
    if (auto result = wait(); result && done_)
        done_(*result);
}

std::optional<BackgroundCount::Result> BackgroundCount::wait()
{
    if (!thread_.joinable())
        return std::nullopt;
    thread_.join();
    // The result is moved out; later calls return nothing, because the joined thread is no longer
    // joinable.
    return std::move(shared_->result);
}

void BackgroundCount::cancel()
{
    if (!thread_.joinable())
        return;
    // The flag makes the progress handler interrupt the worker's statement. The join then waits
    // for the thread to exit, and its result is dropped.
    shared_->cancelled = true;
    thread_.join();
}

int BackgroundCount::rowsSoFar() const
{
    // 0 when no job has started or the last one has been joined.
    return shared_ && thread_.joinable() ? shared_->rows.load() : 0;
}

} // namespace velkin
