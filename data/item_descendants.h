#pragma once

#include <QString>
#include <QStringList>

namespace velkin {

class Database;

// An item and everything below it, found through the parent links. Codes
// are not a reliable guide: ZC_12 is a prefix of ZC_120, an unrelated item.

// The condition "<column> in (<the item and its descendants>)" for a WHERE
// clause; the item's code is bound by the caller as the named parameter
// `param` (e.g. "p5", without the colon).
QString itemWithDescendantsCondition(const QString& column, const QString& param);

// For totals over many items at once: a sub-select of the rows
// (ancestor_cd, item_cd) pairing each item named by `seedCodes` (a select of
// one column of item codes) with itself and with every item below it.
QString itemSubtreePairsSelect(const QString& seedCodes);

// The codes of the item and of all its descendants, the item first. Throws
// DbError.
QStringList itemWithDescendants(Database& db, const QString& itemCd);

} // namespace velkin
