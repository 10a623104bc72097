#include "data/list_status.h"

#include "data/app_context.h"
#include "data/prompter.h"
#include "data/value_text.h"

namespace velkin {

QString setQueryCnt(AppContext& ctx, const QString& sql, const QString& before, const QString& between,
                    const QString& after, const SqlParams& params)
{
    QString first;
    QString second;
    try {
        Statement st(ctx.db(), sql);
        st.bind(params);
        if (st.step()) {
            first = valueText(st.value(0));
            if (st.columnCount() > 1)
                second = valueText(st.value(1));
        }
    } catch (const DbError&) {
        ctx.prompter().error(kSystemTitle, QStringLiteral("数据库异常！请联系软件开发者"));
        return QString();
    }
    const auto shown = [](const QString& v) { return v.isEmpty() ? QStringLiteral("0") : v; };
    return before + shown(first) + between + shown(second) + after;
}

} // namespace velkin
