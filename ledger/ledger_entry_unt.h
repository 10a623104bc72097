// The entry dialog of the ledgers: add or edit one expenditure or income.
#pragma once

#include "data/entry_checks.h"
#include "data/ledger_side.h"
#include "ledger/entry_form.h"
#include "masterdata/item_selection.h"
#include "ui/modal_dialog.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace velkin {

class MoneyEdit;
class ShellServices;
class Tjianpan_frm;

// The entry dialogs ("支出入账", "收入入账": payout_add_frm, income_add_frm)
// and the edit dialogs ("支出编辑", "财务数据编辑": payout_edit_frm,
// income_edit_frm) of both books: one form, configured by the book and the
// mode. An entry dialog saves and starts afresh ("存盘继续") or closes
// ("存盘退出"); an edit dialog writes over the row it was given ("确定").
// Whenever a row was written, entrySaved() tells the opening window to
// reload. A failed write keeps everything the user typed.
class Tledger_entry_frm : public ModalDialog, public ItemSelTarget {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    Tledger_entry_frm(ShellServices& shell, const LedgerSide& side, Mode mode, QWidget* parent = nullptr);

    const LedgerSide& side() const { return side_; }
    Mode mode() const { return mode_; }
    // The item selection dialog's name for this dialog, e.g. "payout_add_frm".
    QString targetName() const;

    // Entry: empties the form (today, no item, zero amount) and fills the
    // member and payment lists by use.
    void resetForm();
    // Edit: shows the row to be edited.
    void editRow(const EntryForm& row);
    // What the form holds (the amount as checked last).
    EntryForm form() const;

    void setSelectedItem(const QString& code, const QString& fullName) override;
    void closeForItemEditing() override;

    Tjianpan_frm* keypad() const { return keypad_; }

signals:
    void entrySaved();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QLayout* buildButtons();
    void fillLists();
    void chooseItem();
    void openKeypad();
    void openSettings(const QString& actionId);
    // Runs the checks; on failure focuses where they say.
    bool checked();
    void saveNew(bool keepOpen);
    // Whether the chosen form of payment is a savings account ('CWFS_02').
    bool paidFromSavings();
    // The movement window with the amount just saved as its preset.
    void openSavings();
    void saveEdit();
    void askExit();

    ShellServices& shell_;
    const LedgerSide& side_;
    const Mode mode_;
    EntryRules rules_;
    EntryForm editedRow_;
    QString itemCd_;
    double amount_ = 0;
    Tjianpan_frm* keypad_;

    QDateEdit* date_dtp;
    QLineEdit* item_full_name_edt;
    QPushButton* item_btn;
    QPushButton* SpeedButton4 = nullptr;
    MoneyEdit* amt_edt;
    QToolButton* SpeedButton3;
    QComboBox* user_cmb;
    QPushButton* SpeedButton1 = nullptr;
    QComboBox* finance_way_cmb;
    QPlainTextEdit* remark_mem;
};

} // namespace velkin
