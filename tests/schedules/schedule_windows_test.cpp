/*
 * Drives the schedule list window Tautoer_frm, the plan wizard pages Tplan_1_frm to Tplan_7_frm,
 * and the properties dialog Tautoer_edit_frm through Qt Test. init builds a fresh context, a
 * FakeShell, two members, item ZC_90 and the window, then calls init() to fill the list. cleanup
 * tears these down in reverse order, window first. drive() queues handlers keyed by dialog class
 * name, matched in list order as the pages appear, so a test sets out its whole path, including
 * pages met twice, before it calls startWizard() or openProperties(). Helpers store schedules
 * directly through setAutoer and read list columns and rows back.
 */
#include "data/app_context.h"
#include "data/database.h"
#include "schedules/autoer_edit_unt.h"
#include "schedules/autoer_unt.h"
#include "schedules/plan_wizard_unt.h"
#include "schedules/schedule_records.h"
#include "schedules/window_registrations.h"
#include "support/book_fixture.h"
#include "support/fake_shell.h"
#include "support/find_child.h"
#include "support/page_script.h"
#include "support/test_context.h"
#include "ui/command_ids.h"
#include "ui/report_list.h"
#include "ui/widget_helpers.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace velkin;
using test::child;
using test::click;
using test::drive;
using test::next;
using test::PageStep;

namespace {

// The prompt shown when the chosen item already has a schedule.
const QString kAsk = QStringLiteral("您已经为该科目计划了任务，是否确定要计划该科目的另一个任务？");
// The text of the new-plan row, which is listed even on an empty table and stays last after
// sorting.
const QString kNew = QStringLiteral("新建任务计划");

// Flattens a menu to its action texts, with "-" for each separator, so a whole menu can be checked
// in one QCOMPARE.
QStringList texts(QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

} // namespace

class ScheduleWindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;
    std::unique_ptr<Tautoer_frm> w;

