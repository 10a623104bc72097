/*
 * Checks ListProgress as the long-work watcher of a Query. When its second argument is 0, opening
 * a sorted 500-row statement shows the "list_progress" dialog with its waiting text. Cancelling
 * that dialog makes open() throw QueryCancelled and leaves no open query, no dialog and no
 * override cursor. When the argument is 60'000, the same open finishes with every row and no
 * dialog is ever created.
 */
#include "ui/list_progress.h"

#include "support/list_fixture.h"
#include "support/test_context.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace velkin;

namespace {

// A statement of a few hundred rows, looked at every hundred steps: long
// enough for the watcher to be asked many times.
constexpr int kRows = 500;

Query::Windowing watchedOften()
{
    // Only watchSteps is set; every other windowing field keeps its default.
    Query::Windowing windowing;
    windowing.watchSteps = 100;
    return windowing;
}

} // namespace

class ListProgressTest : public QObject {
    Q_OBJECT

private slots:
    void aLongStatementShowsProgressAndStopsWhenCancelled()
    {
        test::TestContext t;
        test::DemoList demo{t.db()};
        demo.create();
        demo.generate(kRows);
        QWidget window;
        window.show();
        // The 0 here, against 60'000 in quickWorkShowsNothing, is what lets the dialog appear
        // during this short open.
        ListProgress progress(&window, 0);
        Query query(t.db());
        query.setWindowing(watchedOften());
        query.setLongWork(&progress);
        // Ordering on a concatenation of two columns makes the statement sort every row, so the
        // open lasts long enough to be watched.
        query.setSql(test::kDemoSql + QStringLiteral(" order by remark || amt"));

        bool shown = false;
        // A zero-delay single shot runs only when an event loop turns. The test later requires
        // shown to be true, so this runs inside open(), while the dialog is up.
        QTimer::singleShot(0, [&] {
            auto* dialog = window.findChild<QProgressDialog*>(QStringLiteral("list_progress"));
            shown = dialog && dialog->isVisible() && dialog->labelText() == QStringLiteral("正在读取数据，请稍候……");
            if (dialog)
                dialog->cancel();
        });
        QVERIFY_THROWS_EXCEPTION(QueryCancelled, query.open());
        QVERIFY(shown);
        QVERIFY(!query.isOpen());
        // The dialog is gone and the cursor is restored, even though open() left by an exception.
        QVERIFY(!window.findChild<QProgressDialog*>(QStringLiteral("list_progress")));
        QVERIFY(!QApplication::overrideCursor());
    }

    void quickWorkShowsNothing()
    {
        test::TestContext t;
        test::DemoList demo{t.db()};
        demo.create();
        demo.generate(kRows);
        QWidget window;
        // With this delay nothing should appear, and all 500 rows are fetched.
        ListProgress progress(&window, 60'000);
        Query query(t.db());
        query.setWindowing(watchedOften());
        query.setLongWork(&progress);
        query.setSql(test::kDemoSql + QStringLiteral(" order by remark || amt"));
        query.open();
        QCOMPARE(query.recordCount(), kRows);
        QVERIFY(!window.findChild<QProgressDialog*>());
    }
};

QTEST_MAIN(ListProgressTest)
#include "list_progress_test.moc"
