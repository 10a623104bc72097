/*
 * Widget tests for the payout and income ledger windows (Tledger_frm), run through a fake shell
 * over a test context with a fixed clock. Each test seeds six payout rows, opens a window, and
 * drives it through its tool buttons and menus. Modal dialogs are answered by whenModal callbacks,
 * and confirmations by scripted prompter answers. The tests then check the listed rows, the status
 * lines, the database and the prompts shown. The last test registers the ledger commands and opens
 * the income window as the main window would. A global event filter checks that the list is
 * painted before the automatic new-entry dialog appears.
 */
#include "data/app_context.h"
#include "ledger/insert_hint_unt.h"
#include "ledger/ledger_entry_unt.h"
#include "ledger/ledger_unt.h"
#include "ledger/ledger_windows.h"
#include "support/book_fixture.h"
#include "support/fake_shell.h"
#include "support/modal_helper.h"
#include "support/test_context.h"
#include "ui/command_ids.h"
#include "ui/money_edit.h"
#include "ui/query_grid.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace velkin;
using velkin::test::whenModal;

namespace {

// What came first: the list's first paint or the entry dialog's show.
struct PaintBeforeDialog : QObject {
    // The list's viewport. Only its paint events count.
    QWidget* list;
    bool painted = false;
    bool paintedFirst = false;
    // The filter is installed on the application so it sees events for every object, including a
    // dialog created later. The destructor removes it.
    explicit PaintBeforeDialog(QWidget* listViewport) : list(listViewport) { qApp->installEventFilter(this); }
    ~PaintBeforeDialog() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == list)
            painted = true;
        // Records, at the moment the entry dialog is shown, whether the viewport had painted since
        // the filter was installed.
        if (event->type() == QEvent::Show && qobject_cast<Tledger_entry_frm*>(watched))
            paintedFirst = painted;
        // Returns false so every event continues to its target.
        return false;
    }
};

const QDate kToday(2026, 12, 13);

} // namespace

class LedgerWindowTest : public QObject {
    Q_OBJECT

private:
    // Held through pointers so cleanup() can tear them down in order: the window, then the shell,
    // then the context.
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;
    std::unique_ptr<Tledger_frm> w;

