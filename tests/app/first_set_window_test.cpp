/*
 * Drives the first-run setup wizard Tfirst_set_frm through its buttons and checks both what it
 * shows and what it writes. init() builds a fresh TestContext and a FakeShell on it before each
 * slot, and cleanup() tears them down, so every test starts with the default administrator account
 * and no opening balance. Widgets are found by object name and clicked. Prompts go to the
 * context's prompter, whose scripted answers and last text the tests read. The wizard's effects
 * are checked by querying t_sys_account, t_sys_item and t_income directly. Next visits the steps
 * in the order 0, 1, 2, 3, 5, 4, so the opening balance (5) sits between the look page and the
 * final items page (4).
 */
#include "app/first_set_unt.h"
#include "data/ini_file.h"
#include "support/fake_shell.h"
#include "support/test_context.h"
#include "ui/money_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace velkin;

class FirstSetWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;

    // Finds a descendant widget by object name; the Q_ASSERT stops a debug build at once when a
    // name is wrong.
    template <class T>
    static T* child(QWidget* parent, const char* name)
    {
        auto* widget = parent->findChild<T*>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }
    static void click(QWidget* dialog, const char* button) { child<QAbstractButton>(dialog, button)->click(); }
    // Reads the name of account ZH_001, which starts as 系统管理员 and is what the user page renames.
    QString accountName()
    {
        return t->db().scalar(QStringLiteral("select account_name from t_sys_account where account_cd = 'ZH_001'")).toString();
    }
    // Counts opening-balance rows, which are stored as income entries with item code SR_CS.
    int openingRows()
    {
        return t->db().scalar(QStringLiteral("select count(1) from t_income where income_item_cd = 'SR_CS'")).toInt();
    }
    // Through the first pages to the opening balance, changing nothing.
    void toBalance(Tfirst_set_frm& dialog)
    {
        click(&dialog, "next_btn"); // 继续
        click(&dialog, "next_btn"); // 用户
        click(&dialog, "next_btn"); // 界面
        click(&dialog, "next_btn"); // 皮肤
        // Passing the skin page leads to step 5, the opening balance, not to step 4.
        QCOMPARE(dialog.step(), 5);
    }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        shell = std::make_unique<test::FakeShell>(t->ctx());
    }
    void cleanup()
    {
        // The shell is built on the context, so it is dropped first.
        shell.reset();
        t.reset();
    }

    void buttonsFollowTheSteps()
    {
        Tfirst_set_frm dialog(*shell);
        dialog.show();
        // Expected button states for each step, in the order Next visits them. The middle button
        // is disabled only on the balance page; on the last page it reads 设置科目 while Next
        // finishes.
        const struct {
            int step;
            bool prior;
            const char* middle;
            bool middleEnabled;
            const char* next;
        } steps[] = {
            {0, false, "取消", true, "继续"},   {1, true, "跳过", true, "下一步"}, {2, true, "跳过", true, "下一步"},
            {3, true, "跳过", true, "下一步"}, {5, true, "跳过", false, "下一步"}, {4, true, "设置科目", true, "完成"},
        };
        // This is written after the dialog is built, yet step 2's combo box shows it, so that page
        // reads the setting only once it is reached.
        t->settings().setIniValue(QStringLiteral("frmWhenStart"), QStringLiteral("frmWhenStart"),
                                  QStringLiteral("财务收入入账界面"));
        for (const auto& s : steps) {
            QCOMPARE(dialog.step(), s.step);
            QCOMPARE(child<QPushButton>(&dialog, "prior_btn")->isEnabled(), s.prior);
            QCOMPARE(child<QPushButton>(&dialog, "middle_btn")->text(), QString::fromUtf8(s.middle));
            QCOMPARE(child<QPushButton>(&dialog, "middle_btn")->isEnabled(), s.middleEnabled);
            QCOMPARE(child<QPushButton>(&dialog, "next_btn")->text(), QString::fromUtf8(s.next));
            if (s.step == 2)
                QCOMPARE(child<QComboBox>(&dialog, "frm_cmb")->currentText(), QStringLiteral("财务收入入账界面"));
            // Next on step 4 would finish the wizard, so the loop stops clicking there.
            if (s.step != 4)
                click(&dialog, "next_btn");
        }
        // From the items page, Prior returns to the look page (3) and skips the balance, while
        // going forward from 3 passes through the balance again.
        click(&dialog, "prior_btn");
        QCOMPARE(dialog.step(), 3);
        click(&dialog, "next_btn");
        QCOMPARE(dialog.step(), 5);
        click(&dialog, "prior_btn");
        QCOMPARE(dialog.step(), 3); // the balance sits between the looks and the items
        // Skip on the look page jumps straight to the items page, passing over the balance.
        click(&dialog, "middle_btn");
        QCOMPARE(dialog.step(), 4);
    }

    void skippingTheLooksLeavesTheBalanceUnset()
    {
        Tfirst_set_frm dialog(*shell);
        dialog.show();
        click(&dialog, "next_btn");
        // Skips the user, start-window and look pages. Skipping the look page also skips the
        // balance, so the wizard finishes with neither a balance nor a renamed account.
        for (int i = 0; i < 3; ++i)
            click(&dialog, "middle_btn");
        QCOMPARE(dialog.step(), 4);
        click(&dialog, "next_btn");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(openingRows(), 0);
        QCOMPARE(accountName(), QStringLiteral("系统管理员"));
    }

    void cancellingAtTheStartWritesNothing()
    {
        Tfirst_set_frm dialog(*shell);
        dialog.show();
        // The first exit confirmation is answered no, which keeps the dialog open; the second is
        // answered yes, which rejects it.
        t->prompter.answers = {false, true};
        click(&dialog, "middle_btn");
        QVERIFY(dialog.isVisible());
        click(&dialog, "middle_btn");
        QCOMPARE(t->prompter.lastText(), QStringLiteral("您确认要退出该设置向导吗？"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(accountName(), QStringLiteral("系统管理员"));
        QCOMPARE(openingRows(), 0);
    }

    void theUserPageRenamesAndRefusesAnEmptyPassword()
    {
        Tfirst_set_frm dialog(*shell);
        dialog.show();
        click(&dialog, "next_btn");
        QCOMPARE(child<QLineEdit>(&dialog, "Name_edt")->text(), QStringLiteral("Velkin"));
        QCOMPARE(child<QLineEdit>(&dialog, "oldpwd_edt")->text(), QStringLiteral("907318"));
        // The new-password box stays disabled until pwd_chk is ticked.
        QVERIFY(!child<QLineEdit>(&dialog, "newpwd_edt")->isEnabled());

        child<QLineEdit>(&dialog, "Name_edt")->setText(QStringLiteral("   "));
        // A name made only of spaces counts as empty and keeps the wizard on step 1.
        click(&dialog, "next_btn");
        QCOMPARE(t->prompter.lastText(), QStringLiteral("用户名称不能为空"));
        QCOMPARE(dialog.step(), 1);

        child<QLineEdit>(&dialog, "Name_edt")->setText(QStringLiteral(" 爸 爸 "));
        child<QCheckBox>(&dialog, "pwd_chk")->setChecked(true);
        // The empty new password is refused before anything is saved, so the account keeps its old
        // name.
        click(&dialog, "next_btn");
        QCOMPARE(t->prompter.lastText(), QStringLiteral("新密码不能为空,请重新输入"));
        QCOMPARE(dialog.step(), 1);
        QCOMPARE(accountName(), QStringLiteral("系统管理员"));

        child<QLineEdit>(&dialog, "newpwd_edt")->setText(QStringLiteral("abc"));
        child<QLineEdit>(&dialog, "agin_edt")->setText(QStringLiteral("abc"));
        click(&dialog, "next_btn");
        QCOMPARE(dialog.step(), 2);
        // Every space is removed from the name, not only those at the ends, and the same name goes
        // to the ZH_001 row of t_sys_item.
        QCOMPARE(accountName(), QStringLiteral("爸爸"));
        QCOMPARE(t->db().scalar(QStringLiteral("select item_name from t_sys_item where item_cd = 'ZH_001'")).toString(),
                 QStringLiteral("爸爸"));
    }

    void theOpeningBalanceIsOneEntryDatedAtTheStartOfTheBooks()
    {
        // Runs the wizard twice; "7,500.50" checks that a thousands separator is accepted.
        for (const char* amount : {"5000", "7,500.50"}) {
            Tfirst_set_frm dialog(*shell);
            dialog.show();
            toBalance(dialog);
            child<MoneyEdit>(&dialog, "amt_edt")->setText(QString::fromUtf8(amount));
            click(&dialog, "next_btn");
            QCOMPARE(dialog.step(), 4);
            click(&dialog, "next_btn");
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        // The second run replaces the first run's opening entry instead of adding another, so a
        // single row holds 7500.5.
        QCOMPARE(openingRows(), 1);
        QCOMPARE(t->db().scalar(QStringLiteral("select income_amt from t_income where income_item_cd = 'SR_CS'")).toDouble(),
                 7500.5);
        // Only the date part is compared; the entry gets this fixed date whatever day the test
        // runs.
        QCOMPARE(t->db().scalar(QStringLiteral("select income_date from t_income where income_item_cd = 'SR_CS'")).toString().left(10),
                 QStringLiteral("2008-11-01"));
    }

    void aNegativeOpeningBalanceIsTypedAsSuch()
    {
        Tfirst_set_frm dialog(*shell);
        dialog.show();
        toBalance(dialog);
        auto* amount = child<MoneyEdit>(&dialog, "amt_edt");
        // Cleared and then typed key by key, so the minus sign goes through MoneyEdit's keyboard
        // input rather than setText.
        amount->clear();
        QTest::keyClicks(amount, QStringLiteral("-200"));
        click(&dialog, "next_btn");
        QCOMPARE(dialog.step(), 4);
        click(&dialog, "next_btn");
        QCOMPARE(t->db().scalar(QStringLiteral("select income_amt from t_income where income_item_cd = 'SR_CS'")).toDouble(),
                 -200.0);
    }

    void aBadAmountStaysOnThePage()
    {
        Tfirst_set_frm dialog(*shell);
        dialog.show();
        toBalance(dialog);
        child<MoneyEdit>(&dialog, "amt_edt")->setText(QStringLiteral("12.3.4"));
        click(&dialog, "next_btn");
        // An amount with two decimal points is refused with a prompt, and nothing is written.
        QCOMPARE(t->prompter.lastText(), QStringLiteral("您输入的金额不是有效的数值，请重新输入！"));
        QCOMPARE(dialog.step(), 5);
        QCOMPARE(openingRows(), 0);
    }

    void theItemButtonClosesAndOpensTheItemEditor()
    {
        Tfirst_set_frm dialog(*shell);
        dialog.show();
        toBalance(dialog);
        // Next from the balance page leads to the items page. Its middle button accepts the dialog
        // and asks the shell to run the item command.
        click(&dialog, "next_btn");
        click(&dialog, "middle_btn");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(shell->commands, QStringList{QStringLiteral("item")});
    }
};

// Makes a main that creates the application object the widgets need and runs every private slot.
// The .moc include supplies the meta-object code for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(FirstSetWindowTest)
#include "first_set_window_test.moc"
