/*
 * Stores, loads and flags warning rules in t_sys_warn. setWarn inserts, updates or deletes one
 * rule, and loadWarnRule reads one back by number. setWarnedFlag sets the flag the evaluation uses
 * to silence warn-once rules, and warnRuleExists tests for any rule on an item and member. setWarn
 * reports database errors to the user, while loadWarnRule and setWarnedFlag only log them.
 */
#include "warnings/warn_records.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "data/sequence.h"
#include "data/text_utils.h"

namespace velkin {

bool setWarn(AppContext& ctx, WriteMode mode, WarnRule& rule)
{
    try {
        Database& db = ctx.db();
        if (mode == WriteMode::Delete) {
            // Deletion returns true even when no row had that number.
            db.exec(QStringLiteral("delete from t_sys_warn where warn_no = :p1"), {{"p1", rule.number}});
            return true;
        }
        Transaction tx(db);
        const bool inserting = mode == WriteMode::Insert;
        // A new number is drawn from the "YJ" sequence. An empty number ends the call with false
        // before anything is written.
        const QString number = inserting ? CreateSequSEQ(ctx, QStringLiteral("YJ")) : rule.number;
        if (number.isEmpty())
            return false;
        // The name is stored without blanks. create_date is set to today on updates as well as
        // inserts.
        SqlParams params{{"p1", number},
                         {"p2", removeBlanks(rule.name)},
                         {"p3", ctx.clock().today()},
                         {"p4", rule.itemCd},
                         {"p5", rule.begin},
                         {"p6", rule.end},
                         {"p7", ctx.state().loginAccountCd},
                         {"p8", rule.cycleCd},
                         {"p9", rule.amount},
                         {"p10", rule.everyTime ? QStringLiteral("1") : QStringLiteral("0")},
                         {"p11", rule.memberCd}};
        if (inserting) {
            params.insert(QStringLiteral("p12"), rule.remark);
            // New rules start with warn_again_flag '1' and warned_flag 0, so the evaluation
            // selects them right away.
            db.exec(QStringLiteral("insert into t_sys_warn (warn_no, warn_name, create_date, item_cd, begin_date,"
                                   " end_date, account_cd, cyc_unit, amt, warn_way_flag, obj_cd, remark, status,"
                                   " first_warn_flag, warn_again_flag, warned_flag)"
                                   " values (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9, :p10, :p11, :p12,"
                                   " 'ZT_01', 0, '1', 0)"),
                    params);
        } else {
            // The update resets warned_flag to 0, re-arming a warn-once rule. It also takes over
            // account_cd for the logged-in account and leaves the remark unchanged.
            db.exec(QStringLiteral("update t_sys_warn set warn_name = :p2, create_date = :p3, item_cd = :p4,"
                                   " begin_date = :p5, end_date = :p6, account_cd = :p7, cyc_unit = :p8, amt = :p9,"
                                   " warn_way_flag = :p10, obj_cd = :p11, warned_flag = 0 where warn_no = :p1"),
                    params);
        }
        tx.commit();
        // The caller's rule is changed only after the commit has succeeded.
        rule.number = number;
        rule.name = removeBlanks(rule.name);
        return true;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return false;
    }
}

bool warnRuleExists(AppContext& ctx, const QString& itemCd, const QString& memberCd)
{
    // The check spans rules of every account. Database errors are not caught here.
    return ctx.db()
        .scalar(QStringLiteral("select exists(select 1 from t_sys_warn where item_cd = :p1 and obj_cd = :p2)"),
                {{"p1", itemCd}, {"p2", memberCd}})
        .toBool();
}

std::optional<WarnRule> loadWarnRule(AppContext& ctx, const QString& number)
{
    try {
        Statement st(ctx.db(), QStringLiteral("select warn_no, warn_name, item_cd, obj_cd, cyc_unit, amt, warn_way_flag,"
                                              " begin_date, end_date, remark from t_sys_warn where warn_no = :p1"));
        st.bind({{"p1", number}});
        if (!st.step())
            return std::nullopt;
        // Parses the first ten characters as an ISO date. Anything else gives an invalid QDate.
        const auto date = [&st](int c) { return QDate::fromString(st.value(c).toString().left(10), Qt::ISODate); };
        WarnRule rule;
        rule.number = st.value(0).toString();
        rule.name = st.value(1).toString();
        rule.itemCd = st.value(2).toString();
        rule.memberCd = st.value(3).toString();
        rule.cycleCd = st.value(4).toString();
        rule.amount = st.value(5).toDouble();
        // Any flag other than "0", including an empty one, counts as every-time.
        rule.everyTime = st.value(6).toString() != QLatin1String("0");
        rule.begin = date(7);
        rule.end = date(8);
        rule.remark = st.value(9).toString();
        return rule;
    } catch (const DbError& e) {
        // Failures are only logged, and the caller sees the same nullopt as for a missing number.
        logDbFailure(e);
        return std::nullopt;
    }
}

void setWarnedFlag(AppContext& ctx, const QString& number, int flag)
{
    try {
        ctx.db().exec(QStringLiteral("update t_sys_warn set warned_flag = :p1 where warn_no = :p2"),
                      {{"p1", flag}, {"p2", number}});
    } catch (const DbError& e) {
        // A failed update is logged only, and the flag keeps its old value.
        logDbFailure(e);
    }
}

} // namespace velkin
