#include "ledger/entry_hints.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/prompter.h"

namespace velkin {

namespace {

// Rows of `side` written since `from` (an entry time), counted per label.
QList<HintLine> countsSince(Database& db, const LedgerSide& side, const QDate& from)
{
    const SqlStatement statement = hintCountsStatement(side, from);
    QList<HintLine> lines;
    Statement st(db, statement.sql);
    st.bind(statement.params);
    while (st.step())
        lines << HintLine{st.value(0).toString(), st.value(1).toInt()};
    return lines;
}

} // namespace

SqlStatement hintCountsStatement(const LedgerSide& side, const QDate& from)
{
    // Counted per item code from the entry-time index alone, then named:
    // half a year of a large book is read without touching its rows. The
    // "+" keeps SQLite from walking the whole item index for the grouping.
    // Items that read alike are still one line.
    return {QStringLiteral(
                "select iif(bp.item_name is null, b.item_name, bp.item_name || '-->' || b.item_name)"
                " || ':' || ifnull(b.item_remark, ' ') as full_item_name, sum(c.cnt) as cnt"
                " from (select %2 as item_cd, count(1) as cnt from %1 where create_date >= :p1 group by +%2) c"
                " left join t_sys_item b on c.item_cd = b.item_cd"
                " left join t_sys_item bp on b.parent_item_cd = bp.item_cd"
                " group by full_item_name order by cnt desc, full_item_name")
                .arg(side.table, side.column("item_cd")),
            {{"p1", from}}};
}

HintLists getHintText(AppContext& ctx, const LedgerSide& side, int days)
{
    HintLists lists;
    const QDate today = ctx.clock().today();
    try {
        lists.today = countsSince(ctx.db(), side, today);
        lists.history = countsSince(ctx.db(), side, today.addDays(-days));
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        lists.ok = false;
    }
    return lists;
}

const QList<HintPeriod>& hintPeriods()
{
    static const QList<HintPeriod> periods = {
        {QStringLiteral("昨天录入科目"), 1},      {QStringLiteral("近两天录入科目"), 2},
        {QStringLiteral("近一周录入科目"), 7},    {QStringLiteral("近半个月录入科目"), 15},
        {QStringLiteral("近一个月录入科目"), 30}, {QStringLiteral("近两个月录入科目"), 60},
        {QStringLiteral("近半年录入科目"), 180},
    };
    return periods;
}

QString hintText(const HintLists& lists, const QString& periodCaption)
{
    QStringList lines{QStringLiteral("今日已录入科目有:")};
    for (const HintLine& line : lists.today)
        lines << line.label;
    if (!periodCaption.isEmpty()) {
        lines << QString() << periodCaption + QStringLiteral("有(按录入频率从高到低排列):");
        for (const HintLine& line : lists.history)
            lines << line.label;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace velkin
