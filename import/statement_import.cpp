#include "import/statement_import.h"

#include "import/import_rules.h"
#include "import/statement_text.h"

#include <QFile>

namespace velkin {

namespace {

// Years of statements are a few megabytes; anything far larger is not one.
constexpr qint64 kLargestStatement = 64 * 1024 * 1024;

} // namespace

std::optional<QList<QStringList>> readStatementFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("文件无法读取");
        return std::nullopt;
    }
    if (file.size() > kLargestStatement) {
        if (error)
            *error = QStringLiteral("文件太大，不是账单文件");
        return std::nullopt;
    }
    return parseCsv(decodeStatement(file.readAll()));
}

QList<ImportChoice> previewChoices(AppContext& ctx, const StatementContent& statement, const QString& source)
{
    QList<StatementRow> rows = statement.rows;
    markImported(ctx, source, rows);
    const QList<ItemChoice> items = proposeItems(ctx, rows);
    QList<ImportChoice> choices;
    choices.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        ImportChoice c;
        c.row = rows.at(i);
        c.ticked = c.row.skipReason.isEmpty() && c.row.side != RowSide::Neither;
        c.itemCd = items.at(i).itemCd;
        c.memberCd = items.at(i).memberCd;
        c.wayCd = paymentWayOf(statement.kind, c.row.payment);
        choices << c;
    }
    return choices;
}

} // namespace velkin
