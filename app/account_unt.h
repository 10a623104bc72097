// The account dialog: rename the login account and change its password.
#pragma once

#include "ui/modal_dialog.h"

class QCheckBox;
class QLineEdit;

namespace velkin {

// "系统帐号管理": renames the account and changes its password. It always
// edits the first account of the table.
class Taccount_frm final : public ModalDialog {
    Q_OBJECT
public:
    explicit Taccount_frm(AppContext& ctx, QWidget* parent = nullptr);

protected:
    void opening() override;

private:
    void load();
    void passwordToggled(bool on);
    void confirm();

    QLineEdit* CD_edt;
    QLineEdit* Name_edt;
    QCheckBox* pwd_chk;
    QLineEdit* oldpwd_edt;
    QLineEdit* newpwd_edt;
    QLineEdit* agin_edt;
};

} // namespace velkin
