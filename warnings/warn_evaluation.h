#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace velkin {

class AppContext;

// The current period of a cycle code, from today (currentCyclePeriod: the
// budgets measure the same periods): 'ZQ_02' this week (Monday to Sunday),
// 'ZQ_03' this month, 'ZQ_04' this quarter, 'ZQ_05' this calendar year,
// which only budgets offer; any other code the zero date twice.
std::pair<QDate, QDate> currentPeriod(const QString& cycleCd, const QDate& today);

// The amount booked by the logged-in account (with `everyAccount`, by
// every account) on an item and its descendants of one book ("ZC"/"SR")
// for a member (empty: every member) from begin to end; 0 after a reported
// database failure.
double getItemAmt(AppContext& ctx, const QString& itemCd, const QString& itemType, const QString& memberCd,
                  const QDate& end, const QDate& begin, bool everyAccount = false);

// How far an amount passes a limit: the ceiling of the excess in per cent
// of the limit, from amounts rounded to the fen ("14%"), or for a limit of
// 0 "本月新增消费类型" (an expenditure item, "ZC") or "本月新增收入类型" (an
// income item, "SR").
QString excessText(double current, double limit, const QString& itemType = QStringLiteral("ZC"));

// One warning of the results list.
struct WarnResult {
    QString name;       // the rule's name, or "系统预警_" + item name
    QString itemCd;
    QString itemName;
    QString itemType;   // "ZC" or "SR"
    QString periodName; // "月", "周", …
    QString memberCd;   // empty: every member
    QString memberName;
    double current = 0;
    double limit = 0;
    QString excess;
    QString mode;       // "用户自定义预警" or "系统自动预警"
    QString message;
    QDate periodBegin;  // the rows behind the figure
    QDate periodEnd;
    bool everyAccount = false; // a rule watching a budget counts every account's rows
};

// The rules of the logged-in account (pass "0"; a rule that watches a
// budget, one of the same item, period kind and member, counts every
// account's entries as the budget does) and the automatic
// comparisons of this month with last month for every last-level income
// (pass "1") and expenditure (pass "2") item that no rule watches; an item
// nobody booked last month is new only when the book has entries of last
// month at all. A
// warn-once rule that fires is marked warned and stays quiet afterwards.
QList<WarnResult> financeWarning(AppContext& ctx, const QString& pass);
// All three passes in order; periods from today as the clock says now.
QList<WarnResult> financeWarn(AppContext& ctx);

// What a new entry of an item and member is measured against: the
// member's rules on the item and on each item above it, nearest first
// ("USER": each threshold over its period, as the evaluation counts it),
// and, unless the item has a rule of its own, last month's amount of the
// item ("SYSTEM": against this month). nullopt after a reported failure.
struct ItemAmtWarn {
    QString kind;
    double current = 0;
    double limit = 0;
};
std::optional<QList<ItemAmtWarn>> itemAmtWarnings(AppContext& ctx, const QString& itemCd, const QString& itemType,
                                                  const QString& memberCd);
// The first of them.
std::optional<ItemAmtWarn> getItemAmtWarn(AppContext& ctx, const QString& itemCd, const QString& itemType,
                                          const QString& memberCd);

} // namespace velkin
