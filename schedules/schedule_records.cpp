/*
 * Writes and reads rows of t_sys_autoer. setAutoer checks the timing unless deleting, then deletes
 * by number or writes all twenty fields inside a Transaction. On insert it draws a new "JH" number
 * first. After commit it copies the number and the blank-stripped name back into the caller's
 * Schedule. dueSchedules selects the logged-in account's schedules of one plan type whose last run
 * falls before both today and their end date. It maps the columns to a Schedule by position and
 * lets DbError reach the caller.
 */
#include "schedules/schedule_records.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "data/sequence.h"

namespace velkin {

namespace {

// Uses the first 10 characters, so a stored date with a time part still parses.
QDate dateOf(const QVariant& value)
{
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace

bool setAutoer(AppContext& ctx, WriteMode mode, Schedule& s)
{
    // A delete uses only the number, so its timing is not checked.
    if (mode != WriteMode::Delete && !isValidTiming(s.timing)) {
        ctx.prompter().information(kSystemTitle, QStringLiteral("计划任务的执行周期设置不正确，请重新设置！"));
        return false;
    }
    try {
        Database& db = ctx.db();
        if (mode == WriteMode::Delete) {
            // This runs outside the Transaction. A number with no row deletes nothing and still
            // returns true.
            db.exec(QStringLiteral("delete from t_sys_autoer where autoer_no = :p1"), {{"p1", s.number}});
            return true;
        }
        Transaction tx(db);
        const bool inserting = mode == WriteMode::Insert;
        const QString number = inserting ? CreateSequSEQ(ctx, QStringLiteral("JH")) : s.number;
        // An empty number stops before any write, and `s` stays unchanged.
        if (number.isEmpty())
            return false;
        QString name = s.name;
        // Only ASCII spaces go, e.g. "早餐 计划" becomes "早餐计划".
        name.remove(QLatin1Char(' '));
        // Both statements share these parameters. Here p19 is the plan type and p20 the
        // payment-way code, the reverse of their order in the list's read columns.
        const SqlParams params{{"p1", number},
                               {"p2", name},
                               {"p3", s.itemCd},
                               {"p4", s.itemTypeCd},
                               {"p5", s.created.date()}, // the day it was made, without a time
                               {"p6", s.timing.begin},
                               {"p7", s.end},
                               {"p8", s.lately},
                               {"p9", s.latelyStatus},
                               {"p10", s.timing.cycleCd},
                               {"p11", s.timing.cycleCount},
                               {"p12", s.timing.runDays},
                               {"p13", s.timing.pauseDays},
                               {"p14", s.status},
                               {"p15", s.accountCd},
                               {"p16", s.amount},
                               {"p17", s.memberCd},
                               {"p18", s.remark},
                               {"p19", s.planType},
                               {"p20", s.wayCd}};
        if (inserting)
            db.exec(QStringLiteral("insert into t_sys_autoer (autoer_no, autoer_name, item_cd, item_type_cd, create_date,"
                                   " begin_date, end_date, lately_date, lately_status, cyc_unit, cyc_days, run_days,"
                                   " pause_days, autoer_status, account_cd, amt, obj_cd, remark, autoer_type_cd,"
                                   " finance_way_cd) values (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9, :p10, :p11,"
                                   " :p12, :p13, :p14, :p15, :p16, :p17, :p18, :p19, :p20)"),
                    params);
        else
            db.exec(QStringLiteral("update t_sys_autoer set autoer_name = :p2, item_cd = :p3, item_type_cd = :p4,"
                                   " create_date = :p5, begin_date = :p6, end_date = :p7, lately_date = :p8,"
                                   " lately_status = :p9, cyc_unit = :p10, cyc_days = :p11, run_days = :p12,"
                                   " pause_days = :p13, autoer_status = :p14, account_cd = :p15, amt = :p16,"
                                   " obj_cd = :p17, remark = :p18, finance_way_cd = :p20 where autoer_no = :p1"),
                    params);
        // The number and name are copied back only after commit, so a failed write leaves the
        // caller's Schedule as it was.
        tx.commit();
        s.number = number;
        s.name = name;
        return true;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return false;
    }
}

QList<Schedule> dueSchedules(AppContext& ctx, const QString& planType, const QDate& today)
{
    // The column order here is its own: item_type_cd comes from the joined item, and the two
    // status codes come last. So the indexes below differ from the list's.
    Statement st(ctx.db(), QStringLiteral(
                               "select a.autoer_no, a.autoer_name, a.item_cd, b.item_type_cd, a.create_date, a.begin_date,"
                               " a.end_date, a.lately_date, a.cyc_unit, a.cyc_days, a.run_days, a.pause_days,"
                               " a.account_cd, a.amt, a.obj_cd, a.remark, a.finance_way_cd, a.lately_status, a.autoer_status"
                               " from t_sys_autoer a left join t_sys_item b on a.item_cd = b.item_cd"
                               " where a.account_cd = :p1 and a.autoer_type_cd = :p3"
                               // Ended schedules still catch up the runs before their end.
                               " and substr(a.lately_date, 1, 10) < :p2"
                               " and substr(a.lately_date, 1, 10) < substr(a.end_date, 1, 10)"
                               " order by a.autoer_no"));
    st.bind({{"p1", ctx.state().loginAccountCd}, {"p2", today}, {"p3", planType}});
    QList<Schedule> out;
    while (st.step()) {
        Schedule s;
        s.number = st.value(0).toString();
        // The plan type comes from the argument, not from a column.
        s.planType = planType;
        s.name = st.value(1).toString();
        s.itemCd = st.value(2).toString();
        s.itemTypeCd = st.value(3).toString();
        s.created = QDateTime(dateOf(st.value(4)), QTime(0, 0));
        s.timing.begin = dateOf(st.value(5));
        s.end = dateOf(st.value(6));
        s.lately = dateOf(st.value(7));
        s.timing.cycleCd = st.value(8).toString();
        s.timing.cycleCount = st.value(9).toInt();
        s.timing.runDays = st.value(10).toInt();
        s.timing.pauseDays = st.value(11).toInt();
        s.accountCd = st.value(12).toString();
        s.amount = st.value(13).toDouble();
        s.memberCd = st.value(14).toString();
        s.remark = st.value(15).toString();
        s.wayCd = st.value(16).toString();
        s.latelyStatus = st.value(17).toString();
        s.status = st.value(18).toString();
        out << s;
    }
    return out;
}

} // namespace velkin
