/*
 * Builds status-line text by interleaving caller texts with the columns of a one-row totals query:
 * texts[0], value 1, texts[1], value 2, and so on. When a windowed list counts with the same SQL,
 * its background count or totals are reused instead of running the statement again. The three-text
 * functions adapt older callers to this form.
 */
#include "data/list_status.h"

#include "data/app_context.h"
#include "data/column_kinds.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "data/query.h"

namespace velkin {

namespace {

QString shown(const QString& field, const QVariant& value)
{
    const ColumnKind kind = columnKind(field);
    // A null or empty value, such as sum_amt over no rows, shows as zero. Money columns keep their
    // money format.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return kind == ColumnKind::Money ? moneyText(0) : QStringLiteral("0");
    return cellText(kind, value);
}

QString countingLine(int estimate, const QStringList& texts)
{
    // For example, texts {"A","B","C"} with estimate 120 give "A约120B…C". The ellipsis stands in
    // for values not yet known.
    QString line = texts.value(0) + QStringLiteral("约") + QString::number(estimate);
    for (qsizetype i = 1; i < texts.size(); ++i)
        line += texts.at(i) + (i + 1 < texts.size() ? QStringLiteral("…") : QString());
    return line;
}

} // namespace

QString statusLine(const QStringList& fields, const QVariantList& values, const QStringList& texts)
{
    QString line = texts.value(0);
    // Text i follows value i-1. When there are more texts than columns, value() yields an invalid
    // QVariant, which is shown as zero.
    for (qsizetype i = 1; i < texts.size(); ++i)
        line += shown(fields.value(i - 1), values.value(i - 1)) + texts.at(i);
    return line;
}

QString statusLine(AppContext& ctx, const SqlStatement& statement, const QStringList& texts)
{
    QStringList fields;
    QVariantList values;
    try {
        Statement st(ctx.db(), statement.sql);
        st.bind(statement.params);
        // Only the first row is read. With no row at all, every value shows as zero.
        if (st.step()) {
            for (int i = 0; i < st.columnCount(); ++i) {
                fields << st.columnName(i);
                values << st.value(i);
            }
        }
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        // After a failure the caller gets an empty string, not the bare texts.
        return QString();
    }
    return statusLine(fields, values, texts);
}

QString statusLine(AppContext& ctx, const SqlStatement& totals, const Query& list, const QStringList& texts)
{
    // A large list counts itself, and its totals with it, in the background.
    if (list.isWindowed() && list.countSql() == totals.sql) {
        if (!list.isCountKnown())
            return countingLine(list.estimatedCount(), texts);
        // If the count is known but no totals came with it, the statement is run directly below.
        if (!list.totals().isEmpty())
            return statusLine(list.totalsFields(), list.totals(), texts);
    }
    return statusLine(ctx, totals, texts);
}

QString setQueryCnt(AppContext& ctx, const QString& sql, const QString& before, const QString& between,
                    const QString& after, const SqlParams& params)
{
    return statusLine(ctx, SqlStatement{sql, params, {}}, {before, between, after});
}

QString queryCntText(const QStringList& fields, const QVariantList& values, const QString& before,
                     const QString& between, const QString& after)
{
    return statusLine(fields, values, {before, between, after});
}

QString countingText(int estimate, const QString& before, const QString& between, const QString& after)
{
    return countingLine(estimate, {before, between, after});
}

} // namespace velkin
