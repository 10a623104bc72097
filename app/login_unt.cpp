/*
 * The login dialog. start() shows it non-modal and on top, shows the first-login message when
 * [login] isFirstLogin is "1", and loads the account names from the database. login() checks the
 * chosen name and password, writes the account into the application state and accepts. done()
 * turns any close into exactly one loggedIn or cancelled signal, depending on succeeded_. Database
 * errors are logged and leave the dialog open.
 */
#include "app/login_unt.h"

#include "app/accounts.h"
#include "app/app_icon.h"
#include "app/dialog_parts.h"
#include "data/failure_report.h"
#include "ui/modal_dialog.h"
#include "data/app_context.h"
#include "data/installation.h"
#include "data/prompter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

Tlogin_frm::Tlogin_frm(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("Tlogin_frm"));
    setWindowTitle(QStringLiteral("用户登录"));
    setWindowIcon(appIcon());
    // Keeps the window above other windows, with only a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // Non-modal: callers learn the outcome from loggedIn or cancelled, not from exec().
    setModal(false);

    QFrame* banner = dialogBanner(this, QStringLiteral("Velkin家庭财务管理系统"), QStringLiteral("请选择帐号并输入密码"));

    usr_cmb = new QComboBox(this);
    usr_cmb->setObjectName(QStringLiteral("usr_cmb"));
    usr_cmb->setEditable(false);
    pwd_edt = new QLineEdit(this);
    pwd_edt->setObjectName(QStringLiteral("pwd_edt"));
    makePasswordBox(pwd_edt);
    auto* form = new QFormLayout;
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    form->addRow(QStringLiteral("帐  号："), usr_cmb);
    form->addRow(QStringLiteral("密  码："), pwd_edt);

    auto* hint = new QPushButton(QStringLiteral("？"), this);
    hint->setObjectName(QStringLiteral("hint_btn"));
    hint->setToolTip(QStringLiteral("点击获取初始密码"));
    // Only the login button is the default, so Enter in the password box logs in rather than
    // pressing the hint or cancel button.
    hint->setAutoDefault(false);
    login_btn = new QPushButton(QStringLiteral("登录"), this);
    login_btn->setObjectName(QStringLiteral("login_btn"));
    login_btn->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cancel_btn"));
    cancel->setAutoDefault(false);
    connect(hint, &QPushButton::clicked, this, &Tlogin_frm::showInitialPassword);
    connect(login_btn, &QPushButton::clicked, this, &Tlogin_frm::login);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hint);
    buttons->addStretch();
    buttons->addWidget(login_btn);
    buttons->addWidget(cancel);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(24, 18, 24, 16);
    body->setSpacing(16);
    body->addLayout(form);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(0);
    layout->addWidget(banner);
    layout->addLayout(body);
    banner->setMinimumWidth(380);
}

QString Tlogin_frm::initialPasswordText() const
{
    return initialPassword(ctx_);
}

void Tlogin_frm::start()
{
    // Read for the settings dialog's sake; the password is always checked.
    (void)ctx_.settings().GetIniValue(QStringLiteral("login"), QStringLiteral("isPwd"));
    // The flag is only read here. Tmain_frm::runPostLogin sets it to "0" after it starts the setup
    // wizard, so this message appears on every start until then.
    if (ctx_.settings().GetIniValue(QStringLiteral("login"), QStringLiteral("isFirstLogin"))
        == QLatin1String("1")) {
        ctx_.prompter().information(
            kSystemTitle, QStringLiteral("欢迎您第一次登录本系统，系统的初始密码为%1，"
                                         "为了您的财务安全，请在登录后修改密码，谢谢^^")
                              .arg(initialPasswordText()));
    }
    // The list is cleared before it is filled, so calling start() again does not duplicate the
    // names.
    usr_cmb->clear();
    try {
        usr_cmb->addItems(loginAccountNames(ctx_));
    } catch (const DbError& e) {
        // Without a database the list stays empty; the login then does nothing.
        logDbFailure(e);
    }
    // Selects the first account, or nothing when the list is empty.
    usr_cmb->setCurrentIndex(usr_cmb->count() > 0 ? 0 : -1);
    adjustSize();
    show();
    // The dialog is centred after adjustSize() and show(), when the fixed-size layout has settled
    // its size.
    centreOnScreen(this);
    raise();
    activateWindow();
    pwd_edt->setFocus();
}

void Tlogin_frm::login()
{
    const QString name = usr_cmb->currentText();
    LoginCheck check;
    try {
        // A database error is logged and the dialog stays open for another try.
        check = checkLogin(ctx_, name, pwd_edt->text());
    } catch (const DbError& e) {
        logDbFailure(e);
        return;
    }
    switch (check.result) {
    case LoginCheck::Result::NoAccount:
        ctx_.prompter().information(kSystemTitle, QStringLiteral("帐号不存在，请重新选择要登录的帐号^^"));
        usr_cmb->setFocus();
        return;
    case LoginCheck::Result::WrongPassword:
        ctx_.prompter().information(kSystemTitle, QStringLiteral("帐号与密码不匹配，请重新输入^^"));
        pwd_edt->setFocus();
        // The wrong password is selected so the next typing replaces it.
        pwd_edt->selectAll();
        return;
    case LoginCheck::Result::Ok:
        break;
    }
    // The state is filled before accept(), because accept leads through done() to loggedIn, whose
    // receivers read these fields.
    AppState& state = ctx_.state();
    state.loginUserName = name;
    state.loginAccountCd = check.accountCd;
    state.isLoggedIn = true;
    succeeded_ = true;
    accept();
}

void Tlogin_frm::showInitialPassword()
{
    ctx_.prompter().information(kSystemTitle,
                                QStringLiteral("系统的初始密码为%1").arg(initialPasswordText()));
}

// Runs for accept, reject and the close button alike. finished_ stops a second done() call from
// sending a second signal, and the base call comes first so the dialog is already hidden when the
// receivers act.
void Tlogin_frm::done(int result)
{
    QDialog::done(result);
    if (finished_)
        return;
    finished_ = true;
    if (succeeded_) {
        emit loggedIn();
    } else {
        emit cancelled();
    }
}

} // namespace velkin
