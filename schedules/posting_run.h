#pragma once

#include <QString>

#include <functional>

namespace velkin {

class AppContext;

// What a run did.
struct PostingRun {
    int postings = 0; // ledger entries written
    int backups = 0;  // copies of the book made
    bool failed = false;
};

// Catches up every schedule of the plan type ('JH_01' entries, 'JH_02'
// backup) of the logged-in account: each run date due by today and not
// after the schedule's end date posts one entry on that date (an income or
// expenditure by the type of the schedule's item, isauto '1'). The
// schedules are read inside the run's write transaction, so two runs at
// once (another process) never post the same date twice. Each schedule's
// entries are written with its last run, all or nothing: a schedule that
// fails is reported and stays due, and the others still post. A backup
// makes one copy however many periods were missed; a failed copy is
// reported and leaves its schedule due. `progress` (when given) hears the
// number of postings written so far every few thousand.
PostingRun AutoInsertFinace(AppContext& ctx, const QString& planType,
                            const std::function<void(int)>& progress = {});

// How a run measures its work; the defaults suit any household's books, a
// test makes them small.
struct PostingRunSizes {
    int largeRun = 5000;      // above this many postings the run takes a larger page cache
    int progressEvery = 5000; // postings of one schedule between two reports
};
PostingRun AutoInsertFinace(AppContext& ctx, const QString& planType, const std::function<void(int)>& progress,
                            const PostingRunSizes& sizes);

} // namespace velkin
