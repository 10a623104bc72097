/*
 * Reads and writes t_sys_account: the login list, existence and password checks, the first account
 * for account management, and the saves for account management and first-run setup. Passwords are
 * compared with verifyPassword and new ones are stored through hashPassword. saveSetupAccount adds
 * its own checks and then hands the edit to saveAccount, which updates the account and its
 * t_sys_item name in one transaction. accountEditMessage turns each result into the text the
 * dialogs show.
 */
#include "app/accounts.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/password_hash.h"

namespace velkin {

namespace {

QString withoutBlanks(QString text)
{
    // Only the space character is removed; tabs and other whitespace stay. For example, " Home A "
    // becomes "HomeA".
    return text.remove(QLatin1Char(' '));
}

QString storedPassword(AppContext& ctx, const QString& accountCd)
{
    return ctx.db()
        .scalar(QStringLiteral("select account_pwd from t_sys_account where account_cd = :p1"),
                {{QStringLiteral("p1"), accountCd}})
        .toString();
}

} // namespace

QStringList loginAccountNames(AppContext& ctx)
{
    QStringList names;
    // Ordered by rowid so the login list keeps the table's insertion order.
    Statement statement(ctx.db(), QStringLiteral("select account_name from t_sys_account order by rowid"));
    while (statement.step())
        names << statement.value(0).toString();
    return names;
}

bool accountExists(AppContext& ctx, const QString& accountCd)
{
    // The test is count > 0, so duplicate codes still count as existing.
    return ctx.db()
               .scalar(QStringLiteral("select count(1) from t_sys_account where account_cd = :p1"),
                       {{QStringLiteral("p1"), accountCd}})
               .toInt()
           > 0;
}

LoginCheck checkLogin(AppContext& ctx, const QString& accountName, const QString& password)
{
    // Names match as the old book's engine matched them, without regard to
    // the case of Latin letters; an account spelt exactly so comes first.
    Statement statement(ctx.db(),
                        QStringLiteral("select a.account_name,a.account_pwd,a.account_cd from "
                                       "t_sys_account a where a.account_name = :p1 collate nocase "
                                       "order by a.account_name = :p1 desc, rowid"));
    statement.bind({{QStringLiteral("p1"), accountName}});
    LoginCheck check;
    // With no row the default result, NoAccount with an empty code, is returned.
    if (!statement.step())
        return check;
    // Only the first row counts; among equally ranked names the lowest rowid wins.
    check.accountCd = statement.value(2).toString();
    // The code is filled in even on a wrong password, so the caller learns which account was
    // tried.
    check.result = verifyPassword(statement.value(1).toString(), password)
                       ? LoginCheck::Result::Ok
                       : LoginCheck::Result::WrongPassword;
    return check;
}

bool accountPasswordMatches(AppContext& ctx, const QString& accountCd, const QString& password)
{
    return verifyPassword(storedPassword(ctx, accountCd), password);
}

std::optional<AccountRow> firstAccount(AppContext& ctx)
{
    // The lowest rowid is taken as the first account; an empty table gives nullopt.
    Statement statement(ctx.db(), QStringLiteral("select account_cd,account_name from "
                                                 "t_sys_account order by rowid"));
    if (!statement.step())
        return std::nullopt;
    return AccountRow{statement.value(0).toString(), statement.value(1).toString()};
}

AccountEditResult saveAccount(AppContext& ctx, const AccountEdit& edit)
{
    // The code is stripped of spaces before it is used in the where clauses, so " ZH_001" is
    // looked up as "ZH_001".
    const QString code = withoutBlanks(edit.accountCd);
    const QString name = withoutBlanks(edit.accountName);
    // This check comes before the transaction opens, so an empty name touches nothing.
    if (name.isEmpty())
        return AccountEditResult::EmptyName;
    try {
        Transaction transaction(ctx.db());
        // p1 and p3 serve both account updates and the t_sys_item update, which renames the item
        // whose item_cd equals the account code.
        const SqlParams params = {{QStringLiteral("p1"), name}, {QStringLiteral("p3"), code}};
        if (edit.changePassword) {
            // A wrong old password returns before any update runs.
            if (!verifyPassword(storedPassword(ctx, code), edit.oldPassword))
                return AccountEditResult::WrongOldPassword;
            if (edit.newPassword != edit.confirmation)
                return AccountEditResult::PasswordsDiffer;
            const QString hash = hashPassword(edit.newPassword);
            // An empty hash is treated as a failure and returns DatabaseFailed with nothing
            // written.
            if (hash.isEmpty())
                return AccountEditResult::DatabaseFailed;
            SqlParams withPassword = params;
            withPassword.insert(QStringLiteral("p2"), hash);
            ctx.db().exec(QStringLiteral("update t_sys_account set account_name = :p1,"
                                         "account_pwd = :p2 where account_cd = :p3"),
                          withPassword);
        } else {
            ctx.db().exec(
                QStringLiteral("update t_sys_account set account_name = :p1 where account_cd = :p3"),
                params);
        }
        // This runs on both branches, so the item name follows the account name whether or not the
        // password changes.
        ctx.db().exec(QStringLiteral("update t_sys_item set item_name = :p1 where item_cd = :p3"),
                      params);
        transaction.commit();
        return AccountEditResult::Saved;
    } catch (const DbError& e) {
        // The failure is logged, not shown; the caller shows accountEditMessage.
        logDbFailure(e, kDbFailure);
        return AccountEditResult::DatabaseFailed;
    }
}

AccountEditResult saveSetupAccount(AppContext& ctx, AccountEdit edit)
{
    // Setup always edits ZH_001, whatever code the caller passed.
    edit.accountCd = QStringLiteral("ZH_001");
    if (withoutBlanks(edit.accountName).isEmpty())
        return AccountEditResult::EmptyName;
    if (edit.changePassword) {
        try {
            // The old password is checked here before the new one, so a wrong old password is
            // reported ahead of an empty new one; saveAccount checks it again.
            if (!accountPasswordMatches(ctx, edit.accountCd, edit.oldPassword))
                return AccountEditResult::WrongOldPassword;
        } catch (const DbError& e) {
            logDbFailure(e, kDbFailure);
            return AccountEditResult::DatabaseFailed;
        }
        // An empty result from normalisedPassword gives EmptyNewPassword before anything is saved.
        if (normalisedPassword(edit.newPassword).isEmpty())
            return AccountEditResult::EmptyNewPassword;
    }
    return saveAccount(ctx, edit);
}

QString accountEditMessage(AccountEditResult result)
{
    switch (result) {
    case AccountEditResult::Saved:
        // Saved has no message; the return after the switch covers values outside the enum.
        return {};
    case AccountEditResult::EmptyName:
        return QStringLiteral("用户名称不能为空");
    case AccountEditResult::WrongOldPassword:
        return QStringLiteral("您输入的旧密码错误,请重新输入");
    case AccountEditResult::PasswordsDiffer:
        return QStringLiteral("两次输入的新密码不一致,请重新输入");
    case AccountEditResult::EmptyNewPassword:
        return QStringLiteral("新密码不能为空,请重新输入");
    case AccountEditResult::DatabaseFailed:
        return kDbFailure;
    }
    return {};
}

} // namespace velkin
