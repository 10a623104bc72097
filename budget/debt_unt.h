// The debt list: lent and borrowed money and repayments.
#pragma once

#include "budget/debt_records.h"
#include "ui/list_window.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velkin {

class DebtDialog;
class ShellServices;

// "债务管理" (Tdebt_frm): the debts of every account, today's entries in
// fuchsia, with the quick search, new debts, edits and deletion.
class Tdebt_frm : public ListWindow {
    Q_OBJECT
public:
    explicit Tdebt_frm(ShellServices& shell, QWidget* parent = nullptr);

    void init();
    // "快速检索"; false when the amount was refused.
    bool search();
    // The list again with its conditions, today as the clock says now.
    void reload();
    // Makes the debt of that number the current row; false when not listed.
    bool showDebt(const QString& number);

    void openAddDialog();
    void openEditDialog();
    void deleteCurrent();

    DebtDialog* addDialog();
    DebtDialog* editDialog();

protected:
    void refreshStatus() override;

private:
    QWidget* buildSearchBand();
    void openStatement(const DebtCriteria& criteria);

    ShellServices& shell_;
    DebtCriteria criteria_;
    SqlStatement statement_;

    QLineEdit* debt_name_edt;
    QComboBox* debt_type_cmb;
    QComboBox* user_cmb;
    QLineEdit* amt_edt;
    QComboBox* debt_cyc_cmb;
    QPushButton* search_btn;
};

} // namespace velkin
