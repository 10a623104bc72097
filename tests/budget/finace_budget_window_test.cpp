/*
 * Drives the finance budget list window and its add and edit dialog against a seeded test
 * database, checking the list's computed actuals and excess, the quick search, duplicate refusal,
 * the warning-rule prompts, deletion and the settings shortcuts. init builds a fresh TestContext,
 * seeds items, members, two budgets, a sequence and three payouts, then builds a FakeShell on that
 * context. Each test constructs Tfinace_budget_frm on the shell and calls init before using it.
 * Modal dialogs are driven by registering a whenModal callback before the call that opens them,
 * and prompter answers are queued before the prompt that consumes them. cleanup tears down
 * dialogs, then the shell, then the context it was built on.
 */
#include "budget/budget_dialog.h"
#include "budget/finace_budget_unt.h"
#include "data/app_context.h"
#include "support/book_fixture.h"
#include "support/fake_shell.h"
#include "support/find_child.h"
#include "support/modal_helper.h"
#include "support/test_context.h"
#include "ui/command_ids.h"
#include "ui/money_edit.h"
#include "warnings/warn_records.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace velkin;
using velkin::test::child;
using velkin::test::whenModal;

// Today is Sunday 2026-12-13. 爸爸 has a monthly food budget of 500 and has
// booked 550 on food and breakfast this month; 妈妈's transport budget of
// 100 is untouched.
class FinaceBudgetWindowTest : public QObject {
    Q_OBJECT

private:
    // Holds the database, context, test clock and scripted prompter, and is recreated for every
    // test in init.
    std::unique_ptr<test::TestContext> t;
    // Built from t->ctx(), so it must be reset before t in cleanup.
    std::unique_ptr<test::FakeShell> shell;

    int count(const QString& sql) const { return t->db().scalar(sql).toInt(); }
    static QString status(const QWidget* w, int panel)
    {
        // Panel 0 carries the payout totals; any other panel number reads the income panel.
        return child<QLabel>(w, panel == 0 ? "status_panel0" : "status_panel1")->text();
    }
    static QString cell(Tfinace_budget_frm& w, int row, const char* field)
    {
        // Looks the column up by field name, so the tests do not depend on the list's column
        // order; row is a record index.
        return w.list().valueAt(row, w.list().fieldIndex(QLatin1String(field))).toString();
    }
    static void choose(QComboBox* box, const QString& text)
    {
        // findText gives -1 when the text is absent, and the check then records a failure naming
        // the missing text.
        const int i = box->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        box->setCurrentIndex(i);
    }
    // Fills the add dialog: item by the selection target, period, amount, member.
    void fill(BudgetDialog* d, const char* item, const QString& fullName, const QString& cycle, const QString& amount,
              const QString& member)
    {
        // The item is not typed into the dialog but pushed through the shell's selection target
        // registered as budget_add_frm, with code and full name, the way the item picker delivers
        // it.
        shell->itemSelTargets().find(QStringLiteral("budget_add_frm"))->setSelectedItem(QLatin1String(item), fullName);
        choose(child<QComboBox>(d, "cyc_cmb"), cycle);
        child<MoneyEdit>(d, "amt_edt")->setText(amount);
        choose(child<QComboBox>(d, "user_cmb"), member);
    }

