/*
 * Exercises the opening-balance dialog Tfinance_ini_amt_frm: loading and saving the amount,
 * negative amounts typed or signed on the keypad, rejection of non-numbers, and a failed database
 * write. run constructs the dialog on the test context, registers the callback with whenModal,
 * then blocks in exec until the callback accepts or rejects the dialog. Results are checked in
 * t_income and t_sys_item through count.
 */
#include "budget/finance_ini_amt_unt.h"
#include "data/app_context.h"
#include "support/find_child.h"
#include "support/modal_helper.h"
#include "support/test_context.h"
#include "ui/jianpan_unt.h"
#include "ui/money_edit.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace velkin;
using velkin::test::child;
using velkin::test::whenModal;

class FinanceIniAmtWindowTest : public QObject {
    Q_OBJECT

private:
    // Recreated for every test, so each starts with an empty book and prompter.
    std::unique_ptr<test::TestContext> t;

    int count(const QString& sql) const { return t->db().scalar(sql).toInt(); }
    // Opens the dialog, runs `act` on it while shown; whether it was accepted.
    bool run(const std::function<void(Tfinance_ini_amt_frm*)>& act)
    {
        Tfinance_ini_amt_frm dialog(t->ctx());
        whenModal<Tfinance_ini_amt_frm>(act);
        // The callback must accept or reject the dialog. Otherwise exec would not return.
        return dialog.exec() == QDialog::Accepted;
    }

private slots:
    void init() { t = std::make_unique<test::TestContext>(); }
    void cleanup() { t.reset(); }

    void savesAndShowsTheAccountsOneEntry()
    {
        QVERIFY(run([](Tfinance_ini_amt_frm* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("财务初始金额设置"));
            // The amount box has the focus: a plain number while typed in.
            QCOMPARE(MoneyEdit::moneyText(child<MoneyEdit>(d, "amt_edt")->text()), QStringLiteral("￥0.00"));
            child<MoneyEdit>(d, "amt_edt")->setText(QStringLiteral("5000"));
            child<QPushButton>(d, "ok_btn")->click();
        }));
        QVERIFY(t->prompter.texts().isEmpty());
        QVERIFY(run([](Tfinance_ini_amt_frm* d) {
            // A second dialog reloads the 5000 saved by the first.
            QCOMPARE(MoneyEdit::moneyText(child<MoneyEdit>(d, "amt_edt")->text()), QStringLiteral("￥5,000.00"));
            child<MoneyEdit>(d, "amt_edt")->setText(QStringLiteral("3000"));
            child<QPushButton>(d, "ok_btn")->click();
        }));
        QCOMPARE(count(QStringLiteral("select count(*) from t_income where income_item_cd = 'SR_CS'"
                                      " and income_amt = 3000")),
                 1);
        // The second save rewrote the first entry instead of adding another one.
        QCOMPARE(count(QStringLiteral("select count(*) from t_income")), 1);
    }

    // An opening balance may be below 0: typed with "-" or signed on the keypad.
    void aNegativeBalanceIsTypedOrSignedOnTheKeypad()
    {
        QVERIFY(run([](Tfinance_ini_amt_frm* d) {
            auto* amount = child<MoneyEdit>(d, "amt_edt");
            amount->clear();
            // Typed key by key, as a user would type it, to show that the minus sign is accepted.
            QTest::keyClicks(amount, QStringLiteral("-200"));
            QCOMPARE(amount->text(), QStringLiteral("-200"));
            child<QPushButton>(d, "ok_btn")->click();
        }));
        QCOMPARE(count(QStringLiteral("select count(*) from t_income where income_amt = -200")), 1);
        QVERIFY(run([](Tfinance_ini_amt_frm* d) {
            // The saved -200 is loaded back.
            QCOMPARE(MoneyEdit::moneyText(child<MoneyEdit>(d, "amt_edt")->text()), QStringLiteral("￥-200.00"));
            QTest::mouseClick(child<QToolButton>(d, "keypad_btn"), Qt::LeftButton);
            auto* keypad = d->findChild<Tjianpan_frm*>();
            QVERIFY(keypad && keypad->isVisible());
            auto* sign = keypad->findChild<QPushButton*>(QStringLiteral("sign_btn"));
            QVERIFY(sign && sign->isVisible());
            for (const char* key : {"clear_btn", "key_5", "key_0", "sign_btn"})
                QTest::mouseClick(keypad->findChild<QPushButton*>(QLatin1String(key)), Qt::LeftButton);
            QCOMPARE(child<MoneyEdit>(d, "amt_edt")->text(), QStringLiteral("-50"));
            QTest::mouseClick(sign, Qt::LeftButton);
            QCOMPARE(child<MoneyEdit>(d, "amt_edt")->text(), QStringLiteral("50"));
            QTest::mouseClick(sign, Qt::LeftButton);
            child<QPushButton>(d, "ok_btn")->click();
        }));
        QCOMPARE(count(QStringLiteral("select count(*) from t_income where income_amt = -50")), 1);
    }

    void lettersAndAFailedWriteKeepTheDialogOpen()
    {
        QVERIFY(!run([this](Tfinance_ini_amt_frm* d) {
            child<MoneyEdit>(d, "amt_edt")->setText(QStringLiteral("abc"));
            // Non-numeric text is refused with a message and the dialog stays open.
            QVERIFY(!d->save());
            QVERIFY(d->isVisible());
            QCOMPARE(t->prompter.lastText(), QStringLiteral("您输入的金额不是有效的数值，请重新输入！"));
            // Makes every insert into t_income abort, so the next save fails in the database.
            t->db().exec(QStringLiteral("create trigger refuse before insert on t_income"
                                        " begin select raise(abort, 'refused'); end"));
            child<MoneyEdit>(d, "amt_edt")->setText(QStringLiteral("5000"));
            QVERIFY(!d->save());
            QVERIFY(d->isVisible());
            // The typed amount survives the failed save.
            QCOMPARE(child<MoneyEdit>(d, "amt_edt")->text(), QStringLiteral("5000"));
            d->reject();
        }));
        // No SR_CS item remains, so the item write did not outlast the failed entry write.
        QCOMPARE(count(QStringLiteral("select count(*) from t_sys_item where item_cd = 'SR_CS'")), 0);
    }
};

QTEST_MAIN(FinanceIniAmtWindowTest)
#include "finance_ini_amt_window_test.moc"
