/*
 * Writes the backup schedule for the logged-in account. A fresh schedule that starts today is
 * built first. The first stored 'JH_02' row, if there is one, then lends it its number and its
 * begin and last-run dates, and the schedule is inserted or updated depending on whether a number
 * was found.
 */
#include "schedules/backup_schedule.h"

#include "data/app_context.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "schedules/schedule_records.h"

namespace velkin {

bool setBackupSchedule(AppContext& ctx, int months)
{
    const QDate today = ctx.clock().today();
    Schedule s;
    s.planType = QStringLiteral("JH_02");
    s.name = QStringLiteral("数据库备份");
    s.accountCd = ctx.state().loginAccountCd;
    s.created = QDateTime(today, QTime(0, 0));
    s.timing = ScheduleTiming{QStringLiteral("ZQ_03"), months, today, 1, 0};
    s.lately = today;
    try {
        Statement st(ctx.db(), QStringLiteral("select autoer_no, begin_date, lately_date from t_sys_autoer"
                                              " where autoer_type_cd = 'JH_02' order by autoer_no limit 1"));
        if (st.step()) {
            s.number = st.value(0).toString();
            // Only the first ten characters are parsed, so a stored value with a time after the
            // date still reads; an unreadable date leaves today in place.
            const QDate begin = QDate::fromString(st.value(1).toString().left(10), Qt::ISODate);
            const QDate lately = QDate::fromString(st.value(2).toString().left(10), Qt::ISODate);
            if (begin.isValid())
                s.timing.begin = begin;
            if (lately.isValid())
                s.lately = lately;
        }
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return false;
    }
    return setAutoer(ctx, s.number.isEmpty() ? WriteMode::Insert : WriteMode::Update, s);
}

} // namespace velkin
