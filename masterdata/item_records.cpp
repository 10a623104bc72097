/*
 * Generates item codes and writes items to t_sys_item. newItemCode builds a prefix from the
 * parent, calls CreateSequSEQ with it and repeats until the resulting code is unused. setItem
 * inserts, updates or deletes one row, generating the code first on an insert whose code is empty.
 * Each of them catches database errors and reports them through the prompter.
 */
#include "masterdata/item_records.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "data/sequence.h"
#include "data/text_utils.h"

namespace velkin {

namespace {

QString codePrefix(const QString& parentCd, const QString& typeCd)
{
    // A two-character parent is a type root, so children of "ZC" get the prefix "ZC_"; deeper
    // children extend the parent's own code.
    return parentCd.size() == 2 ? typeCd + QLatin1Char('_') : parentCd;
}

bool codeTaken(Database& db, const QString& code)
{
    return db.scalar(QStringLiteral("select 1 from t_sys_item where item_cd = :p1"), {{"p1", code}}).isValid();
}

} // namespace

QString newItemCode(AppContext& ctx, const QString& parentCd, const QString& typeCd)
{
    const QString prefix = codePrefix(parentCd, typeCd);
    try {
        // Items made before the counter existed (or by hand) may already
        // hold a serial: skip to the first free one rather than collide.
        for (;;) {
            const QString drawn = CreateSequSEQ(ctx, prefix);
            // An empty result ends the search with an empty code, which setItem treats as failure.
            if (drawn.isEmpty())
                return {};
            // The drawn value is taken as the prefix followed by the serial.
            QString serial = drawn.mid(prefix.size());
            // One-digit serials are padded to two, e.g. "ZC_" with "7" becomes "ZC_07"; longer
            // serials stay as drawn.
            if (serial.size() == 1)
                serial.prepend(QLatin1Char('0'));
            const QString code = prefix + serial;
            if (!codeTaken(ctx.db(), code))
                return code;
        }
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return {};
    }
}

bool setItem(AppContext& ctx, WriteMode mode, ItemRecord& item)
{
    try {
        Database& db = ctx.db();
        if (mode == WriteMode::Delete) {
            // Delete needs only item.code, opens no transaction of its own and leaves child rows
            // alone.
            db.exec(QStringLiteral("delete from t_sys_item where item_cd = :p1"), {{"p1", item.code}});
            return true;
        }
        // Code generation and the write run inside this transaction.
        Transaction tx(db);
        if (mode == WriteMode::Insert && item.code.isEmpty()) {
            item.code = newItemCode(ctx, item.parentCd, item.typeCd);
            if (item.code.isEmpty())
                return false;
        }
        // Insert and update share these parameters; the clock's current time is written to
        // create_date on update as well.
        const SqlParams params{{"p1", item.code},
                               {"p2", removeBlanks(item.name)},
                               {"p3", item.parentCd},
                               {"p4", item.typeCd},
                               {"p5", item.maxValue},
                               {"p6", item.weight},
                               {"p7", item.remark},
                               {"p8", item.enableFlag},
                               {"p9", ctx.clock().now()}};
        if (mode == WriteMode::Insert)
            db.exec(QStringLiteral("insert into t_sys_item (item_cd, item_name, parent_item_cd, item_type_cd,"
                                   " max_value, sort_height, item_remark, create_date, enable_flag)"
                                   " values (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p9, :p8)"),
                    params);
        else
            db.exec(QStringLiteral("update t_sys_item set item_name = :p2, parent_item_cd = :p3,"
                                   " item_type_cd = :p4, max_value = :p5, sort_height = :p6,"
                                   " item_remark = :p7, create_date = :p9, enable_flag = :p8"
                                   " where item_cd = :p1"),
                    params);
        tx.commit();
        return true;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return false;
    }
}

} // namespace velkin
