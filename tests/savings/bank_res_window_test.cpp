/*
 * Exercises the bank account list window and its add/edit dialog against a fresh database for each
 * test. init builds a test context with two family members, a fake shell, and a shown list window.
 * Each test inserts accounts and movements through the same record writers the application uses,
 * calls init on the window, and then drives the window. Dialogs are modal, so the checks that run
 * inside a dialog are registered with whenModal before the call that opens it. Results are read
 * back from the list's current record, from the model's formatted cells, from the prompter's
 * messages, or straight from the tables.
 */
#include "data/app_context.h"
#include "savings/bank_records.h"
#include "savings/bank_res_dialog.h"
#include "savings/bank_res_unt.h"
#include "savings/registrations.h"
#include "support/book_fixture.h"
#include "support/find_child.h"
#include "support/fake_shell.h"
#include "support/modal_helper.h"
#include "support/test_context.h"
#include "ui/command_ids.h"
#include "data/query_model.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace velkin;
using velkin::test::whenModal;

class BankResWindowTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt by init and released by cleanup, so every test starts from an empty book holding
    // only the two members.
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;
    std::unique_ptr<Tbank_res_frm> w;

    // Goes through setBankRes, the insert path the window uses. It returns the code assigned to
    // the new account, or an empty string when the insert is refused, so the result can be passed
    // straight to movement.
    QString account(const QString& cardNo, const QString& bankName, const QString& holder = QStringLiteral("CY1"))
    {
        BankAccountRecord a;
        a.cardNo = cardNo;
        a.bankName = bankName;
        a.holderCd = holder;
        a.cardTypeCd = QStringLiteral("KZ_01");
        return setBankRes(t->ctx(), WriteMode::Insert, a) ? a.code : QString();
    }
    // Every movement gets the same date. Only the account, the operation type and the amount vary.
    void movement(const QString& bankCd, const QString& type, double amount)
    {
        BankMovementRecord m;
        m.bankCd = bankCd;
        m.operateDate = QDate(2026, 12, 1);
        m.operateTypeCd = type;
        m.amount = amount;
        QVERIFY(setBank(t->ctx(), WriteMode::Insert, m));
    }
    // Raw value of a field of the list's current record, as opposed to the formatted text the grid
    // shows.
    QString current(const char* field) const { return w->list().value(QLatin1String(field)).toString(); }
    // Display text of a model cell, located by field name so the test does not depend on column
    // order. An amount reads as text such as "70.00".
    QString shownCell(int row, const char* field) const
    {
        const int column = w->model().columnOfField(QLatin1String(field));
        return w->model().data(w->model().index(row, column)).toString();
    }
    // Fills the open add dialog and confirms it.
    static void typeAccount(BankAccountDialog* d, const QString& bankName, const QString& cardNo)
    {
        test::child<QLineEdit>(d, "bank_name_edt")->setText(bankName);
        test::child<QLineEdit>(d, "card_no_edt")->setText(cardNo);
        test::child<QPushButton>(d, "ok_btn")->click();
    }

