#pragma once

#include <QString>

namespace velkin {

class AppContext;
class Query;

// Enabled states of the "第一", "上一", "下一", "最后" buttons.
struct NavigationState {
    bool first = false;
    bool prior = false;
    bool next = false;
    bool last = false;

    bool operator==(const NavigationState&) const = default;
};

// The buttons for where the cursor is: at the beginning "第一"/"上一" off,
// at the end "下一"/"最后" off (a list of one row or none is both, and
// keeps "第一"/"上一" on).
NavigationState navigationState(const Query& query);

// Moves the cursor: operation "1" first, "2" prior, "3" last, "4" next; any
// other operation only reports the buttons.
NavigationState recordMove(Query& query, const QString& operation);

// Lines a text listing scrolls for the same operations (negative: up):
// "1"/"3" by the whole text (to the top or bottom), "2"/"4" by lineCount + 1.
int memoScrollLines(const QString& operation, int totalLines, int lineCount);

// Moves to the first row whose field begins with the value. False when none
// does, and after telling the user about a database failure.
bool queryLocate(AppContext& ctx, Query& query, const QString& field, const QString& value);

// Moves to the row whose field equals `key` exactly (a record's key: no
// prefix may stand for it). False, cursor unchanged, when none does.
bool locateKey(Query& query, const QString& field, const QString& key);

} // namespace velkin
