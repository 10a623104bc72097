#include "data/list_status.h"

#include "data/app_context.h"
#include "data/column_kinds.h"
#include "data/prompter.h"

namespace velkin {

namespace {

QString shown(const QString& field, const QVariant& value)
{
    const ColumnKind kind = columnKind(field);
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return kind == ColumnKind::Money ? moneyText(0) : QStringLiteral("0");
    return cellText(kind, value);
}

} // namespace

QString setQueryCnt(AppContext& ctx, const QString& sql, const QString& before, const QString& between,
                    const QString& after, const SqlParams& params)
{
    QString first = QStringLiteral("0");
    QString second = QStringLiteral("0");
    try {
        Statement st(ctx.db(), sql);
        st.bind(params);
        if (st.step()) {
            first = shown(st.columnName(0), st.value(0));
            if (st.columnCount() > 1)
                second = shown(st.columnName(1), st.value(1));
        }
    } catch (const DbError&) {
        ctx.prompter().error(kSystemTitle, QStringLiteral("数据库异常！请联系软件开发者"));
        return QString();
    }
    return before + first + between + second + after;
}

QString queryCntText(const QStringList& fields, const QVariantList& values, const QString& before,
                     const QString& between, const QString& after)
{
    const QString first = shown(fields.value(0), values.value(0));
    const QString second = values.size() > 1 ? shown(fields.value(1), values.value(1)) : QStringLiteral("0");
    return before + first + between + second + after;
}

QString countingText(int estimate, const QString& before, const QString& between, const QString& after)
{
    return before + QStringLiteral("约") + QString::number(estimate) + between + QStringLiteral("…") + after;
}

} // namespace velkin