    // 爸爸's monthly rule on the item.
    WarnRule addRule(const QString& item, double amount)
    {
        // A monthly rule (cycle ZQ_03, the code the monthly budgets carry in these tests) for
        // member CY1 on the given item.
        WarnRule rule;
        rule.name = QStringLiteral("规则");
        rule.itemCd = item;
        rule.cycleCd = QStringLiteral("ZQ_03");
        rule.memberCd = QStringLiteral("CY1");
        rule.amount = amount;
        // The validity range starts before today and ends far ahead, so the rule is in force on
        // the test date.
        rule.begin = QDate(2026, 1, 1);
        rule.end = QDate(2999, 12, 31);
        // Aborts the whole run, since every later expectation about prompts depends on this rule
        // existing.
        if (!setWarn(t->ctx(), WriteMode::Insert, rule))
            qFatal("rule not saved");
        return rule;
    }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        test::BookFixture book{t->db()};
        book.item(QStringLiteral("ZC_90"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
        book.item(QStringLiteral("ZC_9001"), QStringLiteral("早餐"), QStringLiteral("ZC_90"));
        book.item(QStringLiteral("ZC_91"), QStringLiteral("交通"), QStringLiteral("ZC"));
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        book.member(QStringLiteral("CY2"), QStringLiteral("妈妈"));
        // YS1 is CY1's monthly food budget of 500 with a remark, and YS2 is CY2's ZQ_02 transport
        // budget of 100. Both are enabled and have no warning.
        t->db().exec(QStringLiteral(
            "insert into t_sys_finace_budget (budget_cd, item_cd, create_date, cyc_cd, obj_cd, budget_amt, warn_flag,"
            " enabled_flag, remark) values ('YS1', 'ZC_90', '2026-12-01', 'ZQ_03', 'CY1', 500, 0, 1, '少吃'),"
            " ('YS2', 'ZC_91', '2026-12-01', 'ZQ_02', 'CY2', 100, 0, 1, '')"));
        // Moves the YS sequence past the two seeded budgets so a new budget gets the next number
        // instead of colliding. Insert or replace works whether or not a YS row already exists.
        t->db().exec(QStringLiteral("insert or replace into t_sys_seq (seq_type, curr_value) values ('YS', 2)"));
        book.entry(QStringLiteral("payout"), QStringLiteral("ZC1"), QDate(2026, 12, 2), QStringLiteral("ZC_90"), 300);
        book.entry(QStringLiteral("payout"), QStringLiteral("ZC2"), QDate(2026, 12, 10), QStringLiteral("ZC_9001"), 250);
        book.entry(QStringLiteral("payout"), QStringLiteral("ZC3"), QDate(2026, 12, 10), QStringLiteral("ZC_91"), 999,
                   QStringLiteral("ZH_001"), {}, QStringLiteral("CY1")); // 爸爸's, not 妈妈's
        shell = std::make_unique<test::FakeShell>(t->ctx());
    }
    void cleanup()
    {
        // Deletes any dialogs still parented to the shell's main window while that window still
        // exists.
        for (QWidget* dialog : shell->mainWindow()->findChildren<QDialog*>())
            delete dialog;
        shell.reset();
        t.reset();
    }

    void theListShowsActualsExcessAndRedRows()
    {
        Tfinace_budget_frm w(*shell);
        w.init();
        w.activate();
        // Checks the model's consistency for as long as the tester lives, that is, for the rest of
        // the test.
        QAbstractItemModelTester tester(&w.model());
        QCOMPARE(w.windowTitle(), QStringLiteral("财务预算"));
        QCOMPARE(w.list().recordCount(), 2);
        QCOMPARE(cell(w, 0, "budget_cd"), QStringLiteral("YS1"));
        QCOMPARE(w.list().valueAt(0, w.list().fieldIndex(QStringLiteral("curr_amt"))).toDouble(), 550.0);
        // The excess is the actual minus the budget: 550 - 500 = 50. The rate is 50 / 500,
        // formatted with a leading space as " 10%".
        QCOMPARE(w.list().valueAt(0, w.list().fieldIndex(QStringLiteral("over_amt"))).toDouble(), 50.0);
        QCOMPARE(cell(w, 0, "over_rate"), QStringLiteral(" 10%"));
        QCOMPARE(w.list().valueAt(1, w.list().fieldIndex(QStringLiteral("curr_amt"))).toDouble(), 0.0);
        // Red unless it is the current row (selection colour).
        w.list().setRecNo(1);
        QCOMPARE(w.model().index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
        w.list().setRecNo(0);
        // With row 0 now current, row 1 is checked. It is under budget, so it is not red.
        QVERIFY(w.model().index(1, 0).data(Qt::BackgroundRole).value<QColor>() != QColor(Qt::red));
        const int actual = w.model().columnOfField(QStringLiteral("curr_amt"));
        QVERIFY(actual >= 0);
        // The display role formats the 550 actual with two decimals.
        QCOMPARE(w.model().data(w.model().index(0, actual)).toString(), QStringLiteral("550.00"));
        // The budget total is 500 + 100 = 600 and the actual total is 550 + 0. The 999 payout
        // counts for no budget, so it is absent from the 550.
        QCOMPARE(status(&w, 0), QStringLiteral("总计支出预算金额：600.00元,实际消费总计金额：550.00元"));
        QCOMPARE(status(&w, 1), QStringLiteral("总计收入预算金额：0.00元,实际收入总计金额：0.00元"));
    }

    void theQuickSearchFiltersByKeysAndTheStatusFollows()
    {
        Tfinace_budget_frm w(*shell);
        w.init();
        // The cycle filter starts at "all" and offers no daily cycle.
        QCOMPARE(child<QComboBox>(&w, "cyc_cmb")->currentText(), QStringLiteral("全部"));
        QVERIFY(child<QComboBox>(&w, "cyc_cmb")->findText(QStringLiteral("天")) < 0);
        choose(child<QComboBox>(&w, "user_cmb"), QStringLiteral("妈妈"));
        child<QPushButton>(&w, "search_btn")->click();
        QCOMPARE(w.list().recordCount(), 1);
        QCOMPARE(cell(w, 0, "budget_cd"), QStringLiteral("YS2"));
        // The status totals follow the filtered rows: only YS2's 100 budget and its 0 actual.
        QCOMPARE(status(&w, 0), QStringLiteral("总计支出预算金额：100.00元,实际消费总计金额：0.00元"));
        choose(child<QComboBox>(&w, "user_cmb"), QStringLiteral("全部"));
        // The item filter is set through the window's own setSelectedItem, as the item picker
        // would set it.
        w.setSelectedItem(QStringLiteral("ZC_90"), QStringLiteral("餐饮"));
        child<QPushButton>(&w, "search_btn")->click();
        QCOMPARE(w.list().recordCount(), 1);
        QCOMPARE(cell(w, 0, "budget_cd"), QStringLiteral("YS1"));
        choose(child<QComboBox>(&w, "enable_cmb"), QStringLiteral("禁用"));
        child<QPushButton>(&w, "search_btn")->click();
        // Both seeded budgets are enabled, so the disabled filter combined with the item filter
        // leaves no rows.
        QCOMPARE(w.list().recordCount(), 0);
    }

    void aNewBudgetOffersARuleAndIsListed()
    {
        Tfinace_budget_frm w(*shell);
        w.init();
        t->prompter.answers = {true};
        // Registered before openAddDialog, because the dialog runs modally and the call does not
        // return until the dialog closes.
        whenModal<BudgetDialog>([&](BudgetDialog* d) {
            QCOMPARE(d->objectName(), QStringLiteral("Tbudget_add_frm"));
            QCOMPARE(d->windowTitle(), QStringLiteral("新增财务预算"));
            QCOMPARE(child<QComboBox>(d, "cyc_cmb")->currentText(), QStringLiteral("月"));
            QCOMPARE(child<MoneyEdit>(d, "amt_edt")->text(), QStringLiteral("￥0.00"));
            fill(d, "ZC_91", QStringLiteral("交通"), QStringLiteral("季度"), QStringLiteral("300"), QStringLiteral("爸爸"));
            child<QPushButton>(d, "save_btn")->click();
        });
        w.openAddDialog();
        QCOMPARE(t->prompter.texts(),
                 (QStringList{QStringLiteral("您需要为该预算设置预警吗？\n如果设置了预警，则当实际财务数据达到预算值时，"
                                             "系统会给出预警提示"),
                              QStringLiteral("该科目的预警信息已经设置，如果需要修改，可以通过菜单向导-财务预警向导进行编辑")}));
        // warn_flag is 1 because the offered rule was accepted.
        QCOMPARE(count(QStringLiteral("select count(*) from t_sys_finace_budget where item_cd = 'ZC_91'"
                                      " and cyc_cd = 'ZQ_04' and obj_cd = 'CY1' and budget_amt = 300 and warn_flag = 1")),
                 1);
        // The new rule copies item, cycle, member and amount from the budget and takes the item
        // name as its name.
        QCOMPARE(count(QStringLiteral("select count(*) from t_sys_warn where item_cd = 'ZC_91' and cyc_unit = 'ZQ_04'"
                                      " and obj_cd = 'CY1' and amt = 300 and warn_name = '交通'")),
                 1);
        // The list is reloaded to three rows and the current record moves to the new budget.
        QCOMPARE(w.list().recordCount(), 3);
        QCOMPARE(cell(w, w.list().recNo(), "item_cd"), QStringLiteral("ZC_91"));
        QCOMPARE(cell(w, w.list().recNo(), "cyc_cd"), QStringLiteral("ZQ_04"));
    }

    void aDuplicateIsRefusedAndTheListShowsTheExistingOne()
    {
        Tfinace_budget_frm w(*shell);
        w.init();
        w.list().setRecNo(1);
        whenModal<BudgetDialog>([&](BudgetDialog* d) {
            fill(d, "ZC_90", QStringLiteral("餐饮"), QStringLiteral("月"), QStringLiteral("800"), QStringLiteral("爸爸"));
            QVERIFY(!d->save(false));
            QVERIFY(d->isVisible());
            // The refused input stays in the dialog.
            QCOMPARE(child<QLineEdit>(d, "item_full_name_edt")->text(), QStringLiteral("餐饮"));
            // Closes the dialog so openAddDialog can return.
            d->reject();
        });
        w.openAddDialog();
        // The refusal names the item, cycle and member of the clash.
        QCOMPARE(t->prompter.lastText(), QStringLiteral("科目为：餐饮\n周期为：月\n成员为：爸爸\n已经存在！"));
        QCOMPARE(cell(w, w.list().recNo(), "budget_cd"), QStringLiteral("YS1"));
        // Nothing was inserted; only the two seeded budgets remain.
        QCOMPARE(count(QStringLiteral("select count(*) from t_sys_finace_budget")), 2);
    }

    void anExistingRuleWithTheSameAmountAsksNothing()
    {
        // A rule of 250 for CY1 on ZC_91, monthly, matching the budget entered below.
        addRule(QStringLiteral("ZC_91"), 250);
        Tfinace_budget_frm w(*shell);
        w.init();
        whenModal<BudgetDialog>([&](BudgetDialog* d) {
            // "250.00" equals the rule's 250, so no alignment question is asked.
            fill(d, "ZC_91", QStringLiteral("交通"), QStringLiteral("月"), QStringLiteral("250.00"), QStringLiteral("爸爸"));
            QVERIFY(d->save(true));
            QVERIFY(d->isVisible()); // 存盘继续: cleared for the next
            QCOMPARE(child<QLineEdit>(d, "item_full_name_edt")->text(), QString());
            d->reject();
        });
        w.openAddDialog();
        QVERIFY(t->prompter.texts().isEmpty());
        // The budget is still flagged as warned, because a matching rule already exists.
        QCOMPARE(count(QStringLiteral("select warn_flag from t_sys_finace_budget where item_cd = 'ZC_91'"
                                      " and obj_cd = 'CY1'")),
                 1);
    }

    void theEditDialogChecksLikeTheAddDialogAndSaves()
    {
        Tfinace_budget_frm w(*shell);
        w.init();
        // Row 0 is YS1, so the edit dialog loads its item, amount, member and remark.
        w.list().setRecNo(0);
        whenModal<BudgetDialog>([&](BudgetDialog* d) {
            QCOMPARE(d->objectName(), QStringLiteral("Tbudget_edit_frm"));
            QCOMPARE(d->windowTitle(), QStringLiteral("编辑财务预算"));
            QCOMPARE(child<QLineEdit>(d, "item_full_name_edt")->text(), QStringLiteral("餐饮"));
            QCOMPARE(child<MoneyEdit>(d, "amt_edt")->text(), QStringLiteral("￥500.00"));
            QCOMPARE(child<QComboBox>(d, "user_cmb")->currentText(), QStringLiteral("爸爸"));
            QCOMPARE(child<QPlainTextEdit>(d, "remark_mem")->toPlainText(), QStringLiteral("少吃"));
            // A zero amount is refused with a message and the dialog stays open.
            child<MoneyEdit>(d, "amt_edt")->setText(QStringLiteral("0"));
            QVERIFY(!d->save());
            QVERIFY(d->isVisible());
            QCOMPARE(t->prompter.lastText(), QStringLiteral("金额必须大于0，请输入一个正确的值"));
            // Moving onto 妈妈's weekly transport budget is a duplicate.
            shell->itemSelTargets().find(QStringLiteral("budget_edit_frm"))->setSelectedItem(QStringLiteral("ZC_91"),
                                                                                             QStringLiteral("交通"));
            choose(child<QComboBox>(d, "cyc_cmb"), QStringLiteral("周"));
            choose(child<QComboBox>(d, "user_cmb"), QStringLiteral("妈妈"));
            child<MoneyEdit>(d, "amt_edt")->setText(QStringLiteral("650"));
            // ZC_91, weekly, CY2 is exactly YS2, so the edited budget would duplicate it and the
            // save is refused.
            QVERIFY(!d->save());
            QVERIFY(d->isVisible());
            // Switching to monthly makes the combination unique, and save_btn then stores it and
            // closes the dialog.
            choose(child<QComboBox>(d, "cyc_cmb"), QStringLiteral("月"));
            child<QPushButton>(d, "save_btn")->click();
        });
        w.openEditDialog();
        // YS1 keeps its number, its remark and its enabled flag, while item, member and amount
        // take the edited values.
        QCOMPARE(count(QStringLiteral("select count(*) from t_sys_finace_budget where budget_cd = 'YS1'"
                                      " and item_cd = 'ZC_91' and cyc_cd = 'ZQ_03' and obj_cd = 'CY2'"
                                      " and budget_amt = 650 and remark = '少吃' and enabled_flag = 1")),
                 1);
        // Still listed as enabled, and found by the "启用" search.
        w.reload();
        QCOMPARE(cell(w, 0, "enabled_flag_name"), QStringLiteral("启用"));
    }

    // A 200 budget must not keep a 2000 rule.
    void editingABudgetOffersToAlignItsRule()
    {
        // The rule matches YS1 (ZC_90, monthly, CY1), but its 2000 differs from the 200 entered
        // below.
        const WarnRule rule = addRule(QStringLiteral("ZC_90"), 2000);
        Tfinace_budget_frm w(*shell);
        w.init();
        w.list().setRecNo(0);
        whenModal<BudgetDialog>([&](BudgetDialog* d) {
            child<MoneyEdit>(d, "amt_edt")->setText(QStringLiteral("200"));
            child<QPushButton>(d, "save_btn")->click();
        });
        // Queued after registering the callback, because the question only appears once the dialog
        // has saved and closed.
        t->prompter.answers = {true};
        w.openEditDialog();
        QCOMPARE(t->prompter.texts(), QStringList{QStringLiteral("您已经为该科目设置了预警，但是预警阀值与该预算值不相等，"
                                                                 "是否要用预算值覆盖预警阀值？")});
        // Accepting overwrote the rule's threshold with the new budget of 200.
        QCOMPARE(loadWarnRule(t->ctx(), rule.number)->amount, 200.0);
        QCOMPARE(count(QStringLiteral("select count(*) from t_sys_finace_budget where budget_cd = 'YS1'"
                                      " and budget_amt = 200 and warn_flag = 1 and enabled_flag = 1")),
                 1);

        // Declined: the rule keeps its threshold.
        t->prompter.clear();
        w.list().setRecNo(0);
        whenModal<BudgetDialog>([&](BudgetDialog* d) {
            child<MoneyEdit>(d, "amt_edt")->setText(QStringLiteral("300"));
            child<QPushButton>(d, "save_btn")->click();
        });
        t->prompter.answers = {false};
        w.openEditDialog();
        // One question again, since 300 differs from the rule's current 200.
        QCOMPARE(t->prompter.texts().size(), 1);
        // Declining leaves the rule at 200, while the budget itself still becomes 300.
        QCOMPARE(loadWarnRule(t->ctx(), rule.number)->amount, 200.0);
        QCOMPARE(count(QStringLiteral("select count(*) from t_sys_finace_budget where budget_cd = 'YS1'"
                                      " and budget_amt = 300")),
                 1);
    }

    void deleteAsksAndRemovesOnlyTheCurrentBudget()
    {
        Tfinace_budget_frm w(*shell);
        w.init();
        // Row 1 is YS2, the budget the second call deletes.
        w.list().setRecNo(1);
        // The first confirmation is declined and the second accepted.
        t->prompter.answers = {false, true};
        w.deleteCurrent();
        QCOMPARE(count(QStringLiteral("select count(*) from t_sys_finace_budget")), 2);
        w.deleteCurrent();
        // Two confirmations, then a success notice after the accepted one.
        QCOMPARE(t->prompter.texts(), (QStringList{QStringLiteral("你确定要永久删除这条记录吗？"),
                                                   QStringLiteral("你确定要永久删除这条记录吗？"),
                                                   QStringLiteral("删除成功")}));
        QCOMPARE(count(QStringLiteral("select count(*) from t_sys_finace_budget where budget_cd = 'YS2'")), 0);
        // The list is reloaded after the delete and now holds only YS1.
        QCOMPARE(w.list().recordCount(), 1);
        t->db().exec(QStringLiteral("delete from t_sys_finace_budget"));
        w.reload();
        t->prompter.clear();
        // With the table emptied and the list reloaded, delete only reports that there is nothing
        // to delete. It does not ask for confirmation first.
        w.deleteCurrent();
        QCOMPARE(t->prompter.texts(), QStringList{QStringLiteral("没有要删除的记录！")});
    }

    void theSettingsButtonsCloseTheDialogForTheirWindows()
    {
        Tfinace_budget_frm w(*shell);
        w.init();
        // Each settings button closes the dialog and sends its command to the shell, which records
        // it in commands.
        whenModal<BudgetDialog>([&](BudgetDialog* d) { child<QPushButton>(d, "member_set_btn")->click(); });
        w.openAddDialog();
        whenModal<BudgetDialog>([&](BudgetDialog* d) { child<QPushButton>(d, "item_set_btn")->click(); });
        w.openAddDialog();
        // The member settings button sends action::family and the item settings button sends
        // action::item, in the order they were clicked.
        QCOMPARE(shell->commands, (QStringList{action::family, action::item}));
    }
};

// Creates the application and runs every private slot as a test, with init before and cleanup
// after each.
QTEST_MAIN(FinaceBudgetWindowTest)
#include "finace_budget_window_test.moc"
