/*
 * Drives the login window against a test context. Each test gets a fresh context with no one
 * logged in, sets the first-login flag, calls start(), and then acts on child widgets found by
 * object name. The prompter records every message instead of showing it, so tests read texts and
 * titles back from it. Outcomes are checked through the loggedIn and cancelled signals, window
 * visibility, and the login fields of AppState.
 */
#include "app/accounts.h"
#include "app/login_unt.h"
#include "data/app_context.h"
#include "support/test_context.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace velkin;

class LoginWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<Tlogin_frm> login;

    template <class T>
    T* control(const char* name)
    {
        // Q_ASSERT is compiled out in release builds, so there a renamed widget gives a null
        // pointer that the calling test dereferences.
        auto* widget = login->findChild<T*>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }
    void setFirstLogin(const char* value)
    {
        // The flag is stored as the text "1" or "0" under the "login" section of the settings.
        t->settings().setIniValue(QStringLiteral("login"), QStringLiteral("isFirstLogin"), QLatin1String(value));
    }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        AppState& state = t->ctx().state();
        // The state is cleared before the window exists, so the window reads a state in which no
        // one is logged in.
        state.loginAccountCd.clear();
        state.loginUserName.clear();
        state.isLoggedIn = false;
        // The window gets t->ctx(), so cleanup destroys it before the context it was given.
        login = std::make_unique<Tlogin_frm>(t->ctx());
    }
    void cleanup()
    {
        login.reset();
        t.reset();
    }

    void firstLoginTellsTheInitialPasswordFromTheSettings()
    {
        setFirstLogin("1");
        // A custom initial password, so the welcome text has to show this value and not a default
        // one.
        t->settings().setIniValue(QStringLiteral("login"), QStringLiteral("initPwd"), QStringLiteral("123abc"));
        login->start();
        // On a first login, start() produces exactly one message, and that message embeds the
        // initial password.
        QCOMPARE(t->prompter.texts(),
                 QStringList{QStringLiteral("欢迎您第一次登录本系统，系统的初始密码为123abc，"
                                            "为了您的财务安全，请在登录后修改密码，谢谢^^")});
        QCOMPARE(t->prompter.messages.first().title, QStringLiteral("系统提示"));
    }

    void laterLoginsShowTheAccountListOnly()
    {
        setFirstLogin("0");
        login->start();
        QVERIFY(t->prompter.messages.isEmpty());
        QVERIFY(login->isVisible());
        QCOMPARE(login->windowTitle(), QStringLiteral("用户登录"));
        QVERIFY(login->windowFlags() & Qt::WindowStaysOnTopHint);
        auto* accounts = control<QComboBox>("usr_cmb");
        QVERIFY(!accounts->isEditable());
        // One seeded account in a list that cannot be edited: the user picks an account and never
        // types a name.
        QCOMPARE(accounts->count(), 1);
        QCOMPARE(accounts->currentText(), QStringLiteral("系统管理员"));
        QCOMPARE(control<QLineEdit>("pwd_edt")->echoMode(), QLineEdit::Password);
    }

    void wrongPasswordKeepsTheWindowWithThePasswordSelected()
    {
        setFirstLogin("0");
        login->start();
        // The spy is created after start(), so it counts only what the button click sends.
        QSignalSpy loggedIn(login.get(), &Tlogin_frm::loggedIn);
        // A password that does not match the stored one.
        control<QLineEdit>("pwd_edt")->setText(QStringLiteral("907319"));
        control<QPushButton>("login_btn")->click();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("帐号与密码不匹配，请重新输入^^"));
        QVERIFY(login->isVisible());
        // The rejected text stays selected, so the next keystrokes replace it.
        QCOMPARE(control<QLineEdit>("pwd_edt")->selectedText(), QStringLiteral("907319"));
        QCOMPARE(loggedIn.size(), 0);
        QVERIFY(!t->ctx().state().isLoggedIn);
    }

    void accountRemovedMeanwhileIsReported()
    {
        setFirstLogin("0");
        login->start();
        // Every account is renamed after the list was filled, so the name still shown in the list
        // matches no row and the right password still fails with "account missing".
        t->db().exec(QStringLiteral("update t_sys_account set account_name = '别人'"));
        control<QLineEdit>("pwd_edt")->setText(QStringLiteral("907318"));
        control<QPushButton>("login_btn")->click();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("帐号不存在，请重新选择要登录的帐号^^"));
        QVERIFY(login->isVisible());
    }

    void rightPasswordLogsIn()
    {
        setFirstLogin("0");
        login->start();
        QSignalSpy loggedIn(login.get(), &Tlogin_frm::loggedIn);
        QSignalSpy cancelled(login.get(), &Tlogin_frm::cancelled);
        control<QLineEdit>("pwd_edt")->setText(QStringLiteral("907318"));
        // Pressing Return in the password field submits just as the button does.
        QTest::keyClick(control<QLineEdit>("pwd_edt"), Qt::Key_Return);
        QCOMPARE(loggedIn.size(), 1);
        QCOMPARE(cancelled.size(), 0);
        QVERIFY(!login->isVisible());
        const AppState& state = t->ctx().state();
        QVERIFY(state.isLoggedIn);
        QCOMPARE(state.loginAccountCd, QStringLiteral("ZH_001"));
        QCOMPARE(state.loginUserName, QStringLiteral("系统管理员"));
    }

    void passwordSetWithABlankLogsInAsTyped()
    {
        setFirstLogin("0");
        // saveAccount first changes the password to one that contains a space. The login must
        // accept it exactly as typed.
        AccountEdit edit{QStringLiteral("ZH_001"), QStringLiteral("系统管理员"), true,
                         QStringLiteral("907318"), QStringLiteral("my pass"), QStringLiteral("my pass")};
        QCOMPARE(saveAccount(t->ctx(), edit), AccountEditResult::Saved);
        login->start();
        QSignalSpy loggedIn(login.get(), &Tlogin_frm::loggedIn);
        control<QLineEdit>("pwd_edt")->setText(QStringLiteral("my pass"));
        control<QPushButton>("login_btn")->click();
        QVERIFY(t->prompter.messages.isEmpty());
        QCOMPARE(loggedIn.size(), 1);
    }

    // One data row for each way of leaving: the cancel button, Escape, and closing the window.
    void leavingWithoutLoginEndsTheProgram_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("取消") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close") << 2;
    }
    void leavingWithoutLoginEndsTheProgram()
    {
        QFETCH(int, way);
        setFirstLogin("0");
        login->start();
        QSignalSpy cancelled(login.get(), &Tlogin_frm::cancelled);
        // Each way has to emit cancelled exactly once and leave isLoggedIn false.
        if (way == 0)
            control<QPushButton>("cancel_btn")->click();
        else if (way == 1)
            QTest::keyClick(login.get(), Qt::Key_Escape);
        else
            login->close();
        QCOMPARE(cancelled.size(), 1);
        QVERIFY(!t->ctx().state().isLoggedIn);
    }

    void questionMarkTellsTheInitialPassword()
    {
        setFirstLogin("0");
        login->start();
        // The hint button reports the initial password through the prompter and carries its own
        // tooltip.
        control<QPushButton>("hint_btn")->click();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("系统的初始密码为907318"));
        QCOMPARE(control<QPushButton>("hint_btn")->toolTip(), QStringLiteral("点击获取初始密码"));
    }

    void withoutDatabaseTheLoginDoesNothing()
    {
        setFirstLogin("0");
        // The database is closed before start(), so the account list stays empty. A login click
        // then shows no message and the window stays open.
        t->db().close();
        login->start();
        QCOMPARE(control<QComboBox>("usr_cmb")->count(), 0);
        control<QPushButton>("login_btn")->click();
        QVERIFY(t->prompter.messages.isEmpty());
        QVERIFY(login->isVisible());
    }
};

QTEST_MAIN(LoginWindowTest)
#include "login_window_test.moc"
