#pragma once

#include "data/write_mode.h"
#include "schedules/schedule_dates.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace velkin {

class AppContext;

// One schedule: a recurring entry ('JH_01') or the backup ('JH_02').
struct Schedule {
    QString number;       // "JH" + counter, given on insert
    QString planType = QStringLiteral("JH_01");
    QString name;         // stored without ASCII blanks
    QString itemCd;
    QString itemTypeCd;
    QDateTime created;
    QDate end = QDate(2999, 12, 31);
    QDate lately;         // the scheduled date of the last run
    ScheduleTiming timing;
    QString accountCd;
    double amount = 0;
    QString memberCd;
    QString remark;
    QString wayCd;
    QString status = QStringLiteral("ZT_01");       // the schedule's own
    QString latelyStatus = QStringLiteral("ZT_01"); // the last run's result
};

// Writes a schedule: Insert under a new "JH" number (stored back into
// `schedule`), Update by number (never the plan type) or Delete by number.
// A timing that cannot run is
// refused ("计划任务的执行周期设置不正确，请重新设置！"), a database failure
// reported ("数据库异常！请联系软件开发者"); both give false and leave the
// table unchanged.
bool setAutoer(AppContext& ctx, WriteMode mode, Schedule& schedule);

// The schedules of one plan type of the logged-in account that may have
// runs due by `today`: last run before today and before the end date (a
// schedule that has ended still owes the runs it missed before its end).
// Throws DbError.
QList<Schedule> dueSchedules(AppContext& ctx, const QString& planType, const QDate& today);

} // namespace velkin
