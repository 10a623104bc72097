#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace velkin {

class AppContext;

// An entry made by hand last month: item, amount, member and form of
// payment, for the book of the item's type.
struct RepeatCandidate {
    QString itemCd;
    QString itemName;
    double amount = 0;
    QString itemType; // "ZC" or "SR"
    QString memberCd;
    QString wayCd;
};

// A candidate that the logged-in account entered on a regular cycle.
struct RepeatFinding {
    RepeatCandidate entry;
    QString unit;   // "天", "工作日", "周", "月"
    QString period; // "近半个月", "近10个工作日", "近四周", "近三个月"
    int count = 0;
};

// The rows of module text `textName` (e.g. "payoutByItemWeek") for the
// entry: how many distinct days, weeks or months of its window it was
// made in. 0 after a reported database failure.
int getFinaceByItem(AppContext& ctx, const QString& textName, const RepeatCandidate& entry);
// The same for test "Day", "WorkDay", "Week" or "Month" of the entry's book.
int autoerAnalyFinace(AppContext& ctx, const QString& test, const RepeatCandidate& entry);

// Last month's manual entries that no running schedule covers, each tried
// as daily (all 15 days before today), working-day (the 10 working days of
// the two weeks before this one), weekly (the four weeks before this one)
// and monthly (the three months before this one) in that order; the first
// test met lists it. `progress` hears (done, of) per candidate.
QList<RepeatFinding> autoerAnalyFinaceMain(AppContext& ctx, const std::function<void(int, int)>& progress = {});

// Makes the finding a schedule of the logged-in account from today (a
// working-day schedule from the Monday of next week, Monday to Friday); its
// first run is due at once. False after a reported failure.
bool scheduleFinding(AppContext& ctx, const RepeatFinding& finding);

} // namespace velkin
