#pragma once

#include <QString>
#include <QStringList>

namespace velkin {

class AppContext;

// The base statement of a list window by name; empty for an unknown name.
// Windows may append "and" conditions and an order clause and bind the
// named parameters the text uses (:p1 …). Periods are computed from the
// context's clock and settings each time.
QString getSqlStr(const AppContext& ctx, const QString& name);

// Every name getSqlStr knows.
QStringList moduleSqlNames();

// A text as an SQL literal, quotes doubled. Only for values the program
// itself produced (codes, computed dates); outside text is always bound.
QString sqlLiteral(const QString& text);

} // namespace velkin
