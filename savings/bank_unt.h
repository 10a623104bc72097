// The bank movement list: this period's deposits and withdrawals.
#pragma once

#include "savings/bank_list_window.h"
#include "ui/preset_amount_target.h"

#include <optional>

namespace velkin {

// "银行存储明细" (Tbank_frm): the logged-in account's deposits and
// withdrawals in the months of [DisplayCyc] bank, with new movements,
// edits and deletion.
class Tbank_frm : public BankListWindow, public PresetAmountTarget {
    Q_OBJECT
public:
    explicit Tbank_frm(ShellServices& shell, QWidget* parent = nullptr);

    // Loads the list and takes the view from [viewModule] viewModule.
    void init();

    // "新增": the add dialog, starting with the preset amount.
    void openAddDialog();
    // The amount new movements start with (bankPresetAmount); kept until
    // the window closes or it is set again.
    void setPresetAmount(double amount) { bankPresetAmount_ = amount; }
    double presetAmount() const { return bankPresetAmount_; }
    // Opens the add dialog (once the window is on screen) with `amount` for
    // its first movement only: a savings payment just booked.
    void offerNewRecord(double amount) override;

    // The program's add dialog, made on first use.
    BankMovementDialog* addDialog();

private:
    double bankPresetAmount_ = 0;
    std::optional<double> offeredAmount_;
};

} // namespace velkin
