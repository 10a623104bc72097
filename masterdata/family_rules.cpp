/*
 * Validation and delete rules for family members. checkMember runs its checks in a fixed order and
 * returns at the first failure with its message, the box to focus and, for a duplicate, the other
 * member's stored name. memberDeleteRefusal looks for ledger rows that name the member.
 */
#include "masterdata/family_rules.h"

#include "data/app_context.h"
#include "data/data_access.h"
#include "data/text_utils.h"

namespace velkin {

MemberCheck checkMember(AppContext& ctx, const QString& name, const QString& relation,
                        const QString& remark, const QString& originalName, const QString& ownCd)
{
    const QString stored = removeBlanks(name);
    // Adding always counts as renamed; an edit counts only when the blank-free name differs from
    // the original. Only a renamed member can clash.
    const bool renamed = originalName.isNull() || stored != removeBlanks(originalName);
    const bool adding = originalName.isNull();
    // The query excludes ownCd, so an edited member never meets itself. Among case variants, the
    // one spelled exactly as typed comes first.
    auto duplicate = [&]() -> MemberCheck {
        if (!renamed)
            return {};
        // Latin letter case does not make a name different; the list moves
        // to the other member under its own spelling.
        const QString other = getSingleValue(
            ctx,
            QStringLiteral("select member_name from t_sys_family where member_name = :p1 collate nocase"
                           " and member_cd <> :p2 order by member_name = :p1 desc"),
            QString(), {{"p1", stored}, {"p2", ownCd}});
        if (!other.isEmpty())
            return {QStringLiteral("您输入的姓名已经存在列表中了，请指定另外的姓名。"), MemberCheck::Field::Name, other};
        return {};
    };
    if (stored.isEmpty())
        return {QStringLiteral("姓名不能为空，请输入有效的姓名"), MemberCheck::Field::Name, {}};
    // The add dialog checks the length first, the edit dialog the name.
    if (!adding) {
        if (MemberCheck c = duplicate(); !c.ok())
            return c;
    }
    // Length is counted in GBK bytes: ten Chinese characters of two bytes each reach the limit, as
    // do 20 Latin letters.
    if (gbkByteLength(stored) > 20)
        return {QStringLiteral("姓名不能超过20个字，请重新输入"), MemberCheck::Field::Name, {}};
    if (adding) {
        if (MemberCheck c = duplicate(); !c.ok())
            return c;
    }
    if (gbkByteLength(removeBlanks(relation)) > 10)
        return {QStringLiteral("成员关系不能超过10个字，请重新输入"), MemberCheck::Field::Relation, {}};
    // With >= 256, a remark of 255 bytes still passes.
    if (gbkByteLength(remark) >= 256)
        return {QStringLiteral("备注不能超过255个字，请重新输入"), MemberCheck::Field::Remark, {}};
    return {};
}

QString memberDeleteRefusal(AppContext& ctx, const QString& code)
{
    // A row in either ledger table refuses the deletion. A DbError from IsExists is not caught
    // here and reaches the caller.
    const bool booked =
        IsExists(ctx, QStringLiteral("select 1 from t_payout where payout_obj_cd = :p1"), {{"p1", code}}) == 1
        || IsExists(ctx, QStringLiteral("select 1 from t_income where income_obj_cd = :p1"), {{"p1", code}}) == 1;
    return booked ? QStringLiteral("不能删除该成员，因为存在该成员的帐务数据，请先删除该成员下的帐务数据") : QString();
}

} // namespace velkin
