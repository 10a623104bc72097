// The bank account list, with balances.
#pragma once

#include "ui/list_window.h"

namespace velkin {

class BankAccountDialog;
class ShellServices;

// "银行资料": the family's bank accounts with their balances, and the add
// and edit dialogs.
class Tbank_res_frm final : public ListWindow {
    Q_OBJECT
public:
    explicit Tbank_res_frm(ShellServices& shell, QWidget* parent = nullptr);

    // Opening: every account of every ledger account.
    void init();

    void openAddDialog();
    void openEditDialog();
    // "删除", after the checks and the question.
    void deleteCurrent();

    // The two dialogs live as long as the main window.
    BankAccountDialog* addDialog();
    BankAccountDialog* editDialog();

private:
    ShellServices& shell_;
};

} // namespace velkin
