/*
 * Small query helpers over the context's database: running a Query model, fetching one value or
 * testing for rows, and translating between item, member and option codes and their names. Most of
 * them catch DbError, report it through the prompter and return an empty or zero result, so a
 * failure and a missing row give the same answer; queryRefresh only logs. Item paths are names
 * joined by "-->". They are built by walking parent links upward and resolved by walking them
 * downward from parent code "0".
 */
#include "data/data_access.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "data/query.h"
#include "data/text_utils.h"

#include <pwd.h>
#include <unistd.h>

namespace velkin {

namespace {

// Joins item names into a full path, both in getFullItem and in getItemCDByFullName.
const QString kPathSeparator = QStringLiteral("-->");

} // namespace

// Closes the query first so the new SQL replaces the old one; any failure is shown to the user.
bool exeQuery(AppContext& ctx, Query& query, const QString& sql)
{
    try {
        query.close();
        query.setSql(sql);
        query.open();
        return true;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return false;
    }
}

// An empty sql reopens the query with the SQL it already has. Failures are only logged, never
// shown.
bool queryRefresh(Query& query, const QString& sql)
{
    try {
        query.close();
        if (!sql.isEmpty())
            query.setSql(sql);
        query.open();
        return true;
    } catch (const DbError& e) {
        logDbFailure(e);
        return false;
    }
}

// No row gives the fallback, but a NULL first column and a failure both give an empty string. Only
// the first column of the first row is read.
QString getSingleValue(AppContext& ctx, const QString& sql, const QString& fallback,
                       const SqlParams& params)
{
    try {
        Statement st(ctx.db(), sql);
        st.bind(params);
        if (!st.step())
            return fallback;
        return st.isNull(0) ? QString() : st.value(0).toString();
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e, kDbFailureAtSingleValue);
        return QString();
    }
}

// Returns 1 as soon as the query yields a row, and 0 otherwise, including after a reported
// failure.
int IsExists(AppContext& ctx, const QString& sql, const SqlParams& params)
{
    try {
        Statement st(ctx.db(), sql);
        st.bind(params);
        return st.step() ? 1 : 0;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return 0;
    }
}

QString getItemName(AppContext& ctx, const QString& itemCd)
{
    try {
        return ctx.db()
            .scalar(QStringLiteral("select item_name from t_sys_item where item_cd = :p1"),
                    {{"p1", itemCd}})
            .toString();
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e, kDbFailureAtLookUp);
        return QString();
    }
}

// Two-character codes are top-level: "SR" is named 收入, and any other two-character code 支出.
QString getFullItem(AppContext& ctx, const QString& itemCd)
{
    if (itemCd.size() == 2)
        return itemCd == QLatin1String("SR") ? QStringLiteral("收入") : QStringLiteral("支出");
    // Up the parent links to the level below the root; a code says nothing
    // reliable about its ancestors once serials reach three digits. The
    // depth bound ends a looped chain.
    try {
        // Example: A sits under B, which sits under T, whose parent is "0". The walk yields A at
        // depth 0, B at 1 and T at 2. T is then dropped because its parent is "0", and descending
        // depth gives "B-->A".
        Statement st(ctx.db(),
                     QStringLiteral("with recursive up(cd, name, parent, depth) as ("
                                    "select item_cd, item_name, parent_item_cd, 0 from t_sys_item where item_cd = :p1"
                                    " union all select i.item_cd, i.item_name, i.parent_item_cd, u.depth + 1"
                                    " from t_sys_item i join up u on i.item_cd = u.parent"
                                    " where u.parent <> '0' and u.depth < 64)"
                                    " select name from up where parent <> '0' order by depth desc"));
        st.bind({{"p1", itemCd}});
        QStringList names;
        while (st.step())
            names << st.value(0).toString();
        // An unknown code yields no rows and so an empty path.
        return names.join(kPathSeparator).trimmed();
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e, kDbFailureAtLookUp);
        return QString();
    }
}

// Appending the separator lets the last segment go through the loop like the others. Each segment
// is looked up among the children of the code found so far, starting from parent "0". A segment
// with no match sets parent to an empty string, and the remaining lookups run under that empty
// code.
QString getItemCDByFullName(AppContext& ctx, const QString& fullName)
{
    QString parent = QStringLiteral("0");
    QString rest = fullName + kPathSeparator;
    while (rest.contains(kPathSeparator)) {
        const QString head = subString(rest, kPathSeparator, QStringLiteral("0"));
        // collate nocase matches any letter case, and ordering exact equality first prefers a name
        // with the same case.
        parent = getSingleValue(
            ctx,
            QStringLiteral("select item_cd from t_sys_item where parent_item_cd = :p1"
                           " and item_name = :p2 collate nocase order by item_name = :p2 desc"),
            QString(), {{"p1", parent}, {"p2", head}});
        // Drops everything through the first separator, so the loop ends after the segment that
        // was appended last.
        rest = rest.mid(rest.indexOf(kPathSeparator) + kPathSeparator.size());
    }
    return parent;
}

// The kind is upper-cased, so "cy" and "CY" are the same kind. An unknown kind returns an empty
// string without running a query.
QString getCdByName(AppContext& ctx, const QString& kind, const QString& name)
{
    const QString k = kind.toUpper();
    QString sql;
    if (k == QLatin1String("CYC"))
        sql = QStringLiteral("select item_cd from t_sys_item where item_type_cd = 'ZQ' and item_name = :p1 collate nocase"
                             " order by item_name = :p1 desc");
    else if (k == QLatin1String("CY"))
        sql = QStringLiteral("select member_cd from t_sys_family where member_name = :p1 collate nocase"
                             " order by member_name = :p1 desc");
    else if (k == QLatin1String("CWFS"))
        sql = QStringLiteral("select item_cd from t_sys_item where item_type_cd = 'CWFS' and item_name = :p1 collate nocase"
                             " order by item_name = :p1 desc");
    else if (k == QLatin1String("ZWLX"))
        sql = QStringLiteral("select item_cd from t_sys_item where item_type_cd = 'ZWLX' and item_name = :p1 collate nocase"
                             " order by item_name = :p1 desc");
    else
        return QString();
    return getSingleValue(ctx, sql, QString(), {{"p1", name}});
}

// Only CY and CWFS are known here; any other kind gives an empty string.
QString getNameByCd(AppContext& ctx, const QString& kind, const QString& cd)
{
    const QString k = kind.toUpper();
    QString sql;
    if (k == QLatin1String("CY"))
        sql = QStringLiteral("select member_name from t_sys_family where member_cd = :p1");
    else if (k == QLatin1String("CWFS"))
        sql = QStringLiteral("select item_name from t_sys_item where item_type_cd = 'CWFS' and item_cd = :p1");
    else
        return QString();
    return getSingleValue(ctx, sql, QString(), {{"p1", cd}});
}

// True when no item names this code as its parent, and also when the existence query fails.
bool isLastItem(AppContext& ctx, const QString& itemCd)
{
    return IsExists(ctx, QStringLiteral("select item_cd from t_sys_item where parent_item_cd = :p1"),
                    {{"p1", itemCd}})
           != 1;
}

// Empty when the user database has no entry for the current uid, or when the name is longer than
// 20 characters.
QString GUserName()
{
    const passwd* entry = getpwuid(getuid());
    if (!entry || !entry->pw_name)
        return QString();
    const QString name = QString::fromLocal8Bit(entry->pw_name);
    return name.size() <= 20 ? name : QString();
}

} // namespace velkin
