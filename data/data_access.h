#pragma once

#include "data/database.h"

#include <QString>

namespace velkin {

class AppContext;
class Query;

// Small reads shared by all windows. Each catches database failures itself,
// tells the user with its fixed message and hands back an empty result.

// (Re)opens the query with `sql`; "数据库异常！请联系软件开发者" on failure.
bool exeQuery(AppContext& ctx, Query& query, const QString& sql);
// Reopens the query, with `sql` when not empty; failures are silent.
bool queryRefresh(Query& query, const QString& sql = QString());

// First column of the first row as text ("" for a null), `fallback` when
// there is no row, "" after a failure.
QString getSingleValue(AppContext& ctx, const QString& sql, const QString& fallback,
                       const SqlParams& params = {});
// 1 when the statement returns a row, else 0.
int IsExists(AppContext& ctx, const QString& sql, const SqlParams& params = {});

QString getItemName(AppContext& ctx, const QString& itemCd);
// "parent-->item" display path of an item (its ancestors below the root,
// found through the parent links); "收入"/"支出" for a root.
QString getFullItem(AppContext& ctx, const QString& itemCd);
// The code of a display path; empty when some level is not found. Names
// match without regard to Latin letter case, an exact match first.
QString getItemCDByFullName(AppContext& ctx, const QString& fullName);

// Code/name look-ups by kind ("CYC", "CY", "CWFS", "ZWLX"; case ignored).
// getCdByName matches names as getItemCDByFullName does.
QString getCdByName(AppContext& ctx, const QString& kind, const QString& name);
QString getNameByCd(AppContext& ctx, const QString& kind, const QString& cd);

// True when no item has this one as its parent.
bool isLastItem(AppContext& ctx, const QString& itemCd);

// The operating-system user name (at most 20 characters; empty otherwise).
QString GUserName();

} // namespace velkin
