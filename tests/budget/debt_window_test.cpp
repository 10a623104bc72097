/*
 * Drives the debt windows through a fake shell: the list window Tdebt_frm with its add and edit
 * DebtDialog, the relation picker Tdebt_rela_sel_frm, and the relation window Tdebt_rela_frm.
 * Every test starts from a new context holding member CY1, two lent debts and one borrowed debt
 * inserted with plain SQL. The debt sequence is set to 3, so the first debt a window creates is
 * ZWLX4. Each modal window is answered by a whenModal handler registered before the call that
 * opens it, and the picker's handler is nested inside the dialog's.
 */
#include "budget/debt_dialog.h"
#include "budget/debt_rela_sel_unt.h"
#include "budget/debt_rela_unt.h"
#include "budget/debt_unt.h"
#include "data/app_context.h"
#include "support/book_fixture.h"
#include "support/fake_shell.h"
#include "support/find_child.h"
#include "support/modal_helper.h"
#include "support/test_context.h"
#include "support/window_state.h"
#include "ui/money_edit.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velkin;
using velkin::test::child;
using velkin::test::whenModal;

// Today is Sunday 2026-12-13. Two debts lent to 老王 and one borrowed.
class DebtWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;
    // Both are rebuilt in init and released in cleanup, the shell first since it was built from
    // t's context.
    std::unique_ptr<test::FakeShell> shell;

    int count(const QString& sql) const { return t->db().scalar(sql).toInt(); }
    static QString status(const QWidget* w, int panel)
    {
        return child<QLabel>(w, panel == 0 ? "status_panel0" : "status_panel1")->text();
    }
    // QVERIFY2 returns only from this helper, so on a missing text the index is left unchanged and
    // the caller goes on.
    static void choose(QComboBox* box, const QString& text)
    {
        const int i = box->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        box->setCurrentIndex(i);
    }
    // Writes straight into t_debt without setdebt, using fixed status, account and member values.
    void debt(const char* no, const char* type, const char* name, const QDate& date, double amount)
    {
        t->db().exec(QStringLiteral("insert into t_debt (debt_no, debt_type_cd, debt_name, debt_date, create_date,"
                                    " debt_amt, debt_status_cd, account_cd, obj_cd, remark)"
                                    " values (:p1, :p2, :p3, :p4, '2026-12-01', :p5, 'ZT_01', 'ZH_001', 'CY1', '')"),
                     {{"p1", QLatin1String(no)}, {"p2", QLatin1String(type)}, {"p3", QString::fromUtf8(name)},
                      {"p4", date}, {"p5", amount}});
    }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        test::BookFixture book{t->db()};
        book.member(QStringLiteral("CY1"), QStringLiteral("老王"));
        debt("ZWLX1", "ZWLX_01", "借给老王", QDate(2026, 12, 1), 1000);
        debt("ZWLX2", "ZWLX_01", "再借老王", QDate(2026, 12, 2), 500);
        debt("ZWLX3", "ZWLX_02", "向老王借", QDate(2026, 12, 3), 300);
        // Sets the debt sequence to 3 to match the three inserted rows, so the new debt below is
        // numbered ZWLX4.
        t->db().exec(QStringLiteral("insert or replace into t_sys_seq (seq_type, curr_value) values ('ZWLX', 3)"));
        shell = std::make_unique<test::FakeShell>(t->ctx());
    }
    void cleanup()
    {
        // Dialogs still parented to the main window are deleted before the shell that owns that
        // window.
        for (QWidget* dialog : shell->mainWindow()->findChildren<QDialog*>())
            delete dialog;
        shell.reset();
        t.reset();
    }

    void aRepaymentTicksTheDebtsItSettles()
    {
        Tdebt_frm w(*shell);
        w.init();
        w.activate();
        // The tester checks the list model's consistency for as long as this test runs.
        QAbstractItemModelTester tester(&w.model());
        QCOMPARE(w.windowTitle(), QStringLiteral("债务管理"));
        QCOMPARE(w.list().recordCount(), 3);
        // Only the lent debts show here: 1000 + 500. The borrowed 300 goes to the other panel.
        QCOMPARE(status(&w, 0), QStringLiteral("总计借出金额：1500.00元,总计还入金额：0.00元"));
        whenModal<DebtDialog>([&](DebtDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("债务录入"));
            child<QLineEdit>(d, "debt_name_edt")->setText(QStringLiteral("老王还钱"));
            choose(child<QComboBox>(d, "debt_type_cmb"), QStringLiteral("还入"));
            child<MoneyEdit>(d, "amt_edt")->setText(QStringLiteral("800"));
            whenModal<Tdebt_rela_sel_frm>([&](Tdebt_rela_sel_frm* s) {
                QCOMPARE(s->windowTitle(), QStringLiteral("债务关系选择"));
                // Only the lent debts, nothing ticked yet.
                QCOMPARE(s->rows(), (QList<QPair<QString, bool>>{{"ZWLX2", false}, {"ZWLX1", false}}));
                // all_btn ticks both offered debts before confirming.
                child<QPushButton>(s, "all_btn")->click();
                child<QPushButton>(s, "ok_btn")->click();
            });
            child<QPushButton>(d, "save_btn")->click();
        });
        // Runs the modal dialog, whose handler fills in and saves the new repayment.
        w.openAddDialog();
        QCOMPARE(count(QStringLiteral("select count(*) from t_debt where debt_type_cd = 'ZWLX_03'"
                                      " and debt_name = '老王还钱' and debt_amt = 800")),
                 1);
        // Both ticked debts were linked to the new repayment.
        QCOMPARE(count(QStringLiteral("select count(*) from t_debt_relation where main_debt_no = 'ZWLX4'")), 2);
        QCOMPARE(w.list().recordCount(), 4);
        QCOMPARE(status(&w, 0), QStringLiteral("总计借出金额：1500.00元,总计还入金额：800.00元"));

        // Editing it shows its relations ticked; untick one.
        w.list().setRecNo(0);
        // The new debt is listed first.
        QCOMPARE(w.list().value(QStringLiteral("debt_no")).toString(), QStringLiteral("ZWLX4"));
        whenModal<DebtDialog>([&](DebtDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("债务编辑"));
            whenModal<Tdebt_rela_sel_frm>([&](Tdebt_rela_sel_frm* s) {
                QCOMPARE(s->rows(), (QList<QPair<QString, bool>>{{"ZWLX2", true}, {"ZWLX1", true}}));
                // Unticking ZWLX2 leaves ZWLX1 as the only settled debt.
                s->setTicked(QStringLiteral("ZWLX2"), false);
                s->confirm();
            });
            child<QPushButton>(d, "save_btn")->click();
        });
        w.openEditDialog();
        QCOMPARE(count(QStringLiteral("select count(*) from t_debt_relation where main_debt_no = 'ZWLX4'"
                                      " and second_debt_no = 'ZWLX1'")),
                 1);
        // The unticked relation was removed rather than kept beside the new set.
        QCOMPARE(count(QStringLiteral("select count(*) from t_debt_relation")), 1);
    }

    // Back from the task bar, the dialog and its picker hold what was typed
    // and ticked; opening them again starts afresh.
    void aRestoreFromMinimisedKeepsInputAndTicks()
    {
        DebtDialog dialog(*shell, DebtDialog::Mode::Add);
        dialog.show();
        child<QLineEdit>(&dialog, "debt_name_edt")->setText(QStringLiteral("老王还钱"));
        child<MoneyEdit>(&dialog, "amt_edt")->setText(QStringLiteral("800"));
        // The typed name and amount must survive a minimise and restore.
        test::minimiseAndRestore(&dialog);
        QCOMPARE(child<QLineEdit>(&dialog, "debt_name_edt")->text(), QStringLiteral("老王还钱"));
        QCOMPARE(child<MoneyEdit>(&dialog, "amt_edt")->amount(), 800.0);
        dialog.hide();
        dialog.show();
        // Hiding and showing again clears the input.
        QCOMPARE(child<QLineEdit>(&dialog, "debt_name_edt")->text(), QString());

        Tdebt_rela_sel_frm picker(t->ctx());
        // Asks for the debts a received repayment (ZWLX_03) may settle, which gives the two lent
        // debts with nothing ticked.
        picker.setRequest(QStringLiteral("ZWLX_03"), QString());
        picker.show();
        picker.setTicked(QStringLiteral("ZWLX1"), true);
        test::minimiseAndRestore(&picker);
        // The tick set before minimising is still there after the restore.
        QCOMPARE(picker.rows(), (QList<QPair<QString, bool>>{{"ZWLX2", false}, {"ZWLX1", true}}));
    }

    void theEditDialogKeepsItsInputWhenACheckFails()
    {
        Tdebt_frm w(*shell);
        w.init();
        w.list().setRecNo(0);
        whenModal<DebtDialog>([&](DebtDialog* d) {
            // Row 0 is the borrowed debt ZWLX3 of 300.
            QCOMPARE(child<MoneyEdit>(d, "amt_edt")->text(), QStringLiteral("￥300.00"));
            child<QLineEdit>(d, "debt_name_edt")->setText(QStringLiteral("  "));
            child<QPushButton>(d, "save_btn")->click();
            // The failed name check keeps the dialog open with the blank name still in place.
            QVERIFY(d->isVisible());
            QCOMPARE(child<QLineEdit>(d, "debt_name_edt")->text(), QStringLiteral("  "));
            d->reject();
        });
        w.openEditDialog();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("你还没有为该笔债务指定名称，请输入一个恰当的名称"));
        // Nothing was written: the debt keeps its old name.
        QCOMPARE(count(QStringLiteral("select count(*) from t_debt where debt_name = '向老王借'")), 1);
    }

    void searchAndDelete()
    {
        Tdebt_frm w(*shell);
        w.init();
        child<QLineEdit>(&w, "amt_edt")->setText(QStringLiteral("-5"));
        // A negative amount makes the search fail with the amount message.
        QVERIFY(!w.search());
        QCOMPARE(t->prompter.lastText(), QStringLiteral("金额必须大于0，请输入一个正确的值"));
        child<QLineEdit>(&w, "amt_edt")->setText(QString());
        choose(child<QComboBox>(&w, "debt_type_cmb"), QStringLiteral("借出"));
        // Filtering by the lent type gives the two lent debts.
        QVERIFY(w.search());
        QCOMPARE(w.list().recordCount(), 2);
        t->prompter.clear();
        w.deleteCurrent();
        QCOMPARE(t->prompter.texts(), (QStringList{QStringLiteral("你确定要永久删除这条记录吗？"),
                                                   QStringLiteral("删除成功              ")}));
        QCOMPARE(w.list().recordCount(), 1);
        // The delete removed one of the three debts from the table as well as from the list.
        QCOMPARE(count(QStringLiteral("select count(*) from t_debt")), 2);
    }

    void theRelationWindowPaintsUnsettledDebtsAndCountsEachOnce()
    {
        debt("ZWLX4", "ZWLX_03", "还一", QDate(2026, 12, 5), 200);
        // Two repayments both settle ZWLX1, so ZWLX1 appears in two rows.
        debt("ZWLX5", "ZWLX_03", "还二", QDate(2026, 12, 6), 100);
        t->db().exec(QStringLiteral("insert into t_debt_relation (rela_no, main_debt_no, second_debt_no, remark)"
                                    " values ('ZWGX1', 'ZWLX4', 'ZWLX1', ''), ('ZWGX2', 'ZWLX5', 'ZWLX1', '')"));
        Tdebt_rela_frm w(*shell);
        w.init();
        w.activate();
        QAbstractItemModelTester tester(&w.model());
        QCOMPARE(w.windowTitle(), QStringLiteral("债务关系管理"));
        // Four rows: ZWLX1 twice, plus ZWLX2 and ZWLX3 with no repayment.
        QCOMPARE(w.list().recordCount(), 4);
        // ZWLX1 is counted once: 1000 + 500 lent, and 200 + 100 = 300 received.
        QCOMPARE(status(&w, 0), QStringLiteral("总计借出金额：1500.00元,总计还入金额：300.00元"));
        QCOMPARE(status(&w, 1), QStringLiteral("总计借入入预算金额：300.00元,总计还出金额：0.00元"));
        int red = 0;
        for (int row = 0; row < w.list().recordCount(); ++row)
            red += w.model().index(row, 0).data(Qt::BackgroundRole).value<QColor>() == QColor(Qt::red) ? 1 : 0;
        QCOMPARE(red, 2); // ZWLX2 and ZWLX3 have no repayment
        child<QLineEdit>(&w, "debt_name_edt")->setText(QStringLiteral("还二"));
        // The search matches the repayment's name, leaving the single ZWLX5 row.
        child<QPushButton>(&w, "search_btn")->click();
        QCOMPARE(w.list().recordCount(), 1);
    }
};

// The moc include is needed because the Q_OBJECT test class is declared in this file.
QTEST_MAIN(DebtWindowTest)
#include "debt_window_test.moc"
