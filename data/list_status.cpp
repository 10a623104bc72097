#include "data/list_status.h"

#include "data/app_context.h"
#include "data/column_kinds.h"
#include "data/prompter.h"

namespace velkin {

namespace {

QString shown(const Statement& st, int column)
{
    const ColumnKind kind = columnKind(st.columnName(column));
    const QVariant value = st.value(column);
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
            first = shown(st, 0);
            if (st.columnCount() > 1)
                second = shown(st, 1);
        }
    } catch (const DbError&) {
        ctx.prompter().error(kSystemTitle, QStringLiteral("数据库异常！请联系软件开发者"));
        return QString();
    }
    return before + first + between + second + after;
}

} // namespace velkin
