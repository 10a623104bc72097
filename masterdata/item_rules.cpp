/*
 * Validation and deletion rules for finance items. checkNewItem and checkItemEdit run the parent,
 * name and number checks in that order and return the first failure as an ItemCheck naming the box
 * to focus. A database error during them is logged and returned as a message, not shown.
 * disableRefusal and checkItemDelete look for enabled children, ledger rows and remaining
 * children, and deleteItems removes a list of items in one transaction.
 */
#include "masterdata/item_rules.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/number_text.h"
#include "data/prompter.h"
#include "data/text_utils.h"
#include "masterdata/item_records.h"

namespace velkin {

namespace {

// Names match among siblings without regard to Latin letter case; `ownCd`
// (the item being edited) is not its own clash.
QString siblingWithName(AppContext& ctx, const QString& parentCd, const QString& name, const QString& ownCd)
{
    // "item_name = :p2 desc" puts an exact spelling before matches that differ only in case, then
    // the smallest code, so with both "Food" and "food" under one parent, a search for "food"
    // returns the exact one.
    return ctx.db()
        .scalar(QStringLiteral("select item_cd from t_sys_item where parent_item_cd = :p1"
                               " and item_name = :p2 collate nocase and item_cd <> :p3"
                               " order by item_name = :p2 desc, item_cd"),
                {{"p1", parentCd}, {"p2", name}, {"p3", ownCd}})
        .toString();
}

// Name rules shared by both dialogs; `originalName` passes the clash check.
ItemCheck checkName(AppContext& ctx, const QString& parentCd, const QString& name, const QString& ownCd,
                    const QString& originalName)
{
    // Blanks are removed before every check, since setItem stores names that way.
    const QString stored = removeBlanks(name);
    if (stored.isEmpty())
        return {QStringLiteral("科目类型不能为空，请正确输入！"), ItemCheck::Field::Name};
    // The test is case-sensitive, so only the lowercase letters "nil" are refused.
    if (stored.contains(QLatin1String("nil")))
        return {QStringLiteral("科目名称中不能包含nil字符，请正确输入！"), ItemCheck::Field::Name};
    // The clash check is skipped only when the name equals the original exactly. A change in case
    // alone is still checked, but siblingWithName excludes ownCd, so the item's own row cannot
    // clash.
    if (stored != removeBlanks(originalName)) {
        const QString clash = siblingWithName(ctx, parentCd, stored, ownCd);
        if (!clash.isEmpty())
            return {QStringLiteral("您新增的科目%1已经存在,请重新指定一个科目名称!").arg(stored),
                    ItemCheck::Field::Name, clash};
    }
    return {};
}

// Maximum and weight read as numbers; a message when they do not.
ItemCheck checkNumbers(const QString& maxText, const QString& weightText)
{
    // An empty optional means the text is not a number; the maximum must also be at least 0, while
    // the weight may be negative.
    const std::optional<double> maxValue = parseDecimal(maxText);
    if (!maxValue)
        return {QStringLiteral("您输入的金额不是有效的数值，请重新输入！"), ItemCheck::Field::MaxValue};
    if (*maxValue < 0)
        return {QStringLiteral("科目录入最大值不能小于0，请重新输入！"), ItemCheck::Field::MaxValue};
    const std::optional<double> weight = parseDecimal(weightText);
    // The weight box sits beside the maximum, which takes the focus.
    if (!weight)
        return {QStringLiteral("您输入的排序值不是有效的数值，请重新输入！"), ItemCheck::Field::MaxValue};
    // The message stays empty, so ok() is true and the parsed numbers travel with it.
    ItemCheck check;
    check.maxValue = *maxValue;
    check.weight = *weight;
    return check;
}


} // namespace

ItemCheck checkNewItem(AppContext& ctx, const QString& parentCd, const QString& name, const QString& maxText,
                       const QString& weightText)
{
    try {
        if (parentCd.isEmpty())
            return {QStringLiteral("父科目类型不能为空，请选择正确的父科目！"), ItemCheck::Field::Parent};
        ItemCheck check = checkName(ctx, parentCd, name, QString(), QString());
        if (!check.ok())
            return check;
        return checkNumbers(maxText, weightText);
    } catch (const DbError& e) {
        // Unlike setItem, this logs the failure instead of showing it; the caller shows the
        // returned message.
        logDbFailure(e, kDbFailure);
        return {kDbFailure, ItemCheck::Field::None};
    }
}

ItemCheck checkItemEdit(AppContext& ctx, const QString& itemCd, const QString& parentCd,
                        const QString& originalName, const QString& name, const QString& maxText,
                        const QString& weightText)
{
    try {
        ItemCheck check = checkName(ctx, parentCd, name, itemCd, originalName);
        if (!check.ok())
            return check;
        return checkNumbers(maxText, weightText);
    } catch (const DbError& e) {
        logDbFailure(e, kDbFailure);
        return {kDbFailure, ItemCheck::Field::None};
    }
}

QString disableRefusal(AppContext& ctx, const QString& code)
{
    // Only children with enable_flag 1 block disabling; disabled children do not.
    const bool enabledChild =
        ctx.db()
            .scalar(QStringLiteral("select 1 from t_sys_item where parent_item_cd = :p1 and enable_flag = 1"),
                    {{"p1", code}})
            .isValid();
    return enabledChild ? QStringLiteral("该科目不能被禁用，因为该科目下存在“启动”状态下的子科目，"
                                         "请先将子科目的状态设置为“禁用”")
                        : QString();
}

ItemDeleteCheck checkItemDelete(AppContext& ctx, const QStringList& codes)
{
    Database& db = ctx.db();
    for (const QString& code : codes) {
        // The type is the part of the code before the first "_": "SR_01" and the root "SR" check
        // t_income, any other code checks t_payout.
        const bool income = code.section(QLatin1Char('_'), 0, 0) == QLatin1String("SR");
        const QString booked = income ? QStringLiteral("select 1 from t_income where income_item_cd = :p1")
                                      : QStringLiteral("select 1 from t_payout where payout_item_cd = :p1");
        if (db.scalar(booked, {{"p1", code}}).isValid())
            return {QStringLiteral("不能删除该科目，因为存在该科目的帐务数据，请先删除该科目下的帐务数据"), {}};
        // Children deleted along with their parent do not hold it back.
        Statement children(db, QStringLiteral("select item_cd from t_sys_item where parent_item_cd = :p1"
                                              " order by item_cd"));
        children.bind({{"p1", code}});
        // Children that are also in `codes` do not block, so a parent can be deleted together with
        // its children; the first other child by code is returned for display.
        while (children.step()) {
            const QString child = children.value(0).toString();
            if (!codes.contains(child))
                return {QStringLiteral("不能删除该科目，因为存在该科目下还有子科目，请先删除该科目下的子科目"), child};
        }
    }
    // Codes are checked in the given order, and the first refusal ends the check.
    return {};
}

bool deleteItems(AppContext& ctx, const QStringList& codes)
{
    try {
        // All deletes share this transaction, because setItem's delete opens none; a failed delete
        // returns before commit.
        Transaction tx(ctx.db());
        for (const QString& code : codes) {
            ItemRecord item;
            item.code = code;
            if (!setItem(ctx, WriteMode::Delete, item))
                return false;
        }
        tx.commit();
        return true;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return false;
    }
}

} // namespace velkin
