/*
 * Turns the item import file into new finance items. decodeImportFile picks UTF-8 or GBK, and
 * splitLines with parseImportText cut the text into ImportLine records for importItems to write.
 * importItems refuses the whole batch if any line lacks a name. Otherwise, inside one transaction,
 * it loads type and item names into two NameIndex look-ups and resolves each line's type and
 * parent through them. It then inserts the line with setItem and adds the new item to the item
 * index. Progress is polled between lines, and every early return happens before the commit.
 */
#include "masterdata/item_import.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "data/text_utils.h"
#include "masterdata/item_records.h"

#include <QHash>
#include <QStringDecoder>

namespace velkin {

namespace {

// Cuts `rest` at its first "|": the trimmed field before it, the rest after.
QString takeField(QString& rest)
{
    // With no "|" left, the whole remainder is the field and `rest` becomes empty, so missing
    // trailing fields come back empty. E.g. "SR|Pay" gives "SR" and leaves "Pay"; the next call
    // gives "Pay" and leaves "".
    const qsizetype bar = rest.indexOf(QLatin1Char('|'));
    const QString field = (bar < 0 ? rest : rest.left(bar)).trimmed();
    rest = bar < 0 ? QString() : rest.mid(bar + 1);
    return field;
}

// What SQLite's NOCASE folds: the Latin letters A to Z, nothing else.
QString foldLatinCase(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return folded;
}

// Name look-ups for one import, loaded once: an exact spelling first, else
// one differing only in letter case; among equals the smallest code, as
// "order by item_cd" would give.
class NameIndex {
public:
    // Both maps keep the smallest code per key; the folded map lets keys differing only in A–Z
    // case share one entry.
    void add(const QString& key, const QString& code)
    {
        keep(exact_, key, code);
        keep(folded_, foldLatinCase(key), code);
    }
    // An exact hit wins; only when it is empty does the folded map answer, so "food" finds "Food"
    // only if nothing is spelled exactly "food".
    QString find(const QString& key) const
    {
        const QString hit = exact_.value(key);
        return hit.isEmpty() ? folded_.value(foldLatinCase(key)) : hit;
    }

private:
    // Compares codes as strings, so the result does not depend on the order rows arrive in.
    static void keep(QHash<QString, QString>& map, const QString& key, const QString& code)
    {
        auto it = map.find(key);
        if (it == map.end())
            map.insert(key, code);
        else if (code < it.value())
            it.value() = code;
    }
    QHash<QString, QString> exact_;
    QHash<QString, QString> folded_;
};

// Parents are looked for among items of the line's own type.
QString parentKey(const QString& typeCd, const QString& name)
{
    // The separator keeps the same name under two types as two different keys.
    return typeCd + QChar(0x1f) + name;
}

NameIndex loadTypes(Database& db)
{
    NameIndex types;
    Statement st(db, QStringLiteral("select item_type_cd, item_type_name from t_sys_item_type"));
    while (st.step())
        types.add(st.value(1).toString(), st.value(0).toString());
    return types;
}

// Keys are built the same way as the look-ups and additions in importItems, so stored items and
// newly inserted ones are found alike.
NameIndex loadItems(Database& db)
{
    NameIndex items;
    Statement st(db, QStringLiteral("select item_cd, item_name, item_type_cd from t_sys_item"));
    while (st.step())
        items.add(parentKey(st.value(2).toString(), st.value(1).toString()), st.value(0).toString());
    return items;
}

} // namespace

QString decodeImportFile(const QByteArray& bytes)
{
    // hasError reports whether the bytes held any sequence that is not valid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // When GBK is not available (isValid false), the UTF-8 text with its replacement characters is
    // returned.
    QStringDecoder gbk("GBK");
    return gbk.isValid() ? QString(gbk.decode(bytes)) : text;
}

// E.g. "a\r\nb\n\nc" gives "a", "b", "", "c"; a final line end adds no empty last line, so "a\n"
// gives just "a".
QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

QList<ImportLine> parseImportText(const QString& text)
{
    QList<ImportLine> lines;
    const QStringList rows = splitLines(text);
    for (qsizetype i = 1; i < rows.size(); ++i) {
        QString rest = rows.at(i);
        if (rest.trimmed().isEmpty())
            continue;
        ImportLine line;
        line.lineNo = int(i + 1);
        line.typeName = takeField(rest);
        line.itemName = takeField(rest);
        line.parentName = takeField(rest);
        // Everything after the third "|" goes to the remark, further bars included.
        line.remark = rest.trimmed();
        lines << line;
    }
    return lines;
}

ImportResult importItems(AppContext& ctx, const QList<ImportLine>& lines, const ImportProgress& progress)
{
    // Checked before any writing; the name counts as missing when nothing is left after
    // removeBlanks.
    for (const ImportLine& line : lines) {
        if (removeBlanks(line.itemName).isEmpty()) {
            ctx.prompter().warning(kSystemTitle,
                                   QStringLiteral("第%1行没有科目名称，没有导入任何科目。").arg(line.lineNo));
            return {ImportResult::Status::Failed};
        }
    }
    const qsizetype total = lines.size();
    // Often enough to move a bar smoothly, seldom enough to cost nothing.
    const qsizetype step = qMax<qsizetype>(1, total / 200);
    Database& db = ctx.db();
    try {
        // Every return below that comes before tx.commit() leaves this transaction uncommitted.
        Transaction tx(db);
        const NameIndex types = loadTypes(db);
        NameIndex items = loadItems(db);
        for (qsizetype i = 0; i < total; ++i) {
            // A false answer stops before this line is written, so the lines already inserted are
            // not committed either.
            if (progress && i % step == 0 && !progress(i, total))
                return {ImportResult::Status::Cancelled};
            const ImportLine& line = lines.at(i);
            ItemRecord item;
            item.typeCd = types.find(line.typeName);
            // A type name that matches no type falls back to "SR".
            if (item.typeCd.isEmpty())
                item.typeCd = QStringLiteral("SR");
            if (!line.parentName.isEmpty())
                item.parentCd = items.find(parentKey(item.typeCd, line.parentName));
            // No parent name, or no match under this type, puts the item directly under its type's
            // root, whose code is the type code.
            if (item.parentCd.isEmpty())
                item.parentCd = item.typeCd;
            item.name = line.itemName;
            item.remark = line.remark;
            // The code is empty here, so setItem generates it and stores it back into item.code
            // for the index below; setItem has already reported its own failure.
            if (!setItem(ctx, WriteMode::Insert, item))
                return {ImportResult::Status::Failed};
            // Later lines may hang below this one.
            items.add(parentKey(item.typeCd, removeBlanks(item.name)), item.code);
        }
        // The last call reports total of total so a bar reaches its end; cancelling at this point
        // still discards everything.
        if (progress && !progress(total, total))
            return {ImportResult::Status::Cancelled};
        tx.commit();
        return {ImportResult::Status::Done, int(total)};
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return {ImportResult::Status::Failed};
    }
}

} // namespace velkin
