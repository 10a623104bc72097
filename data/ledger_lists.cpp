#include "data/ledger_lists.h"

#include "data/app_context.h"
#include "data/date_utils.h"
#include "data/module_sql.h"

#include <algorithm>

namespace velkin {

namespace {

// Item with its parent's name: "parent-->item", or the item alone.
const QString kTwoLevelName = QStringLiteral(
    "iif(bp.item_name is null, b.item_name, bp.item_name || '-->' || b.item_name)");

QString ledgerJoins(const LedgerSide& l)
{
    return QStringLiteral(" from %1 a"
                          " left join t_sys_item b on a.%2 = b.item_cd"
                          " left join t_sys_item bp on b.parent_item_cd = bp.item_cd"
                          " left join t_sys_family d on a.%3 = d.member_cd"
                          " left join t_sys_account e on a.%4 = e.account_cd"
                          " left join t_sys_item f on a.finance_way_cd = f.item_cd")
        .arg(l.table, l.column("item_cd"), l.column("obj_cd"), l.column("account_cd"));
}

QString ledgerColumns(const LedgerSide& l, bool weekdayLast)
{
    const QString weekday = getWeekDayStr(QStringLiteral("a.") + l.column("date")) + QStringLiteral(" as weekDay");
    const QString way = QStringLiteral("f.item_name as finance_way_name");
    return QStringLiteral("select %1, a.create_date, %2, %3 as full_item_name, a.%4, d.member_name,"
                          " e.account_name as account_name, a.%5, a.%6, %7, %8")
        .arg(l.column("no"), l.column("date"), kTwoLevelName, l.column("amt"), l.column("remark"),
             l.column("item_cd"), weekdayLast ? way : weekday, weekdayLast ? weekday : way);
}

int monthsSetting(const AppContext& ctx, const QString& key)
{
    const QString text = ctx.settings().GetIniValue(QStringLiteral("DisplayCyc"), key);
    bool ok = false;
    const int months = text.trimmed().toInt(&ok);
    return ok && text != kMissingValue ? std::max(1, months) : 1;
}

QString moneyDate(const LedgerSide& side)
{
    return QStringLiteral("a.") + side.column("date");
}

// A bound value as an SQL literal.
QString literal(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return sqlLiteral(value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    default:
        return value.isNull() ? QStringLiteral("null") : sqlLiteral(value.toString());
    }
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

void LedgerFilter::add(const QString& condition, const QString& name, const QVariant& value)
{
    addNamed(condition.arg(QLatin1Char(':') + name), name, value);
}

void LedgerFilter::addNamed(const QString& condition, const QString& name, const QVariant& value)
{
    conditions_ << condition;
    params_.insert(name, value);
}

void LedgerFilter::on(const char* column, const QString& op, const QString& name, const QVariant& value)
{
    add(QStringLiteral("a.%1 %2 %3").arg(side_.column(column), op, QStringLiteral("%1")), name, value);
}

void LedgerFilter::dates(const QString& column, const QDate& first, const QDate& last, const QString& name)
{
    add(QStringLiteral("%1 >= %2").arg(column, QStringLiteral("%1")), name + QStringLiteral("_from"), first);
    add(QStringLiteral("%1 < %2").arg(column, QStringLiteral("%1")), name + QStringLiteral("_before"),
        last.addDays(1));
}

QString LedgerFilter::where(const QString& leading) const
{
    return QStringLiteral(" where ") + (QStringList{leading} + conditions_).join(QStringLiteral(" and "));
}

QString LedgerFilter::where() const
{
    return conditions_.isEmpty() ? QString() : QStringLiteral(" where ") + conditions_.join(QStringLiteral(" and "));
}

std::pair<QDate, QDate> displayPeriod(const AppContext& ctx, const QString& key)
{
    const QDate today = ctx.clock().today();
    const QDate thisMonth(today.year(), today.month(), 1);
    return {thisMonth.addMonths(1 - monthsSetting(ctx, key)), thisMonth.addMonths(1).addDays(-1)};
}

LedgerFilter accountRows(const AppContext& ctx, const LedgerSide& side)
{
    LedgerFilter rows(side);
    rows.on("account_cd", QStringLiteral("="), QStringLiteral("account"), ctx.state().loginAccountCd);
    return rows;
}

LedgerFilter ledgerWindowRows(const AppContext& ctx, const LedgerSide& side)
{
    LedgerFilter rows = accountRows(ctx, side);
    const auto [first, last] = displayPeriod(ctx, side.displayPeriodKey);
    rows.dates(QStringLiteral("a.create_date"), first, last, QStringLiteral("entered"));
    return rows;
}

LedgerFilter moneyDateRows(const AppContext& ctx, const LedgerSide& side, const QDate& first, const QDate& last)
{
    LedgerFilter rows = accountRows(ctx, side);
    rows.dates(moneyDate(side), first, last, QStringLiteral("date"));
    return rows;
}

QString ledgerListSelect(const LedgerSide& side, bool weekdayLast)
{
    return ledgerColumns(side, weekdayLast) + ledgerJoins(side);
}

SqlStatement ledgerListStatement(const LedgerFilter& rows, bool weekdayLast, bool ordered)
{
    const LedgerSide& side = rows.side();
    const QString select = ledgerListSelect(side, weekdayLast);
    if (!ordered)
        return {select + rows.where(), rows.params()};
    const QString order =
        QStringLiteral(" order by %1 desc, a.create_date desc, a.%2 desc").arg(moneyDate(side), side.column("no"));
    // The seek first: SQLite takes the first bound it finds on the date for
    // the index range, and this one is the narrower.
    const QString seek = QStringLiteral("(%1, a.create_date, a.%2) < (:%3, :%4, :%5)")
                             .arg(moneyDate(side), side.column("no"), Query::seekParam(0), Query::seekParam(1),
                                  Query::seekParam(2));
    // The filter names only the book's own columns: the keys need no join.
    const QString keys = QStringLiteral("select %1, a.create_date, a.%2 from %3 a")
                             .arg(moneyDate(side), side.column("no"), side.table);
    return {select + rows.where() + order, rows.params(),
            SeekKey{{side.column("date"), QStringLiteral("create_date"), side.column("no")}, true,
                    select + rows.where(seek) + order, keys + rows.where() + order}};
}

SqlStatement ledgerTotalsStatement(const LedgerFilter& rows)
{
    const LedgerSide& side = rows.side();
    // The joins of the list are on unique codes: they cannot change the count or the sum.
    return {QStringLiteral("select count(1) as cnt, sum(a.%1) as sum_amt from %2 a")
                    .arg(side.column("amt"), side.table)
                + rows.where(),
            rows.params()};
}

SqlStatement ledgerDisplayStatement(const AppContext& ctx, const LedgerSide& side, bool ordered)
{
    return ledgerListStatement(ledgerWindowRows(ctx, side), side.displayWeekdayLast, ordered);
}

SqlStatement monthTotalsStatement(const AppContext& ctx, const LedgerSide& side)
{
    const QDate today = ctx.clock().today();
    const QDate thisMonth(today.year(), today.month(), 1);
    LedgerFilter rows = ledgerWindowRows(ctx, side);
    rows.dates(moneyDate(side), thisMonth, thisMonth.addMonths(1).addDays(-1), QStringLiteral("month"));
    SqlParams params = rows.params();
    params.insert(QStringLiteral("days"), today.day());
    return {QStringLiteral("select sum(a.%1) as sum_amt, sum(a.%1) * 1.0 / :days as avg_amt from %2 a")
                    .arg(side.column("amt"), side.table)
                + rows.where(),
            params};
}

SqlStatement dayTotalsStatement(const AppContext& ctx, const LedgerSide& side)
{
    const QDate today = ctx.clock().today();
    LedgerFilter rows = ledgerWindowRows(ctx, side);
    rows.dates(moneyDate(side), today, today, QStringLiteral("day"));
    return {QStringLiteral("select sum(a.%1) as sum_amt, count(1) as cnt from %2 a").arg(side.column("amt"), side.table)
                + rows.where(),
            rows.params()};
}

QString inlineValues(const SqlStatement& statement)
{
    const QString& sql = statement.sql;
    QString out;
    out.reserve(sql.size());
    bool quoted = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted; // a doubled quote leaves and enters again
        if (quoted || c != QLatin1Char(':') || i + 1 >= sql.size() || !isNameChar(sql.at(i + 1))) {
            out += c;
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && isNameChar(sql.at(end)))
            ++end;
        const QString name = sql.mid(i + 1, end - i - 1);
        QString value = sql.mid(i, end - i); // not ours to fill: left as it is
        for (auto it = statement.params.constBegin(); it != statement.params.constEnd(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                value = literal(it.value());
        out += value;
        i = end - 1;
    }
    return out;
}

} // namespace velkin