    // Stores a monthly schedule last run on 12 December and returns its number, or an empty string
    // if setAutoer fails.
    QString addSchedule(const QString& name, const QString& item = QStringLiteral("ZC_90"))
    {
        Schedule s;
        s.name = name;
        s.itemCd = item;
        s.created = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
        s.lately = QDate(2026, 12, 12);
        s.timing = ScheduleTiming{QStringLiteral("ZQ_03"), 1, QDate(2026, 1, 12)};
        s.accountCd = QStringLiteral("ZH_001");
        s.amount = 1500;
        s.memberCd = QStringLiteral("CY1");
        s.wayCd = QStringLiteral("CWFS_01");
        return setAutoer(t->ctx(), WriteMode::Insert, s) ? s.number : QString();
    }
    int scheduleCount() const
    {
        return t->db().scalar(QStringLiteral("select count(1) from t_sys_autoer where autoer_type_cd = 'JH_01'")).toInt();
    }
    // Reads column c of every top-level row, including the new-plan row.
    QStringList column(int c) const
    {
        QStringList out;
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i)
            out << w->ListView1->topLevelItem(i)->text(c);
        return out;
    }
    // Finds the row whose number Tautoer_frm::numberOf reports, or null if there is none.
    QTreeWidgetItem* rowOf(const QString& number) const
    {
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i)
            if (Tautoer_frm::numberOf(w->ListView1->topLevelItem(i)) == number)
                return w->ListView1->topLevelItem(i);
        return nullptr;
    }
    // Page 2 with an item, an amount and a member.
    PageStep target(const char* item, const char* amount, const char* member = "CY1")
    {
        // An empty item code skips the shell's item picker for plan_2_frm, which the no-item case
        // relies on. Otherwise the picker is given the code and its display path.
        return {QStringLiteral("Tplan_2_frm"), [this, item, amount, member](QDialog* d) {
                    if (*item)
                        shell->itemSelTargets()
                            .find(QStringLiteral("plan_2_frm"))
                            ->setSelectedItem(QLatin1String(item), QStringLiteral("支出-->房租"));
                    selectKey(child<QComboBox>(d, "obj_cmb"), QLatin1String(member));
                    // The payment way is CWFS_02 in every path, so later checks can look for it in
                    // the posted rows.
                    selectKey(child<QComboBox>(d, "finance_way_cmb"), QStringLiteral("CWFS_02"));
                    child<QLineEdit>(d, "amt_edt")->setText(QString::fromUtf8(amount));
                    click(d, "next_btn");
                }};
    }
    // Queues act for the properties dialog, opens it for number, and returns the window's edit
    // dialog.
    Tautoer_edit_frm* openEdit(const QString& number, std::function<void(Tautoer_edit_frm*)> act)
    {
        drive(w.get(), {{QStringLiteral("Tautoer_edit_frm"),
                         [act](QDialog* d) { act(static_cast<Tautoer_edit_frm*>(d)); }}});
        w->openProperties(number);
        return w->editDialog();
    }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        shell = std::make_unique<test::FakeShell>(t->ctx());
        test::BookFixture book{t->db()};
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        book.member(QStringLiteral("CY2"), QStringLiteral("妈妈"));
        book.item(QStringLiteral("ZC_90"), QStringLiteral("房租"), QStringLiteral("ZC"));
        w = std::make_unique<Tautoer_frm>(*shell);
        w->resize(1200, 500);
        w->init();
    }
    void cleanup()
    {
        w.reset();
        shell.reset();
        t.reset();
    }

    void anEmptyTableShowsOnlyTheNewRowAndItsMenu()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("计划任务列表"));
        QCOMPARE(w->ListView1->columnCount(), 9);
        QCOMPARE(w->ListView1->headerItem()->text(3), QStringLiteral("下次运行时间"));
        QCOMPARE(column(0), QStringList{kNew});
        QCOMPARE(column(8), QStringList{QStringLiteral(" ")});
        // The new-plan row and no row at all (null) both give the same two-action menu, with 新建计划
        // as its default.
        for (QTreeWidgetItem* row : {w->ListView1->topLevelItem(0), static_cast<QTreeWidgetItem*>(nullptr)}) {
            std::unique_ptr<QMenu> menu(w->contextMenu(Tautoer_frm::numberOf(row)));
            QCOMPARE(texts(menu.get()), (QStringList{"新建计划", "刷新"}));
            QCOMPARE(menu->defaultAction()->text(), QStringLiteral("新建计划"));
        }
    }

    void aScheduleRowHasItsMenuAndTheNewRowStaysLastWhenSorting()
    {
        const QString number = addSchedule(QStringLiteral("房租"));
        addSchedule(QStringLiteral("Zoo"));
        // init() is run again to pick up the schedules stored directly in the table.
        w->init();
        std::unique_ptr<QMenu> menu(w->contextMenu(Tautoer_frm::numberOf(rowOf(number))));
        QCOMPARE(texts(menu.get()), (QStringList{"运行", "刷新", "-", "删除", "重命名", "-", "属性"}));
        // Index 4 is 重命名, after 运行, 刷新, a separator and 删除, and it is disabled.
        QVERIFY(!menu->actions()[4]->isEnabled());
        QCOMPARE(menu->defaultAction()->text(), QStringLiteral("属性"));
        // Each sort by column 0 flips the direction, and the new-plan row stays last both times.
        // The second sort puts Zoo before 房租.
        w->sortByColumn(0);
        QCOMPARE(column(0).last(), kNew);
        w->sortByColumn(0);
        QCOMPARE(column(0), (QStringList{QStringLiteral("Zoo"), QStringLiteral("房租"), kNew}));
        QCOMPARE(w->ListView1->topLevelItem(0)->background(0).color(), QColor(135, 206, 250));
    }

    void deletingAsksFirst()
    {
        const QString number = addSchedule(QStringLiteral("房租"));
        w->init();
        // prompter.answers queues the replies to confirmation prompts. false keeps the schedule.
        t->prompter.answers = {false};
        w->deleteSchedule(number);
        QCOMPARE(t->prompter.lastText(), QStringLiteral("您确定要删除该任务吗？"));
        QCOMPARE(scheduleCount(), 1);
        t->prompter.answers = {true};
        std::unique_ptr<QMenu> menu(w->contextMenu(Tautoer_frm::numberOf(rowOf(number))));
        // Index 3 of the row menu is 删除. With true queued, the delete goes through and only the
        // new-plan row is left.
        menu->actions()[3]->trigger();
        QCOMPARE(scheduleCount(), 0);
        QCOMPARE(column(0), QStringList{kNew});
    }

    void finishingADailyScheduleAndRunningItPostsTodayAndShowsTomorrow()
    {
        QString defaultName;
        QStringList summary;
        // The daily path is page 1, page 2 with member CY2, page 3 with its day option, page 4 as
        // it is, then page 7. Page 7 finishes with run_chk ticked and next_btn disabled.
        drive(w.get(), {next("Tplan_1_frm"), target("ZC_90", "1500", "CY2"),
               {QStringLiteral("Tplan_3_frm"),
                [&](QDialog* d) {
                    defaultName = child<QLineEdit>(d, "name_edt")->text();
                    QVERIFY(child<QRadioButton>(d, "day_rbt")->isChecked());
                    click(d, "next_btn");
                }},
               next("Tplan_4_frm"),
               {QStringLiteral("Tplan_7_frm"), [&](QDialog* d) {
                    summary = child<QPlainTextEdit>(d, "Memo1")->toPlainText().split(QLatin1Char('\n'));
                    QVERIFY(child<QCheckBox>(d, "run_chk")->isChecked());
                    QVERIFY(!child<QPushButton>(d, "next_btn")->isEnabled());
                    click(d, "finish_btn");
                }}});
        w->startWizard();

        // The default name joins the item name, today's date and the member name.
        QCOMPARE(defaultName, QStringLiteral("房租_2026-12-13----妈妈"));
        QCOMPARE(summary.value(3), QStringLiteral("科目对象：妈妈"));
        // Because run_chk was ticked, finishing posts today's payout with the chosen amount,
        // member and way.
        QCOMPARE(t->db().scalar(QStringLiteral("select count(1) from t_payout where payout_date like '2026-12-13%'"
                                               " and payout_amt = 1500 and payout_obj_cd = 'CY2'"
                                               " and finance_way_cd = 'CWFS_02'")).toInt(),
                 1);
        // remove(' ') matches the stored name losing its blanks. Here there are none to remove.
        QCOMPARE(column(0), (QStringList{defaultName.remove(QLatin1Char(' ')), kNew}));
        // Since the schedule has just run, the next run is tomorrow and the last run is today.
        QCOMPARE(column(3).first(), QStringLiteral("2026-12-14"));
        QCOMPARE(column(4).first(), QStringLiteral("2026-12-13"));
    }

    void anItemWithAScheduleAsksAndNoKeepsPageTwo()
    {
        addSchedule(QStringLiteral("房租"));
        bool stayed = false;
        // Answering no to kAsk keeps page two open. The second Tplan_2_frm handler finds it still
        // visible and closes the wizard.
        t->prompter.answers = {false};
        drive(w.get(), {next("Tplan_1_frm"), target("ZC_90", "100"),
               {QStringLiteral("Tplan_2_frm"), [&](QDialog* d) {
                    stayed = d->isVisible();
                    d->reject();
                }}});
        w->startWizard();
        QVERIFY(stayed);
        QVERIFY(t->prompter.texts().contains(kAsk));
    }

    void pageTwoRefusesAndStays_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        const QString notPositive = QStringLiteral("金额必须大于0，请设置一个正确的值");
        // Zero and negative amounts share one message, and focus goes back to the amount field.
        QTest::newRow("zero") << "ZC_90" << "0" << notPositive << "amt_edt";
        QTest::newRow("negative") << "ZC_90" << "-5" << notPositive << "amt_edt";
        QTest::newRow("text") << "ZC_90" << "abc" << QStringLiteral("您输入的金额不是有效的数值，请重新输入！")
                              << "amt_edt";
        // With no item, the empty code skips the picker and focus goes to item_full_name_edt.
        QTest::newRow("no item") << "" << "100" << QStringLiteral("请选择一个计划科目") << "item_full_name_edt";
    }
    void pageTwoRefusesAndStays()
    {
        QFETCH(QString, item);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        // target() keeps raw char pointers in its lambda, so these byte arrays must live until
        // startWizard() returns.
        const QByteArray itemCd = item.toLatin1();
        const QByteArray typed = amount.toUtf8();
        bool stayed = false;
        QString focus;
        drive(w.get(), {next("Tplan_1_frm"), target(itemCd.constData(), typed.constData()),
               {QStringLiteral("Tplan_2_frm"), [&](QDialog* d) {
                    stayed = d->isVisible();
                    // Records which widget has focus while the refused page is still showing.
                    focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
                    d->reject();
                }}});
        w->startWizard();
        QCOMPARE(t->prompter.lastText(), message);
        QVERIFY(stayed);
        QCOMPARE(focus, focused);
        QCOMPARE(scheduleCount(), 0);
    }

    void goingBackRestoresAndANewRunStartsFromThePresets()
    {
        QString amount;
        int weeks = 0;
        // The path goes forward to page 7 with a weekly plan every 3 weeks, back to 5 to read the
        // count, back to 3, forward to 5 again, then back through 3 to page 2 to read the amount.
        drive(w.get(), {next("Tplan_1_frm"), target("ZC_90", "88.5"),
               {QStringLiteral("Tplan_3_frm"),
                [](QDialog* d) {
                    child<QRadioButton>(d, "week_rbt")->setChecked(true);
                    click(d, "next_btn");
                }},
               {QStringLiteral("Tplan_5_frm"),
                [](QDialog* d) {
                    child<QSpinBox>(d, "cyc_edt")->setValue(3);
                    click(d, "next_btn");
                }},
               {QStringLiteral("Tplan_7_frm"), [](QDialog* d) { click(d, "prior_btn"); }},
               {QStringLiteral("Tplan_5_frm"),
                [&](QDialog* d) {
                    weeks = child<QSpinBox>(d, "cyc_edt")->value();
                    click(d, "prior_btn");
                }},
               next("Tplan_3_frm"), // back to 5 with its values
               {QStringLiteral("Tplan_5_frm"), [](QDialog* d) { click(d, "prior_btn"); }},
               {QStringLiteral("Tplan_3_frm"), [](QDialog* d) { click(d, "prior_btn"); }},
               {QStringLiteral("Tplan_2_frm"), [&](QDialog* d) {
                    amount = child<QLineEdit>(d, "amt_edt")->text();
                    d->reject();
                }}});
        w->startWizard();
        QCOMPARE(weeks, 3);
        // 88.5 comes back shown with two decimals.
        QCOMPARE(amount, QStringLiteral("88.50"));

        QString fresh;
        // A new wizard run starts from an amount of 0, not from the values left by the cancelled
        // run.
        drive(w.get(), {next("Tplan_1_frm"), {QStringLiteral("Tplan_2_frm"), [&](QDialog* d) {
                                                  fresh = child<QLineEdit>(d, "amt_edt")->text();
                                                  d->reject();
                                              }}});
        w->startWizard();
        QCOMPARE(fresh, QStringLiteral("0"));
    }

    void pausesWithoutRunDaysKeepPageFour()
    {
        bool stayed = false;
        // Choosing pauses with 3 pause days and no run days is refused, and page four is shown
        // again.
        drive(w.get(), {next("Tplan_1_frm"), target("ZC_90", "100"), next("Tplan_3_frm"),
               {QStringLiteral("Tplan_4_frm"),
                [](QDialog* d) {
                    child<QRadioButton>(d, "pause_rbt")->setChecked(true);
                    child<QSpinBox>(d, "pausedays_edt")->setValue(3);
                    click(d, "next_btn");
                }},
               {QStringLiteral("Tplan_4_frm"), [&](QDialog* d) {
                    stayed = d->isVisible();
                    d->reject();
                }}});
        w->startWizard();
        QVERIFY(stayed);
        QCOMPARE(t->prompter.lastText(), QStringLiteral("连续执行的天数必须大于0，请重新输入！"));
    }

    void aFailedInsertKeepsTheLastPageOpen()
    {
        // A trigger that aborts every insert into t_sys_autoer makes finishing fail.
        t->db().exec(QStringLiteral(
            "create trigger no_schedules before insert on t_sys_autoer begin select raise(abort, 'no'); end"));
        bool stayed = false;
        drive(w.get(), {next("Tplan_1_frm"), target("ZC_90", "100"), next("Tplan_3_frm"), next("Tplan_4_frm"),
               {QStringLiteral("Tplan_7_frm"), [](QDialog* d) { click(d, "finish_btn"); }},
               {QStringLiteral("Tplan_7_frm"), [&](QDialog* d) {
                    stayed = d->isVisible();
                    d->reject();
                }}});
        w->startWizard();
        QVERIFY(stayed);
        QCOMPARE(t->prompter.lastText(), QStringLiteral("数据库异常！请联系软件开发者"));
        // No payout is posted either, even though run_chk starts ticked.
        QCOMPARE(t->db().scalar(QStringLiteral("select count(1) from t_payout")).toInt(), 0);
    }

    void thePropertiesDialogRefusesAmountZero()
    {
        const QString number = addSchedule(QStringLiteral("房租"));
        bool stayed = false;
        openEdit(number, [&](Tautoer_edit_frm* d) {
            // The dialog opens with the stored values: the amount with two decimals, the item name
            // and the monthly unit text. The run-days field is hidden for a monthly plan.
            QCOMPARE(d->amt_edt->text(), QStringLiteral("1500.00"));
            QCOMPARE(d->item_edt->text(), QStringLiteral("房租"));
            QCOMPARE(d->cyc_unit_lbl->text(), QStringLiteral("月执行一次"));
            QVERIFY(d->run_edt->isHidden());
            d->amt_edt->setText(QStringLiteral("0"));
            d->save_btn->click();
            stayed = d->isVisible();
            d->reject();
        });
        QVERIFY(stayed);
        QCOMPARE(t->prompter.lastText(), QStringLiteral("金额必须大于0，请设置一个正确的值"));
        // The stored amount is still 1500.
        QCOMPARE(t->db().scalar(QStringLiteral("select amt from t_sys_autoer where autoer_type_cd = 'JH_01'")).toDouble(), 1500.0);
    }

    void thePropertiesDialogSavesAValidEditAndKeepsEveryOtherColumn()
    {
        const QString number = addSchedule(QStringLiteral("房租"));
        w->init();
        // Keeps the next-run text from before the edit, to show that saving does not move it.
        const QString before = column(3).first();
        bool closed = false;
        openEdit(number, [&](Tautoer_edit_frm* d) {
            d->name_edt->setText(QStringLiteral("新 房租"));
            d->amt_edt->setText(QStringLiteral("1600"));
            selectKey(d->finance_way_cmb, QStringLiteral("CWFS_02"));
            d->save_btn->click();
            closed = !d->isVisible();
        });
        QVERIFY(closed);
        const std::optional<ScheduleDetails> saved = loadSchedule(t->ctx(), number);
        QVERIFY(saved);
        // The blank in 新 房租 is removed on save.
        QCOMPARE(saved->schedule.name, QStringLiteral("新房租"));
        QCOMPARE(saved->schedule.amount, 1600.0);
        QCOMPARE(saved->schedule.wayCd, QStringLiteral("CWFS_02"));
        // The fields this edit did not touch (member, lately and cycle) keep their stored values.
        QCOMPARE(saved->schedule.memberCd, QStringLiteral("CY1"));
        QCOMPARE(saved->schedule.lately, QDate(2026, 12, 12));
        QCOMPARE(saved->schedule.timing.cycleCd, QStringLiteral("ZQ_03"));
        QCOMPARE(column(0).first(), QStringLiteral("新房租"));
        QCOMPARE(column(3).first(), before);
    }

    void aFailedSaveKeepsTheInput()
    {
        const QString number = addSchedule(QStringLiteral("房租"));
        // A trigger that aborts every update makes the save fail.
        t->db().exec(QStringLiteral(
            "create trigger no_updates before update on t_sys_autoer begin select raise(abort, 'no'); end"));
        bool stayed = false;
        QString kept;
        openEdit(number, [&](Tautoer_edit_frm* d) {
            d->amt_edt->setText(QStringLiteral("1600"));
            d->save_btn->click();
            stayed = d->isVisible();
            kept = d->amt_edt->text();
            d->reject();
        });
        QVERIFY(stayed);
        // The typed amount stays in the field and is not reset to the stored value.
        QCOMPARE(kept, QStringLiteral("1600"));
        QCOMPARE(t->prompter.lastText(), QStringLiteral("数据库异常！请联系软件开发者"));
    }

    void theRegistrationOpensTheListAndStartsTheWizard()
    {
        WindowRegistry registry;
        registerScheduleWindows(registry);
        QVERIFY(registry.find(action::autoer));
        QVERIFY(registry.find(action::autoerWizard));
        // Entering the window in the shell as the open autoer child lets the wizard command reach
        // it, so the page handlers queued on w run.
        shell->children.insert(action::autoer, w.get());
        bool shown = false;
        drive(w.get(), {{QStringLiteral("Tplan_1_frm"), [&](QDialog* d) {
                             shown = true;
                             d->reject();
                         }}});
        registry.find(action::autoerWizard)->run(*shell);
        QVERIFY(shown);
    }
};

QTEST_MAIN(ScheduleWindowsTest)
#include "schedule_windows_test.moc"
