#include "masterdata/item_import.h"

#include "data/app_context.h"
#include "data/prompter.h"
#include "data/text_utils.h"
#include "masterdata/item_records.h"

#include <QStringDecoder>

namespace velkin {

namespace {

// Cuts `rest` at its first "|": the trimmed field before it, the rest after.
QString takeField(QString& rest)
{
    const qsizetype bar = rest.indexOf(QLatin1Char('|'));
    const QString field = (bar < 0 ? rest : rest.left(bar)).trimmed();
    rest = bar < 0 ? QString() : rest.mid(bar + 1);
    return field;
}

} // namespace

QString decodeImportFile(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gbk("GBK");
    return gbk.isValid() ? QString(gbk.decode(bytes)) : text;
}

QList<ImportLine> parseImportText(const QString& text)
{
    QList<ImportLine> lines;
    const QStringList rows = text.split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < rows.size(); ++i) {
        QString rest = rows.at(i);
        if (rest.endsWith(QLatin1Char('\r')))
            rest.chop(1);
        if (rest.trimmed().isEmpty())
            continue;
        ImportLine line;
        line.typeName = takeField(rest);
        line.itemName = takeField(rest);
        line.parentName = takeField(rest);
        line.remark = rest.trimmed();
        lines << line;
    }
    return lines;
}

int importItems(AppContext& ctx, const QList<ImportLine>& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (removeBlanks(lines.at(i).itemName).isEmpty()) {
            // Line numbers as the user sees them in the file: the heading is line 1.
            ctx.prompter().warning(kSystemTitle,
                                   QStringLiteral("第%1行没有科目名称，没有导入任何科目。").arg(i + 2));
            return -1;
        }
    }
    Database& db = ctx.db();
    try {
        Transaction tx(db);
        for (const ImportLine& line : lines) {
            ItemRecord item;
            item.typeCd = db.scalar(QStringLiteral("select item_type_cd from t_sys_item_type where item_type_name = :p1"),
                                    {{"p1", line.typeName}})
                              .toString();
            if (item.typeCd.isEmpty())
                item.typeCd = QStringLiteral("SR");
            item.parentCd = db.scalar(QStringLiteral("select item_cd from t_sys_item where item_name = :p1"
                                                     " and item_type_cd = :p2 order by item_cd"),
                                      {{"p1", line.parentName}, {"p2", item.typeCd}})
                                .toString();
            if (item.parentCd.isEmpty())
                item.parentCd = item.typeCd;
            item.name = line.itemName;
            item.remark = line.remark;
            if (!setItem(ctx, QStringLiteral("0"), item))
                return -1;
        }
        tx.commit();
        return int(lines.size());
    } catch (const DbError&) {
        ctx.prompter().error(kSystemTitle, QStringLiteral("数据库异常！请联系软件开发者"));
        return -1;
    }
}

} // namespace velkin
