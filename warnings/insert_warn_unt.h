// The entry-time warning: a new expenditure passes its item's limit.
#pragma once

#include "ui/modal_dialog.h"
#include "warnings/insert_warn.h"

class QCheckBox;
class QLineEdit;

namespace velkin {

// "录入预警" (Tinsert_warn_frm): tells the user that a new expenditure
// passes its item's limit; "知道了，这个月不要再提醒" silences the item
// until the month ends.
class Tinsert_warn_frm final : public ModalDialog {
    Q_OBJECT
public:
    Tinsert_warn_frm(AppContext& ctx, QWidget* parent = nullptr);

    void showWarning(const InsertWarning& warning);
    // "确定": silences the item when asked to, then closes.
    void confirm();

private:
    InsertWarning warning_;
    QLineEdit* consum_amt_edt;
    QLineEdit* warn_amt_edt;
    QLineEdit* rate_edt;
    QCheckBox* remind_chk;
};

// The check an expenditure entry runs before it saves: shows the warning
// when there is one (modal, in front of `parent`). The entry is saved
// whatever it says.
void checkInsertWarn(AppContext& ctx, QWidget* parent, const QString& itemCd, const QString& memberCd, double amount);

} // namespace velkin
