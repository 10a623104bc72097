#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velkin {

class AppContext;
class Query;

// One line of a row's entry in a text listing: label and column (by
// position in the list's statement).
struct MemoLine {
    QString label;
    int column = 0;
    bool money = false; // two decimals, right-aligned
};

// How a list is written as text: a heading line (date + word + "明细")
// for every new date, then the row's lines and a blank line.
struct MemoLayout {
    QString word;
    int dateColumn = 0;
    QList<MemoLine> lines;
};

// The ledger lists' layout: 0 record number, 1 entry time, 2 date, 3 item,
// 4 amount, 5 member, 6 user, 7 remark; `word` is "支出" or "收入".
MemoLayout ledgerMemoLayout(const QString& word);

// The listing of a list from its first row; the cursor stays. Throws DbError.
QStringList memoListing(const Query& query, const MemoLayout& layout);

// The listing as the text area shows it; nullopt after telling the user
// about a database failure.
std::optional<QString> setDataToMemo(AppContext& ctx, const Query& query, const MemoLayout& layout);

} // namespace velkin
