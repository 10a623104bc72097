/*
 * Drives the rule windows through Qt Test. It covers the Twarn_frm list with its context menus and
 * header sorting, the wizard running from Twarn_1_frm to Twarn_7_frm, the Twarn_edit_frm
 * properties dialog, and the registry entries that open them. A FakeShell receives commands and
 * records opened windows. The prompter in the test context answers questions and keeps every text
 * shown. drive queues one step per expected dialog, matched by object name; each step fills or
 * checks a page, then clicks a button or rejects. init gives every test slot a fresh context,
 * shell and list window.
 */
#include "data/app_context.h"
#include "masterdata/item_selection.h"
#include "support/book_fixture.h"
#include "support/fake_shell.h"
#include "support/find_child.h"
#include "support/page_script.h"
#include "support/test_context.h"
#include "ui/command_ids.h"
#include "ui/report_list.h"
#include "ui/widget_helpers.h"
#include "ui/window_registry.h"
#include "warnings/rule_registrations.h"
#include "warnings/warn_edit_unt.h"
#include "warnings/warn_records.h"
#include "warnings/warn_unt.h"
#include "warnings/warn_wizard_unt.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace velkin;
using test::child;
using test::click;
using test::drive;
using test::next;
using test::PageStep;

namespace {

// The refusal shown when the chosen item and member already have a rule.
const QString kDuplicate = QStringLiteral("您已经为该科目计划了任务，不能同时为一个科目设置两个预警");

} // namespace

// Keeps one context, shell and list window per test; Qt Test runs the slots named init and cleanup
// around each test slot.
class WarnRuleWindowsTest : public QObject {
    Q_OBJECT

private:
    // Built in the order context, shell, window; cleanup resets them in the opposite order,
    // because the window is made on the shell and the shell on the context.
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;
    std::unique_ptr<Twarn_frm> w;

    // Stores a monthly 300 rule valid from 1 December and returns its number, or an empty string
    // on failure.
    QString addRule(const QString& name, const QString& item = QStringLiteral("ZC_0101"),
                    const QString& member = QStringLiteral("CY1"))
    {
        WarnRule r;
        r.name = name;
        r.itemCd = item;
        r.memberCd = member;
        r.cycleCd = QStringLiteral("ZQ_03");
        r.amount = 300;
        r.begin = QDate(2026, 12, 1);
        r.end = QDate(2999, 12, 31);
        return setWarn(t->ctx(), WriteMode::Insert, r) ? r.number : QString();
    }
    int ruleCount() const { return t->db().scalar(QStringLiteral("select count(1) from t_sys_warn")).toInt(); }
    // Texts of column c from every top-level row, the trailing new-rule row included.
    QStringList column(int c) const
    {
        QStringList out;
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i)
            out << w->ListView1->topLevelItem(i)->text(c);
        return out;
    }
    // The row whose rule number is given, or nullptr when none matches.
    QTreeWidgetItem* rowOf(const QString& number) const
    {
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i)
            if (Twarn_frm::numberOf(w->ListView1->topLevelItem(i)) == number)
                return w->ListView1->topLevelItem(i);
        return nullptr;
    }
    // Page 2 with an item, a member and a threshold.
    PageStep target(const char* item, const char* member, const char* amount, const char* remark = "")
    {
        // The lambda copies raw char pointers, so their text must stay alive until the wizard
        // reaches page 2; callers pass literals or QByteArrays held by the test.
        return {QStringLiteral("Twarn_2_frm"), [this, item, member, amount, remark](QDialog* d) {
                    // An empty item code skips the selection and leaves the page without an item.
                    // Otherwise the code and its looked-up name go to the shell's selection target
                    // for this page.
                    if (*item)
                        shell->itemSelTargets()
                            .find(QStringLiteral("warn_2_frm"))
                            ->setSelectedItem(QLatin1String(item), itemName(QLatin1String(item)));
                    selectKey(child<QComboBox>(d, "obj_cmb"), QLatin1String(member));
                    child<QLineEdit>(d, "amt_edt")->setText(QString::fromUtf8(amount));
                    child<QPlainTextEdit>(d, "remark_mem")->setPlainText(QString::fromUtf8(remark));
                    click(d, "next_btn");
                }};
    }
    // The item name for a code, or an empty string when the code is unknown.
    QString itemName(const QString& code) const
    {
        return t->db().scalar(QStringLiteral("select item_name from t_sys_item where item_cd = :p1"), {{"p1", code}})
            .toString();
    }

