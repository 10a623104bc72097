#pragma once

#include "budget/budget_records.h"
#include "masterdata/item_selection.h"
#include "ui/money_record_dialog.h"

#include <QPointer>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace velkin {

class ShellServices;
class Tfinace_budget_frm;

// A budget as the list shows it: the record and the names of its keys.
struct BudgetRow {
    BudgetRecord record;
    QString itemFullName;
    QString cycleName;
    QString memberName;
};

// "新增财务预算" (Tbudget_add_frm) and "编辑财务预算" (Tbudget_edit_frm): one
// budget, its lists carrying their keys. Both check alike; a new budget
// also offers its warning rule. A saved budget reopens the list; a refused
// or failed save keeps the input.
class BudgetDialog final : public MoneyRecordDialog, public ItemSelTarget {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    BudgetDialog(ShellServices& shell, Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }
    // The list reopened after a save (may be gone by the next use).
    void setListWindow(Tfinace_budget_frm* window) { window_ = window; }
    // Edit: the budget to change.
    void setRow(const BudgetRow& row) { row_ = row; }

    // "重     置": the form as on showing.
    void resetForm() override;
    // "存盘继续" (keepOpen), "存盘退出" and "确定": checks, writes, reopens the
    // list; false when refused or failed (the input stays).
    bool save(bool keepOpen = false);

    // The chosen item (targets "budget_add_frm" and "budget_edit_frm").
    void setSelectedItem(const QString& code, const QString& fullName) override;
    void closeForItemEditing() override { reject(); }

private:
    void buildControls();
    QLayout* buildButtons();
    void fillLists();
    void chooseItem();
    bool saveWithRule(BudgetRecord& budget);

    const Mode mode_;
    const QString target_;
    BudgetRow row_;
    QString itemCd_;
    QPointer<Tfinace_budget_frm> window_;

    QLineEdit* item_full_name_edt;
    QComboBox* cyc_cmb;
    QComboBox* user_cmb;
    QPlainTextEdit* remark_mem;
};

} // namespace velkin
