/*
 * Writes family member rows and looks up sex codes. For a delete, setFamily runs one statement by
 * code and returns. Insert and update share one parameter set inside a transaction, and an insert
 * first draws its code from the "CY" counter. Any DbError is reported through the prompter and
 * turns into false.
 */
#include "masterdata/family_records.h"

#include "data/app_context.h"
#include "data/data_access.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "data/sequence.h"
#include "data/text_utils.h"

namespace velkin {

bool setFamily(AppContext& ctx, WriteMode mode, FamilyRecord& member)
{
    try {
        Database& db = ctx.db();
        if (mode == WriteMode::Delete) {
            db.exec(QStringLiteral("delete from t_sys_family where member_cd = :p1"), {{"p1", member.code}});
            return true;
        }
        // Early returns and exceptions leave this scope without reaching commit.
        Transaction tx(db);
        QString code = member.code;
        if (mode == WriteMode::Insert) {
            code = CreateSequSEQ(ctx, QStringLiteral("CY"));
            // An empty code means none could be drawn; nothing is written and false is returned.
            if (code.isEmpty())
                return false;
        }
        // One set of names serves both statements. p1 is the new code on insert and the WHERE key
        // on update, and create_date is set to today in both cases.
        const SqlParams params{{"p1", code},
                               {"p2", member.name},
                               {"p3", ctx.clock().today()},
                               {"p4", member.sexCd},
                               {"p5", member.relation},
                               {"p6", member.birthday},
                               {"p7", member.enableFlag},
                               {"p8", member.remark}};
        if (mode == WriteMode::Insert)
            db.exec(QStringLiteral("insert into t_sys_family (member_cd, member_name, create_date, sex_cd,"
                                   " member_relation_cd, birthDay, enable_flag, remark)"
                                   " values (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :P8)"),
                    params);
        else
            db.exec(QStringLiteral("update t_sys_family set member_name = :p2, create_date = :p3, sex_cd = :p4,"
                                   " member_relation_cd = :p5, birthDay = :p6, enable_flag = :p7, remark = :p8"
                                   " where member_cd = :p1"),
                    params);
        tx.commit();
        // The caller's record gets the code only after commit, so a failed insert leaves
        // member.code as it was.
        member.code = code;
        return true;
    } catch (const DbError& e) {
        // This catches failures from any step, the drawing of the code and the commit included.
        reportDbFailure(ctx.prompter(), e);
        return false;
    }
}

// Items of type 'XB' are matched by name without regard to case. When several match, the order by
// puts an exact-case match first. getSingleValue returns "XB_00" when none matches.
QString sexCodeOf(AppContext& ctx, const QString& sexName)
{
    return getSingleValue(ctx,
                          QStringLiteral("select item_cd from t_sys_item where item_name = :p1 collate nocase"
                                         " and item_type_cd = 'XB' order by item_name = :p1 desc"),
                          QStringLiteral("XB_00"), {{"p1", removeBlanks(sexName)}});
}

} // namespace velkin
