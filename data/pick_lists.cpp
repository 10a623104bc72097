/*
 * Fills drop-down lists from the database. runList picks a family's stored statement, or runs the
 * caller's SQL, and hands each row to a callback. SetDataToComboBox keeps the shown texts, and
 * pickItems keeps name and key pairs and marks same-named bank accounts. constDataToCombobox
 * builds a list from fixed texts without the database.
 */
#include "data/pick_lists.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/module_sql.h"
#include "data/prompter.h"

#include <functional>

namespace velkin {

namespace {

// The named list statement of each family.
QString listNameOf(const QString& family)
{
    // value() gives an empty name for a family missing from this table.
    static const QHash<QString, QString> names = {
        {QStringLiteral("ZC"), QStringLiteral("itemList")},
        {QStringLiteral("SR"), QStringLiteral("itemList")},
        {QStringLiteral("CY"), QStringLiteral("familyList")},
        {QStringLiteral("CZ"), QStringLiteral("operateList")},
        {QStringLiteral("YH"), QStringLiteral("bankList")},
        {QStringLiteral("XSFS"), QStringLiteral("XsfsList")},
        {QStringLiteral("ZQ"), QStringLiteral("ZQList")},
        {QStringLiteral("CWFS"), QStringLiteral("CWFSList")},
        {QStringLiteral("ZWLX"), QStringLiteral("ZWLXList")},
    };
    return names.value(family);
}

} // namespace

namespace {

// The family's statement (or `sql` as given) run with its values; `read`
// takes each row.
bool runList(AppContext& ctx, const QString& family, const QString& moduleCd, const QString& parentCd,
             const QString& sql, const std::function<void(const Statement&)>& read)
{
    QString text = sql;
    SqlParams params;
    // Caller-given SQL runs unbound; only a family's stored statement gets :p1 (module) and :p2
    // (logged-in account).
    if (text.isEmpty()) {
        text = getSqlStr(ctx, listNameOf(family));
        if (text.isEmpty())
            return false;
        params = {{"p1", moduleCd}, {"p2", ctx.state().loginAccountCd}};
        // The item families also filter by family and parent, through :p3 and :p4.
        if (family == QLatin1String("ZC") || family == QLatin1String("SR")) {
            params.insert(QStringLiteral("p3"), family);
            params.insert(QStringLiteral("p4"), parentCd);
        }
    }
    try {
        Statement st(ctx.db(), text);
        st.bind(params);
        while (st.step())
            read(st);
        return true;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return false;
    }
}

} // namespace

QString everyMemberNameStatement()
{
    return QStringLiteral("select member_name from t_sys_family order by member_cd");
}

QStringList SetDataToComboBox(AppContext& ctx, const QString& family, const QString& moduleCd,
                              const QString& parentCd, const QString& sql)
{
    QStringList items;
    if (!runList(ctx, family, moduleCd, parentCd, sql, [&](const Statement& st) { items << st.value(0).toString(); }))
        return {};
    return items;
}

namespace {

// Accounts that share a bank's name show the end of their card number:
// "工商银行（尾号2001）".
void tellApartByCardEnd(QList<PickItem>& items, const QStringList& cardNumbers)
{
    // Names are counted first so only shared ones get a suffix: two "工商银行" entries with cards
    // ending 2001 and 3456 both gain their endings, while a lone bank keeps its plain name.
    QHash<QString, int> uses;
    for (const PickItem& item : items)
        ++uses[item.name];
    for (int i = 0; i < items.size(); ++i) {
        // cardNumbers grows in step with items, so index i is the same row; a blank card number
        // leaves even a shared name as it is.
        const QString end = cardNumbers.at(i).trimmed().right(4);
        if (uses.value(items.at(i).name) > 1 && !end.isEmpty())
            items[i].name += QStringLiteral("（尾号%1）").arg(end);
    }
}

} // namespace

QList<PickItem> pickItems(AppContext& ctx, const QString& family, const QString& moduleCd, const QString& parentCd)
{
    QList<PickItem> items;
    QStringList cardNumbers;
    const bool banks = family == QLatin1String("YH");
    if (!runList(ctx, family, moduleCd, parentCd, QString(), [&](const Statement& st) {
            // Column 0 is the shown name and column 1 the key; bank lists carry the card number in
            // column 2.
            items.append({st.value(0).toString(), st.value(1).toString()});
            if (banks)
                cardNumbers << st.value(2).toString();
        }))
        return {};
    if (banks)
        tellApartByCardEnd(items, cardNumbers);
    return items;
}

FixedList constDataToCombobox(bool keep, int insertAt, const QStringList& current,
                              const QString& selectText, int lastIndex, const QStringList& values)
{
    FixedList list;
    if (keep)
        list.items = current;
    // Caps lastIndex at the last value: lastIndex 5 with 3 values adds indices 0 to 2, and a
    // negative lastIndex adds nothing.
    const int last = std::min<int>(lastIndex, int(values.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        if (insertAt == -1)
            list.items.append(values.at(i));
        else
            list.items.insert(std::clamp<qsizetype>(insertAt, 0, list.items.size()), values.at(i));
    }
    list.selected = int(list.items.indexOf(selectText));
    return list;
}

} // namespace velkin
