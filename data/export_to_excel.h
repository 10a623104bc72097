#pragma once

#include "data/query_model.h"

#include <QList>
#include <QString>

namespace velkin {

class AppContext;
class FileDialogs;
class Progress;
class Query;

// Exports a list as the user sees it: the visible grid columns in grid
// order, a heading of their titles without sort marks, then every row of
// the query: money and numbers as numbers (money to the fen, shown "0.00"),
// the rest as text (a column without a field gives " "). Asks first, offers a save dialog in
// the export folder with base name + "_" + the next "WJ" number, shows
// progress while writing, and offers to open the saved workbook. Returns
// the saved path; "" when nothing was saved.
QString ExportToExcel(AppContext& ctx, const Query& query, const QList<GridColumn>& columns,
                      const QString& baseName, FileDialogs& dialogs, Progress* progress = nullptr);

// Writes the workbook without asking anything. Throws DbError when the
// rows cannot be read; false when the file cannot be written.
bool writeListWorkbook(const QString& path, const Query& query, const QList<GridColumn>& columns,
                       Progress* progress = nullptr);

} // namespace velkin
