// The debt relations window: each debt beside the repayments that settle it.
#pragma once

#include "budget/debt_records.h"
#include "ui/list_window.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velkin {

class ShellServices;

// "债务关系管理" (Tdebt_rela_frm): each lent or borrowed debt beside the
// repayments that settle it; unsettled debts in red.
class Tdebt_rela_frm : public ListWindow {
    Q_OBJECT
public:
    explicit Tdebt_rela_frm(ShellServices& shell, QWidget* parent = nullptr);

    void init();
    // "快速检索".
    void search();
    // The list again with its conditions, today as the clock says now.
    void reload();

protected:
    void refreshStatus() override;

private:
    QWidget* buildSearchBand();
    void openStatement(const DebtRelationCriteria& criteria);

    DebtRelationCriteria criteria_;
    SqlStatement statement_;

    QComboBox* debt_type_cmb;
    QLineEdit* debt_name_edt;
    QComboBox* debt_cyc_cmb;
    QPushButton* search_btn;
};

} // namespace velkin
