/*
 * Drives the account, password, hot-key hint, welcome, help and about windows through their named
 * child widgets, with a new TestContext for each test. The local FakeShell stands in for the main
 * window: it records the ids passed to runCommand and openChild, and reports as available only the
 * ids listed in available. The tests check the prompter's messages, the ini settings, the account
 * row in the database, the application state and the clipboard.
 */
#include "app/about_unt.h"
#include "app/account_unt.h"
#include "app/command_table.h"
#include "app/help_manual.h"
#include "app/help_window.h"
#include "app/hotkey_hit_unt.h"
#include "app/password_unt.h"
#include "ui/shell_services.h"
#include "app/welcome_unt.h"
#include "data/app_context.h"
#include "data/password_hash.h"
#include "masterdata/item_selection.h"
#include "support/modal_helper.h"
#include "support/test_context.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTest>

#include <memory>

using namespace velkin;
using velkin::test::whenModal;

namespace {

// The main window as the welcome window sees it: records what it is asked.
class FakeShell final : public ShellServices {
public:
    // Keeps a reference only, so the context must outlive the shell.
    explicit FakeShell(AppContext& ctx) : ctx_(ctx) {}
    AppContext& context() override { return ctx_; }
    // No main window, so dialogs built from this shell get no parent.
    QWidget* mainWindow() override { return nullptr; }
    void runCommand(const QString& id) override
    {
        calls << id;
    }
    // Adds "+init" to the recorded id when withInit is set, so a test can tell openChild("warn",
    // true) apart from a plain call. No window is created.
    QWidget* openChild(const QString& id, bool withInit) override
    {
        calls << id + (withInit ? QStringLiteral("+init") : QString());
        return nullptr;
    }
    // Empty by default, so every command counts as unavailable until a test fills available.
    bool isAvailable(const QString& id) const override { return available.contains(id); }
    ItemSelTargets& itemSelTargets() override { return targets; }
    ItemSelTargets targets;
    // These members do nothing and report success, because the welcome window tests never depend
    // on them.
    void reloadGridColour() override {}
    void reloadAutoHideInterval() override {}
    void applySkin(int) override {}
    bool registerHideHotKey(const QString&) override { return true; }
    bool closeAllWindows() override { return true; }
    void bookReplaced() override {}

    QStringList available;
    QStringList calls;

private:
    AppContext& ctx_;
};

} // namespace

class ShellDialogsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;

    QString setting(const char* section, const char* key)
    {
        return t->settings().GetIniValue(QLatin1String(section), QLatin1String(key));
    }
    template <class T>
    static T* child(QWidget* parent, const char* name)
    {
        auto* widget = parent->findChild<T*>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }
    // Reads ZH_001's stored name, to tell whether the account dialog wrote anything.
    QString storedName()
    {
        return t->db().scalar(QStringLiteral("select account_name from t_sys_account where account_cd = 'ZH_001'")).toString();
    }

