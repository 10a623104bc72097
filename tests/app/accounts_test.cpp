/*
 * Exercises the account functions against a fresh test database that starts with one login name,
 * 系统管理员, for account ZH_001. The tests cover login by name and password, the management edit
 * through saveAccount, the first-run edit through saveSetupAccount and the messages for refusals.
 * The fixture helpers read stored columns back, insert extra accounts with hashed passwords and
 * build AccountEdit values that rename ZH_001 or change its password. That lets each test compare
 * what was asked with what ended up in t_sys_account and t_sys_item.
 */
#include "app/accounts.h"
#include "data/app_context.h"
#include "data/password_hash.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

class AccountsTest : public ::testing::Test {
protected:
    test::TestContext t;

    // Reads one column of t_sys_account for an account. The column name comes from the tests
    // themselves, while the account code is bound as p1.
    QString stored(const char* column, const QString& code = QStringLiteral("ZH_001"))
    {
        return t.db()
            .scalar(QStringLiteral("select %1 from t_sys_account where account_cd = :p1").arg(QLatin1String(column)),
                    {{QStringLiteral("p1"), code}})
            .toString();
    }
    // Inserts a row straight into t_sys_account, with the password run through hashPassword so the
    // login checks meet a stored hash, not the plain text.
    void addAccount(const QString& code, const QString& name, const QString& password)
    {
        t.db().exec(QStringLiteral("insert into t_sys_account values (:p1, :p2, :p3)"),
                    {{QStringLiteral("p1"), code}, {QStringLiteral("p2"), name},
                     {QStringLiteral("p3"), hashPassword(password)}});
    }
    // An edit of ZH_001 that carries only a new name; the password fields are left unset.
    AccountEdit rename(const QString& name)
    {
        AccountEdit edit;
        edit.accountCd = QStringLiteral("ZH_001");
        edit.accountName = name;
        return edit;
    }
    // Keeps ZH_001's current name, so only the password part of the edit is under test.
    AccountEdit newPassword(const QString& oldPassword, const QString& password, const QString& again)
    {
        AccountEdit edit = rename(QStringLiteral("系统管理员"));
        edit.changePassword = true;
        edit.oldPassword = oldPassword;
        edit.newPassword = password;
        edit.confirmation = again;
        return edit;
    }
};

TEST_F(AccountsTest, LoginChecksNameAndPasswordExactly)
{
    const QString admin = QStringLiteral("系统管理员");
    EXPECT_EQ(loginAccountNames(t.ctx()), QStringList{admin});

    // A matching name and password return Ok together with the account's code.
    const LoginCheck ok = checkLogin(t.ctx(), admin, QStringLiteral("907318"));
    EXPECT_EQ(ok.result, LoginCheck::Result::Ok);
    EXPECT_EQ(ok.accountCd, QStringLiteral("ZH_001"));

    // One extra character or an empty password counts as a wrong password, while an unknown name
    // gives the separate NoAccount result.
    EXPECT_EQ(checkLogin(t.ctx(), admin, QStringLiteral("9073180")).result,
              LoginCheck::Result::WrongPassword);
    EXPECT_EQ(checkLogin(t.ctx(), admin, QString()).result, LoginCheck::Result::WrongPassword);
    EXPECT_EQ(checkLogin(t.ctx(), QStringLiteral("无此人"), QStringLiteral("907318")).result,
              LoginCheck::Result::NoAccount);
}

TEST_F(AccountsTest, LetterCaseOfThePasswordCounts)
{
    addAccount(QStringLiteral("ZH_002"), QStringLiteral("妈妈"), QStringLiteral("Secret"));
    EXPECT_EQ(checkLogin(t.ctx(), QStringLiteral("妈妈"), QStringLiteral("Secret")).result, LoginCheck::Result::Ok);
    EXPECT_EQ(checkLogin(t.ctx(), QStringLiteral("妈妈"), QStringLiteral("secret")).result,
              LoginCheck::Result::WrongPassword);
    EXPECT_TRUE(accountPasswordMatches(t.ctx(), QStringLiteral("ZH_002"), QStringLiteral("Secret")));
    // A string with quotes is compared as a plain password and fails like any other.
    EXPECT_FALSE(accountPasswordMatches(t.ctx(), QStringLiteral("ZH_002"), QStringLiteral("x' or '1'='1")));
    // An unknown account code returns false rather than an error.
    EXPECT_FALSE(accountPasswordMatches(t.ctx(), QStringLiteral("ZH_404"), QStringLiteral("Secret")));
}

