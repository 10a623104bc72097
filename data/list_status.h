#pragma once

#include "data/database.h"

#include <QString>

namespace velkin {

class AppContext;

// A status panel's text from a statement's first row: before + first
// column + between + second column + after, an empty value read as "0".
// "" after telling the user about a database failure.
QString setQueryCnt(AppContext& ctx, const QString& sql, const QString& before, const QString& between,
                    const QString& after, const SqlParams& params = {});

} // namespace velkin
