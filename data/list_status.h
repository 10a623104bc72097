#pragma once

#include "data/database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace velkin {

class AppContext;

// A status panel's text from a statement's first row: before + first
// column + between + second column + after. Each value is shown by the
// kind of its column name (columnKind: sum_amt with two decimals, cnt as
// a whole number); an empty value reads as 0 ("0.00" for money). "" after
// telling the user about a database failure.
QString setQueryCnt(AppContext& ctx, const QString& sql, const QString& before, const QString& between,
                    const QString& after, const SqlParams& params = {});
// The same text from a row already read (fields and their values).
QString queryCntText(const QStringList& fields, const QVariantList& values, const QString& before,
                     const QString& between, const QString& after);
// While the rows are still being counted: before + "约" estimate + between
// + "…" + after.
QString countingText(int estimate, const QString& before, const QString& between, const QString& after);

} // namespace velkin
