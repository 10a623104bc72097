#pragma once

#include "bench/throwing_prompter.h"
#include "data/app_context.h"
#include "data/clock.h"

#include <QTemporaryDir>

#include <memory>

namespace velkin::bench {

// An opened generated book of the given size, shared by every benchmark of
// the run. Books are cached under $VELKIN_BENCH_DIR (default: the temporary
// folder) across runs.
AppContext& openBook(int ledgerRows);

// A fresh install with account ZH_001 logged in, for work that adds to the
// book (an import) and must start from nothing on every run.
struct FreshBook {
    FreshBook();

    QTemporaryDir dir;
    ThrowingPrompter prompter;
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0))};
    std::unique_ptr<AppContext> ctx;
};

} // namespace velkin::bench
