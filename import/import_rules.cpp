#include "import/import_rules.h"

#include "data/app_context.h"
#include "data/database.h"

#include <QHash>

namespace velkin {

namespace {

QString bookOf(RowSide side)
{
    return side == RowSide::Payout ? QStringLiteral("payout") : QStringLiteral("income");
}

QString itemTypeOf(RowSide side)
{
    return side == RowSide::Payout ? QStringLiteral("ZC") : QStringLiteral("SR");
}

} // namespace

QList<ImportRule> importRules(AppContext& ctx)
{
    Statement st(ctx.db(), QStringLiteral("select rule_no, field, keyword, item_cd, obj_cd from t_import_rule"
                                          " order by sort_order, rule_no"));
    QList<ImportRule> rules;
    while (st.step())
        rules << ImportRule{st.value(0).toInt(), st.value(1).toString(), st.value(2).toString(),
                            st.value(3).toString(), st.value(4).toString()};
    return rules;
}

void learnImportRule(AppContext& ctx, const ImportRule& rule)
{
    Database& db = ctx.db();
    Transaction tx(db);
    const SqlParams key{{"p1", rule.field}, {"p2", rule.keyword.trimmed()}};
    const QVariant existing =
        db.scalar(QStringLiteral("select rule_no from t_import_rule where field = :p1 and keyword = :p2"), key);
    if (existing.isValid() && !existing.isNull()) {
        db.exec(QStringLiteral("update t_import_rule set item_cd = :p3, obj_cd = :p4 where rule_no = :p5"),
                {{"p3", rule.itemCd}, {"p4", rule.memberCd}, {"p5", existing}});
    } else {
        const int first = db.scalar(QStringLiteral("select ifnull(min(sort_order), 0) from t_import_rule")).toInt();
        db.exec(QStringLiteral("insert into t_import_rule (field, keyword, item_cd, obj_cd, sort_order)"
                               " values (:p1, :p2, :p3, :p4, :p5)"),
                {{"p1", rule.field}, {"p2", rule.keyword.trimmed()}, {"p3", rule.itemCd},
                 {"p4", rule.memberCd}, {"p5", first - 1}});
    }
    tx.commit();
}

void deleteImportRule(AppContext& ctx, int number)
{
    ctx.db().exec(QStringLiteral("delete from t_import_rule where rule_no = :p1"), {{"p1", number}});
}

QList<ItemChoice> proposeItems(AppContext& ctx, const QList<StatementRow>& rows)
{
    // Each rule's item with its book, so a rule never books an expense as
    // income.
    QHash<QString, QString> itemTypes;
    {
        Statement st(ctx.db(), QStringLiteral("select item_cd, item_type_cd from t_sys_item"));
        while (st.step())
            itemTypes.insert(st.value(0).toString(), st.value(1).toString());
    }
    const QList<ImportRule> rules = importRules(ctx);
    QHash<QString, QString> usualItems; // book + counterpart → item
    const auto usualItem = [&](const StatementRow& row) {
        const QString key = bookOf(row.side) + QLatin1Char('|') + row.counterpart;
        const auto known = usualItems.constFind(key);
        if (known != usualItems.cend())
            return known.value();
        Statement usual(ctx.db(), QStringLiteral("select item_cd from t_import_record"
                                                 " where account_cd = :p1 and book = :p2 and counterpart = :p3"
                                                 " and item_cd <> '' group by item_cd"
                                                 " order by count(1) desc, item_cd limit 1"));
        usual.bind({{"p1", ctx.state().loginAccountCd}, {"p2", bookOf(row.side)}, {"p3", row.counterpart}});
        const QString item = usual.step() ? usual.value(0).toString() : QString();
        usualItems.insert(key, item);
        return item;
    };
    QList<ItemChoice> choices;
    choices.reserve(rows.size());
    for (const StatementRow& row : rows) {
        ItemChoice choice;
        if (row.side != RowSide::Neither) {
            for (const ImportRule& rule : rules) {
                const QString& text = rule.field == QLatin1String("goods") ? row.goods : row.counterpart;
                if (!rule.keyword.isEmpty() && text.contains(rule.keyword)
                    && itemTypes.value(rule.itemCd) == itemTypeOf(row.side)) {
                    choice = {rule.itemCd, rule.memberCd, ItemChoice::From::Rule};
                    break;
                }
            }
            if (choice.itemCd.isEmpty() && !row.counterpart.isEmpty()) {
                const QString item = usualItem(row);
                if (!item.isEmpty())
                    choice = {item, QString(), ItemChoice::From::History};
            }
        }
        choices << choice;
    }
    return choices;
}

} // namespace velkin
