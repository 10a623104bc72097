#pragma once

#include "budget/debt_records.h"
#include "ui/money_record_dialog.h"

#include <QPointer>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

namespace velkin {

class ShellServices;
class Tdebt_frm;
class Tdebt_rela_sel_frm;

// A debt as the list shows it: the record and the names of its keys.
struct DebtRow {
    DebtRecord record;
    QString typeName;
    QString memberName;
};

// "债务录入" (Tdebt_add_frm) and "债务编辑" (Tdebt_edit_frm): one debt, its
// lists carrying their keys. A repayment asks which debts it settles
// ("债务关系选择") before it is written; the debt and those relations are
// saved together. A refused or failed save keeps the input.
class DebtDialog final : public MoneyRecordDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    DebtDialog(ShellServices& shell, Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }
    void setListWindow(Tdebt_frm* window) { window_ = window; }
    // Edit: the debt to change.
    void setRow(const DebtRow& row) { row_ = row; }

    // "重     置" / "取    消": the form as on showing.
    void resetForm() override;
    // "存盘继续" (keepOpen), "存盘退出" and "保    存"; false when refused or
    // failed (the input stays).
    bool save(bool keepOpen = false);

    // The program's selection dialog, made on first use.
    Tdebt_rela_sel_frm* selectionDialog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QLayout* buildButtons();
    void fillLists();

    const Mode mode_;
    DebtRow row_;
    QPointer<Tdebt_frm> window_;

    QLineEdit* debt_name_edt;
    QComboBox* debt_type_cmb;
    QDateEdit* payout_dtp;
    QComboBox* user_cmb;
    QPlainTextEdit* remark_mem;
};

} // namespace velkin