TEST_F(AccountsTest, ManagementAlwaysEditsTheFirstAccount)
{
    // ZH_000 sorts before ZH_001 by code, yet firstAccount still returns ZH_001, so its order is
    // not ascending by code.
    addAccount(QStringLiteral("ZH_000"), QStringLiteral("后加的"), QStringLiteral("1"));
    const auto first = firstAccount(t.ctx());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->accountCd, QStringLiteral("ZH_001"));
    EXPECT_EQ(first->accountName, QStringLiteral("系统管理员"));
}

TEST_F(AccountsTest, RenamingAlsoRenamesTheAccountItem)
{
    // The name is saved with every space removed, inside as well as at the ends, and the ZH_001
    // row of t_sys_item is renamed too. The stored password still verifies.
    EXPECT_EQ(saveAccount(t.ctx(), rename(QStringLiteral(" 张 三 "))), AccountEditResult::Saved);
    EXPECT_EQ(stored("account_name"), QStringLiteral("张三"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select item_name from t_sys_item where item_cd = 'ZH_001'")).toString(),
              QStringLiteral("张三"));
    EXPECT_TRUE(verifyPassword(stored("account_pwd"), QStringLiteral("907318")));
}

TEST_F(AccountsTest, RefusalsLeaveEverythingUnchanged)
{
    const QString hashBefore = stored("account_pwd");
    const struct {
        AccountEdit edit;
        AccountEditResult expected;
    } cases[] = {
        {rename(QString()), AccountEditResult::EmptyName},
        {rename(QStringLiteral("   ")), AccountEditResult::EmptyName},
        {newPassword(QStringLiteral("wrong"), QStringLiteral("a"), QStringLiteral("a")),
         AccountEditResult::WrongOldPassword},
        {newPassword(QStringLiteral("907318"), QStringLiteral("a"), QStringLiteral("b")),
         AccountEditResult::PasswordsDiffer},
    };
    // Each refusal returns its own result and leaves both the name and the password hash as they
    // were.
    for (const auto& c : cases) {
        EXPECT_EQ(saveAccount(t.ctx(), c.edit), c.expected);
        EXPECT_EQ(stored("account_name"), QStringLiteral("系统管理员"));
        EXPECT_EQ(stored("account_pwd"), hashBefore);
    }
    EXPECT_EQ(accountEditMessage(AccountEditResult::EmptyName), QStringLiteral("用户名称不能为空"));
    EXPECT_EQ(accountEditMessage(AccountEditResult::WrongOldPassword),
              QStringLiteral("您输入的旧密码错误,请重新输入"));
    EXPECT_EQ(accountEditMessage(AccountEditResult::PasswordsDiffer),
              QStringLiteral("两次输入的新密码不一致,请重新输入"));
}

TEST_F(AccountsTest, APasswordSetWithBlanksOpensTheAccountAsTyped)
{
    // The password is saved with its blanks removed, so the hash verifies for the joined text.
    // Login then accepts the typed form with inner blanks, none or outer ones, but letter case
    // still counts.
    ASSERT_EQ(saveAccount(t.ctx(), newPassword(QStringLiteral("907318"), QStringLiteral("my pass"),
                                               QStringLiteral("my pass"))),
              AccountEditResult::Saved);
    const QString hash = stored("account_pwd");
    EXPECT_FALSE(hash.contains(QStringLiteral("mypass")));
    EXPECT_TRUE(verifyPassword(hash, QStringLiteral("mypass")));

    const QString admin = QStringLiteral("系统管理员");
    for (const QString& typed : {QStringLiteral("my pass"), QStringLiteral("mypass"), QStringLiteral(" my pass ")}) {
        EXPECT_EQ(checkLogin(t.ctx(), admin, typed).result, LoginCheck::Result::Ok) << typed.toStdString();
        EXPECT_TRUE(accountPasswordMatches(t.ctx(), QStringLiteral("ZH_001"), typed)) << typed.toStdString();
    }
    EXPECT_EQ(checkLogin(t.ctx(), admin, QStringLiteral("My pass")).result, LoginCheck::Result::WrongPassword);

    // The old password is checked the same way when it is changed again.
    EXPECT_EQ(saveAccount(t.ctx(), newPassword(QStringLiteral("my pass"), QStringLiteral("x"), QStringLiteral("x"))),
              AccountEditResult::Saved);
    EXPECT_EQ(checkLogin(t.ctx(), admin, QStringLiteral("x")).result, LoginCheck::Result::Ok);
}

TEST_F(AccountsTest, AccountNamesMatchWithoutRegardToLatinLetterCase)
{
    // Three extra accounts, two of which differ only in letter case.
    addAccount(QStringLiteral("ZH_002"), QStringLiteral("Mama"), QStringLiteral("m"));
    addAccount(QStringLiteral("ZH_003"), QStringLiteral("TOM"), QStringLiteral("t1"));
    addAccount(QStringLiteral("ZH_004"), QStringLiteral("tom"), QStringLiteral("t2"));
    const struct {
        const char* name;
        const char* password;
        LoginCheck::Result result;
        const char* accountCd;
    } cases[] = {
        {"mama", "m", LoginCheck::Result::Ok, "ZH_002"},
        {"MAMA", "x", LoginCheck::Result::WrongPassword, "ZH_002"},
        {"tom", "t2", LoginCheck::Result::Ok, "ZH_004"}, // the exact spelling wins
        {"TOM", "t1", LoginCheck::Result::Ok, "ZH_003"},
        {"Tom", "t1", LoginCheck::Result::Ok, "ZH_003"}, // else the first in the table
        {"Mam", "m", LoginCheck::Result::NoAccount, ""},
    };
    for (const auto& c : cases) {
        // A wrong password still reports the matched account code, as the MAMA case shows, while a
        // name that is only a prefix finds nothing.
        const LoginCheck check = checkLogin(t.ctx(), QString::fromLatin1(c.name), QString::fromLatin1(c.password));
        EXPECT_EQ(check.result, c.result) << c.name;
        EXPECT_EQ(check.accountCd, QString::fromLatin1(c.accountCd)) << c.name;
    }
}

TEST_F(AccountsTest, EmptyNewPasswordIsAccepted)
{
    // saveAccount accepts an empty new password, and login then takes an empty one; the setup step
    // below refuses the same edit.
    ASSERT_EQ(saveAccount(t.ctx(), newPassword(QStringLiteral("907318"), QString(), QString())),
              AccountEditResult::Saved);
    EXPECT_EQ(checkLogin(t.ctx(), QStringLiteral("系统管理员"), QString()).result, LoginCheck::Result::Ok);
}

// The first-run setup checks in the order the user fills the page, and a
// new password must hold something.
TEST_F(AccountsTest, SetupAccountStepRefusesEmptyNamesAndPasswords)
{
    // The cases run in the order the page is filled: a blank name, then a wrong old password, then
    // a new password of blanks only, then a mismatch. The second case shows that the old password
    // is checked before the new one is found empty.
    const struct {
        const char* name;
        bool change;
        const char* oldPassword;
        const char* newPassword;
        const char* again;
        AccountEditResult expected;
    } cases[] = {
        {"  ", false, "", "", "", AccountEditResult::EmptyName},
        {"爸 爸", true, "wrong", "  ", "  ", AccountEditResult::WrongOldPassword},
        {"爸 爸", true, "907318", " ", " ", AccountEditResult::EmptyNewPassword},
        {"爸 爸", true, "907318", "abc", "abd", AccountEditResult::PasswordsDiffer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountEdit edit;
        edit.accountCd = QStringLiteral("ZH_002"); // the step always edits the system account
        edit.accountName = QString::fromUtf8(c.name);
        edit.changePassword = c.change;
        edit.oldPassword = QString::fromUtf8(c.oldPassword);
        edit.newPassword = QString::fromUtf8(c.newPassword);
        edit.confirmation = QString::fromUtf8(c.again);
        EXPECT_EQ(saveSetupAccount(t.ctx(), edit), c.expected);
        // No refusal touches the stored name of ZH_001.
        EXPECT_EQ(stored("account_name"), QStringLiteral("系统管理员"));
    }

    // A full, valid edit: the name is trimmed, ZH_001 and its item are renamed and the new
    // password logs in.
    AccountEdit edit = newPassword(QStringLiteral("907318"), QStringLiteral("newpw"), QStringLiteral("newpw"));
    edit.accountName = QStringLiteral(" 爸爸 ");
    ASSERT_EQ(saveSetupAccount(t.ctx(), edit), AccountEditResult::Saved);
    EXPECT_EQ(stored("account_name"), QStringLiteral("爸爸"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select item_name from t_sys_item where item_cd = 'ZH_001'")).toString(),
              QStringLiteral("爸爸"));
    EXPECT_EQ(checkLogin(t.ctx(), QStringLiteral("爸爸"), QStringLiteral("newpw")).result, LoginCheck::Result::Ok);
}

TEST_F(AccountsTest, DatabaseFailureIsReported)
{
    // With the database closed, saveAccount reports DatabaseFailed as a result, while
    // loginAccountNames throws DbError, so callers must handle the two differently.
    t.db().close();
    EXPECT_EQ(saveAccount(t.ctx(), rename(QStringLiteral("新名"))), AccountEditResult::DatabaseFailed);
    EXPECT_THROW(loginAccountNames(t.ctx()), DbError);
}

} // namespace
