#pragma once

#include "data/ledger_lists.h"
#include "data/ledger_side.h"

#include <QDate>

#include <QList>
#include <QString>
#include <QStringList>

namespace velkin {

class AppContext;

// How often an item was booked: "parent-->item:remark" and its count.
struct HintLine {
    QString label;
    int count = 0;
};

// The items booked in one book, most frequent first: those written today
// (by entry time) and those written in the last `days` days, today
// included. `ok` is false after a reported database failure.
struct HintLists {
    QList<HintLine> today;
    QList<HintLine> history;
    bool ok = true;
};
HintLists getHintText(AppContext& ctx, const LedgerSide& side, int days);
// The labels of the rows of `side` entered since `from`, with their counts.
SqlStatement hintCountsStatement(const LedgerSide& side, const QDate& from);

// The periods the hint window offers: caption and number of days.
struct HintPeriod {
    QString caption;
    int days;
};
const QList<HintPeriod>& hintPeriods();

// The hint window's text: today's items, then (when a period was chosen)
// the period's items.
QString hintText(const HintLists& lists, const QString& periodCaption = QString());

} // namespace velkin
