#pragma once

#include <QString>

#include <functional>

namespace velkin {

class AppContext;
class Progress;

enum class RestoreResult {
    Restored,
    NotABook,      // not a readable, sound book of this program
    SameAsOpenBook,
    Busy,          // another process has the book open
    Failed,        // nothing changed: the open book is as it was
    RolledBack,    // the new book would not open; the old one is back
    NotPutBack,    // the new book would not open, nor could the old one be put back
};

// Whether `path` can replace the open book now: an existing SQLite file,
// whole (quick_check), holding every table of a book with its columns, not
// the open book itself, and no other process has the book open. The file
// is only read.
RestoreResult checkRestoreSource(AppContext& ctx, const QString& path);

// Replaces the open book with the book at `source`. The source is checked
// first and copied beside the book; the current book is kept as a safety
// copy in database/back/ (its path in `safetyCopy`); the copy then takes the
// book's place in one step and is opened. When it cannot be opened, the old
// book's file is put back and opened again. The connection is open on
// return whatever happened, unless even the old book would not reopen.
// Only the newest few safety copies are kept after a restore.
RestoreResult restoreBook(AppContext& ctx, const QString& source, Progress* progress = nullptr,
                          QString* safetyCopy = nullptr);

// How a restore opens the book it put in place: openBook, unless a test
// puts a failure in its way.
using BookOpener = std::function<bool(AppContext&)>;
RestoreResult restoreBook(AppContext& ctx, const QString& source, Progress* progress, QString* safetyCopy,
                          const BookOpener& open);

// What the user is told about a restore that did not happen.
QString restoreFailureText(RestoreResult result);

// A new name for a safety copy: "还原前备份_yyyyMMdd_HHmmss_" + the book's
// file name in the program's own backup folder, with "-2", "-3", … after
// the time when that name is taken.
QString safetyCopyPath(const AppContext& ctx);

// Safety copies kept after a restore.
inline constexpr int kSafetyCopiesKept = 5;

// Removes what an interrupted restore or backup left in database/ and
// database/back/. Call only while no other process has the book open.
void clearRestoreLeftovers(const AppContext& ctx);

} // namespace velkin
