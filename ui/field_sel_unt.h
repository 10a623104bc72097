// The column chooser of the list windows.
#pragma once

#include "data/column_chooser.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace velkin {

class AppContext;
class QueryModel;

// "自定义显示列": which columns a list window shows, and in what order.
// Confirming saves the choice and rebuilds the grid's columns.
class Tfield_sel_frm : public QDialog {
    Q_OBJECT
public:
    Tfield_sel_frm(AppContext& ctx, QString tableName, QueryModel& grid, QString moduleCd,
                   QWidget* parent = nullptr);

private:
    QPushButton* button(const char* objectName, const QString& caption);
    void showLists(int selectAvailable = -1, int selectChosen = -1);
    void confirm();

    AppContext& ctx_;
    QString tableName_;
    QueryModel& grid_;
    QString moduleCd_;
    ColumnChooser chooser_;
    QListWidget* fieldList_;
    QListWidget* shownList_;
};

} // namespace velkin
