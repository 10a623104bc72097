/*
 * Builds the schedule list rows and the properties-dialog record from t_sys_autoer. Both queries
 * share the kColumns select list: scheduleOf reads it by position, and the joined names follow
 * from index 20 on. scheduleListRows turns each 'JH_01' row into a Schedule, then works out its
 * next run from getNextRunDate and its end date. sortScheduleRows orders rows by the texts that
 * cells() gives. loadSchedule reads one schedule by its number. Both readers return nullopt on a
 * database failure: the list reports it to the user, while loadSchedule only logs it.
 */
#include "schedules/schedule_list.h"

#include "data/app_context.h"
#include "data/database.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "schedules/schedule_dates.h"

#include <algorithm>

namespace velkin {

namespace {

QString shown(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// Goes in the next-date column when the schedule will not run again.
const QString kNoNextRun = QStringLiteral("无");

// Keeps only the first 10 characters, so a stored "2026-01-05 08:00:00" still parses. Text that
// does not parse gives an invalid QDate.
QDate dateOf(const QVariant& value)
{
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// The order here is the index contract for scheduleOf, and both queries read their joined names
// from index 20. Reordering or adding a column shifts every index after it.
const QString kColumns = QStringLiteral(
    "a.autoer_no, a.autoer_name, a.item_cd, a.item_type_cd, a.create_date, a.begin_date, a.end_date,"
    " a.lately_date, a.lately_status, a.cyc_unit, a.cyc_days, a.run_days, a.pause_days, a.autoer_status,"
    " a.account_cd, a.amt, a.obj_cd, a.remark, a.finance_way_cd, a.autoer_type_cd");

// Reads the columns of kColumns starting at 0.
Schedule scheduleOf(const Statement& st)
{
    Schedule s;
    s.number = st.value(0).toString();
    s.name = st.value(1).toString();
    s.itemCd = st.value(2).toString();
    s.itemTypeCd = st.value(3).toString();
    // The creation time keeps only the stored day, set at midnight.
    s.created = QDateTime(dateOf(st.value(4)), QTime(0, 0));
    s.timing.begin = dateOf(st.value(5));
    s.end = dateOf(st.value(6));
    s.lately = dateOf(st.value(7));
    s.latelyStatus = st.value(8).toString();
    s.timing.cycleCd = st.value(9).toString();
    // A null column converts to 0, so a weekly or monthly row without a count fails isValidTiming
    // and shows no next run.
    s.timing.cycleCount = st.value(10).toInt();
    s.timing.runDays = st.value(11).toInt();
    s.timing.pauseDays = st.value(12).toInt();
    s.status = st.value(13).toString();
    s.accountCd = st.value(14).toString();
    s.amount = st.value(15).toDouble();
    s.memberCd = st.value(16).toString();
    s.remark = st.value(17).toString();
    s.wayCd = st.value(18).toString();
    s.planType = st.value(19).toString();
    return s;
}

} // namespace

QStringList ScheduleListRow::cells() const
{
    // The order must match scheduleListTitles, and sortScheduleRows' column index refers to it.
    // Because empty values become " ", empty cells sort as a blank.
    return {shown(name.trimmed()), shown(number),       shown(runWay),     shown(nextDate),   shown(latelyDate),
            shown(latelyStatus),   shown(status),       shown(createDate), shown(accountName)};
}

QStringList scheduleListTitles()
{
    return {QStringLiteral("名称"),         QStringLiteral("编号"),         QStringLiteral("计划"),
            QStringLiteral("下次运行时间"), QStringLiteral("上次运行时间"), QStringLiteral("上次运行结果"),
            QStringLiteral("目前状态"),     QStringLiteral("创建时间"),     QStringLiteral("创建者")};
}

QString scheduleRunWay(const ScheduleTiming& timing, const QString& unitName)
{
    QString way = QStringLiteral("每") + unitName + QStringLiteral("执行");
    // Example: unit name "天", runDays 3 and pauseDays 2 give "每天执行,持续3天,间隔2天". With runDays 0 the
    // suffix is left off.
    if (timing.cycleCd == QLatin1String("ZQ_01") && timing.runDays > 0)
        way += QStringLiteral(",持续%1天,间隔%2天").arg(timing.runDays).arg(timing.pauseDays);
    return way;
}

QString scheduleDateText(const QString& stored)
{
    const QString text = stored.trimmed();
    // Text of 10 characters or fewer is taken as a bare date and returned trimmed.
    if (text.size() <= 10)
        return text;
    // Index 10 holds the separator between date and time, so mid(11) is the time part. Example:
    // "2026-01-05 00:00:00" becomes "2026-01-05", while "2026-01-05 08:30" is kept whole.
    const QString time = text.mid(11);
    if (time == QLatin1String("00:00:00") || time == QLatin1String("00:00") || time.isEmpty())
        return text.left(10);
    return text;
}

std::optional<QList<ScheduleListRow>> scheduleListRows(AppContext& ctx, const QDate& today)
{
    try {
        // Left joins keep schedules whose codes have no matching item or account; such names come
        // back empty. Columns 20 to 23 are the unit name, last-result name, status name and
        // account name. Ordering by rowid keeps insertion order.
        Statement st(ctx.db(),
                     QStringLiteral("select %1, u.item_name, r.item_name, z.item_name, c.account_name"
                                    " from t_sys_autoer a"
                                    " left join t_sys_item u on u.item_cd = a.cyc_unit"
                                    " left join t_sys_item r on r.item_cd = a.lately_status"
                                    " left join t_sys_item z on z.item_cd = a.autoer_status"
                                    " left join t_sys_account c on c.account_cd = a.account_cd"
                                    " where a.autoer_type_cd = 'JH_01' order by a.rowid")
                         .arg(kColumns));
        QList<ScheduleListRow> rows;
        while (st.step()) {
            const Schedule s = scheduleOf(st);
            ScheduleListRow row;
            row.name = s.name;
            row.number = s.number;
            row.runWay = scheduleRunWay(s.timing, st.value(20).toString());
            // The next date counts from the last run, not from today, so a schedule that is behind
            // shows its overdue turn.
            const QDate next = getNextRunDate(s.timing, s.lately);
            const bool expired = s.end.isValid() && s.end < today;
            // A schedule past its end, or whose next turn falls after it,
            // runs no more.
            const bool runsAgain = next.isValid() && !expired && !(s.end.isValid() && next > s.end);
            row.nextDate = runsAgain ? next.toString(Qt::ISODate) : kNoNextRun;
            // The raw stored text is used, not the parsed date, so any time of day survives here.
            row.latelyDate = scheduleDateText(st.value(7).toString());
            row.latelyStatus = st.value(21).toString();
            // An expired schedule shows "已过期" in place of its stored status name.
            row.status = expired ? QStringLiteral("已过期") : st.value(22).toString();
            row.createDate = scheduleDateText(st.value(4).toString());
            row.accountName = st.value(23).toString();
            rows.append(row);
        }
        return rows;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return std::nullopt;
    }
}

void sortScheduleRows(QList<ScheduleListRow>& rows, int column, bool descending)
{
    // A stable sort keeps the query order among equal texts. A column past the ninth gives empty
    // strings for every row, which leaves the order unchanged.
    std::stable_sort(rows.begin(), rows.end(),
                     [column, descending](const ScheduleListRow& a, const ScheduleListRow& b) {
                         // cells() is rebuilt for both rows at each comparison.
                         const int order = QString::compare(a.cells().value(column), b.cells().value(column),
                                                            Qt::CaseInsensitive);
                         return descending ? order > 0 : order < 0;
                     });
}

std::optional<ScheduleDetails> loadSchedule(AppContext& ctx, const QString& number)
{
    try {
        Statement st(ctx.db(), QStringLiteral("select %1, b.item_name, c.item_name, d.item_name"
                                              " from t_sys_autoer a"
                                              " left join t_sys_item b on b.item_cd = a.item_cd"
                                              " left join t_sys_item c on c.item_cd = a.cyc_unit"
                                              " left join t_sys_item d on d.item_cd = a.finance_way_cd"
                                              " where a.autoer_no = :p1")
                                   .arg(kColumns));
        st.bind({{"p1", number}});
        // A number with no row gives nullopt, the same as a failure.
        if (!st.step())
            return std::nullopt;
        ScheduleDetails details;
        details.schedule = scheduleOf(st);
        details.itemName = st.value(20).toString();
        details.unitName = st.value(21).toString();
        details.wayName = st.value(22).toString();
        return details;
    } catch (const DbError& e) {
        // Only logged, without a prompt, unlike the list.
        logDbFailure(e);
        return std::nullopt;
    }
}

} // namespace velkin
