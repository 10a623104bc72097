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
// backup) of the logged-in account that has not ended: each run date due
// by today (and not after the end date) posts one entry on that date — an
// income or expenditure by the type of the schedule's item, by hand-off
// '1' — and becomes the schedule's last run together with it. A backup
// makes one copy however many periods were missed. A schedule whose entry
// or copy fails stops there with its last run unchanged, after the failure
// was reported; the others go on. `progress` (when given) hears the number
// of postings so far.
PostingRun AutoInsertFinace(AppContext& ctx, const QString& planType,
                            const std::function<void(int)>& progress = {});

} // namespace velkin