private slots:
    void init()
    {
        // The context comes first because the fixture, the shell and the window are all built on
        // it.
        t = std::make_unique<test::TestContext>();
        test::BookFixture book{t->db()};
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        book.member(QStringLiteral("CY2"), QStringLiteral("妈妈"));
        shell = std::make_unique<test::FakeShell>(t->ctx());
        w = std::make_unique<Tbank_res_frm>(*shell);
        w->resize(1200, 600);
        w->show();
    }
    void cleanup()
    {
        // Released in reverse order of construction: the window was built on the shell, and the
        // shell on the context.
        w.reset();
        shell.reset();
        t.reset();
    }

    void theListShowsEveryAccountWithItsBalance()
    {
        const QString paid = account(QStringLiteral("6222001"), QStringLiteral("工商银行"));
        account(QStringLiteral("6222002"), QStringLiteral("建设银行"));
        // Worked balance: 100 of CZ_01 minus 30 of CZ_02 gives the "70.00" below. The other
        // account has no movements and shows "0.00".
        movement(paid, QStringLiteral("CZ_01"), 100);
        t->ctx().state().loginAccountCd = QStringLiteral("ZH_002"); // another ledger account's movement counts
        movement(paid, QStringLiteral("CZ_02"), 30);
        // The window reads the list only here, after the rows exist.
        w->init();
        QCOMPARE(w->list().recordCount(), 2);
        QCOMPARE(w->windowTitle(), QStringLiteral("银行资料"));
        QCOMPARE(shownCell(0, "account_amt2"), QStringLiteral("70.00"));
        QCOMPARE(shownCell(1, "account_amt2"), QStringLiteral("0.00"));
        QCOMPARE(shownCell(0, "member_name"), QStringLiteral("爸爸"));
    }

    void anAddedAccountIsRefusedUntilItsCardNumberIsNewThenBecomesCurrent()
    {
        const QString existing = account(QStringLiteral("6222001"), QStringLiteral("工商银行"));
        account(QStringLiteral("6222009"), QStringLiteral("农业银行"));
        w->init();
        w->list().last();
        QStringList messages;
        whenModal<BankAccountDialog>([&](BankAccountDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("银行资料录入"));
            // An empty card number is refused before any uniqueness check.
            typeAccount(d, QStringLiteral("招商银行"), QString());
            messages << t->prompter.lastText();
            typeAccount(d, QStringLiteral("招商银行"), QStringLiteral("6222001"));
            messages << t->prompter.lastText();
            QVERIFY(d->isVisible()); // the input stays
            QCOMPARE(test::child<QLineEdit>(d, "bank_name_edt")->text(), QStringLiteral("招商银行"));
            QCOMPARE(current("bank_cd"), existing); // the list shows the account that has the number
            // Index 1 picks the second member, which is why the saved account's member_name below
            // is that member.
            test::child<QComboBox>(d, "member_cmb")->setCurrentIndex(1);
            typeAccount(d, QStringLiteral("招商银行"), QStringLiteral("6222003"));
        });
        // Blocks in the modal dialog. The lambda above runs while the dialog is showing, and the
        // checks after this call see the state once it has closed.
        w->openAddDialog();
        QCOMPARE(messages, (QStringList{QStringLiteral("帐户编号不能为空，请输入正确的号码"),
                                        QStringLiteral("输入的卡号已经存在，请输入正确的号码")}));
        QCOMPARE(w->list().recordCount(), 3);
        QCOMPARE(current("card_no"), QStringLiteral("6222003"));
        QCOMPARE(current("member_name"), QStringLiteral("妈妈"));
        // A newly added account is enabled without the test touching the checkbox.
        QCOMPARE(current("enable_name"), QStringLiteral("启用"));
    }

    // Two accounts at one bank: the edit lands on the row chosen, by key.
    void editingKeepsItsOwnNumberAndWritesTheChosenAccountOnly()
    {
        const QString first = account(QStringLiteral("1001"), QStringLiteral("建设银行"));
        const QString second = account(QStringLiteral("1002"), QStringLiteral("建设银行"), QStringLiteral("CY2"));
        // The holder is disabled only after the account was written, so the edit dialog must still
        // list that holder for this row.
        t->db().exec(QStringLiteral("update t_sys_family set enable_flag = 0 where member_cd = 'CY2'"));
        w->init();
        // Row 1 is the second account. Both share a bank name, so only the key tells them apart.
        w->list().setRecNo(1);
        QCOMPARE(current("bank_cd"), second);
        whenModal<BankAccountDialog>([&](BankAccountDialog* d) {
            QCOMPARE(d->objectName(), QStringLiteral("Tbank_res_edt_frm"));
            // A holder since disabled is still offered and kept.
            QCOMPARE(test::child<QComboBox>(d, "member_cmb")->currentText(), QStringLiteral("妈妈"));
            QCOMPARE(test::child<QLineEdit>(d, "card_no_edt")->text(), QStringLiteral("1002"));
            // The test expects that saving with enable_chk checked leaves enable_flag at 0, so the
            // list then shows the disabled text.
            test::child<QCheckBox>(d, "enable_chk")->setChecked(true);
            test::child<QPushButton>(d, "ok_btn")->click();
        });
        w->openEditDialog();
        QCOMPARE(t->db().scalar(QStringLiteral("select enable_flag from t_sys_bank where bank_cd = :p1"), {{"p1", second}}).toInt(), 0);
        QCOMPARE(t->db().scalar(QStringLiteral("select member_cd from t_sys_bank where bank_cd = :p1"), {{"p1", second}}).toString(),
                 QStringLiteral("CY2"));
        // The other account at the same bank keeps its flag, which shows the update was made by
        // key.
        QCOMPARE(t->db().scalar(QStringLiteral("select enable_flag from t_sys_bank where bank_cd = :p1"), {{"p1", first}}).toInt(), 1);
        QCOMPARE(current("bank_cd"), second);
        QCOMPARE(current("enable_name"), QStringLiteral("禁用"));
    }

    void anAccountWithMovementsIsNotDeleted()
    {
        // Cleared so that lastText reflects only the click that follows.
        t->prompter.clear();
        w->init();
        // With no rows, delete only reports that there is nothing to delete.
        test::child<QToolButton>(w.get(), "delete_btn")->click();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("没有要删除的记录！"));

        const QString code = account(QStringLiteral("1"), QStringLiteral("工商银行"));
        movement(code, QStringLiteral("CZ_01"), 5);
        // Needed because the window does not see rows inserted after init until it rereads the
        // list.
        w->refreshList();
        test::child<QToolButton>(w.get(), "delete_btn")->click();
        QCOMPARE(t->prompter.lastText(),
                 QStringLiteral("不能删除该帐户，因为存在该帐户的帐务数据，请先删除该帐户下的帐务数据"));
        QCOMPARE(w->list().recordCount(), 1);

        // Removes the movements, so the confirmation question is the only thing left between the
        // user and the delete.
        t->db().exec(QStringLiteral("delete from t_bank"));
        // A false answer declines the confirmation, and the record count stays at 1.
        t->prompter.answers = {false};
        test::child<QToolButton>(w.get(), "delete_btn")->click();
        QCOMPARE(w->list().recordCount(), 1);
        t->prompter.answers = {true};
        test::child<QToolButton>(w.get(), "delete_btn")->click();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("删除成功"));
        QCOMPARE(w->list().recordCount(), 0);
    }

    void openingTheListAlsoOffersANewAccount()
    {
        WindowRegistry registry;
        registerSavingsWindows(registry);
        // The entry is looked up by the same command id the shell sends.
        const WindowRegistry::Entry* entry = registry.find(action::bankResource);
        QVERIFY(entry && entry->kind == WindowRegistry::Kind::Child);
        std::unique_ptr<QWidget> opened(entry->child.create(*shell));
        bool offered = false;
        // Registered after create returns, so the add dialog appears only once the event loop
        // runs. QTRY_VERIFY polls that loop until the lambda has run.
        whenModal<BankAccountDialog>([&](BankAccountDialog* d) {
            offered = d->mode() == BankAccountDialog::Mode::Add;
            d->reject();
        });
        QTRY_VERIFY(offered);
        QVERIFY(opened);
    }
};

QTEST_MAIN(BankResWindowTest)
#include "bank_res_window_test.moc"
