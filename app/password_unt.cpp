/*
 * Builds the unlock dialog and checks the typed password against the logged-in account. Each time
 * the dialog opens, opening() shows the account name and empties the field. confirm(), wired to
 * the OK button, asks accountPasswordMatches about the current account code and logs a database
 * error instead of letting it escape. On a match it marks the main window visible in the shared
 * state and accepts the dialog.
 */
#include "app/password_unt.h"

#include "app/dialog_parts.h"
#include "app/accounts.h"
#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/prompter.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

Tpassword_frm::Tpassword_frm(AppContext& ctx, QWidget* parent) : ModalDialog(ctx, parent)
{
    setObjectName(QStringLiteral("Tpassword_frm"));
    setPlacement(Placement::OnScreen);
    setWindowTitle(QStringLiteral("密码验证"));
    // Kept on top so the dialog is not covered by other windows; the message boxes it raises
    // follow this flag and stay on top as well.
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto* intro = new QLabel(QStringLiteral("程序已加锁，请输入当前帐号的密码以恢复显示。"), this);
    intro->setWordWrap(true);
    account_lbl1 = new QLabel(this);
    account_lbl1->setObjectName(QStringLiteral("account_lbl1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    makePasswordBox(Edit1);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("帐号："), account_lbl1);
    form->addRow(QStringLiteral("密码："), Edit1);

    QPushButton* ok = nullptr;
    QWidget* buttons = confirmCancelButtons(this, &ok);
    connect(ok, &QPushButton::clicked, this, &Tpassword_frm::confirm);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(12);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(buttons);
    Edit1->setMinimumWidth(220);
}

void Tpassword_frm::opening()
{
    account_lbl1->setText(ctx().state().loginUserName);
    // Cleared on every opening so an earlier attempt never remains in the field.
    Edit1->clear();
    Edit1->setFocus();
}

void Tpassword_frm::confirm()
{
    bool right = false;
    try {
        right = accountPasswordMatches(ctx(), ctx().state().loginAccountCd, Edit1->text());
    } catch (const DbError& e) {
        logDbFailure(e);
        right = false;
    }
    if (!right) {
        ctx().prompter().information(kSystemTitle, QStringLiteral("密码错误，请重新输入"));
        Edit1->setFocus();
        // Selecting the rejected text lets the next typing replace it.
        Edit1->selectAll();
        return;
    }
    // Set before accept() so the state already holds it when exec() returns to the caller.
    ctx().state().mainVisible = true;
    accept();
}

} // namespace velkin
