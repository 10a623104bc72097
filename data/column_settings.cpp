/*
 * Reads and writes the per-window column settings rows of t_sys_field, keyed by table name, module
 * code and display name. fieldSettings is the raw query and throws. setFieldToGrid,
 * saveColumnLayout and getColmunWidth catch DbError and report it to the user through the
 * prompter. The column chooser loads through fieldSettings and saves through saveColumnLayout.
 */
#include "data/column_settings.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/module_sql.h"
#include "data/prompter.h"
#include "data/query_model.h"

namespace velkin {

// The SQL is the text getSqlStr returns for "FieldList". Columns 0, 1 and 2 of each row are the
// field name, display name and width, kept in the order the query returns them.
QList<FieldSetting> fieldSettings(AppContext& ctx, const QString& tableName, bool shown, const QString& moduleCd)
{
    QList<FieldSetting> settings;
    Statement st(ctx.db(), getSqlStr(ctx, QStringLiteral("FieldList")));
    st.bind({{"p1", tableName}, {"p2", shown ? 1 : 0}, {"p3", moduleCd}});
    while (st.step())
        settings << FieldSetting{st.value(0).toString(), st.value(1).toString(), st.value(2).toInt()};
    return settings;
}

// The settings are read before the grid is touched, so a failed read leaves the grid's columns as
// they were. Each setting becomes one grid column, in the same order.
bool setFieldToGrid(AppContext& ctx, const QString& tableName, QueryModel& grid, const QString& moduleCd)
{
    QList<FieldSetting> settings;
    try {
        settings = fieldSettings(ctx, tableName, true, moduleCd);
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e, kColumnSettingsReadFailure);
        return false;
    }
    QList<GridColumn> columns;
    for (const FieldSetting& s : settings)
        columns << GridColumn{s.fieldName, s.displayName, s.width, true};
    grid.setColumns(columns);
    return true;
}

// Each entry becomes one update, matched by display name. The commit runs only after every update
// has succeeded, and a thrown DbError skips it.
bool saveColumnLayout(AppContext& ctx, const QString& moduleCd, const QString& tableName,
                      const QList<ColumnLayoutEntry>& entries)
{
    try {
        Transaction tx(ctx.db());
        for (const ColumnLayoutEntry& e : entries) {
            // An entry whose row does not exist updates nothing and raises no error.
            ctx.db().exec(QStringLiteral("update t_sys_field set display_flag = :p1,sort = :p2,column_width = :p5"
                                         " where table_name = :p3   and display_name = :p4   and module_cd = :p6"),
                          {{"p1", e.shown ? 1 : 0},
                           {"p2", e.position},
                           {"p3", tableName},
                           {"p4", e.displayName},
                           {"p5", e.width},
                           {"p6", moduleCd}});
        }
        tx.commit();
        return true;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e, kColumnLayoutSaveFailure);
        return false;
    }
}

// Any saveFlag other than 1 writes nothing and counts as success. shownFlag 1 means shown, and any
// other value means hidden.
bool setField(AppContext& ctx, int saveFlag, const QString& moduleCd, const QString& tableName,
              const QString& displayName, int shownFlag, int position, int width)
{
    if (saveFlag != 1)
        return true;
    return saveColumnLayout(ctx, moduleCd, tableName, {{displayName, shownFlag == 1, position, width}});
}

// The SQL is the text getSqlStr returns for "columnWidth". The scalar is converted with toInt, so
// a value that is not a number reads as 0.
int getColmunWidth(AppContext& ctx, const QString& moduleCd, const QString& tableName, const QString& displayName)
{
    try {
        return ctx.db()
            .scalar(getSqlStr(ctx, QStringLiteral("columnWidth")),
                    {{"p1", moduleCd}, {"p2", tableName}, {"p3", displayName}})
            .toInt();
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e, kDbFailureAtColumnWidth);
        return 0;
    }
}

QString getFiledList()
{
    return QString();
}

} // namespace velkin
