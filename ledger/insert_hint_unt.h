// The entry hints: the items booked today or in a period, most frequent first.
#pragma once

#include "ui/modal_dialog.h"
#include "data/ledger_side.h"

class QComboBox;
class QPlainTextEdit;

namespace velkin {

// "录入提示": the items booked today and, once a period is chosen, in that
// period, most frequent first.
class Tinsert_hint_frm : public ModalDialog {
    Q_OBJECT
public:
    Tinsert_hint_frm(AppContext& ctx, QWidget* parent = nullptr);

    // The book the hints are about.
    void setLedger(const LedgerSide& side);
    const LedgerSide& ledger() const { return *side_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPeriod(int index);

    const LedgerSide* side_ = &LedgerSide::payout();
    QPlainTextEdit* Memo1;
    QComboBox* cyc_cmb;
};

} // namespace velkin
