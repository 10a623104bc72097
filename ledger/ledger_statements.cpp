#include "ledger/ledger_statements.h"

#include "data/app_context.h"
#include "data/module_sql.h"

#include <QStringList>

#include <algorithm>
#include <tuple>

namespace velkin {

namespace {

// A LIKE pattern that finds `text` as it is: its own % and _ are escaped.
QString literalPattern(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    text.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return text;
}

// Conditions on the ledger table (alias a) with their bound values.
class Filter {
public:
    explicit Filter(const LedgerSide& side) : side_(side) {}

    void add(const QString& condition, const QString& name, const QVariant& value)
    {
        conditions_ << condition.arg(QLatin1Char(':') + name);
        params_.insert(name, value);
    }
    // `column` of the side, e.g. "account_cd".
    void on(const char* column, const QString& op, const QString& name, const QVariant& value)
    {
        add(QStringLiteral("a.%1 %2 %3").arg(side_.column(column), op, QStringLiteral("%1")), name, value);
    }
    // Half-open, so that an index on the column serves and date-times of
    // the last day are in.
    void dates(const QString& column, const QDate& first, const QDate& last)
    {
        add(QStringLiteral("%1 >= %2").arg(column, QStringLiteral("%1")), QStringLiteral("date_from"), first);
        add(QStringLiteral("%1 < %2").arg(column, QStringLiteral("%1")), QStringLiteral("date_before"), last.addDays(1));
    }

    QString where() const { return QStringLiteral(" where ") + conditions_.join(QStringLiteral(" and ")); }
    const SqlParams& params() const { return params_; }

private:
    const LedgerSide& side_;
    QStringList conditions_;
    SqlParams params_;
};

Filter accountFilter(const AppContext& ctx, const LedgerSide& side)
{
    Filter filter(side);
    filter.on("account_cd", QStringLiteral("="), QStringLiteral("account"), ctx.state().loginAccountCd);
    return filter;
}

// The columns of the ledger lists (the text listing reads the first eight
// by position), weekday before payment way.
QString listSelect(const LedgerSide& side)
{
    return ledgerListSelect(side, false);
}

QString listOrder(const LedgerSide& side)
{
    return QStringLiteral(" order by a.%1 desc, a.create_date desc").arg(side.column("date"));
}

int monthsSetting(const AppContext& ctx, const QString& key)
{
    const QString text = ctx.settings().GetIniValue(QStringLiteral("DisplayCyc"), key);
    bool ok = false;
    const int months = text.trimmed().toInt(&ok);
    return ok && text != kMissingValue ? std::max(1, months) : 1;
}

} // namespace

SqlStatement connectSqlStr(const AppContext& ctx, const LedgerSide& side, const QString& kind,
                           const LedgerCriteria& criteria)
{
    Filter filter = accountFilter(ctx, side);
    filter.dates(QStringLiteral("a.") + side.column("date"), criteria.begin, criteria.end);
    if (criteria.minAmount > 0)
        filter.on("amt", QStringLiteral(">="), QStringLiteral("min_amt"), criteria.minAmount);
    if (criteria.maxAmount > 0)
        filter.on("amt", QStringLiteral("<="), QStringLiteral("max_amt"), criteria.maxAmount);
    if (!criteria.itemCd.isEmpty() && criteria.itemCd != side.itemType)
        filter.add(QStringLiteral("a.%1 like %2 escape '\\'").arg(side.column("item_cd"), QStringLiteral("%1")),
                   QStringLiteral("item"), literalPattern(criteria.itemCd) + QLatin1Char('%'));
    if (!criteria.memberCd.isEmpty())
        filter.on("obj_cd", QStringLiteral("="), QStringLiteral("member"), criteria.memberCd);
    if (!criteria.wayCd.isEmpty())
        filter.add(QStringLiteral("a.finance_way_cd = %1"), QStringLiteral("way"), criteria.wayCd);
    if (!criteria.remark.isEmpty())
        filter.add(QStringLiteral("a.%1 like %2 escape '\\'").arg(side.column("remark"), QStringLiteral("%1")),
                   QStringLiteral("remark"),
                   QLatin1Char('%') + literalPattern(criteria.remark) + QLatin1Char('%'));

    if (kind == QLatin1String("1"))
        return {listSelect(side) + filter.where() + listOrder(side), filter.params()};
    // The joins of the list are on unique codes: they cannot change the count or the sum.
    return {QStringLiteral("select count(1) as cnt, sum(a.%1) as sum_amt from %2 a").arg(side.column("amt"), side.table)
                + filter.where(),
            filter.params()};
}

std::pair<QDate, QDate> displayPeriod(const AppContext& ctx, const QString& key)
{
    const QDate today = ctx.clock().today();
    const QDate thisMonth(today.year(), today.month(), 1);
    return {thisMonth.addMonths(1 - monthsSetting(ctx, key)), thisMonth.addMonths(1).addDays(-1)};
}

LedgerCriteria initialQueryCriteria(const AppContext& ctx, const LedgerSide& side)
{
    LedgerCriteria criteria;
    std::tie(criteria.begin, criteria.end) = displayPeriod(ctx, side.queryPeriodKey);
    return criteria;
}

SqlStatement ledgerDisplayStatement(const AppContext& ctx, const LedgerSide& side, bool ordered)
{
    Filter filter = accountFilter(ctx, side);
    const auto [first, last] = displayPeriod(ctx, side.displayPeriodKey);
    filter.dates(QStringLiteral("a.create_date"), first, last);
    return {listSelect(side) + filter.where() + (ordered ? listOrder(side) : QString()), filter.params()};
}

} // namespace velkin
