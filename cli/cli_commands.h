#pragma once

#include "platform/book_lock.h"

#include <QStringList>

#include <functional>
#include <source_location>

namespace velkin {

class AppContext;
class DbError;

// Exit codes of velkin-cli that scripts can rely on.
namespace cli_exit {
inline constexpr int ok = 0;
inline constexpr int failed = 1;       // the work was tried and failed
inline constexpr int usage = 2;        // unknown command or bad arguments
inline constexpr int busy = 3;         // another process holds the book
inline constexpr int refused = 4;      // an import refused: rows without an item, or unreadable rows
} // namespace cli_exit

// Runs one command line (without the program name) on an open book:
//   backup FILE
//   restore FILE
//   export payout|income --from yyyy-MM-dd --to yyyy-MM-dd --out FILE.xlsx|FILE.csv
//   import FILE [--unassigned-item CODE]... [--skip-bad]
//   post
//   imports
//   imports undo ID
//   trash
//   trash restore ID...|--all
//   trash empty [--older-than DAYS]
// An option the command does not take, or one without its value, is a
// usage error. Lines for the user go to `out`, problems to `err`. The logged-in account
// must be set in the context.
int runCliCommand(AppContext& ctx, const QStringList& args, const std::function<void(const QString&)>& out,
                  const std::function<void(const QString&)>& err);

// The usage text.
QString cliUsage();

// Tells of a failed database call on `err`, with SQLite's message, keeps
// its detail in the failure log and gives the exit code for it.
int cliDatabaseFailed(const DbError& error, const std::function<void(const QString&)>& err,
                      const std::source_location& where = std::source_location::current());

// How long to wait for a book that another process holds, taken out of
// the command line: "--wait" waits up to a minute, "--timeout SECONDS" sets
// the limit (and waits), "--timeout 0" waits as long as it takes.
struct CliWait {
    bool wait = false;
    int timeoutMs = 60'000; // negative: no limit
    bool valid = true;
};
CliWait takeWaitOptions(QStringList& args);

// What a command needs of the book: backup, export and the lists of the
// import history and the bin only read and run beside the program
// (shared); restore, import, post, undoing an import and restoring or
// emptying the bin must be alone with it (exclusive).
BookLock::Hold bookHoldFor(const QStringList& args);

} // namespace velkin
