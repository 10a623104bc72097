/*
 * Stores the import rules and uses them to propose items for statement rows. Each rule ties a
 * keyword in a row's counterpart or goods text, within one book, to an item and an optional
 * member. Rules keep a sort_order that renumber rewrites as list positions after each insert or
 * move. learnImportRule, updateImportRule and moveImportRule work inside a transaction.
 * ItemProposer loads the usable rules once, then tries exact counterpart matches, whole-word
 * matches in rule order, and finally the item most often used before for that counterpart, caching
 * each decision.
 */
#include "import/import_rules.h"

#include "data/app_context.h"
#include "data/database.h"

#include <QHash>

namespace velkin {

namespace {

QString itemTypeOfBook(const QString& book)
{
    return book == QLatin1String("income") ? QStringLiteral("SR") : QStringLiteral("ZC");
}

QString bookOfItem(Database& db, const QString& itemCd)
{
    const QString type =
        db.scalar(QStringLiteral("select item_type_cd from t_sys_item where item_cd = :p1"), {{"p1", itemCd}})
            .toString();
    // Any type other than the income type, an item that isn't found included, counts as payout.
    return type == QLatin1String("SR") ? QStringLiteral("income") : QStringLiteral("payout");
}

// Writes the rules' order as given.
void renumber(Database& db, const QList<ImportRule>& rules)
{
    // One statement is rebound and rewound for each rule; positions start at 0.
    Statement st(db, QStringLiteral("update t_import_rule set sort_order = ? where rule_no = ?"));
    for (int i = 0; i < rules.size(); ++i) {
        st.bindAt(1, i);
        st.bindAt(2, rules.at(i).number);
        st.step();
        st.rewind();
    }
}

} // namespace

QString importBookOf(RowSide side)
{
    // Rows of neither side map to payout.
    return side == RowSide::Income ? QStringLiteral("income") : QStringLiteral("payout");
}

bool matchesImportKeyword(const QString& text, const QString& keyword)
{
    if (keyword.isEmpty())
        return false;
    // Each occurrence is tested, restarting one character later, so a whole-word hit is still
    // found after an embedded one.
    for (qsizetype from = text.indexOf(keyword); from >= 0; from = text.indexOf(keyword, from + 1)) {
        const qsizetype end = from + keyword.size();
        // The match must not touch a letter or digit on either side: "Cafe" matches in "Cafe Rio"
        // but not in "Cafeteria". Chinese characters count as letters, so "超市" inside "华联超市" does
        // not match.
        if ((from == 0 || !text.at(from - 1).isLetterOrNumber())
            && (end == text.size() || !text.at(end).isLetterOrNumber()))
            return true;
    }
    return false;
}

QList<ImportRule> importRules(AppContext& ctx)
{
    // A rule written without its book belongs to its item's.
    Statement st(ctx.db(), QStringLiteral("select rule_no, field, keyword, item_cd, obj_cd,"
                                          " case when book <> '' then book when (select item_type_cd from t_sys_item"
                                          " where item_cd = r.item_cd) = 'SR' then 'income' else 'payout' end"
                                          " from t_import_rule r order by sort_order, rule_no"));
    QList<ImportRule> rules;
    while (st.step())
        rules << ImportRule{st.value(0).toInt(),    st.value(1).toString(), st.value(2).toString(),
                            st.value(3).toString(), st.value(4).toString(), st.value(5).toString()};
    return rules;
}

void learnImportRule(AppContext& ctx, const ImportRule& rule)
{
    Database& db = ctx.db();
    Transaction tx(db);
    const QString book = rule.book.isEmpty() ? bookOfItem(db, rule.itemCd) : rule.book;
    const QString keyword = rule.keyword.trimmed();
    QList<ImportRule> rules = importRules(ctx);
    // A rule of the same book, field and trimmed keyword gets the new item and member in place and
    // keeps its position.
    for (const ImportRule& r : std::as_const(rules)) {
        if (r.book == book && r.field == rule.field && r.keyword == keyword) {
            db.exec(QStringLiteral("update t_import_rule set item_cd = :p1, obj_cd = :p2 where rule_no = :p3"),
                    {{"p1", rule.itemCd}, {"p2", rule.memberCd}, {"p3", r.number}});
            tx.commit();
            return;
        }
    }
    db.exec(QStringLiteral("insert into t_import_rule (book, field, keyword, item_cd, obj_cd, sort_order)"
                           " values (:p1, :p2, :p3, :p4, :p5, 0)"),
            {{"p1", book}, {"p2", rule.field}, {"p3", keyword}, {"p4", rule.itemCd}, {"p5", rule.memberCd}});
    ImportRule added = rule;
    added.number = int(db.scalar(QStringLiteral("select last_insert_rowid()")).toLongLong());
    qsizetype at = 0;
    // The new rule goes after every rule whose keyword is at least as long, so longer keywords are
    // tried first; with keyword lengths 6, 4 and 2, a 3-character keyword lands at position 2.
    while (at < rules.size() && rules.at(at).keyword.size() >= keyword.size())
        ++at;
    rules.insert(at, added);
    // Every rule's sort_order is rewritten, replacing the 0 the new rule was inserted with.
    renumber(db, rules);
    tx.commit();
}

bool updateImportRule(AppContext& ctx, const ImportRule& rule)
{
    Database& db = ctx.db();
    Transaction tx(db);
    // The book always comes from the item, replacing whatever the rule held.
    const QString book = bookOfItem(db, rule.itemCd);
    const QString keyword = rule.keyword.trimmed();
    const QVariant clash = db.scalar(QStringLiteral("select count(1) from t_import_rule where book = :p1 and field = :p2"
                                                    " and keyword = :p3 and rule_no <> :p4"),
                                     {{"p1", book}, {"p2", rule.field}, {"p3", keyword}, {"p4", rule.number}});
    // A clash writes nothing and returns false before the commit.
    if (clash.toInt() > 0)
        return false;
    db.exec(QStringLiteral("update t_import_rule set book = :p1, field = :p2, keyword = :p3, item_cd = :p4,"
                           " obj_cd = :p5 where rule_no = :p6"),
            {{"p1", book}, {"p2", rule.field}, {"p3", keyword}, {"p4", rule.itemCd}, {"p5", rule.memberCd},
             {"p6", rule.number}});
    tx.commit();
    return true;
}

void moveImportRule(AppContext& ctx, int number, int step)
{
    Database& db = ctx.db();
    Transaction tx(db);
    QList<ImportRule> rules = importRules(ctx);
    qsizetype at = 0;
    while (at < rules.size() && rules.at(at).number != number)
        ++at;
    const qsizetype to = at + step;
    // An unknown number, or a step that leaves the list, changes nothing.
    if (at >= rules.size() || to < 0 || to >= rules.size())
        return;
    rules.move(at, to);
    renumber(db, rules);
    tx.commit();
}

void deleteImportRule(AppContext& ctx, int number)
{
    ctx.db().exec(QStringLiteral("delete from t_import_rule where rule_no = :p1"), {{"p1", number}});
}

ItemProposer::ItemProposer(AppContext& ctx) : ctx_(ctx)
{
    // Each rule's item with its book, so a rule never books an expense as
    // income, nor to an item since deleted.
    QHash<QString, QString> itemTypes;
    {
        Statement st(ctx.db(), QStringLiteral("select item_cd, item_type_cd from t_sys_item"
                                              " where item_type_cd in ('ZC', 'SR')"));
        while (st.step())
            itemTypes.insert(st.value(0).toString(), st.value(1).toString());
    }
    for (const ImportRule& rule : importRules(ctx))
        if (!rule.keyword.isEmpty() && itemTypes.value(rule.itemCd) == itemTypeOfBook(rule.book))
            rules_ << rule;
    for (const ImportRule& rule : std::as_const(rules_))
        goodsRules_ = goodsRules_ || rule.field == QLatin1String("goods");
}

ItemChoice ItemProposer::operator()(const StatementRow& row)
{
    if (row.side == RowSide::Neither)
        return {};
    // A row's choice hangs on its book, counterpart and (when a rule looks
    // at them) goods alone.
    QString key = importBookOf(row.side) + QChar(0x1F) + row.counterpart;
    if (goodsRules_)
        key += QChar(0x1F) + row.goods;
    auto it = decided_.constFind(key);
    if (it == decided_.cend())
        it = decided_.insert(key, decide(row));
    return it.value();
}

ItemChoice ItemProposer::decide(const StatementRow& row)
{
    const QString book = importBookOf(row.side);
    // First pass: a counterpart rule whose keyword equals the whole counterpart wins over a
    // whole-word match from an earlier rule.
    for (const ImportRule& rule : std::as_const(rules_))
        if (rule.book == book && rule.field != QLatin1String("goods") && rule.keyword == row.counterpart)
            return {rule.itemCd, rule.memberCd, ItemChoice::From::Rule};
    for (const ImportRule& rule : std::as_const(rules_)) {
        const QString& text = rule.field == QLatin1String("goods") ? row.goods : row.counterpart;
        if (rule.book == book && matchesImportKeyword(text, rule.keyword))
            return {rule.itemCd, rule.memberCd, ItemChoice::From::Rule};
    }
    if (row.counterpart.isEmpty())
        return {};
    // The item booked most often from this counterpart in this account and book, ties going to the
    // lowest code; no member is proposed.
    Statement usual(ctx_.db(), QStringLiteral("select item_cd from t_import_record"
                                              " where account_cd = :p1 and book = :p2 and counterpart = :p3"
                                              " and item_cd <> '' group by item_cd"
                                              " order by count(1) desc, item_cd limit 1"));
    usual.bind({{"p1", ctx_.state().loginAccountCd}, {"p2", book}, {"p3", row.counterpart}});
    const QString item = usual.step() ? usual.value(0).toString() : QString();
    if (item.isEmpty())
        return {};
    return {item, QString(), ItemChoice::From::History};
}

QList<ItemChoice> proposeItems(AppContext& ctx, const QList<StatementRow>& rows)
{
    // One proposer for all rows, so its cache spans the statement; the choices line up with the
    // rows by index.
    ItemProposer propose(ctx);
    QList<ItemChoice> choices;
    choices.reserve(rows.size());
    for (const StatementRow& row : rows)
        choices << propose(row);
    return choices;
}

} // namespace velkin
