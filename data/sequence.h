#pragma once

#include <QString>

namespace velkin {

class AppContext;

// The next record number of a counter: seqType followed by the counter's
// new value ("SR1", "SR2", …). Each call consumes a number, even when the
// caller then abandons its insert, so no number is handed out twice. Empty
// (after telling the user) when the database fails.
QString CreateSequSEQ(AppContext& ctx, const QString& seqType);

} // namespace velkin
