/*
 * Exercises the bank movement window, the movement query window, and the movement add/edit dialog
 * they share. init loads a fixed book: two members, three accounts (two at the same bank, one of
 * them held by CY2), movements dated around kToday, and a movement sequence left at 9. Each test
 * builds a window on the fake shell, calls init, and then either drives it directly or opens the
 * modal dialog with checks registered beforehand through whenModal. Results are checked in four
 * places: the list's bank_no order, the status panel's count and totals, the rows in t_bank and
 * t_item_hit, and the prompter's messages. Some tests also change the display cycle setting or the
 * query criteria before searching.
 */
#include "data/app_context.h"
#include "data/entry_checks.h"
#include "data/query_model.h"
#include "savings/bank_dialog.h"
#include "savings/bank_qry_unt.h"
#include "savings/bank_unt.h"
#include "savings/registrations.h"
#include "support/book_fixture.h"
#include "support/fake_shell.h"
#include "support/find_child.h"
#include "support/modal_helper.h"
#include "support/test_context.h"
#include "ui/command_ids.h"
#include "ui/money_edit.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace velkin;
using velkin::test::child;
using velkin::test::whenModal;

namespace {

// The add dialog's date is expected to default to this value, so it matches the test context's
// current day. Every fixture date is set relative to it.
const QDate kToday(2026, 12, 13);

} // namespace

