#pragma once

#include "schedules/schedule_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velkin {

class AppContext;

// One schedule as the schedule list shows it.
struct ScheduleListRow {
    QString name;
    QString number;
    QString runWay;
    QString nextDate;
    QString latelyDate;
    QString latelyStatus;
    QString status;
    QString createDate;
    QString accountName;

    // The nine column texts; an empty value shows as one blank.
    QStringList cells() const;
};

// Column titles of the schedule list.
QStringList scheduleListTitles();

// How a timing runs: "每" + unit name + "执行", for a daily schedule with
// run blocks followed by ",持续<n>天,间隔<m>天".
QString scheduleRunWay(const ScheduleTiming& timing, const QString& unitName);

// A stored date as the list shows it: the date, with the time unless midnight.
QString scheduleDateText(const QString& stored);

// The recurring-entry schedules of every account, in the order saved. A
// schedule ended before `today` shows "已过期". nullopt after
// "数据库异常！请联系软件开发者" when the book fails.
std::optional<QList<ScheduleListRow>> scheduleListRows(AppContext& ctx, const QDate& today);

// Orders rows by the text of one column, without regard to case.
void sortScheduleRows(QList<ScheduleListRow>& rows, int column, bool descending);

// One stored schedule with the names the properties dialog shows.
struct ScheduleDetails {
    Schedule schedule;
    QString itemName;
    QString unitName;
    QString wayName;
};

// The schedule of that number; nullopt when it is gone or the book fails.
std::optional<ScheduleDetails> loadSchedule(AppContext& ctx, const QString& number);

} // namespace velkin
