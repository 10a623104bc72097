// The budget list: each budget beside what was booked in its period.
#pragma once

#include "budget/budget_records.h"
#include "masterdata/item_selection.h"
#include "ui/list_window.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velkin {

class BudgetDialog;
class ShellServices;

// "财务预算" (Tfinace_budget_frm): every budget beside what was booked in
// its current period, rows over budget in red, with the quick search,
// new budgets, edits and deletion.
class Tfinace_budget_frm : public ListWindow, public ItemSelTarget {
    Q_OBJECT
public:
    explicit Tfinace_budget_frm(ShellServices& shell, QWidget* parent = nullptr);

    // Fills the search lists and opens the list of every budget.
    void init();

    // "快速检索": the list with the chosen conditions.
    void search();
    // The list reopened with its statement, and the status line.
    void reload();
    // Makes the budget of that code the current row; false when not listed.
    bool showBudget(const QString& code);

    void openAddDialog();
    // "修改" and a double click: the edit dialog on the current row.
    void openEditDialog();
    // "删除": the current budget, after a question.
    void deleteCurrent();

    // The program's dialogs, made on first use.
    BudgetDialog* addDialog();
    BudgetDialog* editDialog();

    // The item of the search (target "finace_budget_frm").
    void setSelectedItem(const QString& code, const QString& fullName) override;

protected:
    void refreshStatus() override;

private:
    QWidget* buildSearchBand();
    void openStatement(const BudgetCriteria& criteria);

    ShellServices& shell_;
    BudgetCriteria criteria_;
    SqlStatement statement_;
    QString filterItemCd_;

    QComboBox* enable_cmb;
    QLineEdit* item_full_name_edt;
    QComboBox* cyc_cmb;
    QComboBox* user_cmb;
    QPushButton* search_btn;
};

} // namespace velkin
