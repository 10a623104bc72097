#pragma once

#include <QString>

namespace velkin {

class AppContext;

// Copies the open book to `target` with SQLite's online backup, so the
// copy is consistent while the book is in use: written beside the target,
// checked (it opens and passes quick_check), then moved in place. The
// folder is made when missing; the copy is readable by its user only.
// False, with what went wrong in `error`, when no good copy was made.
bool backupBook(AppContext& ctx, const QString& target, QString* error = nullptr);

} // namespace velkin
