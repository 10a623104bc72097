#pragma once

#include <QString>

namespace velkin {

class AppContext;

// Name of the root of an item type: "支出" for "ZC", "收入" for "SR", else "".
QString rootItemName(const QString& typeCd);

// The item's full name from its root, e.g. "支出-->食品酒水-->早午晚餐";
// the root's own name for a root code.
QString itemFullName(AppContext& ctx, const QString& itemCd);

// The code of a full name. Item boxes show either the full name from the
// root (as the selection tree gives it) or the path below the root (as
// getFullItem gives it, "食品酒水-->早午晚餐"); a path below the root is
// looked up under the root of `typeCd` ("ZC"/"SR"). Empty when no item has
// that name.
QString itemCdOfFullName(AppContext& ctx, const QString& fullName, const QString& typeCd);

} // namespace velkin
