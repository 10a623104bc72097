/*
 * Shows the modal dialog that sets the opening balance: a hint, a money box that accepts a sign,
 * an on-screen keypad and OK and Cancel. When the dialog opens, opening() loads the stored balance
 * into the box, or 0 when there is none. save parses the box, writes through saveOpeningBalance
 * and accepts only when that succeeds. The keypad is hidden on save and whenever the dialog hides.
 */
#include "budget/finance_ini_amt_unt.h"

#include "budget/opening_balance.h"
#include "data/app_context.h"
#include "data/entry_checks.h"
#include "data/prompter.h"
#include "ui/edit_helpers.h"
#include "ui/jianpan_unt.h"
#include "ui/money_edit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkin {

Tfinance_ini_amt_frm::Tfinance_ini_amt_frm(AppContext& ctx, QWidget* parent)
    : ModalDialog(ctx, parent), keypad_(new Tjianpan_frm(this))
{
    setObjectName(QStringLiteral("Tfinance_ini_amt_frm"));
    setWindowTitle(QStringLiteral("财务初始金额设置"));
    setPlacement(Placement::OnScreen);

    auto* hint = new QGroupBox(QStringLiteral("温馨提示"), this);
    auto* note = new QLabel(QStringLiteral("初始金额设置是为了能方便的掌握目前自己财务的整体情况,比如总节余."
                                           "因此在设置初始金额之前,请确保您之前没有设置过初始金额"),
                            hint);
    note->setWordWrap(true);
    note->setFixedWidth(320);
    auto* hintLayout = new QVBoxLayout(hint);
    hintLayout->addWidget(note);

    amt_edt = new MoneyEdit(this);
    amt_edt->setObjectName(QStringLiteral("amt_edt"));
    // What the household owed before it kept books is an opening balance too.
    amt_edt->setSignAllowed(true);
    keypad_btn = new QToolButton(this);
    keypad_btn->setObjectName(QStringLiteral("keypad_btn"));
    keypad_btn->setText(QStringLiteral("键盘"));
    keypad_btn->setToolTip(QStringLiteral("屏幕键盘"));
    // NoFocus keeps a click on the keypad button from taking the focus away from the amount box.
    keypad_btn->setFocusPolicy(Qt::NoFocus);
    connect(keypad_btn, &QToolButton::clicked, this, &Tfinance_ini_amt_frm::openKeypad);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(new QLabel(QStringLiteral("初始金额："), this));
    amountRow->addWidget(amt_edt, 1);
    amountRow->addWidget(keypad_btn);

    QPushButton* ok = dialogButton(this, "ok_btn", QStringLiteral("确定"));
    QPushButton* cancel = dialogButton(this, "cancel_btn", QStringLiteral("取消"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &Tfinance_ini_amt_frm::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(14);
    // SetFixedSize locks the dialog to the size its layout asks for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(hint);
    layout->addLayout(amountRow);
    layout->addLayout(buttons);
}

bool Tfinance_ini_amt_frm::save()
{
    // The keypad is hidden first, whatever the result of the save.
    keypad_->hide();
    const std::optional<double> amount = parseAmount(amt_edt->text());
    if (!amount) {
        ctx().prompter().information(kSystemTitle, QStringLiteral("您输入的金额不是有效的数值，请重新输入！"));
        amt_edt->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // When the save fails the dialog stays open and false is returned; no message is shown here.
    if (!saveOpeningBalance(ctx(), *amount))
        return false;
    accept();
    return true;
}

void Tfinance_ini_amt_frm::openKeypad()
{
    // The amount box gets the focus and the cursor moves to its end before the keypad pops up
    // beside the button.
    amt_edt->setFocus(Qt::OtherFocusReason);
    amt_edt->end(false);
    keypad_->popup(amt_edt, keypad_btn);
}

void Tfinance_ini_amt_frm::opening()
{
    // With no stored balance the box shows 0.
    amt_edt->setAmount(openingBalance(ctx()).value_or(0));
}

void Tfinance_ini_amt_frm::hideEvent(QHideEvent* event)
{
    // Hiding the keypad here covers every way the dialog closes, Cancel included.
    keypad_->hide();
    ModalDialog::hideEvent(event);
}

} // namespace velkin
