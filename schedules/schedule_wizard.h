#pragma once

#include "schedules/schedule_records.h"
#include "ui/wizard_step.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace velkin {

class AppContext;

// The schedule the task-plan wizard collects page by page until its last
// page saves it.
struct SchedulePlan {
    QString itemCd;
    QString itemName;
    QString itemFullName;
    double amount = 0;
    QString memberCd;
    QString memberName;
    QString remark;
    QString wayCd;
    QString name;
    QString cycleCd = QStringLiteral("ZQ_01");
    int cycleCount = 1;
    int runDays = 0;
    int pauseDays = 0;
    bool hasPauses = false;
    QDate begin;
    QDate end;
    int origin = 4; // the page the summary was reached from: 4, 5 or 6
    // Set when the user goes back to a page (2 to 6), which then shows these
    // values instead of its presets.
    bool returned[7] = {};
};

// Where the wizard goes: pages 1 to 7, 0 once it has ended.
class ScheduleWizardFlow {
public:
    int page() const { return page_; }
    // Moves on: page 3 leads to the page of the chosen unit, page 7 back to
    // the page it was reached from; going back marks that page returned.
    void go(WizardStep step, SchedulePlan& plan);

private:
    int page_ = 1;
};

// A refused input: the message and the control to put right.
struct ScheduleCheck {
    enum class Field { None, Item, Amount, Name, Begin, End, RunDays, PauseDays, Count };
    QString message;
    Field field = Field::None;
    bool ok() const { return message.isEmpty(); }
};

// Page 2: an item is chosen and the amount is a number above 0 (after
// rounding to the fen). On success `amount` holds it.
ScheduleCheck checkScheduleTarget(const QString& itemCd, const QString& amountText, double* amount);

// Page 2: whether any schedule already posts to the item.
bool itemHasSchedule(AppContext& ctx, const QString& itemCd);

// Page 3's preset name: item name, "_", the date, "----" and the member.
QString defaultScheduleName(const QString& itemName, const QDate& today, const QString& memberName);

// Pages 4 to 6 and the properties dialog: the first run lies in the range
// of dates entries may carry, and the end is not before the begin.
ScheduleCheck checkScheduleDates(const QDate& begin, const QDate& end);

// Page 4: a schedule with pauses runs at least one day in each block
// (0 would mean every day, not what the user chose).
ScheduleCheck checkScheduleBlocks(bool hasPauses, int runDays);

// The properties dialog: a name, sound dates and a number above 0. On
// success `amount` holds it.
ScheduleCheck checkScheduleEdit(const QString& name, const QDate& begin, const QDate& end,
                                const QString& amountText, double* amount);

// Page 7's summary lines.
QStringList scheduleSummary(const SchedulePlan& plan);

// The schedule page 7 inserts for `accountCd`, created at `now`.
Schedule scheduleOfPlan(const SchedulePlan& plan, const QString& accountCd, const QDateTime& now);

// How many entries running the new schedule at once posts: its run dates
// after its last run up to today and its end.
int catchUpCount(const Schedule& schedule, const QDate& today);

// More entries than this at once are asked about first.
constexpr int kQuietCatchUp = 100;

// The question before posting `count` entries at once.
QString catchUpQuestion(const Schedule& schedule, const QDate& today, int count);

} // namespace velkin
