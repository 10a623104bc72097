/*
 * Records usage hits for a module window. An item code is expanded into itself and its ancestors
 * by cutting two characters at a time, and each resulting code is inserted into t_item_hit with
 * the logged-in account and the clock's current time, all inside one transaction.
 */
#include "data/item_hit.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "data/text_utils.h"

namespace velkin {

namespace {

// A code containing SR or ZC anywhere, not only at its start, is treated as an item code.
bool isItemCode(const QString& code)
{
    return code.contains(QLatin1String("SR")) || code.contains(QLatin1String("ZC"));
}

// The code itself and, for an item, its ancestors below the root: each
// level of the tree adds two characters to its parent's code.
QStringList codesToRecord(QString code)
{
    if (!isItemCode(code))
        return {code};
    QStringList codes;
    // For example, "ZC_0102" (7 characters) is recorded, then "ZC_01" (5), and the loop stops at
    // "ZC_" (3). A code of four characters or fewer is never recorded.
    while (code.size() > 4) {
        codes << code;
        code.chop(2);
    }
    return codes;
}

} // namespace

bool SetItemHit(AppContext& ctx, const QString& moduleCd, const QString& code)
{
    const QString module = removeBlanks(moduleCd);
    const QString account = removeBlanks(ctx.state().loginAccountCd);
    const QStringList codes = codesToRecord(removeBlanks(code));
    // The list is empty only for an item code of four characters or fewer. Then nothing is written
    // and the call still counts as a success.
    if (codes.isEmpty())
        return true;
    try {
        // All inserts share one transaction, and an exception thrown by any of them skips
        // commit().
        Transaction transaction(ctx.db());
        for (const QString& recorded : codes) {
            ctx.db().exec(QStringLiteral("insert into t_item_hit (module_cd, item_cd, account_cd, hit_date)"
                                         " values (:p1, :p2, :p3, :p4)"),
                          {{QStringLiteral("p1"), module},
                           {QStringLiteral("p2"), recorded},
                           {QStringLiteral("p3"), account},
                           {QStringLiteral("p4"), ctx.clock().now()}});
        }
        transaction.commit();
        return true;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return false;
    }
}

} // namespace velkin
