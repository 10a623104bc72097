#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velkin {

class AppContext;

// The login accounts (t_sys_account). Passwords are kept only as salted
// hashes. Reads throw DbError; the windows decide what the user is told.

// Account names for the login list, in table order.
QStringList loginAccountNames(AppContext& ctx);

// Whether the account is still in the (perhaps just restored) book.
// Throws DbError.
bool accountExists(AppContext& ctx, const QString& accountCd);

struct LoginCheck {
    enum class Result { Ok, NoAccount, WrongPassword };
    Result result = Result::NoAccount;
    QString accountCd;
};
// Checks a login: the account of that name (letter case of Latin letters
// aside; an exact match first) and its password (letter case counts; blanks
// are dropped as when it was set).
LoginCheck checkLogin(AppContext& ctx, const QString& accountName, const QString& password);

// True when the account's stored password is this one (unlocking).
bool accountPasswordMatches(AppContext& ctx, const QString& accountCd, const QString& password);

// The account that account management edits: always the first of the table.
struct AccountRow {
    QString accountCd;
    QString accountName;
};
std::optional<AccountRow> firstAccount(AppContext& ctx);

// What account management saves.
struct AccountEdit {
    QString accountCd;
    QString accountName;
    bool changePassword = false;
    QString oldPassword;
    QString newPassword;
    QString confirmation;
};

enum class AccountEditResult {
    Saved,
    EmptyName,          // "用户名称不能为空"
    WrongOldPassword,   // "您输入的旧密码错误,请重新输入"
    PasswordsDiffer,    // "两次输入的新密码不一致,请重新输入"
    EmptyNewPassword,   // "新密码不能为空,请重新输入" (first-run setup)
    DatabaseFailed,     // "数据库异常！请联系软件开发者"
};

// Checks and saves in one transaction: the account's name (and, when asked,
// its new password), and the name of its row in t_sys_item so that ledger
// lists show the new name. Blanks are removed from the code, the name and
// (through normalisedPassword) the new password before they are written.
AccountEditResult saveAccount(AppContext& ctx, const AccountEdit& edit);

// The first-run setup's account step: as saveAccount on the system
// account 'ZH_001', but a new password must not be empty (blanks removed).
AccountEditResult saveSetupAccount(AppContext& ctx, AccountEdit edit);

// The message for a result other than Saved (title "系统提示").
QString accountEditMessage(AccountEditResult result);

} // namespace velkin
