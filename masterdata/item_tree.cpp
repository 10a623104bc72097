/*
 * Supplies the data behind the item selection tree: the top nodes for a request, each level's
 * enabled children with a flag saying whether they can be opened further, and a node's full name
 * built from its path. itemChildren runs the configured "itemList" statement, then runs a second
 * query to find which of those children are themselves parents. This marks every child in one pass
 * instead of querying each node.
 */
#include "masterdata/item_tree.h"

#include "data/app_context.h"
#include "data/module_sql.h"
#include "masterdata/item_paths.h"

#include <QSet>

namespace velkin {

namespace {

// Joins the levels of a full name, e.g. "A-->B-->C".
const QString kPathSeparator = QStringLiteral("-->");

bool isFinanceType(const QString& itemType)
{
    return itemType == QLatin1String("ZC") || itemType == QLatin1String("SR");
}

} // namespace

QList<ItemTreeNode> itemChildren(AppContext& ctx, const QString& moduleCd, const QString& typeCd,
                                 const QString& parentCd)
{
    Statement st(ctx.db(), getSqlStr(ctx, QStringLiteral("itemList")));
    st.bind({{"p1", moduleCd}, {"p2", ctx.state().loginAccountCd}, {"p3", typeCd}, {"p4", parentCd}});
    QList<ItemTreeNode> nodes;
    while (st.step())
        nodes << ItemTreeNode{st.value(0).toString(), st.value(1).toString()};
    // With no children there is nothing to flag, so the second query is skipped.
    if (nodes.isEmpty())
        return nodes;
    // The join on p keeps only items whose parent is a child of parentCd. The result is the set of
    // children that have at least one enabled item of the type under them.
    Statement parents(ctx.db(), QStringLiteral("select distinct a.parent_item_cd from t_sys_item a"
                                               " join t_sys_item p on p.item_cd = a.parent_item_cd"
                                               " where a.item_type_cd = :p1 and a.enable_flag = 1"
                                               " and p.parent_item_cd = :p2"));
    parents.bind({{"p1", typeCd}, {"p2", parentCd}});
    QSet<QString> withChildren;
    while (parents.step())
        withChildren.insert(parents.value(0).toString());
    // A child whose code is absent from the set stays a leaf.
    for (ItemTreeNode& node : nodes)
        node.hasChildren = withChildren.contains(node.code);
    return nodes;
}

QList<ItemTreeNode> itemTreeTops(const QString& rootCaption, const QString& itemType)
{
    // For "all" the caption is ignored.
    if (itemType == QLatin1String("all")) {
        return {{rootItemName(QStringLiteral("ZC")), QStringLiteral("ZC")},
                {rootItemName(QStringLiteral("SR")), QStringLiteral("SR")}};
    }
    if (!rootCaption.isEmpty())
        return {{rootCaption, itemType}};
    return {};
}

QString itemNodeFullName(const QStringList& path, const QString& rootCaption, const QString& itemType)
{
    QString fullName = path.join(kPathSeparator);
    // The path then lacks its root. For example, path {"A","B"} with an empty caption and type
    // "ZC" gives rootItemName("ZC") + "-->A-->B". With "all", the path already starts at a root
    // node from itemTreeTops.
    if (rootCaption.isEmpty() && isFinanceType(itemType))
        fullName.prepend(rootItemName(itemType) + kPathSeparator);
    return fullName;
}

} // namespace velkin
