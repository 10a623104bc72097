#pragma once

#include "data/database.h"
#include "data/failure_texts.h"

#include <QDateTime>
#include <QString>

#include <source_location>

namespace velkin {

class AppContext;
class Prompter;

// One entry of the failure log: when, which program, where in the code and
// what the user was told, then SQLite's code and message and the statement.
// Quoted literals in the statement are blanked: they may hold the user's
// own words, and a bug report needs only the statement's shape. Bound
// values (passwords among them) never reach it.
QString failureLogEntry(const DbError& error, const QString& shown, const std::source_location& where,
                        const QDateTime& at);

// Keeps the detail of a failure that the user is not told of.
void logDbFailure(const DbError& error, const QString& shown = QString(),
                  const std::source_location& where = std::source_location::current());

// The one way a task reports a failed database call: the detail goes to
// the failure log, the user sees `text` in front of the window that asked.
void reportDbFailure(Prompter& prompter, const DbError& error, const QString& text = kDbFailure,
                     const std::source_location& where = std::source_location::current());
void reportDbFailure(AppContext& ctx, const DbError& error, const QString& text = kDbFailure,
                     const std::source_location& where = std::source_location::current());

} // namespace velkin
