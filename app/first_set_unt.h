// The first-run wizard: account, look, skin, opening balance and items.
#pragma once

#include "ui/modal_dialog.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace velkin {

class MoneyEdit;
class ShellServices;
class Tjianpan_frm;

// "系统设置": the setup wizard of the first login. Steps 0 "提示", 1 "用户",
// 2 "界面", 3 "皮肤", then 5 "初始金额" before 4 "科目": the opening balance
// comes before the item page.
class Tfirst_set_frm final : public ModalDialog {
    Q_OBJECT
public:
    explicit Tfirst_set_frm(ShellServices& shell, QWidget* parent = nullptr);

    int step() const { return step_; }

private:
    QWidget* welcomePage();
    QWidget* userPage();
    QWidget* startPage();
    QWidget* skinPage();
    QWidget* itemPage();
    QWidget* balancePage();
    void goTo(int step);
    void forward();
    void middle();
    void back();
    bool saveUser();
    bool saveBalance();

    ShellServices& shell_;
    int step_ = 0;
    QStackedWidget* pages_;
    QPushButton* prior_btn;
    QPushButton* middle_btn;
    QPushButton* next_btn;
    QLineEdit* Name_edt;
    QCheckBox* pwd_chk;
    QLineEdit* oldpwd_edt;
    QLineEdit* newpwd_edt;
    QLineEdit* agin_edt;
    QComboBox* frm_cmb;
    QButtonGroup* skins_;
    MoneyEdit* amt_edt;
    Tjianpan_frm* keypad_ = nullptr;
};

} // namespace velkin
