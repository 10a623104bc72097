// The welcome window that leads to the warning and schedule wizards.
#pragma once

#include "ui/modal_dialog.h"

class QCheckBox;
class QPushButton;

namespace velkin {

class ShellServices;

// "欢迎窗口": introduces the two features that need setting up (warning
// rules and posting schedules) and leads to their wizards.
class Twelcome_frm final : public ModalDialog {
    Q_OBJECT
public:
    Twelcome_frm(ShellServices& shell, QWidget* parent = nullptr);

protected:
    void opening() override;

private:
    void setUpWarnings();
    void setUpSchedules();
    void closeAndRemember();

    ShellServices& shell_;
    QCheckBox* show_chk;
    QPushButton* warn_btn;
    QPushButton* autoer_btn;
};

} // namespace velkin
