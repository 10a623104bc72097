/*
 * Reads every stored warning rule, with its joined names, into the rows of the warning list. Each
 * row turns into its nine column texts, and rows can be sorted by the text of any one column. A
 * warn-once rule that has already warned shows kSpentStatus in place of its status item's name.
 */
#include "warnings/warn_list.h"

#include "data/app_context.h"
#include "data/database.h"
#include "data/failure_report.h"
#include "data/money.h"
#include "data/prompter.h"

#include <algorithm>

namespace velkin {

namespace {

QString shown(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

QStringList WarnListRow::cells() const
{
    return {shown(name.trimmed()),
            shown(number),
            shown(itemName),
            shown(cycleName),
            shown(memberName),
            QString::number(MyRound(2, amount), 'f', 2),
            shown(statusName),
            shown(accountName),
            shown(createDate)};
}

QStringList warnListTitles()
{
    return {QStringLiteral("名称"),     QStringLiteral("编号"),     QStringLiteral("预警科目"),
            QStringLiteral("预警周期"), QStringLiteral("预警对象"), QStringLiteral("预警阀值"),
            QStringLiteral("状态"),     QStringLiteral("创建者"),   QStringLiteral("创建时间")};
}

std::optional<QList<WarnListRow>> warnListRows(AppContext& ctx)
{
    try {
        // The inner joins drop any rule whose cycle, status, item, account or member row is
        // missing. The iif swaps in the spent text only for warn-once rules whose warned_flag is
        // 1.
        Statement st(ctx.db(),
                     QStringLiteral("select a.warn_name, a.warn_no, d.item_name as item_name, b.item_name as cyc_unit,"
                                    " f.member_name, a.amt,"
                                    " iif(a.warn_way_flag = '0' and a.warned_flag = 1, :spent, c.item_name)"
                                    " as status_name, e.account_name as account,"
                                    " a.create_date"
                                    " from t_sys_warn a"
                                    " join t_sys_item b on b.item_cd = a.cyc_unit"
                                    " join t_sys_item c on c.item_cd = a.status"
                                    " join t_sys_item d on d.item_cd = a.item_cd"
                                    " join t_sys_account e on e.account_cd = a.account_cd"
                                    " join t_sys_family f on f.member_cd = a.obj_cd"
                                    " order by a.rowid"));
        st.bind({{"spent", kSpentStatus}});
        QList<WarnListRow> rows;
        while (st.step()) {
            const auto text = [&st](int c) { return st.value(c).toString(); };
            WarnListRow row;
            row.name = text(0);
            row.number = text(1);
            row.itemName = text(2);
            row.cycleName = text(3);
            row.memberName = text(4);
            row.amount = st.value(5).toDouble();
            row.statusName = text(6);
            row.accountName = text(7);
            // Keeps the first ten characters, so a stored "yyyy-MM-dd hh:mm:ss" shows as just the
            // date.
            row.createDate = text(8).left(10);
            rows.append(row);
        }
        return rows;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return std::nullopt;
    }
}

void sortWarnRows(QList<WarnListRow>& rows, int column, bool descending)
{
    // stable_sort keeps the saved order among equal texts. The comparison is textual, so amounts
    // order as strings: "100.00" comes before "20.00". cells() is rebuilt on every comparison. A
    // column outside 0 to 8 compares empty strings and leaves the order unchanged.
    std::stable_sort(rows.begin(), rows.end(), [column, descending](const WarnListRow& a, const WarnListRow& b) {
        const int order = QString::compare(a.cells().value(column), b.cells().value(column), Qt::CaseInsensitive);
        return descending ? order > 0 : order < 0;
    });
}

} // namespace velkin
