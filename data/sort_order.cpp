#include "data/sort_order.h"

#include "data/failure_report.h"
#include "data/query_model.h"

namespace velkin {

namespace {

const QString kTotal = QStringLiteral("合计");
const QString kYearTotal = QStringLiteral("年度合计");
const QString kGrandTotal = QStringLiteral("总合计");

// iif(field='label', 'stand-in', otherwise): a total row sorts as an
// extreme value of the column.
QString totalLast(const QString& field, const QString& label, const QString& standIn, const QString& otherwise)
{
    // Nesting calls chains the tests: each call's otherwise can be another iif, and the innermost
    // one is the bare column.
    return QStringLiteral("iif(%1='%2', '%3',%4)").arg(field, label, standIn, otherwise);
}

} // namespace

QString sortOrderClause(const QString& fieldName, bool ascending)
{
    const QString key = fieldName.toUpper();
    QString expression;
    if (key == QLatin1String("DAY1")) {
        expression = totalLast(fieldName, kTotal, ascending ? QStringLiteral("2999-12-31") : QStringLiteral("1900-12-31"),
                               QStringLiteral("day1"));
    } else if (key == QLatin1String("YEAR_MONTH")) {
        const QString yearTotal = ascending ? QStringLiteral("2999-11") : QStringLiteral("1900-12");
        const QString grandTotal = ascending ? QStringLiteral("2999-12") : QStringLiteral("1900-11");
        const QString total = ascending ? QStringLiteral("2999-12") : QStringLiteral("1900-12");
        expression = totalLast(fieldName, kYearTotal, yearTotal,
                               totalLast(fieldName, kGrandTotal, grandTotal,
                                         totalLast(fieldName, kTotal, total, QStringLiteral("year_month"))));
    } else if (key == QLatin1String("MO")) {
        expression = totalLast(fieldName, kTotal, ascending ? QStringLiteral("2999-11") : QStringLiteral("1900-12"),
                               QStringLiteral("mo"));
    } else {
        // Other columns sort on their own values, and a total row in them gets no special place.
        expression = fieldName;
    }
    return QStringLiteral(" order by ") + expression;
}

QString sortBaseOf(const QString& listSql)
{
    // Wrapping the list in a subquery aliased a makes the appended order by apply to the list's
    // result rows as a whole.
    return QStringLiteral("select * from (") + listSql + QStringLiteral(") a");
}

QString withoutSortMarks(QString title)
{
    return title.remove(kAscendingMark).remove(kDescendingMark);
}

void clearFieldTitle(QueryModel& grid, const QString& text)
{
    for (int c = 0; c < grid.columnCount(); ++c) {
        QString title = grid.column(c).title;
        grid.setColumnTitle(c, title.remove(text));
    }
}

bool sortQuery(int directionFlag, QueryModel& grid, int column, const QString& baseSql)
{
    if (column < 0 || column >= grid.columnCount())
        return false;
    const QString field = grid.column(column).fieldName;
    if (field.isEmpty())
        return false;

    // Titles are saved before the marks are stripped, so a failed sort can restore the marks the
    // grid showed.
    QStringList previousTitles;
    for (const GridColumn& c : grid.columns())
        previousTitles << c.title;
    // Stripping both marks from every title first leaves at most one marked column after a sort.
    // Any flag other than 1 sorts descending.
    clearFieldTitle(grid, kDescendingMark);
    clearFieldTitle(grid, kAscendingMark);
    const bool ascending = directionFlag == 1;

    Query& query = grid.query();
    const QString previous = query.sql();
    query.setSql(baseSql + sortOrderClause(field, ascending)
                 + (ascending ? QStringLiteral(" asc") : QStringLiteral(" desc")));
    try {
        query.open();
    } catch (const DbError& e) {
        // Keep the list the user had rather than an empty grid.
        logDbFailure(e);
        query.setSql(previous);
        // A failure of this second open is ignored, and the caller still gets false with the old
        // titles back.
        try {
            query.open();
        } catch (const DbError&) {
        }
        for (int c = 0; c < previousTitles.size() && c < grid.columnCount(); ++c)
            grid.setColumnTitle(c, previousTitles.at(c));
        return false;
    }
    // Columns shown under their field names are rebuilt by the reopen.
    if (column < grid.columnCount())
        grid.setColumnTitle(column, grid.column(column).title + (ascending ? kAscendingMark : kDescendingMark));
    return true;
}

} // namespace velkin