// Two accounts at one bank (the second held by 妈妈) and one at another;
// movements of the logged-in ledger account and one of another account.
class BankWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;

    int count(const QString& sql) const { return t->db().scalar(sql).toInt(); }
    // Only the column name is spliced into the SQL. The movement number is bound as a parameter.
    QVariant movementValue(const char* column, const QString& no) const
    {
        return t->db().scalar(QStringLiteral("select %1 from t_bank where bank_no = :p1").arg(QLatin1String(column)),
                              {{"p1", no}});
    }
    // The first status panel holds the summary line with the count, income and expense.
    static QString status(const QWidget* w) { return child<QLabel>(w, "status_panel0")->text(); }
    // The bank_no of every list row, in display order, which reflects the window's sort.
    static QStringList numbers(ListWindow& w)
    {
        QStringList out;
        for (int row = 0; row < w.list().recordCount(); ++row)
            out << w.list().valueAt(row, w.list().fieldIndex(QStringLiteral("bank_no"))).toString();
        return out;
    }
    // Chooses the entry of `text` at position `nth` among equal texts.
    static void choose(QComboBox* box, const QString& text, int nth = 0)
    {
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i) == text && nth-- == 0) {
                box->setCurrentIndex(i);
                return;
            }
        qFatal("no such entry");
    }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        test::BookFixture book{t->db()};
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        book.member(QStringLiteral("CY2"), QStringLiteral("妈妈"));
        book.bankAccount(QStringLiteral("YHZH1"), QStringLiteral("工商银行"), QStringLiteral("6222001"));
        book.bankAccount(QStringLiteral("YHZH2"), QStringLiteral("工商银行"), QStringLiteral("6222002"),
                         QStringLiteral("CY2"));
        book.bankAccount(QStringLiteral("YHZH3"), QStringLiteral("建设银行"), QStringLiteral("6227003"));
        // CX9 belongs to the ZH_002 ledger account. None of the lists or totals below include it.
        book.movement("CX1", "YHZH1", kToday, "CZ_01", 1000, "CY1", "工资");
        book.movement("CX2", "YHZH2", kToday.addDays(-1), "CZ_01", 500, "CY2", "奖金");
        book.movement("CX3", "YHZH1", kToday.addDays(-3), "CZ_02", 200, "CY1", "取现", "ZH_001", kToday.addDays(-3));
        book.movement("CX4", "YHZH3", QDate(2026, 11, 20), "CZ_04", 50.5, "CY2", "转出");
        book.movement("CX9", "YHZH1", kToday, "CZ_01", 7777, "CY1", "别人的", QStringLiteral("ZH_002"));
        // With the sequence at 9, the next two saved movements are numbered CX10 and CX11.
        t->db().exec(QStringLiteral("insert or replace into t_sys_seq (seq_type, curr_value) values ('CX', 9)"));
        shell = std::make_unique<test::FakeShell>(t->ctx());
    }
    void cleanup()
    {
        // Dialogs owned by the main window outlive the test's windows. Deleting them keeps them
        // from showing up in the next test.
        for (QWidget* dialog : shell->mainWindow()->findChildren<QDialog*>())
            delete dialog;
        shell.reset();
        t.reset();
    }

    void theMovementWindowListsTheAccountsMovementsOfItsMonthsWithTheirTotals()
    {
        // With a cycle of 2, the list also reaches CX4 from the previous month. Worked totals:
        // income 1000 + 500 = 1500.00, expense 200 + 50.5 = 250.50. CX9 is left out.
        t->settings().setIniValue(QStringLiteral("DisplayCyc"), QStringLiteral("bank"), QStringLiteral("2"));
        Tbank_frm w(*shell);
        w.init();
        QCOMPARE(w.windowTitle(), QStringLiteral("银行存储明细"));
        QCOMPARE(numbers(w), (QStringList{"CX1", "CX2", "CX3", "CX4"}));
        QCOMPARE(status(&w), QStringLiteral("查询共返回：4笔操作,其中收入:1500.00元,支出:250.50元"));
        w.activate(); // the columns of "T_BANK" / "13"
        const int amount = w.model().columnOfField(QStringLiteral("amt"));
        QCOMPARE(w.model().data(w.model().index(3, amount)).toString(), QStringLiteral("50.50"));
        QCOMPARE(w.model().headerData(amount, Qt::Horizontal).toString().remove(QRegularExpression("[▲▼ ]")),
                 QStringLiteral("金额"));

        t->settings().setIniValue(QStringLiteral("DisplayCyc"), QStringLiteral("bank"), QStringLiteral("1"));
        w.init();
        // With a cycle of 1, CX4 falls outside the range.
        QCOMPARE(numbers(w), (QStringList{"CX1", "CX2", "CX3"}));
        // The text listing names a movement's own fields.
        w.setView(QStringLiteral("1"));
        const QString text = w.memo()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("存蓄金额：     1000.00")));
        QVERIFY(text.contains(QStringLiteral("卡号码：6222002")));
    }

    // Two accounts share a bank name: the movement lands on the one chosen.
    void aNewMovementIsSavedOnTheChosenAccountByKey()
    {
        Tbank_frm w(*shell);
        w.init();
        // The preset amount is used for every fresh form of the dialog, including the one that
        // follows again_btn.
        w.setPresetAmount(88.5);
        whenModal<BankMovementDialog>([&](BankMovementDialog* d) {
            QCOMPARE(d->objectName(), QStringLiteral("Tbank_add_frm"));
            QCOMPARE(d->windowTitle(), QStringLiteral("新增银行存储帐务"));
            QCOMPARE(child<MoneyEdit>(d, "amt_edt")->text(), QStringLiteral("￥88.50"));
            QCOMPARE(child<QDateEdit>(d, "operate_dtp")->date(), kToday);
            auto* bank = child<QComboBox>(d, "bank_cmb");
            choose(bank, QStringLiteral("工商银行（尾号2002）"));
            QCOMPARE(child<QLineEdit>(d, "card_no_edt")->text(), QStringLiteral("6222002"));
            QCOMPARE(child<QLineEdit>(d, "member_edt")->text(), QStringLiteral("妈妈"));
            choose(child<QComboBox>(d, "operate_type_cmb"), QStringLiteral("取款"));
            choose(child<QComboBox>(d, "obj_cmb"), QStringLiteral("爸爸"));
            child<QPlainTextEdit>(d, "remark_mem")->setPlainText(QStringLiteral("房租"));
            // again_btn saves the movement and keeps the dialog open for another. save_btn saves
            // and closes it.
            child<QPushButton>(d, "again_btn")->click();
            // Saved, and the form starts afresh with the preset amount.
            QVERIFY(d->isVisible());
            QCOMPARE(child<QPlainTextEdit>(d, "remark_mem")->toPlainText(), QString());
            QCOMPARE(child<MoneyEdit>(d, "amt_edt")->text(), QStringLiteral("￥88.50"));
            child<QPushButton>(d, "save_btn")->click();
        });
        w.openAddDialog();
        QVERIFY(t->prompter.messages.isEmpty());
        // CX10 is the movement saved by again_btn. The save_btn click produced CX11.
        QCOMPARE(movementValue("bank_cd", QStringLiteral("CX10")).toString(), QStringLiteral("YHZH2"));
        QCOMPARE(movementValue("operate_type_cd", QStringLiteral("CX10")).toString(), QStringLiteral("CZ_02"));
        QCOMPARE(movementValue("obj_cd", QStringLiteral("CX10")).toString(), QStringLiteral("CY1"));
        QCOMPARE(movementValue("amt", QStringLiteral("CX10")).toDouble(), 88.5);
        QCOMPARE(movementValue("remark", QStringLiteral("CX10")).toString(), QStringLiteral("房租"));
        QCOMPARE(movementValue("account_cd", QStringLiteral("CX10")).toString(), QStringLiteral("ZH_001"));
        // Four fixture movements belong to ZH_001; the two new ones make six.
        QCOMPARE(count(QStringLiteral("select count(1) from t_bank where account_cd = 'ZH_001'")), 6);
        // Account, operation and member each recorded as used, twice.
        QCOMPARE(count(QStringLiteral("select count(1) from t_item_hit where module_cd = '13'")), 6);
        // The list was reopened with both: newest saves first on this date.
        QCOMPARE(numbers(w).mid(0, 3), (QStringList{"CX11", "CX10", "CX1"}));
        // Worked numbers: CX1, CX2, CX3 and the two new rows give 5 operations, with expense 200 +
        // 88.5 + 88.5 = 377.00. CX4 is outside the default range.
        QCOMPARE(status(&w), QStringLiteral("查询共返回：5笔操作,其中收入:1500.00元,支出:377.00元"));
    }

    void aRefusedOrFailedMovementKeepsTheInput()
    {
        Tbank_frm w(*shell);
        w.init();
        QStringList texts;
        whenModal<BankMovementDialog>([&](BankMovementDialog* d) {
            auto* amount = child<MoneyEdit>(d, "amt_edt");
            child<QPlainTextEdit>(d, "remark_mem")->setPlainText(QStringLiteral("留着"));
            child<QPushButton>(d, "save_btn")->click(); // amount 0
            texts << t->prompter.lastText();
            amount->setText(QStringLiteral("25"));
            // The trigger makes every insert into t_bank abort, so this save takes the database
            // failure path instead of the validation path.
            t->db().exec(QStringLiteral("create trigger no_rows before insert on t_bank begin select raise(abort, 'no'); end"));
            child<QPushButton>(d, "save_btn")->click();
            texts << t->prompter.lastText();
            QVERIFY(d->isVisible());
            QCOMPARE(child<QPlainTextEdit>(d, "remark_mem")->toPlainText(), QStringLiteral("留着"));
            // The value is computed before reject and checked after it, so a failing check cannot
            // return from the lambda while the dialog is still open.
            const bool kept = parseAmount(amount->text()) == 25.0;
            d->reject();
            QVERIFY(kept);
        });
        w.openAddDialog();
        QCOMPARE(texts, (QStringList{"金额必须大于0，请输入一个正确的值", "帐户数据录入异常！请联系软件开发者"}));
        // Neither the refused save nor the failed save recorded any item use.
        QCOMPARE(count(QStringLiteral("select count(1) from t_item_hit")), 0);
    }

    // The one edit dialog serves both windows and reopens the list of the
    // window that opened it.
    void editingAMovementFromEitherWindowRewritesItAndRefreshesThatWindow()
    {
        // cleanup and init run for each pass, so the second pass edits an unchanged CX2.
        for (const bool fromQuery : {false, true}) {
            cleanup();
            init();
            std::unique_ptr<BankListWindow> w;
            if (fromQuery) {
                auto* q = new Tbank_qry_frm(*shell);
                w.reset(q);
                q->init();
                // The default criteria cover yesterday and today, which gives CX1 and then CX2.
                // CX2 is at row 1 in either window.
                q->search(); // yesterday and today
            } else {
                auto* m = new Tbank_frm(*shell);
                w.reset(m);
                m->init();
            }
            w->list().setRecNo(1);
            QCOMPARE(w->list().value(QStringLiteral("bank_no")).toString(), QStringLiteral("CX2"));
            // The member is disabled after the row was written, so the edit dialog must still show
            // that member for this row.
            t->db().exec(QStringLiteral("update t_sys_family set enable_flag = 0 where member_cd = 'CY2'"));
            whenModal<BankMovementDialog>([&](BankMovementDialog* d) {
                QCOMPARE(d->objectName(), QStringLiteral("Tbank_edit_frm"));
                QCOMPARE(d->windowTitle(), QStringLiteral("编辑银行存储帐务"));
                QCOMPARE(child<QComboBox>(d, "bank_cmb")->currentData().toString(), QStringLiteral("YHZH2"));
                QCOMPARE(child<QLineEdit>(d, "card_no_edt")->text(), QStringLiteral("6222002"));
                // A member since disabled is still the row's.
                QCOMPARE(child<QComboBox>(d, "obj_cmb")->currentText(), QStringLiteral("妈妈"));
                QCOMPARE(child<QDateEdit>(d, "operate_dtp")->date(), kToday.addDays(-1));
                QCOMPARE(child<MoneyEdit>(d, "amt_edt")->text(), QStringLiteral("￥500.00"));
                // The currency sign and the thousands separator are parsed away, and 1234.5 is
                // stored.
                child<MoneyEdit>(d, "amt_edt")->setText(QStringLiteral("￥1,234.50"));
                child<QPushButton>(d, "save_btn")->click();
            });
            w->editCurrent();
            QVERIFY(t->prompter.messages.isEmpty());
            QCOMPARE(movementValue("amt", QStringLiteral("CX2")).toDouble(), 1234.5);
            QCOMPARE(movementValue("obj_cd", QStringLiteral("CX2")).toString(), QStringLiteral("CY2"));
            QCOMPARE(movementValue("bank_cd", QStringLiteral("CX2")).toString(), QStringLiteral("YHZH2"));
            // Still five rows: the edit rewrote CX2 instead of inserting a new row.
            QCOMPARE(count(QStringLiteral("select count(1) from t_bank")), 5);
            const int row = numbers(*w).indexOf(QStringLiteral("CX2"));
            QCOMPARE(w->list().valueAt(row, w->list().fieldIndex(QStringLiteral("amt"))).toDouble(), 1234.5);
            // Worked income: CX1's 1000 plus the edited 1234.50 gives 2234.50.
            QVERIFY2(status(w.get()).contains(QStringLiteral("收入:2234.50元")), qPrintable(status(w.get())));
        }
    }

    // Both dialogs leave for the account list and the family window.
    void theSettingsButtonsCloseEitherDialogForTheirWindows()
    {
        Tbank_frm w(*shell);
        w.init();
        w.list().setRecNo(0);
        // Each button is clicked once in an add dialog and once in an edit dialog, so each command
        // is expected twice.
        for (const char* button : {"bank_set_btn", "member_set_btn"}) {
            whenModal<BankMovementDialog>([&](BankMovementDialog* d) {
                QCOMPARE(child<QPushButton>(d, button)->text(), QStringLiteral("设置"));
                child<QPushButton>(d, button)->click();
            });
            w.openAddDialog();
            whenModal<BankMovementDialog>([&](BankMovementDialog* d) {
                QCOMPARE(d->objectName(), QStringLiteral("Tbank_edit_frm"));
                child<QPushButton>(d, button)->click();
            });
            w.editCurrent();
        }
        // The shell records commands in click order: both bankResource commands come from the bank
        // button, then both family commands.
        QCOMPARE(shell->commands, (QStringList{action::bankResource, action::bankResource, action::family,
                                               action::family}));
    }

    void deletingAskesFirstAndChangesTheAccountsBalance()
    {
        Tbank_frm w(*shell);
        w.init();
        // Declining the confirmation leaves all five rows in place.
        t->prompter.answers = {false};
        child<QToolButton>(&w, "delete_btn")->click();
        QCOMPARE(count(QStringLiteral("select count(1) from t_bank")), 5);
        // With the answers cleared, the next confirmation is granted and the delete goes ahead.
        t->prompter.clear();
        child<QToolButton>(&w, "delete_btn")->click();
        QCOMPARE(t->prompter.texts(), (QStringList{"你确认要永久删除这条帐务记录吗？", "删除成功"}));
        QCOMPARE(count(QStringLiteral("select count(1) from t_bank where bank_no = 'CX1'")), 0);
        // CX1 was the current row at position 0, so it is the one removed.
        QCOMPARE(numbers(w), (QStringList{"CX2", "CX3"}));
        // Worked totals after the delete: income 500 from CX2 and expense 200 from CX3.
        QCOMPARE(status(&w), QStringLiteral("查询共返回：2笔操作,其中收入:500.00元,支出:200.00元"));
    }

    void theQueryNarrowsByItsCriteriaAndRemembersThemForReset()
    {
        Tbank_qry_frm w(*shell);
        w.init();
        QCOMPARE(w.windowTitle(), QStringLiteral("存蓄帐务查询"));
        // The first list is of the months of [DisplayCyc] bankQuuery (6 as
        // installed); the criteria show yesterday and today.
        QCOMPARE(numbers(w), (QStringList{"CX1", "CX2", "CX3", "CX4"}));
        // The begin date defaults to yesterday, so the first search covers only CX1 and CX2.
        QCOMPARE(child<QDateEdit>(&w, "begin_dtp")->date(), kToday.addDays(-1));
        for (const char* list : {"obj_cmb", "bank_name_cmb", "operate_type_name_cmb"})
            QCOMPARE(child<QComboBox>(&w, list)->currentText(), QStringLiteral("全部"));
        // Two accounts of one bank are told apart by their card numbers' ends.
        QStringList banks;
        for (int i = 0; i < child<QComboBox>(&w, "bank_name_cmb")->count(); ++i)
            banks << child<QComboBox>(&w, "bank_name_cmb")->itemText(i);
        // Sorted because only the set of combo entries is checked, not their order.
        banks.sort();
        QCOMPARE(banks, (QStringList{"全部", "工商银行（尾号2001）", "工商银行（尾号2002）", "建设银行"}));

        struct Case {
            const char* name;
            std::function<void()> set;
            QStringList expected;
        };
        auto* begin = child<QDateEdit>(&w, "begin_dtp");
        auto* minimum = child<QLineEdit>(&w, "begin_amt_edt");
        auto* maximum = child<QLineEdit>(&w, "end_amt_edt");
        auto* bank = child<QComboBox>(&w, "bank_name_cmb");
        auto* remark = child<QLineEdit>(&w, "remark_edt");
        // The cases build on each other: each one changes only its own criterion and keeps the
        // earlier ones. For example, "at most 500" runs with the November start, so only CX1 at
        // 1000 is dropped. The next case then raises the minimum to 100, which drops CX4 at 50.5
        // and lets CX1 back in.
        const QList<Case> cases{
            {"yesterday and today", [] {}, {"CX1", "CX2"}},
            {"from November", [&] { begin->setDate(QDate(2026, 11, 1)); }, {"CX1", "CX2", "CX3", "CX4"}},
            {"at most 500", [&] { maximum->setText(QStringLiteral("500")); }, {"CX2", "CX3", "CX4"}},
            {"at least 100, no upper limit", [&] { maximum->setText(QStringLiteral("0")); minimum->setText(QStringLiteral("100")); },
             {"CX1", "CX2", "CX3"}},
            {"a maximum below a fen is no limit", [&] { maximum->setText(QStringLiteral("0.001")); }, {"CX1", "CX2", "CX3"}},
            {"the second account of one bank name", [&] { choose(bank, QStringLiteral("工商银行（尾号2002）")); }, {"CX2"}},
            {"keyword typed with blanks", [&] { choose(bank, QStringLiteral("全部")); remark->setText(QStringLiteral(" 奖 金 ")); },
             {"CX2"}},
        };
        for (const Case& c : cases) {
            c.set();
            w.search();
            QVERIFY2(numbers(w) == c.expected, c.name);
        }
        // This is the summary of the last case, which leaves only CX2 at 500.
        QCOMPARE(status(&w), QStringLiteral("查询共返回：1笔操作,其中收入:500.00元,支出:0.00元"));

        choose(bank, QStringLiteral("工商银行（尾号2002）"));
        w.search();
        // clearCriteria returns the fields to their defaults without searching.
        w.clearCriteria();
        QCOMPARE(bank->currentText(), QStringLiteral("全部"));
        QCOMPARE(minimum->text(), QStringLiteral("0"));
        QCOMPARE(remark->text(), QString());
        QCOMPARE(begin->date(), kToday.addDays(-1));
        // resetCriteria restores the criteria of the last search. The remark comes back without
        // the blanks that were typed.
        w.resetCriteria();
        QCOMPARE(bank->currentData().toString(), QStringLiteral("YHZH2"));
        QCOMPARE(minimum->text(), QStringLiteral("100"));
        QCOMPARE(remark->text(), QStringLiteral("奖金"));
        QCOMPARE(begin->date(), QDate(2026, 11, 1));
        // Each search with a chosen account recorded its use.
        QVERIFY(count(QStringLiteral("select count(1) from t_item_hit where module_cd = '14' and item_cd = 'YHZH2'")) >= 2);
    }

    void refusedCriteriaLeaveTheListAsItWas()
    {
        Tbank_qry_frm w(*shell);
        w.init();
        // The baseline is the list from a valid search. Every refused case must leave it
        // unchanged.
        w.search();
        const QStringList before = numbers(w);
        struct Case {
            const char* min;
            const char* max;
            QDate begin;
            const char* message;
        };
        const QList<Case> cases{
            {"50", "30", kToday.addDays(-1), "起始金额不能大于结束金额，请指定正确的金额段！"},
            {"50", "49.99", kToday.addDays(-1), "起始金额不能大于结束金额，请指定正确的金额段！"},
            {"abc", "0", kToday.addDays(-1), "您输入的金额不是有效的数值，请重新输入！"},
            {"-5", "0", kToday.addDays(-1), "您输入的金额不能小于0，请重新输入！"},
            {"0", "0", kToday.addDays(1), "开始时间不能大于结束时间，请指定正确的时间段！"},
        };
        for (const Case& c : cases) {
            t->prompter.clear();
            child<QLineEdit>(&w, "begin_amt_edt")->setText(QString::fromUtf8(c.min));
            child<QLineEdit>(&w, "end_amt_edt")->setText(QString::fromUtf8(c.max));
            child<QDateEdit>(&w, "begin_dtp")->setDate(c.begin);
            w.search();
            QCOMPARE(t->prompter.lastText(), QString::fromUtf8(c.message));
            QCOMPARE(numbers(w), before);
        }
    }

    void openingTheMovementWindowOffersANewMovementWithThePresetAmount()
    {
        WindowRegistry registry;
        registerSavingsWindows(registry);
        for (const QString& id : {action::bank, action::bankQuery})
            QVERIFY(registry.find(id) && registry.find(id)->kind == WindowRegistry::Kind::Child);
        const WindowRegistry::Entry* entry = registry.find(action::bank);
        std::unique_ptr<QWidget> opened(entry->child.create(*shell));
        // init runs before the amount is offered, the same order the registry entry uses.
        entry->child.init(opened.get());
        // An entry dialog hands its amount over before the window is on screen:
        // one dialog opens, with the amount.
        dynamic_cast<PresetAmountTarget*>(opened.get())->offerNewRecord(42);
        QStringList amounts;
        whenModal<BankMovementDialog>([&](BankMovementDialog* d) {
            amounts << child<MoneyEdit>(d, "amt_edt")->text();
            d->reject();
        });
        QTRY_COMPARE(amounts, QStringList{QStringLiteral("￥42.00")});
        // Waits a little longer so that a second dialog, if one opened, would be caught by the
        // size check below.
        QTest::qWait(50);
        QCOMPARE(amounts.size(), 1);
        // The dialog was rejected, and no further modal widget remains.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // With the window open already, the savings question opens a movement
    // of that amount; later movements start from nothing again.
    void anOfferedAmountServesOneMovement()
    {
        Tbank_frm w(*shell);
        w.init();
        QStringList amounts;
        whenModal<BankMovementDialog>([&](BankMovementDialog* d) {
            amounts << child<MoneyEdit>(d, "amt_edt")->text();
            choose(child<QComboBox>(d, "operate_type_cmb"), QStringLiteral("存款"));
            child<QPushButton>(d, "again_btn")->click();
            amounts << child<MoneyEdit>(d, "amt_edt")->text(); // the next movement
            d->reject();
        });
        // offerNewRecord opens the dialog itself after this call returns. QTRY_COMPARE polls until
        // both texts are collected.
        w.offerNewRecord(66);
        QTRY_COMPARE(amounts.size(), 2);
        // An offered amount fills only the first form. After again_btn the form starts from 0.00,
        // unlike setPresetAmount, which keeps refilling its amount.
        QCOMPARE(amounts, (QStringList{QStringLiteral("￥66.00"), QStringLiteral("￥0.00")}));
        // Only the first form was saved with 66.
        QCOMPARE(count(QStringLiteral("select count(*) from t_bank where amt = 66")), 1);
        whenModal<BankMovementDialog>([&](BankMovementDialog* d) {
            amounts << child<MoneyEdit>(d, "amt_edt")->text();
            d->reject();
        });
        w.openAddDialog();
        // Once the offered amount has been used, a later add starts from 0.00.
        QCOMPARE(amounts.last(), QStringLiteral("￥0.00"));
    }
};

QTEST_MAIN(BankWindowTest)
#include "bank_window_test.moc"