private slots:
    void init()
    {
        // A new context per test gives a fresh database, so the first rule saved in a test is
        // numbered YJ1.
        t = std::make_unique<test::TestContext>();
        shell = std::make_unique<test::FakeShell>(t->ctx());
        test::BookFixture book{t->db()};
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        book.member(QStringLiteral("CY2"), QStringLiteral("妈妈"));
        // ZC_0199 is added under ZC_01 so the wizard tests can pick an item no rule uses yet.
        book.item(QStringLiteral("ZC_0199"), QStringLiteral("餐费"), QStringLiteral("ZC_01"));
        w = std::make_unique<Twarn_frm>(*shell);
        w->resize(1200, 500);
        // The window starts filled from an empty rule table, so tests that add rules call fill
        // again.
        w->fill();
    }
    void cleanup()
    {
        // The window goes first, then the shell it was made on, then the context under both.
        w.reset();
        shell.reset();
        t.reset();
    }

    void theListShowsEveryRuleAndEndsWithTheNewRow()
    {
        const QString first = addRule(QStringLiteral("早餐"));
        addRule(QStringLiteral("午餐"), QStringLiteral("ZC_0102"));
        // fill rereads the rules, so rules added after init appear only now.
        w->fill();
        QCOMPARE(w->ListView1->headerItem()->text(0), QStringLiteral("名称"));
        QCOMPARE(w->ListView1->columnCount(), 9);
        // Two rules plus the trailing new-rule row make three rows.
        QCOMPARE(column(0), (QStringList{QStringLiteral("早餐"), QStringLiteral("午餐"), QStringLiteral("新建财务预警")}));
        QCOMPARE(column(1).first(), first);
        QCOMPARE(column(5).first(), QStringLiteral("300.00"));
        QCOMPARE(column(4).first(), QStringLiteral("爸爸"));
        // The new-rule row shows a single space in the threshold column.
        QCOMPARE(column(5).last(), QStringLiteral(" "));
        // Rows alternate light blue and white from the first row, the new-rule row included.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(w->ListView1->topLevelItem(i)->background(0).color(),
                     i % 2 == 0 ? QColor(135, 206, 250) : QColor(Qt::white));
    }

    void titleClicksSortWithoutRegardToCaseFirstDescending()
    {
        addRule(QStringLiteral("banana"));
        addRule(QStringLiteral("Cherry"), QStringLiteral("ZC_0102"));
        addRule(QStringLiteral("apple"), QStringLiteral("ZC_0103"));
        w->fill();
        // The window is shown so a click at a section position lands on the header's viewport.
        w->show();
        QHeaderView* header = w->ListView1->header();
        // A point 10 pixels into the first section, halfway down the header.
        const QPoint title(header->sectionViewportPosition(0) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
        // The first click sorts descending and ignores case; the new-rule row stays last.
        QCOMPARE(column(0), (QStringList{"Cherry", "banana", "apple", QStringLiteral("新建财务预警")}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
        QCOMPARE(column(0), (QStringList{"apple", "banana", "Cherry", QStringLiteral("新建财务预警")}));
        // After sorting, the first row is blue again, so the colours follow the new order.
        QCOMPARE(w->ListView1->topLevelItem(0)->background(0).color(), QColor(135, 206, 250));
    }

    void theMenusOfARuleRowAndOfTheList()
    {
        addRule(QStringLiteral("早餐"));
        w->fill();
        const auto texts = [](QMenu* menu) {
            QStringList out;
            for (QAction* a : menu->actions())
                out << a->text();
            return out;
        };
        // A rule row's menu offers run, delete, rename and properties; rename is disabled, and
        // properties is the default action.
        std::unique_ptr<QMenu> ruleMenu(w->contextMenu(Twarn_frm::numberOf(w->ListView1->topLevelItem(0))));
        QCOMPARE(texts(ruleMenu.get()), (QStringList{"运行", "删除", "重命名", "属性"}));
        QVERIFY(!ruleMenu->actions()[2]->isEnabled());
        QCOMPARE(ruleMenu->defaultAction()->text(), QStringLiteral("属性"));
        // The new-rule row and a click on no row (nullptr) both give the list menu, whose default
        // action creates a rule.
        for (QTreeWidgetItem* row : {w->ListView1->topLevelItem(1), static_cast<QTreeWidgetItem*>(nullptr)}) {
            std::unique_ptr<QMenu> listMenu(w->contextMenu(Twarn_frm::numberOf(row)));
            QCOMPARE(texts(listMenu.get()), (QStringList{"新建财务预警", "刷新"}));
            QCOMPARE(listMenu->defaultAction()->text(), QStringLiteral("新建财务预警"));
        }
        // Running a rule sends action::warnResult to the shell, and it is the only command
        // recorded.
        ruleMenu->actions()[0]->trigger();
        QCOMPARE(shell->commands, QStringList{action::warnResult});
    }

    void deletingAsksThenRemovesTheRuleFromTheList()
    {
        const QString number = addRule(QStringLiteral("早餐"));
        addRule(QStringLiteral("午餐"), QStringLiteral("ZC_0102"));
        w->fill();
        // The first question is answered no, so both rules remain.
        t->prompter.answers = {false};
        w->deleteRule(number);
        QCOMPARE(t->prompter.lastText(), QStringLiteral("您确定要删除该任务吗？"));
        QCOMPARE(ruleCount(), 2);
        // The next answer is yes: the menu's second action deletes the rule and refills the list.
        t->prompter.answers = {true};
        std::unique_ptr<QMenu> menu(w->contextMenu(Twarn_frm::numberOf(rowOf(number))));
        menu->actions()[1]->trigger();
        QCOMPARE(ruleCount(), 1);
        QCOMPARE(column(0), (QStringList{QStringLiteral("午餐"), QStringLiteral("新建财务预警")}));
    }

    void theWizardSavesANewRuleAndRefillsTheList()
    {
        QString defaultName;
        QStringList summary;
        // Walks from page 1 through the target, name and period pages to the summary page; drive
        // only queues the steps, and they run once startWizard opens the pages.
        drive(w.get(), {next("Twarn_1_frm"),
               target("ZC_0199", "CY2", "500", "控制外食"),
               {QStringLiteral("Twarn_3_frm"),
                [&](QDialog* d) {
                    // Page 3 proposes the item name, an underscore and today's date; the test then
                    // replaces it with a name containing a blank.
                    defaultName = child<QLineEdit>(d, "name_edt")->text();
                    child<QLineEdit>(d, "name_edt")->setText(QStringLiteral("餐费 预警"));
                    // The week option is saved as cycle ZQ_02, and the once option on page 4 as a
                    // warn-once rule.
                    child<QRadioButton>(d, "week_rb")->setChecked(true);
                    click(d, "next_btn");
                }},
               {QStringLiteral("Twarn_4_frm"),
                [](QDialog* d) {
                    child<QRadioButton>(d, "once_rb")->setChecked(true);
                    click(d, "next_btn");
                }},
               {QStringLiteral("Twarn_7_frm"), [&](QDialog* d) {
                    summary = child<QPlainTextEdit>(d, "summary_mem")->toPlainText().split(QLatin1Char('\n'));
                    // On the summary page only finish is available.
                    QVERIFY(!child<QPushButton>(d, "next_btn")->isEnabled());
                    click(d, "finish_btn");
                }}});
        w->startWizard();

        QCOMPARE(defaultName, QStringLiteral("餐费_2026-12-13"));
        QCOMPARE(summary.value(0), QStringLiteral("预警名称：餐费预警"));
        QCOMPARE(summary.value(2), QStringLiteral("预警对象：妈妈"));
        QCOMPARE(summary.value(6), QStringLiteral("预警方式：每周执行"));
        // As the first rule in a fresh database the saved rule is YJ1. Page 4's dates were left
        // alone, so the begin is today and the end is 31 December 2999.
        const std::optional<WarnRule> saved = loadWarnRule(t->ctx(), QStringLiteral("YJ1"));
        QVERIFY(saved);
        QCOMPARE(saved->name, QStringLiteral("餐费预警"));
        QCOMPARE(saved->itemCd, QStringLiteral("ZC_0199"));
        QCOMPARE(saved->memberCd, QStringLiteral("CY2"));
        QCOMPARE(saved->amount, 500.0);
        QCOMPARE(saved->cycleCd, QStringLiteral("ZQ_02"));
        QCOMPARE(saved->everyTime, false);
        QCOMPARE(saved->begin, QDate(2026, 12, 13));
        QCOMPARE(saved->end, QDate(2999, 12, 31));
        QCOMPARE(saved->remark, QStringLiteral("控制外食"));
        // Finishing refills the list with the new rule.
        QCOMPARE(column(0), (QStringList{QStringLiteral("餐费预警"), QStringLiteral("新建财务预警")}));
    }

    void theTargetPageRefusesAndStays_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        const QString invalid = QStringLiteral("您输入的金额不是有效的数值，请重新输入！");
        const QString notPositive = QStringLiteral("阀值必须大于0，请设置一个正确的值");
        // Zero and negative amounts get the must-be-positive message and text gets the
        // not-a-number one, each with focus back on the amount field.
        QTest::newRow("zero") << "ZC_0199" << "CY1" << "0" << notPositive << "amt_edt";
        QTest::newRow("negative") << "ZC_0199" << "CY1" << "-5" << notPositive << "amt_edt";
        QTest::newRow("text") << "ZC_0199" << "CY1" << "abc" << invalid << "amt_edt";
        // An empty item code makes target skip the item selection, and focus goes to the item
        // field.
        QTest::newRow("no item") << "" << "CY1" << "500" << QStringLiteral("请选择一个预警科目") << "item_edt";
        // The same item and member as the seeded rule give the duplicate message; an empty focused
        // value means focus is not checked.
        QTest::newRow("same item and member") << "ZC_0101" << "CY1" << "500" << kDuplicate << "";
    }
    void theTargetPageRefusesAndStays()
    {
        QFETCH(QString, item);
        QFETCH(QString, member);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        // The seeded rule clashes only with the last data row.
        addRule(QStringLiteral("早餐"), QStringLiteral("ZC_0101"), QStringLiteral("CY1"));
        // The fetched strings become byte arrays held for the whole test, since target keeps only
        // raw pointers into them.
        const QByteArray itemCd = item.toLatin1();
        const QByteArray memberCd = member.toLatin1();
        const QByteArray typed = amount.toUtf8();
        bool stayed = false;
        QString focus;
        // The second Twarn_2_frm step runs only if the refusal kept page 2 open; it records
        // visibility and focus, then rejects to end the wizard.
        drive(w.get(), {next("Twarn_1_frm"), target(itemCd.constData(), memberCd.constData(), typed.constData()),
               {QStringLiteral("Twarn_2_frm"), [&](QDialog* d) {
                    stayed = d->isVisible();
                    focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
                    d->reject();
                }}});
        w->startWizard();
        QCOMPARE(t->prompter.lastText(), message);
        QVERIFY(stayed);
        if (!focused.isEmpty())
            QCOMPARE(focus, focused);
        // Only the seeded rule is stored.
        QCOMPARE(ruleCount(), 1);
    }

    void theSameItemForAnotherMemberGoesOn()
    {
        addRule(QStringLiteral("早餐"), QStringLiteral("ZC_0101"), QStringLiteral("CY1"));
        bool reachedNamePage = false;
        // The item already has a rule for CY1 but not for CY2, so page 2 lets the wizard go on to
        // the name page.
        drive(w.get(), {next("Twarn_1_frm"), target("ZC_0101", "CY2", "500"),
               {QStringLiteral("Twarn_3_frm"), [&](QDialog* d) {
                    reachedNamePage = true;
                    d->reject();
                }}});
        w->startWizard();
        QVERIFY(reachedNamePage);
        QVERIFY(!t->prompter.texts().contains(kDuplicate));
    }

    void anEmptyNameIsRefused()
    {
        bool stayed = false;
        drive(w.get(), {next("Twarn_1_frm"), target("ZC_0199", "CY1", "500"),
               {QStringLiteral("Twarn_3_frm"),
                [](QDialog* d) {
                    // A name of blanks only is refused, and page 3 appears again for the next
                    // step.
                    child<QLineEdit>(d, "name_edt")->setText(QStringLiteral("   "));
                    click(d, "next_btn");
                }},
               {QStringLiteral("Twarn_3_frm"), [&](QDialog* d) {
                    stayed = true;
                    d->reject();
                }}});
        w->startWizard();
        QVERIFY(stayed);
        QCOMPARE(t->prompter.lastText(), QStringLiteral("预警名不能为空！"));
    }

    void theExpiryMayEqualTheStartButNotPrecedeIt_data()
    {
        // The end date's offset from the begin date, and whether page 4 should let the wizard go
        // on.
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same day") << 0 << true;
        QTest::newRow("a day earlier") << -1 << false;
    }
    void theExpiryMayEqualTheStartButNotPrecedeIt()
    {
        QFETCH(int, days);
        QFETCH(bool, accepted);
        QString reached;
        // The next helper passes pages 1 and 3 without changes.
        drive(w.get(), {next("Twarn_1_frm"), target("ZC_0199", "CY1", "500"), next("Twarn_3_frm"),
               {QStringLiteral("Twarn_4_frm"),
                [days](QDialog* d) {
                    const QDate begin = child<QDateEdit>(d, "begin_dtp")->date();
                    // The end is set relative to the begin date shown on page 4, so the case holds
                    // on any date.
                    child<QDateEdit>(d, "end_dtp")->setDate(begin.addDays(days));
                    click(d, "next_btn");
                }},
               {accepted ? QStringLiteral("Twarn_7_frm") : QStringLiteral("Twarn_4_frm"), [&](QDialog* d) {
                    reached = d->objectName();
                    d->reject();
                }}});
        w->startWizard();
        QCOMPARE(reached, accepted ? QStringLiteral("Twarn_7_frm") : QStringLiteral("Twarn_4_frm"));
        QCOMPARE(t->prompter.texts().contains(QStringLiteral("开始时间不能大于结束时间，请正确设置时间")), !accepted);
    }

    void aFailedInsertKeepsTheLastPageOpen()
    {
        // The trigger makes the insert on finish fail.
        t->db().exec(
            QStringLiteral("create trigger no_rules before insert on t_sys_warn begin select raise(abort, 'no'); end"));
        bool stayed = false;
        QString summary;
        // The second page 7 step runs only if the failed finish left the page open; its summary
        // still starts with the default name.
        drive(w.get(), {next("Twarn_1_frm"), target("ZC_0199", "CY1", "500"), next("Twarn_3_frm"), next("Twarn_4_frm"),
               {QStringLiteral("Twarn_7_frm"), [](QDialog* d) { click(d, "finish_btn"); }},
               {QStringLiteral("Twarn_7_frm"), [&](QDialog* d) {
                    stayed = d->isVisible();
                    summary = child<QPlainTextEdit>(d, "summary_mem")->toPlainText();
                    d->reject();
                }}});
        w->startWizard();
        QVERIFY(stayed);
        QVERIFY(summary.startsWith(QStringLiteral("预警名称：餐费_2026-12-13")));
        QCOMPARE(t->prompter.lastText(), QStringLiteral("数据库异常！请联系软件开发者"));
        // Nothing was saved, so the list holds only the new-rule row.
        QCOMPARE(column(0), QStringList{QStringLiteral("新建财务预警")});
    }

    void goingBackShowsWhatWasEntered()
    {
        QString amount;
        QString remark;
        QString name;
        // Goes forward to page 4, then back twice, checking that pages 3 and 2 keep what was
        // entered.
        drive(w.get(), {next("Twarn_1_frm"), target("ZC_0199", "CY2", "88.5", "外食"),
               {QStringLiteral("Twarn_3_frm"),
                [](QDialog* d) {
                    child<QLineEdit>(d, "name_edt")->setText(QStringLiteral("外食"));
                    click(d, "next_btn");
                }},
               {QStringLiteral("Twarn_4_frm"), [](QDialog* d) { click(d, "prior_btn"); }},
               {QStringLiteral("Twarn_3_frm"),
                [&](QDialog* d) {
                    name = child<QLineEdit>(d, "name_edt")->text();
                    click(d, "prior_btn");
                }},
               {QStringLiteral("Twarn_2_frm"), [&](QDialog* d) {
                    amount = child<QLineEdit>(d, "amt_edt")->text();
                    remark = child<QPlainTextEdit>(d, "remark_mem")->toPlainText();
                    d->reject();
                }}});
        w->startWizard();
        QCOMPARE(name, QStringLiteral("外食"));
        // The amount typed as 88.5 comes back formatted with two decimals.
        QCOMPARE(amount, QStringLiteral("88.50"));
        QCOMPARE(remark, QStringLiteral("外食"));
    }

    void cancelAsksBeforeLeavingTheWizard()
    {
        // The first exit question is answered no and the second yes.
        t->prompter.answers = {false, true};
        int asked = 0;
        // The first cancel is refused and page 1 appears again; at that point exactly one question
        // has been asked.
        drive(w.get(), {{QStringLiteral("Twarn_1_frm"), [](QDialog* d) { click(d, "cancel_btn"); }},
               {QStringLiteral("Twarn_1_frm"), [&](QDialog* d) {
                    asked = t->prompter.messages.size();
                    click(d, "cancel_btn");
                }}});
        w->startWizard();
        QCOMPARE(asked, 1);
        // Both cancels asked the same question, and nothing was stored.
        QCOMPARE(t->prompter.texts(), QStringList(2, QStringLiteral("您确定要退出该向导吗？")));
        QCOMPARE(ruleCount(), 0);
    }

    void doubleClickOpensThePropertiesWhichAcceptAZeroThreshold()
    {
        const QString number = addRule(QStringLiteral("早餐"));
        w->fill();
        // The window must be exposed before mouse events on the list reach it.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QString shownName;
        QString shownItem;
        QString shownCycle;
        // Reads what the properties dialog shows, then changes the name, a threshold of 0, the
        // member and the mode, and confirms.
        drive(w.get(), {{QStringLiteral("Twarn_edit_frm"), [&](QDialog* d) {
                    shownName = child<QLineEdit>(d, "name_edt")->text();
                    shownItem = child<QLineEdit>(d, "item_edt")->text();
                    shownCycle = child<QLineEdit>(d, "cyc_edt")->text();
                    child<QLineEdit>(d, "name_edt")->setText(QStringLiteral("早 餐 新"));
                    child<QLineEdit>(d, "amt_edt")->setText(QStringLiteral("0"));
                    selectKey(child<QComboBox>(d, "obj_cmb"), QStringLiteral("CY2"));
                    child<QRadioButton>(d, "once_rb")->setChecked(true);
                    click(d, "ok_btn");
                }}});
        // Clicks the row's centre, then double-clicks it to open the properties.
        const QPoint at = w->ListView1->visualItemRect(rowOf(number)).center();
        QTest::mouseClick(w->ListView1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->ListView1->viewport(), Qt::LeftButton, {}, at);
        // QTRY_COMPARE keeps processing events until the dialog step has run.
        QTRY_COMPARE(shownName, QStringLiteral("早餐"));
        // The item is shown as the parent name, an arrow and the item name, and the monthly cycle
        // is shown by its name.
        QCOMPARE(shownItem, QStringLiteral("食品酒水-->早午晚餐"));
        QCOMPARE(shownCycle, QStringLiteral("月"));
        const std::optional<WarnRule> saved = loadWarnRule(t->ctx(), number);
        QCOMPARE(saved->name, QStringLiteral("早餐新"));
        // Unlike the wizard's target page, the properties dialog stores a threshold of 0.
        QCOMPARE(saved->amount, 0.0);
        QCOMPARE(saved->memberCd, QStringLiteral("CY2"));
        QVERIFY(!saved->everyTime);
        // The list is refilled with the new threshold and member.
        QCOMPARE(column(5).first(), QStringLiteral("0.00"));
        QCOMPARE(column(4).first(), QStringLiteral("妈妈"));
    }

    void thePropertiesRefuseAndKeepTheInput_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("endShift");
        QTest::addColumn<QString>("message");
        // Each case breaks one field; the end date offset counts from the rule's begin date.
        QTest::newRow("not a number") << "早餐" << "abc" << 0
                                      << QStringLiteral("您输入的金额不是有效的数值，请重新输入！");
        QTest::newRow("no name") << " " << "5" << 0 << QStringLiteral("预警名称不能为空");
        QTest::newRow("end before start") << "早餐" << "5" << -1
                                          << QStringLiteral("开始时间不能大于结束时间，请正确设置时间");
    }
    void thePropertiesRefuseAndKeepTheInput()
    {
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(int, endShift);
        QFETCH(QString, message);
        const QString number = addRule(QStringLiteral("早餐"));
        // The dialog is built straight from the context, without the list window, and filled from
        // the stored rule.
        Twarn_edit_frm dialog(t->ctx(), nullptr);
        dialog.setRule(*loadWarnRule(t->ctx(), number));
        dialog.show();
        dialog.name_edt->setText(name);
        dialog.amt_edt->setText(amount);
        // An offset of 0 leaves the end on the begin date, which is allowed.
        dialog.end_dtp->setDate(dialog.begin_dtp->date().addDays(endShift));
        dialog.ok_btn->click();
        QCOMPARE(t->prompter.lastText(), message);
        // The refused dialog stays open with the typed amount kept, and the stored rule keeps its
        // 300.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.amt_edt->text(), amount);
        QCOMPARE(loadWarnRule(t->ctx(), number)->amount, 300.0);
    }

    void thePropertiesRefuseARuleWithoutItem()
    {
        WarnRule rule = *loadWarnRule(t->ctx(), addRule(QStringLiteral("早餐")));
        // A rule with its item cleared is refused on OK, and the stored item stays as it was.
        rule.itemCd.clear();
        Twarn_edit_frm dialog(t->ctx(), nullptr);
        dialog.setRule(rule);
        dialog.show();
        dialog.ok_btn->click();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("请选择一个预警科目"));
        QCOMPARE(loadWarnRule(t->ctx(), rule.number)->itemCd, QStringLiteral("ZC_0101"));
    }

    void cancelShowsTheStoredRuleAgainAndExitCloses()
    {
        const QString number = addRule(QStringLiteral("早餐"));
        Twarn_edit_frm dialog(t->ctx(), nullptr);
        dialog.setRule(*loadWarnRule(t->ctx(), number));
        dialog.show();
        dialog.name_edt->setText(QStringLiteral("别的"));
        dialog.amt_edt->setText(QStringLiteral("9"));
        // Cancel brings back the rule's values, showing the amount as 300.00, and keeps the dialog
        // open; exit then closes it without saving.
        dialog.cancel_btn->click();
        QCOMPARE(dialog.name_edt->text(), QStringLiteral("早餐"));
        QCOMPARE(dialog.amt_edt->text(), QStringLiteral("300.00"));
        QVERIFY(dialog.isVisible());
        dialog.exit_btn->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(loadWarnRule(t->ctx(), number)->name, QStringLiteral("早餐"));
    }

    void theCommandsOpenTheListAndStartTheWizardOnIt()
    {
        WindowRegistry registry;
        // Registers the warning windows into a fresh registry.
        registerWarnRuleWindows(registry);
        // The list command is a child window whose factory builds a Twarn_frm for the shell.
        const WindowRegistry::Entry* list = registry.find(action::warn);
        QVERIFY(list && list->kind == WindowRegistry::Kind::Child);
        std::unique_ptr<QWidget> made(list->child.create(*shell));
        QVERIFY(qobject_cast<Twarn_frm*>(made.get()));

        // The wizard command is an action run against the shell.
        const WindowRegistry::Entry* wizard = registry.find(action::warnWizard);
        QVERIFY(wizard && wizard->kind == WindowRegistry::Kind::Action);
        // With w registered as the open list, the wizard's first page is expected to be parented
        // to that window.
        shell->children.insert(action::warn, w.get());
        bool started = false;
        drive(w.get(), {{QStringLiteral("Twarn_1_frm"), [&](QDialog* d) {
                    started = d->parentWidget() == w.get();
                    d->reject();
                }}});
        wizard->run(*shell);
        QVERIFY(started);
        // The wizard also asks the shell to open the list command, which is recorded with a true
        // flag.
        QCOMPARE(shell->opened.last(), qMakePair(action::warn, true));
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc output is included
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(WarnRuleWindowsTest)
#include "warn_rule_windows_test.moc"
