#pragma once

#include "ui/modal_dialog.h"
#include "savings/bank_records.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velkin {

class ListWindow;

// "银行资料录入" and "银行资料编辑": the boxes of one bank account. The lists
// carry their records' keys, so an account is saved with the card type,
// kind of deposit and holder the user chose, never looked up by name.
class BankAccountDialog final : public ModalDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    BankAccountDialog(AppContext& ctx, Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }
    // The account list it reopens and moves (may be gone by the next use).
    void setAccountWindow(ListWindow* window) { window_ = window; }
    // Edit: the account as the list shows it.
    void setAccount(const BankAccountRecord& account) { account_ = account; }

    // "确认": checks, writes, reopens the list on the account and closes;
    // false (the dialog stays with what was typed) when refused or failed.
    bool confirm();

protected:
    void opening() override;

private:
    void showAccount();
    BankAccountRecord typedAccount() const;
    void locateAccount(const QString& code);

    Mode mode_;
    BankAccountRecord account_;
    QPointer<ListWindow> window_;

    QLineEdit* bank_name_edt;
    QLineEdit* card_no_edt;
    QComboBox* card_type_cmb;
    QComboBox* card_atrribute_cmb;
    QComboBox* member_cmb;
    QDateEdit* valid_dtp;
    QPlainTextEdit* remark_mem;
    QCheckBox* enable_chk = nullptr;
    QPushButton* ok_btn;
    QPushButton* cancel_btn;
};

} // namespace velkin
