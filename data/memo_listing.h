#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velkin {

class AppContext;
class Query;

// The text listing of a ledger list, one entry of nine lines per row with
// a heading line for every new date. Columns are taken by position:
// 0 record number, 1 entry time, 2 date, 3 item, 4 amount, 5 member,
// 6 user, 7 remark; the amount with two decimals, right-aligned. `word` is
// "支出" or "收入". Throws DbError.
QStringList memoListing(const Query& query, const QString& word);

// The listing as the text area shows it; nullopt after telling the user
// about a database failure.
std::optional<QString> setDataToMemo(AppContext& ctx, const Query& query, const QString& word);

} // namespace velkin