private slots:
    void init() { t = std::make_unique<test::TestContext>(); }
    void cleanup() { t.reset(); }

    // ---- 系统帐号管理 ----

    void accountDialogShowsTheFirstAccountWithPasswordsOff()
    {
        Taccount_frm dialog(t->ctx());
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("系统帐号管理"));
        QCOMPARE(child<QLineEdit>(&dialog, "CD_edt")->text(), QStringLiteral("ZH_001"));
        QCOMPARE(child<QLineEdit>(&dialog, "Name_edt")->text(), QStringLiteral("系统管理员"));
        QCOMPARE(child<QLineEdit>(&dialog, "Name_edt")->maxLength(), 40);
        QCOMPARE(child<QLineEdit>(&dialog, "newpwd_edt")->maxLength(), 20);
        // Passwords start off, so the three password fields are disabled until pwd_chk is ticked.
        for (const char* box : {"oldpwd_edt", "newpwd_edt", "agin_edt"})
            QVERIFY(!child<QLineEdit>(&dialog, box)->isEnabled());
        child<QCheckBox>(&dialog, "pwd_chk")->setChecked(true);
        for (const char* box : {"oldpwd_edt", "newpwd_edt", "agin_edt"})
            QVERIFY(child<QLineEdit>(&dialog, box)->isEnabled());
        dialog.reject();
    }

    // Feeds an empty name, then a wrong old password, then two new passwords that differ. Each is
    // refused with its own message, the dialog stays open and the stored name is unchanged. Only
    // the matching pair is saved.
    void accountDialogReportsEachRefusalAndKeepsTheInput()
    {
        Taccount_frm dialog(t->ctx());
        dialog.show();
        auto* name = child<QLineEdit>(&dialog, "Name_edt");
        name->clear();
        child<QPushButton>(&dialog, "ok_btn")->click();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("用户名称不能为空"));
        QVERIFY(dialog.isVisible());

        name->setText(QStringLiteral("爸爸"));
        child<QCheckBox>(&dialog, "pwd_chk")->setChecked(true);
        child<QLineEdit>(&dialog, "oldpwd_edt")->setText(QStringLiteral("nope"));
        child<QPushButton>(&dialog, "ok_btn")->click();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("您输入的旧密码错误,请重新输入"));

        child<QLineEdit>(&dialog, "oldpwd_edt")->setText(QStringLiteral("907318"));
        child<QLineEdit>(&dialog, "newpwd_edt")->setText(QStringLiteral("a1"));
        child<QLineEdit>(&dialog, "agin_edt")->setText(QStringLiteral("a2"));
        child<QPushButton>(&dialog, "ok_btn")->click();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("两次输入的新密码不一致,请重新输入"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(storedName(), QStringLiteral("系统管理员"));

        child<QLineEdit>(&dialog, "agin_edt")->setText(QStringLiteral("a1"));
        child<QPushButton>(&dialog, "ok_btn")->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(storedName(), QStringLiteral("爸爸"));
        // The column holds a hash, so the check goes through verifyPassword instead of comparing
        // text.
        const QString hash = t->db().scalar(QStringLiteral("select account_pwd from t_sys_account")).toString();
        QVERIFY(verifyPassword(hash, QStringLiteral("a1")));
        // The logged-in name changes at the next login only.
        QCOMPARE(t->ctx().state().loginUserName, QStringLiteral("系统管理员"));
    }

    void accountDialogEscapeWritesNothing()
    {
        Taccount_frm dialog(t->ctx());
        dialog.show();
        child<QLineEdit>(&dialog, "Name_edt")->setText(QStringLiteral("别名"));
        // Escape closes the dialog without running the save.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(storedName(), QStringLiteral("系统管理员"));
    }

    // ---- 密码验证 ----

    void passwordWindowAcceptsOnlyTheLoggedInAccountsPassword()
    {
        Tpassword_frm dialog(t->ctx());
        t->ctx().state().mainVisible = false;
        // The callback runs once exec() shows the dialog as modal. Text with quotes is refused
        // like any wrong password, and the field stays open with the text selected so that typing
        // replaces it. The correct password then accepts the dialog.
        whenModal<Tpassword_frm>([](Tpassword_frm* d) {
            QCOMPARE(d->findChild<QLabel*>(QStringLiteral("account_lbl1"))->text(), QStringLiteral("系统管理员"));
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("Edit1"));
            edit->setText(QStringLiteral("' or '1'='1"));
            d->findChild<QPushButton*>(QStringLiteral("ok_btn"))->click();
            QVERIFY(d->isVisible());
            QCOMPARE(edit->selectedText(), QStringLiteral("' or '1'='1"));
            edit->setText(QStringLiteral("907318"));
            d->findChild<QPushButton*>(QStringLiteral("ok_btn"))->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        // Exactly one message for the whole exchange: the refusal. Acceptance adds none.
        QCOMPARE(t->prompter.texts(), QStringList{QStringLiteral("密码错误，请重新输入")});
        QVERIFY(t->ctx().state().mainVisible);
    }

    // A password containing a space is saved by the account dialog and later unlocks the lock
    // window exactly as typed, without any message.
    void passwordSetWithABlankUnlocksAsTyped()
    {
        Taccount_frm account(t->ctx());
        account.show();
        child<QCheckBox>(&account, "pwd_chk")->setChecked(true);
        child<QLineEdit>(&account, "oldpwd_edt")->setText(QStringLiteral("907318"));
        child<QLineEdit>(&account, "newpwd_edt")->setText(QStringLiteral("my pass"));
        child<QLineEdit>(&account, "agin_edt")->setText(QStringLiteral("my pass"));
        child<QPushButton>(&account, "ok_btn")->click();
        QVERIFY(!account.isVisible());

        Tpassword_frm lock(t->ctx());
        lock.show();
        child<QLineEdit>(&lock, "Edit1")->setText(QStringLiteral("my pass"));
        child<QPushButton>(&lock, "ok_btn")->click();
        QCOMPARE(lock.result(), int(QDialog::Accepted));
        QVERIFY(t->prompter.messages.isEmpty());
    }

    // Reopening after Escape shows an empty field, so a half-typed password is not kept.
    void passwordWindowStartsEmptyEachTime()
    {
        Tpassword_frm dialog(t->ctx());
        dialog.show();
        child<QLineEdit>(&dialog, "Edit1")->setText(QStringLiteral("half"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        dialog.show();
        QCOMPARE(child<QLineEdit>(&dialog, "Edit1")->text(), QString());
    }

    // ---- 隐藏提示 ----

    void hotKeyHintRemembersTheTickBox()
    {
        // A ticked box is stored as "0" and an unticked one as "1", rewritten on each OK.
        for (bool tick : {true, false}) {
            Thotkey_hit_frm hint(t->ctx(), true);
            hint.show();
            QCOMPARE(hint.windowTitle(), QStringLiteral("隐藏提示"));
            child<QCheckBox>(&hint, "hint_chk")->setChecked(tick);
            child<QPushButton>(&hint, "ok_btn")->click();
            QCOMPARE(setting("HotKey", "HotKeyHint"), tick ? QStringLiteral("0") : QStringLiteral("1"));
        }
    }

    void hotKeyHintSaysWhereTheProgramComesBackFrom()
    {
        // With tray true, the text names the notification area and not the taskbar. With tray
        // false it is the other way round.
        const struct {
            bool tray;
            QString says, notSays;
        } cases[] = {
            {true, QStringLiteral("通知区域"), QStringLiteral("任务栏")},
            {false, QStringLiteral("任务栏"), QStringLiteral("通知区域")},
        };
        for (const auto& c : cases) {
            Thotkey_hit_frm hint(t->ctx(), c.tray);
            const QString text = child<QLabel>(&hint, "hint_lbl")->text();
            QVERIFY2(text.contains(c.says) && !text.contains(c.notSays), qPrintable(text));
        }
    }

    // ---- 欢迎窗口 ----

    void welcomeTickBoxFollowsAndWritesTheSetting()
    {
        FakeShell shell(t->ctx());
        // The tick box is the inverse of isWelcome: "1" shows it unticked, and closing with it
        // ticked writes "0".
        t->settings().setIniValue(QStringLiteral("welcome"), QStringLiteral("isWelcome"), QStringLiteral("1"));
        Twelcome_frm welcome(shell);
        welcome.show();
        auto* box = child<QCheckBox>(&welcome, "show_chk");
        QVERIFY(!box->isChecked());
        box->setChecked(true);
        child<QPushButton>(&welcome, "close_btn")->click();
        QCOMPARE(setting("welcome", "isWelcome"), QStringLiteral("0"));

        welcome.show();
        QVERIFY(box->isChecked());
        box->setChecked(false);
        child<QPushButton>(&welcome, "close_btn")->click();
        QCOMPARE(setting("welcome", "isWelcome"), QStringLiteral("1"));

        // Escape closes without writing.
        welcome.show();
        box->setChecked(true);
        QTest::keyClick(&welcome, Qt::Key_Escape);
        QCOMPARE(setting("welcome", "isWelcome"), QStringLiteral("1"));
    }

    void welcomeLeadsToTheWizardsOnceTheyExist()
    {
        FakeShell shell(t->ctx());
        {
            Twelcome_frm welcome(shell);
            QVERIFY(!child<QPushButton>(&welcome, "warn_btn")->isEnabled());
            QVERIFY(!child<QPushButton>(&welcome, "autoer_btn")->isEnabled());
        }
        // Until these ids are available both buttons stay disabled. Once they are, each button
        // closes the welcome window and hands on two ids in order.
        shell.available = {action::warn, action::warnWizard, action::autoer, action::autoerWizard};
        {
            Twelcome_frm welcome(shell);
            welcome.show();
            child<QPushButton>(&welcome, "warn_btn")->click();
            QVERIFY(!welcome.isVisible());
            // The warn window is opened with its init step, then the warnWizard command runs.
            QCOMPARE(shell.calls, (QStringList{QStringLiteral("warn+init"), action::warnWizard}));
        }
        shell.calls.clear();
        {
            Twelcome_frm welcome(shell);
            welcome.show();
            child<QPushButton>(&welcome, "autoer_btn")->click();
            QVERIFY(!welcome.isVisible());
            // For the autoer pair, both ids are recorded without the init suffix.
            QCOMPARE(shell.calls, (QStringList{action::autoer, action::autoerWizard}));
        }
    }

    // ---- 帮助主题 without a browser ----

    void helpWindowShowsTheManual()
    {
        // installHelpManual is given the test's app folder, and its result feeds the help window's
        // browser.
        HelpWindow help(t->ctx(), installHelpManual(t->appDir()));
        QVERIFY(child<QTextBrowser>(&help, "manual_tb")->toPlainText().contains(QStringLiteral("使用手册")));
    }

    // ---- 关于 ----

    void aboutBoxShowsTheVersionAndCopiesContacts()
    {
        // Sets the project page that copy1_btn puts on the clipboard.
        t->settings().setIniValue(QStringLiteral("web"), QStringLiteral("projectPage"),
                                  QStringLiteral("https://velkin.test/"));
        Tabout_frm about(t->ctx());
        about.show();
        QCOMPARE(about.windowTitle(), QStringLiteral("关于Velkin"));
        QVERIFY(child<QLabel>(&about, "version_lbl")->text().contains(QStringLiteral("V1.1")));
        child<QPushButton>(&about, "copy1_btn")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://velkin.test/"));
        child<QPushButton>(&about, "copy2_btn")->click(); // no feedback page of its own
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://velkin.test/"));
        // The failure log, for a bug report, is in the data home.
        child<QPushButton>(&about, "copy_log_btn")->click();
        // The log path is built from the context's app folder.
        QCOMPARE(QGuiApplication::clipboard()->text(), t->ctx().appDir() + QStringLiteral("log/velkin.log"));
        child<QPushButton>(&about, "ok_btn")->click();
        QVERIFY(!about.isVisible());
    }

    void withoutAProjectPageNoLinkIsShown()
    {
        // Both an empty value and a value that is not a web address hide the link label and its
        // copy button.
        for (const QString& value : {QString(), QStringLiteral("not a web address")}) {
            t->settings().setIniValue(QStringLiteral("web"), QStringLiteral("projectPage"), value);
            Tabout_frm about(t->ctx());
            about.show();
            QVERIFY(!child<QPushButton>(&about, "copy1_btn")->isVisible());
            QVERIFY(!child<QLabel>(&about, "home_lbl")->isVisible());
        }
    }
};

QTEST_MAIN(ShellDialogsTest)
#include "shell_dialogs_test.moc"
