#include "import/statement_text.h"

#include <QStringDecoder>

namespace velkin {

QString decodeStatement(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    QStringDecoder gbk("GB18030");
    if (!gbk.isValid())
        return text;
    return gbk.decode(bytes);
}

QString cleanField(QString field)
{
    field = field.trimmed();
    // ="12345" and '12345 keep a number as text in a spreadsheet.
    if (field.startsWith(QStringLiteral("=\"")) && field.endsWith(QLatin1Char('"')) && field.size() >= 3)
        field = field.mid(2, field.size() - 3);
    if (field.startsWith(QLatin1Char('\'')))
        field = field.mid(1);
    return field.trimmed();
}

QList<QStringList> parseCsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool rowHasContent = false;
    const qsizetype n = text.size();
    auto endField = [&] {
        row << cleanField(field);
        field.clear();
    };
    auto endRow = [&] {
        endField();
        if (rowHasContent || row.size() > 1 || !row.constFirst().isEmpty())
            rows << row;
        row.clear();
        rowHasContent = false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && field.trimmed().isEmpty()) {
            field.clear();
            quoted = true;
            rowHasContent = true;
        } else if (c == QLatin1Char(',')) {
            endField();
            rowHasContent = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRow();
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.isEmpty() || rowHasContent)
        endRow();
    return rows;
}

} // namespace velkin
