#pragma once

#include <QStringList>

#include <functional>

namespace velkin {

class AppContext;

// Exit codes of velkin-cli that scripts can rely on.
namespace cli_exit {
inline constexpr int ok = 0;
inline constexpr int failed = 1;       // the work was tried and failed
inline constexpr int usage = 2;        // unknown command or bad arguments
inline constexpr int busy = 3;         // the program holds the book
inline constexpr int refused = 4;      // an import refused: rows without an item, or unreadable rows
} // namespace cli_exit

// Runs one command line (without the program name) on an open book:
//   backup FILE
//   restore FILE
//   export payout|income --from yyyy-MM-dd --to yyyy-MM-dd --out FILE.xlsx|FILE.csv
//   import FILE [--unassigned-item CODE]... [--skip-bad]
//   post
// An option the command does not take, or one without its value, is a
// usage error. Lines for the user go to `out`, problems to `err`. The logged-in account
// must be set in the context.
int runCliCommand(AppContext& ctx, const QStringList& args, const std::function<void(const QString&)>& out,
                  const std::function<void(const QString&)>& err);

// The usage text.
QString cliUsage();

} // namespace velkin
