/*
 * Writes a query's rows to an .xlsx list that matches the visible grid columns. writeListWorkbook
 * maps each visible column to a heading, a query field index and a kind, then streams rows through
 * XlsxListWriter, converting each cell by its kind. ExportToExcel wraps it in the user dialogue:
 * it refuses an empty query, asks, picks a path and writes; on a DbError it logs the failure and
 * tells the user.
 */
#include "data/export_to_excel.h"

#include "data/app_context.h"
#include "data/column_kinds.h"
#include "data/export_names.h"
#include "data/failure_report.h"
#include "data/file_dialogs.h"
#include "data/money.h"
#include "data/prompter.h"
#include "data/query.h"
#include "data/sort_order.h"
#include "data/value_text.h"
#include "data/xlsx_writer.h"

#include <cmath>

namespace velkin {

namespace {

// Progress steps: often enough to move, rare enough not to cost.
constexpr int kProgressStep = 500;
// A grid column without a field; -1 is a field the query lacks.
constexpr int kNoField = -2;

// A value as its column's kind wants it in the sheet: money and numbers as
// numbers (money to the fen), text as text.
QVariant cellValue(ColumnKind kind, const QVariant& value)
{
    // Text columns and nulls go as text, and so does any value that does not parse as a finite
    // number, so no bad number reaches the sheet.
    if (kind == ColumnKind::Text || value.isNull())
        return valueText(value);
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return valueText(value);
    if (kind == ColumnKind::Money)
        return MyRound(2, number);
    // A non-money number keeps its type: a double stays a double, and anything else is written
    // through toLongLong.
    return value.typeId() == QMetaType::Double ? QVariant(number) : QVariant(value.toLongLong());
}

} // namespace

bool writeListWorkbook(const QString& path, const Query& query, const QList<GridColumn>& columns,
                       Progress* progress)
{
    QStringList headings;
    QList<int> fields; // query column per exported column
    QList<ColumnKind> kinds;
    for (const GridColumn& c : columns) {
        if (!c.visible)
            continue;
        // The sort mark belongs to the grid, not to the data.
        headings << withoutSortMarks(c.title);
        // A column with no field name becomes kNoField and is written as a single blank; for a
        // named field the query lacks, fieldIndex's result is kept.
        fields << (c.fieldName.isEmpty() ? kNoField : query.fieldIndex(c.fieldName));
        kinds << columnKind(c.fieldName);
    }

    XlsxListWriter writer(path, headings, kinds);
    if (progress)
        progress->start(query.recordCount());
    QVariantList cells;
    query.forEachRow([&](int row, const QVariantList& values) {
        cells.clear();
        for (qsizetype c = 0; c < fields.size(); ++c) {
            const int field = fields.at(c);
            cells << (field == kNoField ? QVariant(QStringLiteral(" ")) : cellValue(kinds.at(c), values.value(field)));
        }
        writer.writeRow(cells);
        // Progress moves only every 500 rows, e.g. after rows 500 and 1000; the setValue after the
        // loop fills the bar when the count is not a multiple of 500.
        if (progress && (row + 1) % kProgressStep == 0)
            progress->setValue(row + 1);
        // The writer's state goes back to forEachRow after each row.
        return writer.ok();
    });
    if (progress)
        progress->setValue(query.recordCount());
    const bool written = writer.close();
    if (progress)
        progress->finish();
    return written;
}

QString ExportToExcel(AppContext& ctx, const Query& query, const QList<GridColumn>& columns,
                      const QString& baseName, FileDialogs& dialogs, Progress* progress)
{
    Prompter& prompter = ctx.prompter();
    if (query.isEmpty()) {
        prompter.information(kSystemTitle, QStringLiteral("没有任何数据可供导出"));
        return QString();
    }
    if (!prompter.question(kSystemTitle, QStringLiteral("是否把当前信息转换为Excel表格？")))
        return QString();

    // The number is drawn before the dialog opens, so a cancelled save still uses up a WJ number.
    const QString defaultName = exportDefaultName(ctx, baseName);
    const QString path = dialogs.saveFileName(exportFolder(ctx), defaultName,
                                              QStringLiteral("Excel 工作簿 (*.xlsx)"), QStringLiteral("xlsx"));
    if (path.isEmpty())
        return QString();

    bool saved = false;
    try {
        saved = writeListWorkbook(path, query, columns, progress);
    } catch (const DbError& e) {
        logDbFailure(e);
        if (progress)
            progress->finish();
        saved = false;
    }
    if (!saved) {
        prompter.error(kSystemTitle, QStringLiteral("保存失败！"));
        return QString();
    }
    if (prompter.question(kSystemTitle, QStringLiteral("保存成功！是否打开Excel页面？")))
        dialogs.openFile(path);
    return path;
}

} // namespace velkin
