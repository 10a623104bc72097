/*
 * Builds the account dialog: a read-only code, an editable name, and three password boxes that are
 * enabled only while the change-password box is ticked. Opening reloads the first account and
 * clears the password boxes. confirm packs the fields into an AccountEdit and hands it to
 * saveAccount. On Saved it closes; otherwise it shows the result's message and puts the cursor on
 * the field at fault.
 */
#include "app/account_unt.h"

#include "app/dialog_parts.h"
#include "app/accounts.h"
#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/prompter.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

QLineEdit* passwordEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(20);
    makePasswordBox(edit);
    return edit;
}

} // namespace

Taccount_frm::Taccount_frm(AppContext& ctx, QWidget* parent) : ModalDialog(ctx, parent)
{
    setObjectName(QStringLiteral("Taccount_frm"));
    setWindowTitle(QStringLiteral("系统帐号管理"));

    CD_edt = new QLineEdit(this);
    CD_edt->setObjectName(QStringLiteral("CD_edt"));
    // The code is read-only because saveAccount finds the row by it; an edited code would direct
    // the update to another row.
    CD_edt->setReadOnly(true);
    Name_edt = new QLineEdit(this);
    Name_edt->setObjectName(QStringLiteral("Name_edt"));
    Name_edt->setMaxLength(40);

    auto* accountBox = new QGroupBox(QStringLiteral("帐号信息"), this);
    auto* accountForm = new QFormLayout(accountBox);
    accountForm->addRow(QStringLiteral("帐号编码："), CD_edt);
    accountForm->addRow(QStringLiteral("帐号名称："), Name_edt);

    pwd_chk = new QCheckBox(QStringLiteral("修改密码"), this);
    pwd_chk->setObjectName(QStringLiteral("pwd_chk"));
    oldpwd_edt = passwordEdit(this, "oldpwd_edt");
    // The old password is not held to the 20-character cap of the new ones.
    oldpwd_edt->setMaxLength(32767);
    newpwd_edt = passwordEdit(this, "newpwd_edt");
    agin_edt = passwordEdit(this, "agin_edt");

    auto* passwordBox = new QGroupBox(this);
    auto* passwordLayout = new QVBoxLayout(passwordBox);
    passwordLayout->addWidget(pwd_chk);
    auto* passwordForm = new QFormLayout;
    passwordForm->addRow(QStringLiteral("旧 密 码："), oldpwd_edt);
    passwordForm->addRow(QStringLiteral("新 密 码："), newpwd_edt);
    passwordForm->addRow(QStringLiteral("确认新密码："), agin_edt);
    passwordLayout->addLayout(passwordForm);
    connect(pwd_chk, &QCheckBox::toggled, this, &Taccount_frm::passwordToggled);

    QPushButton* ok = nullptr;
    QWidget* buttons = confirmCancelButtons(this, &ok);
    connect(ok, &QPushButton::clicked, this, &Taccount_frm::confirm);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(12);
    layout->addWidget(accountBox);
    layout->addWidget(passwordBox);
    layout->addWidget(buttons);
    Name_edt->setMinimumWidth(240);
}

void Taccount_frm::opening()
{
    // Reloads on opening so that fields from an earlier visit do not linger.
    load();
}

void Taccount_frm::load()
{
    try {
        const auto account = firstAccount(ctx());
        // With no account row both boxes are cleared; a DbError leaves them as they were and is
        // reported.
        CD_edt->setText(account ? account->accountCd : QString());
        Name_edt->setText(account ? account->accountName : QString());
    } catch (const DbError& e) {
        reportDbFailure(ctx().prompter(), e);
    }
    for (QLineEdit* edit : {oldpwd_edt, newpwd_edt, agin_edt})
        edit->clear();
    pwd_chk->setChecked(false);
    // Called directly because setChecked(false) emits toggled only when the state changes; this
    // keeps the boxes disabled on the first load.
    passwordToggled(false);
}

void Taccount_frm::passwordToggled(bool on)
{
    for (QLineEdit* edit : {oldpwd_edt, newpwd_edt, agin_edt})
        edit->setEnabled(on);
    if (on)
        oldpwd_edt->setFocus();
}

void Taccount_frm::confirm()
{
    AccountEdit edit;
    edit.accountCd = CD_edt->text();
    edit.accountName = Name_edt->text();
    edit.changePassword = pwd_chk->isChecked();
    edit.oldPassword = oldpwd_edt->text();
    edit.newPassword = newpwd_edt->text();
    edit.confirmation = agin_edt->text();

    const AccountEditResult result = saveAccount(ctx(), edit);
    // Only Saved closes the dialog; any other result keeps it open for correction.
    if (result == AccountEditResult::Saved) {
        accept();
        return;
    }
    const QString message = accountEditMessage(result);
    // A database failure is shown as an error, and failed checks as information.
    if (result == AccountEditResult::DatabaseFailed)
        ctx().prompter().error(kSystemTitle, message);
    else
        ctx().prompter().information(kSystemTitle, message);
    // Each result that has a field at fault gets that field focused and selected for retyping; any
    // other result leaves focus where it is.
    QLineEdit* focus = result == AccountEditResult::EmptyName          ? Name_edt
                       : result == AccountEditResult::WrongOldPassword ? oldpwd_edt
                       : result == AccountEditResult::PasswordsDiffer  ? newpwd_edt
                                                                       : nullptr;
    if (focus) {
        focus->setFocus();
        focus->selectAll();
    }
}

} // namespace velkin
