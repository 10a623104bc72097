#pragma once

#include <QString>

namespace velkin {

class QueryModel;

// Title marks of the sorted column.
inline const QString kAscendingMark = QStringLiteral("▲");
inline const QString kDescendingMark = QStringLiteral("▼");

// The direction flag a list window keeps: flipped on every title click,
// starting from 0, so the first click sorts ascending (flag 1).
class SortToggle {
public:
    int flip() { return flag_ = flag_ == 1 ? 0 : 1; }
    int flag() const { return flag_; }

private:
    int flag_ = 0;
};

// " order by …" for the column showing `fieldName`, without direction.
// Total rows ("合计", and "年度合计"/"总合计" by month) stay at the bottom
// in both directions for the day, month and year-month columns.
QString sortOrderClause(const QString& fieldName, bool ascending);

// The title without sort marks.
QString withoutSortMarks(QString title);

// Removes every occurrence of `text` from every column title.
void clearFieldTitle(QueryModel& grid, const QString& text);

// A list's statement made the base of a sort: its rows, to be ordered by
// any of its columns.
QString sortBaseOf(const QString& listSql);

// Reopens the grid's query as `baseSql` ordered by the clicked column,
// ascending when directionFlag is 1, and marks that column's title. When
// the sorted statement fails the query is reopened as it was. False when
// nothing was sorted (no such column, no field, or a failure).
bool sortQuery(int directionFlag, QueryModel& grid, int column, const QString& baseSql);

} // namespace velkin
