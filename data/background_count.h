#pragma once

#include "data/database.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace velkin {

// Counts a large result off the window's thread, on a connection of its
// own to the same book (WAL lets it read beside the window's connection),
// so a list shows its first rows before the count is known. Stepping the
// rows in their order, it also keeps the sort key of the last row of every
// page: a far page is then read by seeking to that key.
class BackgroundCount {
public:
    struct Job {
        QString path;       // the book
        QDateTime now;      // what vk_now() reads while counting
        // Steps once per row of the list, giving its sort key; empty: the
        // rows are counted by countSql alone.
        QString keysSql;
        // One row whose first column counts the rows, the others totals
        // shown beside the count.
        QString countSql;
        SqlParams params;
        int pageSize = 1000;
    };
    struct Result {
        bool ok = false;
        int count = 0;
        QList<QVariantList> pageEnds; // key of the last row of each full page
        QStringList totalsFields;
        QVariantList totals;          // the countSql row, when there is one
    };

    BackgroundCount();
    ~BackgroundCount();
    BackgroundCount(const BackgroundCount&) = delete;
    BackgroundCount& operator=(const BackgroundCount&) = delete;

    // Cancels what runs and starts the job; done is called on this thread,
    // through its event loop, unless wait() or cancel() comes first.
    void start(Job job, std::function<void(const Result&)> done);
    // Blocks until the running job ends and returns its result; nothing when
    // no job runs.
    std::optional<Result> wait();
    // Interrupts the running job and forgets it.
    void cancel();
    bool isRunning() const { return thread_.joinable(); }
    // Rows stepped so far by the running job.
    int rowsSoFar() const;

    // The same work on the calling thread and the given connection.
    static Result run(Database& db, const Job& job, const std::atomic<bool>* cancelled = nullptr,
                      std::atomic<int>* rows = nullptr);

private:
    struct Shared;
    void deliver(quint64 run);

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    quint64 run_ = 0;
    std::function<void(const Result&)> done_;
    QObject receiver_; // lives on the caller's thread: the result comes back through it
};

} // namespace velkin
