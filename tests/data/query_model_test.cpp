/*
 * Qt Test suite for QueryModel, the item model over a Query, and QueryGrid, the view that shows
 * it. Each slot gets a fresh TestContext with the demo table, a Query on its database and a model
 * on that query. The tests cover conformance checks under QAbstractItemModelTester while
 * windowing, columns and counts change; rows inserted when a background count arrives; cell text,
 * alignment and row colours; placeholders that fill in once a far window arrives; and a grid whose
 * current row and column layout follow the query and the model.
 */
#include "ui/query_grid.h"
#include "data/query_model.h"

#include "support/list_fixture.h"
#include "support/test_context.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

using namespace velkin;

namespace {

// Windows small enough that a list of two thousand rows spans many.
const Query::Windowing kSmallWindows{50, 10, 4};

} // namespace

class QueryModelTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so each test slot gets new objects in init, and cleanup can destroy them in
    // reverse order of construction.
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<Query> query;
    std::unique_ptr<QueryModel> model;

    // Opens the demo statement with the given order. Generated row Dn carries amt n, so ordered by
    // amt, row r reads D(r+1), and ordered descending the highest number comes first.
    void openDemo(const QString& order = QStringLiteral(" order by amt"))
    {
        query->setSql(test::kDemoSql + order);
        query->open();
    }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        test::DemoList{t->db()}.create();
        query = std::make_unique<Query>(t->db());
        model = std::make_unique<QueryModel>(*query);
    }

    void cleanup()
    {
        // The model is built on the query and the query on the context's database, so they are
        // released in that order.
        model.reset();
        query.reset();
        t.reset();
    }

    void passesTheModelTesterThroughItsLife()
    {
        test::DemoList demo{t->db()};
        demo.generate(40);
        // With a whole limit of 10, the 40 rows are windowed in pages of 8 with two pages kept, so
        // the cursor moves below reach rows outside the cached pages.
        query->setWindowing({10, 8, 2});
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        openDemo();
        QVERIFY(query->isWindowed());
        for (int row : {0, 9, 17, 39, 25})
            model->setCurrentRow(row);
        // Runs the window fetches left pending, so their updates happen while the tester is
        // watching.
        model->fetchPending();
        // Includes a column with an empty field name, which reads as empty text.
        model->setColumns({{"amt", "金额", 80, true}, {"", "空", 40, true}, {"remark", "备注", 100, false}});
        model->setColumnTitle(0, QStringLiteral("金额▲"));
        // Empty windowing, so the descending reopen reads the result whole.
        query->setWindowing({});
        openDemo(QStringLiteral(" order by amt desc"));
        // Clearing the columns and closing must leave an empty model that the tester accepts.
        model->setColumns({});
        query->close();
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(model->columnCount(), 0);
    }

    void countsInTheBackgroundAndInsertsTheRest()
    {
        test::DemoList{t->db()}.generate(95);
        // Pages of 10 with three kept, the fourth field -1, and the count left to the background:
        // open shows the first page before the total is known.
        Query::Windowing later{10, 10, 3, -1};
        later.countInBackground = true;
        query->setWindowing(later);
        QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
        openDemo();
        QVERIFY(!query->isCountKnown());
        QCOMPARE(model->rowCount(), 10);
        QVERIFY(model->canFetchMore(QModelIndex()));
        // fetchMore adds one page, rows 10 to 19.
        model->fetchMore(QModelIndex());
        QCOMPARE(model->rowCount(), 20);
        QCOMPARE(model->index(19, 0).data().toString(), QStringLiteral("D20"));

        // When the background count arrives, rows 20 to 94 are inserted in one batch, which is the
        // second rowsInserted after fetchMore's.
        QTRY_VERIFY(query->isCountKnown());
        QCOMPARE(model->rowCount(), 95);
        QVERIFY(!model->canFetchMore(QModelIndex()));
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(inserted.last().at(1).toInt(), 20);
        QCOMPARE(inserted.last().at(2).toInt(), 94);
        // With the fetch delay at -1, the far row 94 reads D95 on this call with no wait.
        model->setFetchDelay(-1);
        QCOMPARE(model->index(94, 0).data().toString(), QStringLiteral("D95"));
    }

    // The tester checks the growing rows and the count's insert for consistency, then checks the
    // same again after a descending reopen.
    void passesTheModelTesterWhileGrowingAndCounting()
    {
        test::DemoList{t->db()}.generate(95);
        Query::Windowing later{10, 10, 3, -1};
        later.countInBackground = true;
        query->setWindowing(later);
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        openDemo();
        QTRY_VERIFY(query->isCountKnown());
        QCOMPARE(model->rowCount(), 95);
        openDemo(QStringLiteral(" order by amt desc"));
        QTRY_VERIFY(query->isCountKnown());
        QCOMPARE(model->rowCount(), 95);
    }

    void countsAtOnceInsideATransaction()
    {
        test::DemoList{t->db()}.generate(40);
        Query::Windowing later{10, 10, 2, -1};
        later.countInBackground = true;
        query->setWindowing(later);
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // With a transaction open on the connection, the count is taken during open, so all 40
        // rows are there without waiting.
        Transaction tx(t->db());
        openDemo();
        QVERIFY(query->isCountKnown());
        QCOMPARE(model->rowCount(), 40);
    }

    void dropsTheCountOfAListReopenedMeanwhile()
    {
        test::DemoList{t->db()}.generate(200);
        Query::Windowing later{10, 10, 2, -1};
        later.countInBackground = true;
        query->setWindowing(later);
        int counted = 0;
        Query::Listener listener;
        listener.counted = [&] { ++counted; };
        query->addListener(listener);
        openDemo();
        // Reopened before the first count can arrive. Only the second count is delivered, leaving
        // 50 rows, amt 151 to 200.
        query->setSql(test::kDemoSql + QStringLiteral(" where amt > 150 order by amt"));
        query->open();
        QTRY_VERIFY(query->isCountKnown());
        QTest::qWait(50); // the first count, had it not been dropped, would arrive now
        QCOMPARE(counted, 1);
        QCOMPARE(model->rowCount(), 50);
    }

    void showsValuesAsTheListReadsThem()
    {
        test::DemoList demo{t->db()};
        // D2's seventh argument fills the remark that column 2 shows; D1 has none.
        demo.row("D1", "2026-12-13 08:00:00", "2026-11-02", "午餐", 30.0);
        demo.row("D2", "2026-12-12 09:00:00", "2026-12-12", "电费", 120.25, "妈妈", "十二月");
        openDemo();
        // The empty field name and the field nonesuch, which is absent from the statement, both
        // read as empty text.
        model->setColumns({{"demo_no", "编号", 75, true}, {"amt", "金额", 80, true}, {"remark", "备注", 90, true},
                           {"", "空", 30, true}, {"nonesuch", "无", 30, true}});
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("金额"));
        // Headers are centred.
        QCOMPARE(model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
        const auto text = [&](int row, int column) { return model->index(row, column).data().toString(); };
        // Money by its column, whatever the value: two decimals, right-aligned.
        QCOMPARE(text(0, 1), QStringLiteral("30.00"));
        QCOMPARE(text(1, 1), QStringLiteral("120.25"));
        QCOMPARE(text(0, 2), QString());
        QCOMPARE(text(1, 2), QStringLiteral("十二月"));
        QCOMPARE(text(0, 3), QString());
        QCOMPARE(text(0, 4), QString());
        QVERIFY(model->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
        QVERIFY(model->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);
        // The amt column is classed as money, which gives its two decimals and its right
        // alignment.
        QCOMPARE(model->columnKindAt(1), ColumnKind::Money);

        // A formatter that formats amt the same way leaves the text unchanged.
        model->setFormatter([](const GridColumn& c, const QVariant& v) {
            return c.fieldName == QLatin1String("amt") ? QString::number(v.toDouble(), 'f', 2) : v.toString();
        });
        QCOMPARE(text(0, 1), QStringLiteral("30.00"));

        // A number in a text column stays text; a count is a right-aligned whole number.
        query->setSql(QStringLiteral("select item_name, remark, count(1) as cnt from t_demo group by item_name, remark"
                                     " order by item_name"));
        query->open();
        model->setFormatter({});
        model->setColumns({{"item_name", "科目", 75, true}, {"cnt", "笔数", 40, true}});
        // Added after the open, D3 with item 1024 appears only at the reopen below, where it sorts
        // first by item_name.
        demo.row("D3", "2026-12-12 09:00:00", "2026-12-12", "1024", 1);
        query->open();
        // An item that looks numeric stays as written and is left-aligned.
        QCOMPARE(text(0, 0), QStringLiteral("1024"));
        QVERIFY(model->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);
        QCOMPARE(text(0, 1), QStringLiteral("1"));
        QVERIFY(model->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    }

    void paintsTodayTheGridAndTheCurrentRow()
    {
        test::DemoList demo{t->db()};
        // The today rule tests create_date alone. D1 and D3 were entered on the rule's day, and D2
        // the day before, even though D2's own date is that day.
        demo.row("D1", "2026-12-13 08:00:00", "2025-01-01", "午餐", 1); // entered today, dated last year
        demo.row("D2", "2026-12-12 23:59:59", "2026-12-13", "晚餐", 2);
        demo.row("D3", "2026-12-13 20:00:00", "2026-12-13", "夜宵", 3);
        openDemo();
        const RowColours colours{Qt::white, QColor(Qt::magenta), QColor(0, 128, 192)};
        model->setRowColours(colours);
        model->setTodayRule(QStringLiteral("create_date"), QDate(2026, 12, 13));
        const auto background = [&](int row) { return model->index(row, 1).data(Qt::BackgroundRole).value<QColor>(); };
        // Row 0 is the current row, so the selection colour takes the place of the today colour D1
        // otherwise gets; that colour shows once the cursor moves on.
        QCOMPARE(background(0), colours.selection); // current
        QCOMPARE(model->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        QCOMPARE(background(1), colours.grid);
        QCOMPARE(background(2), colours.today);
        // Text stays readable on every painted row.
        const auto foreground = [&](int row) { return model->index(row, 1).data(Qt::ForegroundRole).value<QColor>(); };
        QCOMPARE(foreground(1), QColor(Qt::black));
        QCOMPARE(foreground(2), QColor(Qt::black));
        // Dark grid and today colours with a yellow selection: text turns white on the dark rows
        // and stays black on the yellow one.
        model->setRowColours({QColor(Qt::black), QColor(152, 25, 223), QColor(Qt::yellow)});
        QCOMPARE(foreground(0), QColor(Qt::black)); // yellow current row
        QCOMPARE(foreground(1), QColor(Qt::white));
        QCOMPARE(foreground(2), QColor(Qt::white));
        model->setRowColours(colours);

        QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
        // Moving the cursor repaints only the two rows involved.
        query->next();
        QCOMPARE(changed.size(), 2); // the row left and the row reached
        QCOMPARE(background(0), colours.today);
        QCOMPARE(background(1), colours.selection);

        // An empty field name turns the today rule off, so D3 falls back to the grid colour.
        model->setTodayRule(QString(), QDate(2026, 12, 13));
        QCOMPARE(background(2), colours.grid);
    }

    // Windows of ten rows over two thousand: a far row is a placeholder until
    // its window arrives, as with windows of a thousand over a large book.
    void windowedRowsArriveOnceScrollingSettles()
    {
        constexpr int kRows = 2000;
        test::DemoList{t->db()}.generate(kRows);
        // The 2000 rows exceed the whole limit of 50, so they come in pages of 10 with four kept,
        // and rowCount is the full 2000 right after open.
        query->setWindowing(kSmallWindows);
        openDemo();
        QVERIFY(query->isWindowed());
        QCOMPARE(model->rowCount(), kRows);
        // With a fetch delay of 5, a far row is not read inside data(); it shows the placeholder
        // until its window arrives.
        model->setFetchDelay(5);
        QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
        const QModelIndex far = model->index(1500, 0);
        QCOMPARE(far.data().toString(), QueryModel::placeholder());
        // A neighbour in the same window is also a placeholder and adds no second signal: one
        // dataChanged covers the window that windowOf(1500) reports.
        QCOMPARE(model->index(1501, 0).data().toString(), QueryModel::placeholder());
        QTRY_COMPARE(far.data().toString(), QStringLiteral("D1501"));
        QCOMPARE(changed.size(), 1);
        const auto [first, last] = query->windowOf(1500);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), first);
        QCOMPARE(changed.first().at(1).value<QModelIndex>().row(), last);

        // A reload drops what was asked for before it.
        model->index(1990, 0).data();
        openDemo(QStringLiteral(" order by amt desc"));
        // After fetchPending, the cache holds exactly the kept 10 × 4 = 40 rows, and row 0 comes
        // from the new descending order.
        model->fetchPending();
        QCOMPARE(query->cachedRowCount(), query->windowing().pageSize * query->windowing().cachedPages);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("D2000"));
    }

    void gridAndCursorMoveTogether()
    {
        test::DemoList{t->db()}.generate(2000);
        query->setWindowing(kSmallWindows);
        openDemo();
        QueryGrid grid;
        grid.setQueryModel(model.get());
        grid.resize(600, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.currentIndex().row(), 0);

        // last moves the grid's current index to the final row with one row selected, while that
        // row's data arrives later.
        query->last();
        QCOMPARE(grid.currentIndex().row(), 1999);
        QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);
        QTRY_COMPARE(model->index(1999, 0).data().toString(), QStringLiteral("D2000"));

        // The grid's current index drives the query cursor, and arrow keys move both; recNo 6
        // holds D7.
        grid.setCurrentIndex(model->index(5, 2));
        QCOMPARE(query->recNo(), 5);
        QTest::keyClick(grid.viewport(), Qt::Key_Down);
        QCOMPARE(query->recNo(), 6);
        QCOMPARE(query->value(0).toString(), QStringLiteral("D7"));

        query->open(); // a reopen goes back to the first row
        QCOMPARE(grid.currentIndex().row(), 0);
    }

    void gridKeepsItsLayoutOverAReopenButNotOverNewColumns()
    {
        test::DemoList{t->db()}.generate(5);
        openDemo();
        QueryGrid grid;
        grid.setQueryModel(model.get());
        const QList<GridColumn> defined{{"demo_no", "编号", 75, true}, {"amt", "金额", 80, true},
                                        {"remark", "备注", 120, false}};
        model->setColumns(defined);
        QCOMPARE(grid.gridColumns(), defined);

        // Resizing and dragging the header change the columns the grid reports: amt moves first,
        // and demo_no takes width 140.
        grid.horizontalHeader()->resizeSection(0, 140);
        grid.horizontalHeader()->moveSection(1, 0);
        const QList<GridColumn> moved{{"amt", "金额", 80, true}, {"demo_no", "编号", 140, true},
                                      {"remark", "备注", 120, false}};
        QCOMPARE(grid.gridColumns(), moved);
        // A reopen keeps the user's layout.
        openDemo(QStringLiteral(" order by amt desc"));
        QCOMPARE(grid.gridColumns(), moved);

        // A new setColumns call replaces the layout, even with the same list.
        model->setColumns(defined);
        QCOMPARE(grid.gridColumns(), defined);
    }
};

// QTEST_MAIN runs each private slot as a test, with init before it and cleanup after it.
QTEST_MAIN(QueryModelTest)
#include "query_model_test.moc"
