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
// by today (and not after the end date) posts one entry on that date (an
// income or expenditure by the type of the schedule's item, isauto '1').
// Entries are written in date order in one transaction with the last runs
// they reach, so a last run always matches the entries written; a failure
// is reported and leaves every entry due. A backup makes one copy however
// many periods were missed; a failed copy is reported and leaves its
// schedule due. `progress` (when given) hears the number of postings
// written so far every few thousand.
PostingRun AutoInsertFinace(AppContext& ctx, const QString& planType,
                            const std::function<void(int)>& progress = {});

} // namespace velkin