    QToolButton* button(const char* name) const
    {
        auto* b = w->findChild<QToolButton*>(QLatin1String(name));
        // Aborts the run if the button is missing, since every later step would dereference it.
        if (!b)
            qFatal("no %s", name);
        return b;
    }
    void open(const LedgerSide& side)
    {
        w = std::make_unique<Tledger_frm>(*shell, side);
        w->resize(1100, 600);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->init();
    }
    QStringList listed() const
    {
        QStringList out;
        for (int row = 0; row < w->list().recordCount(); ++row)
            out << w->list().valueAt(row, 0).toString();
        return out;
    }
    void selectRows(const QList<int>& rows) const
    {
        // Clears the selection first so the given rows are exactly the selected ones, whole rows
        // each.
        QItemSelectionModel* selection = w->grid()->selectionModel();
        selection->clearSelection();
        for (int row : rows)
            selection->select(w->model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QAction* menuEntry(QMenu* menu, const QString& text) const
    {
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        // Aborts if no entry has that text. The return only satisfies the compiler.
        qFatal("no menu entry");
        return nullptr;
    }
    // Counts every account's rows, including rows not listed.
    int payoutRows() const { return t->db().scalar(QStringLiteral("select count(1) from t_payout")).toInt(); }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        shell = std::make_unique<test::FakeShell>(t->ctx());
        test::BookFixture book{t->db()};
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        book.member(QStringLiteral("CY2"), QStringLiteral("妈妈"));
        const QString out = QStringLiteral("payout");
        book.entry(out, "ZC1", kToday, "ZC_0101", 30, "ZH_001", QDateTime(kToday, QTime(8, 0)));
        book.entry(out, "ZC2", kToday.addDays(-1), "ZC_0102", 80.5, "ZH_001", QDateTime(kToday.addDays(-1), QTime(9, 0)));
        book.entry(out, "ZC3", kToday.addDays(-2), "ZC_0201", 100, "ZH_001", QDateTime(kToday.addDays(-2), QTime(9, 0)));
        book.entry(out, "ZC4", kToday, "ZC_0101", 7, "ZH_002", QDateTime(kToday, QTime(9, 30)));
        // Entered today, dated last year: listed and marked as today's.
        book.entry(out, "ZC5", QDate(2025, 12, 1), "ZC_0101", 12, "ZH_001", QDateTime(kToday, QTime(9, 45)));
        // Entered last month: outside the display period.
        book.entry(out, "ZC6", QDate(2026, 11, 30), "ZC_0101", 60, "ZH_001", QDateTime(QDate(2026, 11, 30), QTime(9, 0)));
        // The next payout number after this is ZC7, which the new and copied rows below expect.
        t->db().exec(QStringLiteral("insert or replace into t_sys_seq (seq_type, curr_value) values ('ZC', 6)"));
    }

    void cleanup()
    {
        w.reset();
        shell.reset();
        t.reset();
    }

    void opensTheUsersRowsEnteredThisMonthWithTheStatusLine()
    {
        open(LedgerSide::payout());
        QCOMPARE(w->windowTitle(), QStringLiteral("财务支出"));
        QCOMPARE(w->objectName(), QStringLiteral("payout_frm"));
        // ZC4 belongs to ZH_002, and ZC6 was entered in November. ZC5 is last because of its old
        // money date.
        QCOMPARE(listed(), (QStringList{"ZC1", "ZC2", "ZC3", "ZC5"}));
        // Row 3 is ZC5, drawn in magenta as an entry made today.
        QCOMPARE(w->model().index(3, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 255));
        // The status line counts the rows listed: not ZH_002's ZC4, not ZC5 dated last year.
        QCOMPARE(w->statusText(0), QStringLiteral("当前月总计消费：210.50元,平均每天消费：16.19元"));
        QCOMPARE(w->statusText(1), QStringLiteral("当天总计消费：30.00元,总计消费：1笔"));
        // Money with two decimals, right-aligned; other columns left.
        const int amount = w->model().columnOfField(QStringLiteral("payout_amt"));
        QVERIFY(amount >= 0);
        QCOMPARE(w->model().index(0, amount).data().toString(), QStringLiteral("30.00"));
        QCOMPARE(w->model().index(1, amount).data().toString(), QStringLiteral("80.50"));
        QVERIFY(w->model().index(0, amount).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
        QVERIFY(w->model().index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);
        QCOMPARE(button("edit_btn")->text(), QStringLiteral("修改"));
        QCOMPARE(button("view_btn")->text(), QStringLiteral("浏览"));
        QCOMPARE(button("save_btn")->toolTip(), QStringLiteral("科目提示"));
        QCOMPARE(button("new_btn")->menu()->actions().at(1)->text(), QStringLiteral("复制昨天的帐务"));
        QCOMPARE(w->viewMenu()->actions().at(0)->text(), QStringLiteral("新增财务支出"));

        open(LedgerSide::income());
        QCOMPARE(w->windowTitle(), QStringLiteral("财务收入"));
        QCOMPARE(button("edit_btn")->text(), QStringLiteral("编辑"));
        QCOMPARE(button("view_btn")->text(), QStringLiteral("察看"));
        QCOMPARE(button("save_btn")->toolTip(), QStringLiteral("录入提示"));
        QCOMPARE(button("ToolButton2")->toolTip(), QStringLiteral("排列显示字段"));
        QCOMPARE(w->viewMenu()->actions().at(0)->text(), QStringLiteral("新增财务收入"));
        QCOMPARE(w->statusText(0), QStringLiteral("当前月总计收入：0.00元,平均每天收入：0.00元"));
    }

    void theTextViewIsTakenFromTheSettings()
    {
        t->settings().setIniValue(QStringLiteral("viewModule"), QStringLiteral("viewModule"), QStringLiteral("1"));
        open(LedgerSide::payout());
        QVERIFY(w->memo()->isVisible());
        QVERIFY(w->memo()->toPlainText().contains(QStringLiteral("支出")));
        QVERIFY(!button("edit_btn")->isEnabled());
    }

    void openingLeadsStraightIntoANewEntry()
    {
        open(LedgerSide::payout());
        bool seen = false;
        whenModal<Tledger_entry_frm>([&](Tledger_entry_frm* dialog) {
            seen = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("支出入账"));
            dialog->setSelectedItem(QStringLiteral("ZC_0102"), QStringLiteral("食品酒水-->买菜做饭"));
            QTest::keyClicks(dialog->findChild<MoneyEdit*>(QStringLiteral("amt_edt")), QStringLiteral("20"));
            dialog->findChild<QPushButton*>(QStringLiteral("save_btn"))->click();
        });
        // The request is posted, so the dialog opens only once the event loop runs; hence the QTRY
        // waits.
        w->postEntryRequest();
        QTRY_VERIFY(seen);
        QTRY_COMPARE(w->list().recordCount(), 5);
        QCOMPARE(w->list().valueAt(0, 0).toString(), QStringLiteral("ZC7"));
        // ZC1's 30 plus the new 20 dated today.
        QCOMPARE(w->statusText(1), QStringLiteral("当天总计消费：50.00元,总计消费：2笔"));

        // Leaving the dialog leaves the window open.
        t->prompter.answers = {true};
        seen = false;
        whenModal<Tledger_entry_frm>([&](Tledger_entry_frm* dialog) {
            seen = true;
            dialog->findChild<QPushButton*>(QStringLiteral("exit_ctn"))->click();
        });
        // The click opens the dialog modally within the call, so the result is known without
        // waiting.
        QTest::mouseClick(button("new_btn"), Qt::LeftButton);
        QVERIFY(seen);
        QVERIFY(w->isVisible());
        QCOMPARE(w->list().recordCount(), 5);
    }

    void editingGoesThroughTheEditDialog()
    {
        open(LedgerSide::payout());
        // Row 1 is ZC2.
        w->list().setRecNo(1);
        t->prompter.answers = {true};
        whenModal<Tledger_entry_frm>([&](Tledger_entry_frm* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("支出编辑"));
            QCOMPARE(dialog->form().no, QStringLiteral("ZC2"));
            dialog->findChild<MoneyEdit*>(QStringLiteral("amt_edt"))->setText(QStringLiteral("90"));
            dialog->findChild<QPushButton*>(QStringLiteral("ok_btn"))->click();
        });
        QTest::mouseClick(button("edit_btn"), Qt::LeftButton);
        QCOMPARE(t->prompter.texts(), QStringList{"您确认要保存这次的修改吗?"});
        // Edited now: the row moves to the top of its date and its entry time is today.
        QCOMPARE(w->list().recordCount(), 4);
        QCOMPARE(t->db().scalar(QStringLiteral("select payout_amt from t_payout where payout_no = 'ZC2'")).toDouble(), 90.0);
        // 30 + 90 + 100 = 220.00; 220 / 13 = 16.92.
        QCOMPARE(w->statusText(0), QStringLiteral("当前月总计消费：220.00元,平均每天消费：16.92元"));
    }

