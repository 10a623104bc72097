/*
 * Checks ListWindow through DemoWindow, which is built over a three-row demo table the way real
 * list windows are. The tests cover columns taken from stored field settings, the status line,
 * buttons and the wheel following the current row, header clicks sorting up then down, the text
 * view with zoom, saving and rebuilding the column layout, activation inside a QMdiArea, the
 * folding criteria band and xlsx export. init gives every test a fresh TestContext and window, and
 * cleanup destroys the window before the context it uses. Fake file dialogs make export write to a
 * known folder under a queued name.
 */
#include "data/column_settings.h"
#include "ui/criteria_band.h"
#include "ui/list_window.h"
#include "ui/query_grid.h"

#include "support/fake_file_dialogs.h"
#include "support/list_fixture.h"
#include "support/test_context.h"
#include "support/xlsx_reader.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using namespace velkin;

namespace {

// A list window as the real ones are made: configuration, a toolbar built
// from the standard pieces and a status line.
class DemoWindow : public ListWindow {
public:
    // The configuration comes from a static function because it must exist before the base class
    // is built. The toolbar and criteria panel are added before openList, and the date-descending
    // order puts D2 first.
    explicit DemoWindow(AppContext& ctx)
        : ListWindow(ctx, config())
    {
        // The GridOnly role makes this button disabled while the text view is shown, as
        // textViewListsTheRowsAndZooms checks.
        addButton(QStringLiteral("edit_btn"), QStringLiteral("修改"), QString(), ButtonRole::GridOnly);
        addRefreshButton();
        addNavigationButtons();
        addArrangeButton();
        addExportButton();
        addZoomButtons();
        addExitButton();
        setCriteriaPanel(new QLineEdit);
        openList(test::kDemoSql + QStringLiteral(" order by demo_date desc, demo_no"));
    }

    // Counts refreshStatus calls, so the MDI test can see that one reactivation causes exactly one
    // more refresh.
    int statusRefreshes = 0;

protected:
    void refreshStatus() override
    {
        ++statusRefreshes;
        // Panel 0 shows the sum and the count from this query between the given texts. For the
        // three rows, 30 + 120.5 + 45 gives 195.5 and the count is 3.
        setQueryCnt(0, QStringLiteral("select sum(amt), count(1) from t_demo"), QStringLiteral("总计："),
                    QStringLiteral("元,共"), QStringLiteral("笔"));
    }

private:
    static ListWindowConfig config()
    {
        ListWindowConfig c;
        c.caption = QStringLiteral("演示列表");
        c.tableName = test::kDemoTable;
        c.moduleCd = test::kDemoModule;
        c.exportPrefix = QStringLiteral("演示数据导出_");
        c.memo = ledgerMemoLayout(QStringLiteral("支出"));
        // sortBase has no order clause, so a header sort ends the statement with its own order,
        // for example " order by amt desc".
        c.sortBase = [] { return test::kDemoSql; };
        c.helpText = QStringLiteral("用鼠标点击列标题，可以进行排序");
        return c;
    }
};

} // namespace

class ListWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;
    // Declared after t, but cleanup resets it first because the window was built from t's context.
    std::unique_ptr<DemoWindow> w;
    test::FakeFileDialogs dialogs;

    QToolButton* button(const char* name) const { return w->findChild<QToolButton*>(QLatin1String(name)); }
    void click(const char* name) const
    {
        QToolButton* b = button(name);
        QVERIFY2(b, name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The first field of the list's current record. The MDI test passes its own window because w
    // has been reset there.
    QString current(ListWindow* window = nullptr) const { return (window ? window : w.get())->list().value(0).toString(); }
    QStringList titles() const
    {
        QStringList out;
        for (const GridColumn& c : w->grid()->gridColumns())
            out << c.title;
        return out;
    }
    void showWindow()
    {
        w = std::make_unique<DemoWindow>(t->ctx());
        w->setFileDialogs(&dialogs);
        w->resize(900, 500);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void wheel(int delta, ListWindow* window = nullptr) const
    {
        // Sends a wheel event straight to the grid's viewport. A delta of -120 is one notch down
        // and moves to the next row; +120 moves back one row.
        QWidget* viewport = (window ? window : w.get())->grid()->viewport();
        const QPointF at(20, 20);
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        test::DemoList demo{t->db()};
        demo.create();
        demo.standardFields();
        // The dates give the window's order D2, D3, D1. Only D2 carries the two extra values.
        demo.row("D1", "2026-12-01 08:00:00", "2026-12-01", "午餐", 30);
        demo.row("D2", "2026-12-13 09:00:00", "2026-12-13", "电费", 120.5, "妈妈", "十二月");
        demo.row("D3", "2026-12-12 10:00:00", "2026-12-12", "书", 45);
        showWindow();
    }

    void cleanup()
    {
        w.reset();
        t.reset();
    }

    void opensWithTheSettingsColumnsAndStatus()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("演示列表"));
        QCOMPARE(titles(), (QStringList{"编号", "录入时间", "日期", "科目", "金额"}));
        QCOMPARE(w->grid()->gridColumns().at(4).width, 80);
        // The count is at least 1, not exactly 1, because showing and activating can each refresh
        // the status.
        QVERIFY(w->statusRefreshes >= 1);
        QCOMPARE(w->statusText(0), QStringLiteral("总计：195.5元,共3笔"));
        QCOMPARE(w->findChild<QLabel*>("help_lbl")->text(), QStringLiteral("用鼠标点击列标题，可以进行排序"));
        QCOMPARE(button("first_btn")->toolTip(), QStringLiteral("第一条"));
        QCOMPARE(button("last_btn")->text(), QStringLiteral("最后"));
        QCOMPARE(button("exp_btn")->toolTip(), QStringLiteral("数据导出"));
        // The row entered today is painted in [Color] todayColor (clFuchsia)
        // once it is no longer the current row.
        w->list().next();
        QCOMPARE(w->model().index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 255));
        QCOMPARE(w->model().index(2, 0).data(Qt::BackgroundRole).value<QColor>(), t->ctx().state().gridColor);
    }

    void navigationButtonsMoveAndFollowTheCursor()
    {
        QCOMPARE(current(), QStringLiteral("D2"));
        // The list starts on its first row, so only the forward buttons are enabled.
        QVERIFY(!button("first_btn")->isEnabled() && !button("prior_btn")->isEnabled());
        QVERIFY(button("next_btn")->isEnabled() && button("last_btn")->isEnabled());
        click("next_btn");
        QCOMPARE(current(), QStringLiteral("D3"));
        QVERIFY(button("first_btn")->isEnabled() && button("next_btn")->isEnabled());
        click("last_btn");
        QCOMPARE(current(), QStringLiteral("D1"));
        QVERIFY(!button("next_btn")->isEnabled() && !button("last_btn")->isEnabled());
        // The grid's current index follows the list, and D1 is in the third row.
        QCOMPARE(w->grid()->currentIndex().row(), 2);
        // A click in the grid moves the list and the buttons.
        const QRect cell = w->grid()->visualRect(w->model().index(0, 1));
        QTest::mouseClick(w->grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(current(), QStringLiteral("D2"));
        QVERIFY(!button("first_btn")->isEnabled());
    }

    void theWheelMovesTheCurrentRowWhileTheWindowIsActive()
    {
        wheel(-120);
        QCOMPARE(current(), QStringLiteral("D3"));
        wheel(-120);
        wheel(-120);
        // Three notches down from D2 stop at D1, the last row, instead of going past it.
        QCOMPARE(current(), QStringLiteral("D1"));
        wheel(120);
        QCOMPARE(current(), QStringLiteral("D3"));

        QWidget other;
        other.show();
        // Once another window is active, the wheel leaves the current row alone.
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        wheel(120);
        QCOMPARE(current(), QStringLiteral("D3"));
    }

    void titleClicksSortUpThenDownAndTheMarkMoves()
    {
        QHeaderView* header = w->grid()->horizontalHeader();
        const auto clickTitle = [&](int column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
        };
        // The first click sorts ascending, so 30 (D1) comes first. The second click sorts
        // descending, so 120.5 (D2) comes first.
        clickTitle(4);
        QCOMPARE(titles().at(4), QStringLiteral("金额▲"));
        QCOMPARE(current(), QStringLiteral("D1"));
        clickTitle(4);
        QCOMPARE(titles().at(4), QStringLiteral("金额▼"));
        QCOMPARE(current(), QStringLiteral("D2"));
        QVERIFY(w->list().sql().endsWith(QStringLiteral(" order by amt desc")));
        // Rebuilding the columns on activation keeps the mark of the sorted list.
        w->activate();
        QCOMPARE(titles().at(4), QStringLiteral("金额▼"));
    }

    void textViewListsTheRowsAndZooms()
    {
        QVERIFY(button("edit_btn")->isEnabled());
        QVERIFY(!button("more_btn")->isEnabled());
        // View "1" is the text view and "0" is the grid. Switching also changes which buttons are
        // enabled.
        w->setView(QStringLiteral("1"));
        QVERIFY(w->memo()->isVisible() && !w->grid()->isVisible());
        QVERIFY(!button("edit_btn")->isEnabled());
        QVERIFY(button("more_btn")->isEnabled() && button("small_btn")->isEnabled());
        const QStringList lines = w->memo()->toPlainText().split('\n');
        // The heading line is 36 dashes, the date and the layout's label text, then 60 dashes.
        QCOMPARE(lines.first(), QString(36, '-') + "2026-12-13支出明细" + QString(60, '-'));
        // Three rows at 11 lines each gives 33 lines.
        QCOMPARE(lines.size(), 3 * 11);
        for (const char* b : {"first_btn", "prior_btn", "next_btn", "last_btn"})
            QVERIFY2(button(b)->isEnabled(), b);

        const int size = w->memo()->font().pointSize();
        click("more_btn");
        QCOMPARE(w->memo()->font().pointSize(), size + 2);
        click("small_btn");
        click("small_btn");
        QCOMPARE(w->memo()->font().pointSize(), size - 2);

        // After the delete, a refresh in the text view still gives 33 lines, because it lists the
        // rows held. The grid refresh below reads the table again and finds 0 rows.
        t->db().exec(QStringLiteral("delete from t_demo"));
        click("refresh_btn"); // lists the rows held, as the grid would show them
        QCOMPARE(w->memo()->toPlainText().split('\n').size(), 33);

        w->setView(QStringLiteral("0"));
        QVERIFY(w->grid()->isVisible());
        click("refresh_btn");
        QCOMPARE(w->model().rowCount(), 0);
    }

    void closingSavesTheLayoutWithoutSortMarks()
    {
        QHeaderView* header = w->grid()->horizontalHeader();
        // Although column 4 is sorted and moved to the front, the saved layout lists amt first
        // with its plain title, without the sort mark. Column 0 is saved with its new width of
        // 111.
        w->sortByColumn(4);
        header->resizeSection(0, 111);
        header->moveSection(4, 0);
        w->close();
        const QList<FieldSetting> expected{{"amt", "金额", 80},
                                           {"demo_no", "编号", 111},
                                           {"create_date", "录入时间", 140},
                                           {"demo_date", "日期", 90},
                                           {"item_name", "科目", 120}};
        QCOMPARE(fieldSettings(t->ctx(), test::kDemoTable, true, test::kDemoModule), expected);
        // Closing must ask nothing and report nothing.
        QVERIFY(t->prompter.messages.isEmpty());
    }

    void activationRebuildsTheColumnsFromTheSettings()
    {
        // The stored layout hides the number column and adds one more column at width 150.
        // Activation rebuilds the grid from these settings.
        saveColumnLayout(t->ctx(), test::kDemoModule, test::kDemoTable, {{"备注", true, 9, 150}, {"编号", false, 0, 75}});
        w->activate();
        QCOMPARE(titles(), (QStringList{"录入时间", "日期", "科目", "金额", "备注"}));
        QCOMPARE(w->grid()->gridColumns().at(4).width, 150);

        // With every display flag off, the grid falls back to all 8 query columns, and closing
        // then stores no field settings.
        t->db().exec(QStringLiteral("update t_sys_field set display_flag = 0 where table_name = 'T_DEMO'"));
        w->activate();
        QCOMPARE(w->model().columnCount(), 8); // every query column
        w->close();                            // and nothing to save
        QCOMPARE(fieldSettings(t->ctx(), test::kDemoTable, true, test::kDemoModule).size(), 0);
    }

    void insideTheMainWindowActivationRebuildsAndTheWheelFollowsIt()
    {
        // The window under test lives in the MDI area, which deletes it, so the fixture window is
        // dropped first.
        w.reset();
        QMdiArea area;
        auto* window = new DemoWindow(t->ctx());
        QMdiSubWindow* sub = area.addSubWindow(window);
        auto* otherSub = area.addSubWindow(new QLabel(QStringLiteral("其他")));
        area.resize(900, 600);
        area.show();
        sub->show();
        otherSub->show();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        // Shown once: the columns of the settings and the status line.
        QCOMPARE(window->model().column(0).title, QStringLiteral("编号"));
        QCOMPARE(window->statusText(0), QStringLiteral("总计：195.5元,共3笔"));

        area.setActiveSubWindow(otherSub);
        QVERIFY(!window->isActiveList());
        const int refreshes = window->statusRefreshes;
        area.setActiveSubWindow(sub);
        QVERIFY(window->isActiveList());
        // Coming back to the sub-window refreshes the status exactly once.
        QCOMPARE(window->statusRefreshes, refreshes + 1);

        wheel(-120, window);
        QCOMPARE(current(window), QStringLiteral("D3"));
        area.setActiveSubWindow(otherSub);
        // After the other sub-window is activated, the wheel no longer moves this window's list.
        wheel(-120, window);
        QCOMPARE(current(window), QStringLiteral("D3"));
    }

    void theCriteriaBandFoldsAway()
    {
        CriteriaBand* band = w->criteriaBand();
        QVERIFY(band && band->panel()->isVisible());
        // The toggle is found by its object name, and its tooltip swaps between the fold and
        // unfold texts with each click.
        auto* toggle = band->findChild<QToolButton*>("splitterControler");
        QCOMPARE(toggle->toolTip(), QStringLiteral("点击收拢"));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(!band->panel()->isVisible());
        QCOMPARE(toggle->toolTip(), QStringLiteral("点击展开"));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(band->panel()->isVisible());
    }

    void theLastColumnReachesTheGridsRightEdge()
    {
        w->resize(1920, 1000);
        QHeaderView* header = w->grid()->horizontalHeader();
        // QTRY waits for the layout to settle after the resize. The last section then ends exactly
        // at the viewport's right edge.
        QTRY_COMPARE(header->sectionViewportPosition(4) + header->sectionSize(4), header->viewport()->width());
        QVERIFY(header->sectionSize(4) > 80);
        // What fills the strip is the window's: the column keeps its own width.
        QCOMPARE(w->grid()->gridColumns().at(4).width, 80);
        w->close();
        // The stretch is not written back: the stored width stays 80 after close.
        QCOMPARE(t->db().scalar(QStringLiteral("select column_width from t_sys_field where display_name = '金额'")).toInt(),
                 80);
    }

    void exportHeadingsLeaveOutTheSortMark()
    {
        QHeaderView* header = w->grid()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(4) + 10, header->height() / 2));
        QCOMPARE(titles().at(4), QStringLiteral("金额▲"));
        // The two queued answers are used by the export's prompts in order, and the fake dialog
        // returns the queued file name.
        t->prompter.answers = {true, false};
        dialogs.answers = {QStringLiteral("排序.xlsx")};
        click("exp_btn");
        const test::SheetContents sheet = test::readFirstSheet(dialogs.offeredFolder + "排序.xlsx");
        QCOMPARE(sheet.rows.value(0), (QStringList{"编号", "录入时间", "日期", "科目", "金额"}));
        // In ascending order the first data row is D1. Its amount is stored as a number cell with
        // a 0.00 format.
        QCOMPARE(sheet.rows.value(1).value(4), QStringLiteral("30"));
        QVERIFY(sheet.numbers.value(1).value(4));
        QCOMPARE(sheet.styles.value(1).value(4).numberFormat, QStringLiteral("0.00"));
    }

    void exportWritesTheVisibleColumnsInScreenOrder()
    {
        QHeaderView* header = w->grid()->horizontalHeader();
        // Moving amt to the front and hiding column 1 gives a sheet in screen order without the
        // hidden column.
        header->moveSection(4, 0);
        w->grid()->setColumnHidden(1, true);
        t->prompter.answers = {true, false};
        dialogs.answers = {QStringLiteral("演示.xlsx")};
        click("exp_btn");
        // The suggested name begins with the configured export prefix.
        QVERIFY(dialogs.offeredName.startsWith(QStringLiteral("演示数据导出_2026-12-13_WJ")));
        const test::SheetContents sheet = test::readFirstSheet(dialogs.offeredFolder + "演示.xlsx");
        const QList<QStringList> expected{{"金额", "编号", "日期", "科目"},
                                          {"120.5", "D2", "2026-12-13", "电费"},
                                          {"45", "D3", "2026-12-12", "书"},
                                          {"30", "D1", "2026-12-01", "午餐"}};
        QCOMPARE(sheet.rows, expected);

        t->db().exec(QStringLiteral("delete from t_demo"));
        click("refresh_btn");
        // With the list refreshed to empty, export shows exactly one message and writes nothing.
        t->prompter.clear();
        click("exp_btn");
        QCOMPARE(t->prompter.texts(), QStringList{"没有任何数据可供导出"});
    }
};

QTEST_MAIN(ListWindowTest)
#include "list_window_test.moc"
