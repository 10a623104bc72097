/*
 * Converts between item codes and full names that run from a type's root, with parts joined by
 * "-->". Roots exist only for the types "ZC" and "SR", and an item's type is read from the first
 * two characters of its code.
 */
#include "masterdata/item_paths.h"

#include "data/data_access.h"

namespace velkin {

namespace {

const QString kPathSeparator = QStringLiteral("-->");

bool startsAtARoot(const QString& fullName)
{
    for (const QString& root : {rootItemName(QStringLiteral("ZC")), rootItemName(QStringLiteral("SR"))}) {
        if (fullName == root || fullName.startsWith(root + kPathSeparator))
            return true;
    }
    return false;
}

} // namespace

QString rootItemName(const QString& typeCd)
{
    if (typeCd == QLatin1String("ZC"))
        return QStringLiteral("支出");
    if (typeCd == QLatin1String("SR"))
        return QStringLiteral("收入");
    return QString();
}

QString itemFullName(AppContext& ctx, const QString& itemCd)
{
    // A code of at most two characters is a root itself, so "ZC" gives the root name alone.
    const QString root = rootItemName(itemCd.left(2));
    if (itemCd.size() <= 2)
        return root;
    return root + kPathSeparator + getFullItem(ctx, itemCd);
}

QString itemCdOfFullName(AppContext& ctx, const QString& fullName, const QString& typeCd)
{
    if (fullName.isEmpty())
        return QString();
    if (startsAtARoot(fullName)) {
        // Only a name that already begins at a root is looked up as it stands; if that finds
        // nothing, it is tried again below the root of typeCd.
        const QString code = getItemCDByFullName(ctx, fullName);
        if (!code.isEmpty())
            return code;
    }
    // A first-level item may share its name with a root: try below the root too.
    const QString root = rootItemName(typeCd);
    return root.isEmpty() ? QString() : getItemCDByFullName(ctx, root + kPathSeparator + fullName);
}

} // namespace velkin
