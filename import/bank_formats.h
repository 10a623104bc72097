#pragma once

#include "import/statement_rows.h"

#include <QList>

namespace velkin {

class AppContext;

// Banks' CSV column choices, kept in the book under their names. All
// throw DbError.
QList<BankFormat> bankFormats(AppContext& ctx);
void saveBankFormat(AppContext& ctx, const BankFormat& format); // replaces one of the same name
void deleteBankFormat(AppContext& ctx, const QString& name);

} // namespace velkin
