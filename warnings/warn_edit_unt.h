// The warning rule edit dialog.
#pragma once

#include "ui/modal_dialog.h"
#include "warnings/warn_records.h"
#include "warnings/warn_wizard.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velkin {

// "财务预警设置": the properties of one rule. "确  定" saves and closes,
// "取  消" shows the stored rule again, "退  出" closes without saving.
class Twarn_edit_frm final : public ModalDialog {
    Q_OBJECT
public:
    Twarn_edit_frm(AppContext& ctx, QWidget* parent);

    // The rule shown when the dialog opens.
    void setRule(const WarnRule& rule);
    const WarnRule& rule() const { return rule_; }

    QLineEdit* name_edt;
    QLineEdit* amt_edt;
    QLineEdit* item_edt;
    QDateEdit* begin_dtp;
    QDateEdit* end_dtp;
    QLineEdit* cyc_edt;
    QRadioButton* every_rb;
    QRadioButton* once_rb;
    QComboBox* obj_cmb;
    QPushButton* ok_btn;
    QPushButton* cancel_btn;
    QPushButton* exit_btn;

protected:
    void opening() override;

private:
    void showStoredRule();
    void confirm();
    QWidget* fieldWidget(WarnCheck::Field field);

    WarnRule rule_;
};

} // namespace velkin
