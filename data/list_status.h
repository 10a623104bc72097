#pragma once

#include "data/database.h"
#include "data/sql_filter.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace velkin {

class AppContext;
class Query;

// A status line from a row: texts[0] + value 0 + texts[1] + value 1 + … +
// the last text, as many values as texts less one. Each value is shown by
// the kind of its column name (columnKind: money with two decimals, cnt as
// a whole number); a missing or empty value reads as 0 ("0.00" for money).
QString statusLine(const QStringList& fields, const QVariantList& values, const QStringList& texts);
// The same from a statement's first row; "" after telling the user about a
// database failure.
QString statusLine(AppContext& ctx, const SqlStatement& statement, const QStringList& texts);
// The same for the list the statement counts: while a large list is being
// counted in the background, "约" its estimate and "…" for the other
// values; once counted, the totals counted with it.
QString statusLine(AppContext& ctx, const SqlStatement& totals, const Query& list, const QStringList& texts);

// Two-value forms: before + first column + between + second column + after.
QString setQueryCnt(AppContext& ctx, const QString& sql, const QString& before, const QString& between,
                    const QString& after, const SqlParams& params = {});
QString queryCntText(const QStringList& fields, const QVariantList& values, const QString& before,
                     const QString& between, const QString& after);
// While the rows are still being counted: before + "约" estimate + between
// + "…" + after.
QString countingText(int estimate, const QString& before, const QString& between, const QString& after);

} // namespace velkin
