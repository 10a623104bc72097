/*
 * Turns the list windows' operation codes "1" to "4" into cursor moves on a Query and into the
 * enabled state of the four navigation buttons. It also gives the matching scroll distance for a
 * text listing and finds rows either by exact key or through the Query's own locate.
 */
#include "data/list_navigation.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "data/query.h"

namespace velkin {

NavigationState navigationState(const Query& query)
{
    NavigationState state{true, true, true, true};
    // eof is tested after bof and overwrites its result. A query at both ends, such as an empty
    // one, therefore ends with next and last off and first and prior on.
    if (query.bof())
        state = {false, false, true, true};
    if (query.eof())
        state = {true, true, false, false};
    return state;
}

NavigationState recordMove(Query& query, const QString& operation)
{
    if (operation == QLatin1String("1"))
        query.first();
    else if (operation == QLatin1String("2"))
        query.prior();
    else if (operation == QLatin1String("3"))
        query.last();
    else if (operation == QLatin1String("4"))
        query.next();
    return navigationState(query);
}

int memoScrollLines(const QString& operation, int totalLines, int lineCount)
{
    // Each distance is one line more than the text or the page, so the scroll always reaches as
    // far as asked. Any unknown operation returns 0.
    if (operation == QLatin1String("1"))
        return -(totalLines + 1);
    if (operation == QLatin1String("2"))
        return -(lineCount + 1);
    if (operation == QLatin1String("3"))
        return totalLines + 1;
    if (operation == QLatin1String("4"))
        return lineCount + 1;
    return 0;
}

bool locateKey(Query& query, const QString& field, const QString& key)
{
    const int column = query.fieldIndex(field);
    if (column < 0 || key.isEmpty())
        return false;
    // This is a linear scan with exact string comparison. With duplicate keys the first row wins,
    // and setRecNo is called only on a match.
    for (int row = 0; row < query.recordCount(); ++row) {
        if (query.valueAt(row, column).toString() == key) {
            query.setRecNo(row);
            return true;
        }
    }
    return false;
}

bool queryLocate(AppContext& ctx, Query& query, const QString& field, const QString& value)
{
    try {
        // Only DbError is caught, and it is reported to the user.
        return query.locate(field, value);
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return false;
    }
}

} // namespace velkin
