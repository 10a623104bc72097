#include "data/item_descendants.h"

#include "data/database.h"

namespace velkin {

namespace {

// "union" (not "union all") stops at a code already reached, so even a
// looped chain of parents ends.
QString subtreeSelect(const QString& param)
{
    return QStringLiteral("with recursive subtree(cd) as ("
                          "select :%1"
                          " union select i.item_cd from t_sys_item i join subtree s on i.parent_item_cd = s.cd)"
                          " select cd from subtree")
        .arg(param);
}

} // namespace

QString itemWithDescendantsCondition(const QString& column, const QString& param)
{
    return QStringLiteral("%1 in (%2)").arg(column, subtreeSelect(param));
}

QStringList itemWithDescendants(Database& db, const QString& itemCd)
{
    QStringList codes;
    Statement st(db, subtreeSelect(QStringLiteral("p1")));
    st.bind({{"p1", itemCd}});
    while (st.step())
        codes << st.value(0).toString();
    return codes;
}

} // namespace velkin
