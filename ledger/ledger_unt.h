// The everyday ledger windows: this period's expenditure or income.
#pragma once

#include "ledger/ledger_list_window.h"

namespace velkin {

class Tledger_entry_frm;

// The everyday ledger windows "财务支出" (payout_frm) and "财务收入"
// (income_frm): the logged-in account's rows entered in the display
// period, new entries, edits, deletion, hints, copying yesterday's entries,
// and a status line of this month's and today's totals.
class Tledger_frm : public LedgerListWindow {
    Q_OBJECT
public:
    Tledger_frm(ShellServices& shell, const LedgerSide& side, QWidget* parent = nullptr);

    // Loads the list and takes the view from [viewModule] viewModule.
    void init();
    // Opens the entry dialog once the window is on screen.
    void postEntryRequest();

    // "新增": the entry dialog.
    void openEntryDialog();
    // "复制昨天的帐务".
    void copyYesterdaysEntries();
    // "提示": the entry hints of this book.
    void showHints();

    // Made on first use and kept.
    Tledger_entry_frm* entryDialog();

protected:
    void refreshStatus() override;

private:
    Tledger_entry_frm* entryDialog_ = nullptr;
};

} // namespace velkin
