#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velkin {

class AppContext;

// One node of the item selection tree.
struct ItemTreeNode {
    QString name;
    QString code;
    // Whether it has enabled items under it (else it shows as a leaf).
    bool hasChildren = false;

    bool operator==(const ItemTreeNode&) const = default;
};

// The enabled children of `parentCd`, the most used first: score = half
// the uses under moduleCd by the logged-in account within the last
// [hit] hitCyc months plus half the item's weight. Throws DbError.
QList<ItemTreeNode> itemChildren(AppContext& ctx, const QString& moduleCd, const QString& typeCd,
                                 const QString& parentCd);

// The nodes at the top of the tree: both roots for type "all", else one
// node with the caption (standing for the type's root); none without a
// caption, when the type's items themselves are the top nodes.
QList<ItemTreeNode> itemTreeTops(const QString& rootCaption, const QString& itemType);

// A node's full name from the texts on its path (top node first). Items
// shown without their root get "支出-->"/"收入-->" in front, so that every
// full name begins with a root name.
QString itemNodeFullName(const QStringList& path, const QString& rootCaption, const QString& itemType);

} // namespace velkin
