/*
 * Base for record dialogs. Each one opens in the middle of the screen and owns one on-screen
 * keypad for its amount box. Subclasses make the amount controls with makeAmountControls() and
 * wire their buttons to the helpers below.
 */
#include "ui/money_record_dialog.h"

#include "data/app_context.h"
#include "data/prompter.h"
#include "ui/jianpan_unt.h"
#include "ui/money_edit.h"
#include "ui/shell_services.h"

#include <QToolButton>

namespace velkin {

MoneyRecordDialog::MoneyRecordDialog(ShellServices& shell, QWidget* parent)
    : ModalDialog(shell.context(), parent), shell_(shell), keypad_(new Tjianpan_frm(this))
{
    setPlacement(Placement::OnScreen);
}

void MoneyRecordDialog::makeAmountControls()
{
    amt_edt = new MoneyEdit(this);
    amt_edt->setObjectName(QStringLiteral("amt_edt"));
    keypad_btn = new QToolButton(this);
    keypad_btn->setObjectName(QStringLiteral("keypad_btn"));
    keypad_btn->setText(QStringLiteral("键盘"));
    keypad_btn->setToolTip(QStringLiteral("屏幕键盘"));
    // NoFocus keeps a click on the button from taking the focus off the amount box.
    keypad_btn->setFocusPolicy(Qt::NoFocus);
    connect(keypad_btn, &QToolButton::clicked, this, &MoneyRecordDialog::openKeypad);
}

void MoneyRecordDialog::openKeypad()
{
    // Focusing first turns the box into its plain number, then the caret goes to its end with
    // nothing selected.
    amt_edt->setFocus(Qt::OtherFocusReason);
    amt_edt->end(false);
    keypad_->popup(amt_edt, keypad_btn);
}

void MoneyRecordDialog::hideKeypad()
{
    keypad_->hide();
}

void MoneyRecordDialog::openSettings(const QString& actionId)
{
    // The dialog closes before the command runs, so the settings window does not stack on this
    // modal one.
    reject();
    shell_.runCommand(actionId);
}

void MoneyRecordDialog::askExit()
{
    if (ctx().prompter().question(kSystemTitle, QStringLiteral("您确认要关闭当前窗口吗？")))
        reject();
}

void MoneyRecordDialog::hideEvent(QHideEvent* event)
{
    keypad_->hide();
    ModalDialog::hideEvent(event);
}

} // namespace velkin
