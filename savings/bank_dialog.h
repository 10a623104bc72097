#pragma once

#include "savings/bank_records.h"
#include "ui/money_record_dialog.h"

#include <QPointer>

#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velkin {

class BankListWindow;
class ShellServices;

// A movement as a list row shows it: the record with its keys and the
// names the lists show for them.
struct BankMovementRow {
    BankMovementRecord record;
    QString bankName;
    QString operateTypeName;
    QString memberName;
};

// "新增银行存储帐务" (Tbank_add_frm) and "编辑银行存储帐务" (Tbank_edit_frm):
// one deposit or withdrawal. The account, operation and member lists carry
// their keys, so a movement lands on the account the user picked even when
// two accounts share a bank name. A saved movement reopens the list of the
// window that opened the dialog; a refused or failed save keeps the input.
class BankMovementDialog final : public MoneyRecordDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    BankMovementDialog(ShellServices& shell, Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }
    // The list reopened after a save (may be gone by the next use).
    void setListWindow(BankListWindow* window) { window_ = window; }
    // Add: the amount a new movement starts with.
    void setPresetAmount(double amount) { presetAmount_ = amount; }
    // Add: the amount of the next new movement only, in place of the preset.
    void setFirstAmount(double amount) { firstAmount_ = amount; }
    // Edit: the row to change.
    void setRow(const BankMovementRow& row) { row_ = row; }

    // "重     置": the form as on showing.
    void resetForm() override;
    // "存盘继续" (keepOpen) and "存盘退出" / "保存": checks, writes, reopens
    // the list; false when refused or failed (the input stays).
    bool save(bool keepOpen = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QLayout* buildButtons();
    void fillLists();
    void showCard();
    BankMovementRecord typedMovement(double amount) const;

    const Mode mode_;
    BankMovementRow row_;
    double presetAmount_ = 0;
    std::optional<double> firstAmount_;
    QPointer<BankListWindow> window_;

    QDateEdit* operate_dtp;
    QComboBox* bank_cmb;
    QLineEdit* card_no_edt;
    QLineEdit* member_edt;
    QComboBox* operate_type_cmb;
    QComboBox* obj_cmb;
    QPlainTextEdit* remark_mem;
};

} // namespace velkin