    void deletingTakesEverySelectedRowOrTheCurrentOne()
    {
        open(LedgerSide::payout());
        // Rows 0, 2 and 3 are ZC1, ZC3 and ZC5. Refusing the confirmation leaves all six rows in
        // the table.
        selectRows({0, 2, 3});
        t->prompter.answers = {false};
        QTest::mouseClick(button("delete_btn"), Qt::LeftButton);
        QCOMPARE(t->prompter.texts(), QStringList{"你确认要永久删除这条帐务记录吗？"});
        QCOMPARE(payoutRows(), 6);

        t->prompter.clear();
        QTest::mouseClick(button("delete_btn"), Qt::LeftButton);
        // The selection is still in place, so the three rows go, leaving ZC2 listed and ZC2, ZC4
        // and ZC6 in the table.
        QCOMPARE(t->prompter.texts(), (QStringList{"你确认要永久删除这条帐务记录吗？", "删除成功"}));
        QCOMPARE(listed(), QStringList{"ZC2"});
        QCOMPARE(payoutRows(), 3);

        // No selection: the current row.
        w->grid()->selectionModel()->clearSelection();
        // With no selection, the delete falls back to the current row, which is ZC2 here.
        w->list().first();
        w->grid()->selectionModel()->clearSelection();
        QTest::mouseClick(button("delete_btn"), Qt::LeftButton);
        QVERIFY(listed().isEmpty());
        t->prompter.clear();
        QTest::mouseClick(button("delete_btn"), Qt::LeftButton);
        // An empty list gets a notice instead of a confirmation.
        QCOMPARE(t->prompter.texts(), QStringList{"没有要删除的记录！"});
    }

