/*
 * Builds the where clauses and bound values of list queries, and can turn such statements into
 * plain text. A SqlFilter keeps condition strings and a name-to-value map in step: each helper
 * wraps a condition around a :name placeholder and stores the value under that name, and where()
 * joins the conditions with and. displayPeriod derives a month-aligned date range from a setting.
 * inlineValues writes a statement's values into its text by placeholder name.
 */
#include "data/sql_filter.h"

#include "data/app_context.h"
#include "data/module_sql.h"

#include <algorithm>

namespace velkin {

namespace {

int monthsSetting(const AppContext& ctx, const QString& key)
{
    const QString text = ctx.settings().GetIniValue(QStringLiteral("DisplayCyc"), key);
    bool ok = false;
    const int months = text.trimmed().toInt(&ok);
    // "3" gives 3, while "0", "-2", an unparsable text or kMissingValue give 1, so the period
    // always spans at least the current month.
    return ok && text != kMissingValue ? std::max(1, months) : 1;
}

// A LIKE pattern that finds `text` as it is: its own % and _ are escaped.
QString literalPattern(QString text)
{
    // Backslashes are doubled first, so the escapes added for % and _ are not doubled again.
    // "50%_x" becomes "50\%\_x", matched with escape '\'.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    text.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return text;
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
        // Seventeen significant digits let the written number read back as the same double.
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

// The %1 in condition receives ":" plus name. For example, "day1 >= %1" with name d_from becomes
// "day1 >= :d_from".
void SqlFilter::add(const QString& condition, const QString& name, const QVariant& value)
{
    addNamed(condition.arg(QLatin1Char(':') + name), name, value);
}

void SqlFilter::addNamed(const QString& condition, const QString& name, const QVariant& value)
{
    conditions_ << condition;
    params_.insert(name, value);
}

void SqlFilter::dates(const QString& column, const QDate& first, const QDate& last, const QString& name)
{
    add(QStringLiteral("%1 >= %2").arg(column, QStringLiteral("%1")), name + QStringLiteral("_from"), first);
    // The upper bound is the day after last with <, so rows stamped at any time on the last day
    // still qualify.
    add(QStringLiteral("%1 < %2").arg(column, QStringLiteral("%1")), name + QStringLiteral("_before"),
        last.addDays(1));
}

void SqlFilter::contains(const QString& column, const QString& keyword, const QString& name)
{
    add(QStringLiteral("%1 like %2 escape '\\'").arg(column, QStringLiteral("%1")), name,
        QLatin1Char('%') + literalPattern(keyword) + QLatin1Char('%'));
}

void SqlFilter::containsAny(const QStringList& columns, const QString& keyword, const QString& name)
{
    // Every column's test names the same :name, so the single bound value serves all of them.
    QStringList tests;
    for (const QString& column : columns)
        tests << QStringLiteral("%1 like :%2 escape '\\'").arg(column, name);
    addNamed(QStringLiteral("(") + tests.join(QStringLiteral(" or ")) + QStringLiteral(")"), name,
             QLatin1Char('%') + literalPattern(keyword) + QLatin1Char('%'));
}

QString SqlFilter::where(const QString& leading) const
{
    // This form always emits " where ", since leading is there even when no other condition was
    // added.
    return QStringLiteral(" where ") + (QStringList{leading} + conditions_).join(QStringLiteral(" and "));
}

QString SqlFilter::where() const
{
    // With no conditions this gives an empty string, so the statement stays unfiltered.
    return conditions_.isEmpty() ? QString() : QStringLiteral(" where ") + conditions_.join(QStringLiteral(" and "));
}

std::pair<QDate, QDate> displayPeriod(const AppContext& ctx, const QString& key)
{
    const QDate today = ctx.clock().today();
    const QDate thisMonth(today.year(), today.month(), 1);
    // With N = 3, the range runs from the first day of the month two months back to the last day
    // of the current month.
    return {thisMonth.addMonths(1 - monthsSetting(ctx, key)), thisMonth.addMonths(1).addDays(-1)};
}

QString inlineValues(const SqlStatement& statement)
{
    const QString& sql = statement.sql;
    QString out;
    out.reserve(sql.size());
    bool quoted = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // A doubled quote toggles twice, so the scan stays inside the literal, and a colon inside
        // quotes is never taken as a placeholder.
        if (c == QLatin1Char('\''))
            quoted = !quoted; // a doubled quote leaves and enters again
        // A colon that is not followed by a name character (letter, digit or _) is copied as it
        // is.
        if (quoted || c != QLatin1Char(':') || i + 1 >= sql.size() || !isNameChar(sql.at(i + 1))) {
            out += c;
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && isNameChar(sql.at(end)))
            ++end;
        const QString name = sql.mid(i + 1, end - i - 1);
        QString value = sql.mid(i, end - i); // not ours to fill: left as it is
        // Names are matched without regard to case.
        for (auto it = statement.params.constBegin(); it != statement.params.constEnd(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                value = literal(it.value());
        out += value;
        // end - 1, because the loop's ++i moves on to the first character after the name.
        i = end - 1;
    }
    return out;
}

} // namespace velkin
