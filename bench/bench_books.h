#pragma once

#include "data/app_context.h"

#include <memory>

namespace velkin::bench {

// An opened generated book of the given size, shared by every benchmark of
// the run. Books are cached under $VELKIN_BENCH_DIR (default: the temporary
// folder) across runs.
AppContext& openBook(int ledgerRows);

} // namespace velkin::bench