    void aFailedDeleteDeletesNone()
    {
        open(LedgerSide::income());
        test::BookFixture book{t->db()};
        for (int i = 1; i <= 3; ++i)
            book.entry(QStringLiteral("income"), QStringLiteral("SR%1").arg(i), kToday, "SR_0101", 100 * i);
        // The trigger aborts any delete of SR3. The check that all three rows remain shows the
        // delete is undone as a whole.
        t->db().exec(QStringLiteral("create trigger keep_sr3 before delete on t_income when old.income_no = 'SR3'"
                                    " begin select raise(abort, 'kept'); end"));
        w->reload();
        QCOMPARE(w->list().recordCount(), 3);
        selectRows({0, 1, 2});
        QTest::mouseClick(button("delete_btn"), Qt::LeftButton);
        QCOMPARE(t->prompter.texts(), (QStringList{"你确认要永久删除选择的帐务记录吗？",
                                                   "数据录入异常，请重启后重新录入或者联系软件开发者！"}));
        QCOMPARE(t->db().scalar(QStringLiteral("select count(1) from t_income")).toInt(), 3);
    }

    void copyingYesterdayAddsTheRowsOnce()
    {
        open(LedgerSide::payout());
        // ZC2 is ZH_001's only row dated yesterday, so one row, ZC7 for 80.5, is copied to the
        // top.
        QAction* copy = menuEntry(button("new_btn")->menu(), QStringLiteral("复制昨天的帐务"));
        copy->trigger();
        QCOMPARE(t->prompter.texts(), (QStringList{"您确定要将昨天全部的帐务复制到今天的帐务里面吗?", "已成功复制1条帐务数据!"}));
        QCOMPARE(listed().first(), QStringLiteral("ZC7"));
        QCOMPARE(w->list().valueAt(0, w->list().fieldIndex(QStringLiteral("payout_amt"))).toDouble(), 80.5);
        t->prompter.clear();
        copy->trigger();
        // A second copy on the same day is refused, so the table keeps 6 + 1 = 7 rows.
        QCOMPARE(t->prompter.texts(), QStringList{"已经将昨天的数据复制过了，请确认！"});
        QCOMPARE(payoutRows(), 7);
    }

    void theHintButtonShowsTheHintsOfTheBook()
    {
        open(LedgerSide::income());
        bool seen = false;
        whenModal<Tinsert_hint_frm>([&](Tinsert_hint_frm* hints) {
            seen = true;
            QCOMPARE(hints->ledger().table, QStringLiteral("t_income"));
            hints->reject();
        });
        // The button named save_btn opens the hint dialog, here for the income table.
        QTest::mouseClick(button("save_btn"), Qt::LeftButton);
        QVERIFY(seen);
    }

    void theCommandsOpenTheFourWindows()
    {
        WindowRegistry registry;
        registerLedgerWindows(registry);
        for (const QString& id : {action::payout, action::income, action::payoutQuery, action::incomeQuery}) {
            const WindowRegistry::Entry* entry = registry.find(id);
            QVERIFY(entry && entry->kind == WindowRegistry::Kind::Child);
        }
        // Only the object name is checked. The window is destroyed straight away.
        std::unique_ptr<QWidget> window(registry.find(action::payoutQuery)->child.create(*shell));
        QCOMPARE(window->objectName(), QStringLiteral("payout_qry_frm"));
        window.reset();

        // As the main window opens a child: shown, init, then maximised; the
        // new window leads into a new entry.
        const ChildWindowSpec& spec = registry.find(action::income)->child;
        QMdiArea area;
        QWidget* income = spec.create(*shell);
        QMdiSubWindow* sub = area.addSubWindow(income);
        area.resize(1000, 600);
        area.show();
        sub->show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QString asked;
        // Created after the area is exposed, so only paints from then on count toward
        // paintedFirst.
        PaintBeforeDialog order(income->findChild<QueryGrid*>()->viewport());
        whenModal<Tledger_entry_frm>([&](Tledger_entry_frm* dialog) {
            asked = dialog->windowTitle();
            dialog->reject();
        });
        spec.init(income);
        // afterOpen maximises the sub-window and requests the new-entry dialog, which opens later
        // from the event loop.
        spec.afterOpen(income);
        QVERIFY(sub->isMaximized());
        QCOMPARE(income->objectName(), QStringLiteral("income_frm"));
        // No income rows are seeded, so the list opens empty.
        QCOMPARE(static_cast<Tledger_frm*>(income)->list().recordCount(), 0);
        QTRY_COMPARE(asked, QStringLiteral("收入入账"));
        // The list is drawn before the dialog takes the screen.
        QVERIFY(order.paintedFirst);
    }
};

QTEST_MAIN(LedgerWindowTest)
#include "ledger_window_test.moc"
