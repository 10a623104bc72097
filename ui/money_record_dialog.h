#pragma once

#include "ui/modal_dialog.h"

class QToolButton;

namespace velkin {

class MoneyEdit;
class ShellServices;
class Tjianpan_frm;

// A dialog that writes one money record (a budget, a debt, a bank
// movement): its amount with the on-screen keypad, "设置" buttons that
// leave for a settings window, the question before closing, and a form put
// back as it starts each time the program opens it.
class MoneyRecordDialog : public ModalDialog {
    Q_OBJECT
public:
    // "重     置": the form as on showing.
    virtual void resetForm() = 0;

protected:
    MoneyRecordDialog(ShellServices& shell, QWidget* parent);

    // Makes amt_edt and keypad_btn; called where the form places them, so
    // that they take their turn in the tab order.
    void makeAmountControls();
    void openKeypad();
    void hideKeypad();
    // Closes the dialog for a settings window.
    void openSettings(const QString& actionId);
    // "退出": asks first.
    void askExit();

    void opening() override { resetForm(); }
    void hideEvent(QHideEvent* event) override;

    ShellServices& shell_;
    MoneyEdit* amt_edt = nullptr;
    QToolButton* keypad_btn = nullptr;

private:
    Tjianpan_frm* keypad_;
};

} // namespace velkin
