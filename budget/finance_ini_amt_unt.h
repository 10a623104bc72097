// The opening balance dialog: the money the household starts its books with.
#pragma once

#include "ui/modal_dialog.h"

class QToolButton;

namespace velkin {

class MoneyEdit;
class Tjianpan_frm;

// "财务初始金额设置" (Tfinance_ini_amt_frm): the logged-in account's opening
// balance, shown and saved as its one entry. A refused or failed save keeps
// the dialog open with the input.
class Tfinance_ini_amt_frm final : public ModalDialog {
    Q_OBJECT
public:
    explicit Tfinance_ini_amt_frm(AppContext& ctx, QWidget* parent = nullptr);

    // "确定": checks and saves; false when refused or failed.
    bool save();

protected:
    void opening() override;
    void hideEvent(QHideEvent* event) override;

private:
    void openKeypad();

    Tjianpan_frm* keypad_;
    MoneyEdit* amt_edt;
    QToolButton* keypad_btn;
};

} // namespace velkin
