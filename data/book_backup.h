#pragma once

#include <QString>

struct sqlite3;

namespace velkin {

class AppContext;
class Progress;

// Copies the open book to `target` with SQLite's online backup, so the
// copy is consistent while the book is in use: written beside the target,
// checked (it opens and passes quick_check), then moved in place in one
// step. The folder is made when missing (private, as is the copy). The
// open book itself and its side files are refused as target. False, with
// what went wrong in `error` (for the user), when no good copy was made;
// an earlier file of that name is then left as it was and nothing else is
// left behind.
bool backupBook(AppContext& ctx, const QString& target, QString* error = nullptr, Progress* progress = nullptr);

// The same copy from any open connection's main database.
bool copyDatabase(sqlite3* source, const QString& target, QString* error = nullptr, Progress* progress = nullptr);

// Whether the file opens read-only and passes quick_check.
bool isSoundDatabase(const QString& path);

} // namespace velkin
