// The unlock dialog: the password when the program comes back from the tray.
#pragma once

#include "ui/modal_dialog.h"

class QLabel;
class QLineEdit;

namespace velkin {

// "密码验证": the logged-in account's password unlocks the program when it
// comes back from the notification area.
class Tpassword_frm final : public ModalDialog {
    Q_OBJECT
public:
    explicit Tpassword_frm(AppContext& ctx, QWidget* parent = nullptr);

    // When true, a successful unlock also opens the system settings.
    void setOpenSettingsAfterUnlock(bool open) { openSettingsAfterUnlock_ = open; }
    bool openSettingsAfterUnlock() const { return openSettingsAfterUnlock_; }

protected:
    void opening() override;

private:
    void confirm();

    QLabel* account_lbl1;
    QLineEdit* Edit1;
    bool openSettingsAfterUnlock_ = false;
};

} // namespace velkin
