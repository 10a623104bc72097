/*
 * Builds recursive SQL that walks t_sys_item downward through parent_item_cd, either as text for
 * other statements to embed or run at once to list codes. subtreeSelect is the shared core, a
 * one-column CTE seeded from a named parameter, while itemSubtreePairsSelect carries each seed's
 * code beside every row it reaches so that totals can group by ancestor.
 */
#include "data/item_descendants.h"

#include "data/database.h"

namespace velkin {

namespace {

// "union" (not "union all") stops at a code already reached, so even a
// looped chain of parents ends.
QString subtreeSelect(const QString& param)
{
    // The seed row is the bound value itself, so the result holds that code even when no row of
    // t_sys_item has it.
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

QString itemSubtreePairsSelect(const QString& seedCodes)
{
    // Here union removes duplicate (ancestor_cd, item_cd) pairs, so an item below two seeds
    // appears once for each seed. seedCodes is spliced into the text, not bound.
    return QStringLiteral("with recursive seed(cd) as (%1),"
                          " subtree(ancestor_cd, item_cd) as (select cd, cd from seed"
                          " union select s.ancestor_cd, i.item_cd from t_sys_item i"
                          " join subtree s on i.parent_item_cd = s.item_cd)"
                          " select ancestor_cd, item_cd from subtree")
        .arg(seedCodes);
}

QStringList itemWithDescendants(Database& db, const QString& itemCd)
{
    QStringList codes;
    // Reuses the WHERE-condition text with its parameter named p1.
    Statement st(db, subtreeSelect(QStringLiteral("p1")));
    st.bind({{"p1", itemCd}});
    while (st.step())
        codes << st.value(0).toString();
    return codes;
}

} // namespace velkin
