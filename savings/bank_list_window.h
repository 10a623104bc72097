#pragma once

#include "data/sql_filter.h"
#include "savings/bank_dialog.h"
#include "ui/list_window.h"

#include <optional>

namespace velkin {

class ShellServices;

// The current row of a movement list; an empty row when there is none.
BankMovementRow currentMovementRow(const Query& list);

// What the movement window and the savings query share on top of the list
// framework: the nine movement columns under "T_BANK", the text listing,
// a status line counting the money put in and taken out of the rows the
// list shows, editing the current row through the one edit dialog, and
// deleting it.
class BankListWindow : public ListWindow {
    Q_OBJECT
public:
    ShellServices& shell() const { return shell_; }

    // "编辑" and a double click: the edit dialog on the current row.
    void editCurrent();
    // "删除": the current row, after a question.
    void deleteCurrent();
    // The list reopened with its statement, and the status line.
    void reload();

    // The program's edit dialog, made on first use.
    BankMovementDialog* editDialog();

protected:
    BankListWindow(ShellServices& shell, const QString& caption, const QString& moduleCd, const QString& helpText,
                   QWidget* parent);

    // Opens the list and keeps the totals of the same rows for the status.
    void openStatement(const SqlStatement& list, const SqlStatement& totals);
    void refreshStatus() override;

    QToolButton* addEditButton();
    QToolButton* addDeleteButton();

private:
    ShellServices& shell_;
    std::optional<SqlStatement> totals_;
};

} // namespace velkin
