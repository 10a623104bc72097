#pragma once

#include <QList>
#include <QString>

namespace velkin {

class AppContext;
class QueryModel;

// One settings row of a window's columns (t_sys_field).
struct FieldSetting {
    QString fieldName;
    QString displayName;
    int width = 0;

    bool operator==(const FieldSetting&) const = default;
};

// What saving writes for one column, found by its display name.
struct ColumnLayoutEntry {
    QString displayName;
    bool shown = true;
    int position = 0;
    int width = 0;
};

// The shown (or hidden) settings rows of a window in their order. Throws
// DbError.
QList<FieldSetting> fieldSettings(AppContext& ctx, const QString& tableName, bool shown, const QString& moduleCd);

// Rebuilds the grid's columns from the window's shown settings rows; with
// none the grid shows every query column. False (grid unchanged) after
// telling the user about a database failure.
bool setFieldToGrid(AppContext& ctx, const QString& tableName, QueryModel& grid, const QString& moduleCd);

// Saves a whole layout in one transaction: all rows or none. Only rows that
// exist are changed. False after telling the user about a failure.
bool saveColumnLayout(AppContext& ctx, const QString& moduleCd, const QString& tableName,
                      const QList<ColumnLayoutEntry>& entries);

// Saves one column when saveFlag is 1.
bool setField(AppContext& ctx, int saveFlag, const QString& moduleCd, const QString& tableName,
              const QString& displayName, int shownFlag, int position, int width);

// The stored width of a column; 0 (after telling the user) on failure and
// when the column has no row.
int getColmunWidth(AppContext& ctx, const QString& moduleCd, const QString& tableName, const QString& displayName);

// Kept for the windows that ask for it: always empty.
QString getFiledList();

} // namespace velkin
