/*
 * Drives the import batch window under Qt Test. Each test gets a fresh context with one payout
 * item, a fake shell and a shown window. Runs are booked through importRows, and the window lists
 * them with newest first. Undoing the current run asks first, moves its entries to the bin, marks
 * the row undone and refuses a second undo.
 */
#include "data/recycle_bin.h"
#include "import/import_batch_unt.h"
#include "import/import_run.h"
#include "support/book_fixture.h"
#include "support/fake_shell.h"
#include "support/test_context.h"

#include <QTest>

using namespace velkin;

class ImportBatchWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;
    std::unique_ptr<Timport_batch_frm> w;

    // Books a single-payout run from a named file and returns its batch number. The fixed time and
    // item make the runs differ only in transaction number and amount.
    qint64 imported(const char* no, double amount)
    {
        StatementRow r;
        r.time = QDateTime(QDate(2026, 11, 3), QTime(12, 0));
        r.transactionNo = QLatin1String(no);
        r.key = r.transactionNo;
        r.side = RowSide::Payout;
        r.amount = amount;
        const ImportChoice c{r, true, amount, QStringLiteral("ZC_FOOD"), QStringLiteral("CY1"),
                             QStringLiteral("CWFS_04")};
        return importRows(t->ctx(), QStringLiteral("alipay"), {c}, nullptr, QStringLiteral("alipay.csv")).batchNo;
    }
    // Finds the column by field name, so the checks do not depend on column order, and returns the
    // text the model displays.
    QString shown(int row, const char* field) const
    {
        const int column = w->model().columnOfField(QLatin1String(field));
        return w->model().data(w->model().index(row, column)).toString();
    }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        test::BookFixture{t->db()}.item(QStringLiteral("ZC_FOOD"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
        shell = std::make_unique<test::FakeShell>(t->ctx());
        w = std::make_unique<Timport_batch_frm>(*shell);
        w->resize(1100, 500);
        w->show();
    }
    void cleanup()
    {
        // The window is reset first, then the shell, then the context: the window was built on the
        // shell and the shell on the context.
        w.reset();
        shell.reset();
        t.reset();
    }

    void theChosenRunIsUndoneAfterAsking()
    {
        imported("A1", 18);
        imported("A2", 7.5);
        w->init();
        QCOMPARE(w->list().recordCount(), 2);
        QCOMPARE(shown(0, "source_name"), QStringLiteral("支付宝"));
        QCOMPARE(shown(0, "file_name"), QStringLiteral("alipay.csv"));
        // Row 0 holds the second run, so the newest run is listed first. Amounts show with two
        // decimals.
        QCOMPARE(shown(0, "payout_amt"), QStringLiteral("7.50"));
        // QTRY_COMPARE keeps processing events and retrying until the status text matches or the
        // wait times out.
        QTRY_COMPARE(w->statusText(0), QStringLiteral("共2次导入"));

        w->list().setRecNo(1);
        // The prompter answers no to the confirmation, so both payouts must remain.
        t->prompter.answers = {false};
        w->undoCurrent();
        QCOMPARE(t->db().scalar(QStringLiteral("select count(1) from t_payout")).toInt(), 2);

        t->prompter.clear();
        w->list().setRecNo(1);
        // After clear, the undo goes through, as the two recorded prompts show: the confirmation,
        // then the count moved to the bin.
        w->undoCurrent();
        QCOMPARE(t->prompter.texts(),
                 (QStringList{QStringLiteral("你确认要撤销这次导入吗？导入的账务将移入回收站，账单可以重新导入。"),
                              QStringLiteral("撤销成功：1笔账务已移入回收站")}));
        QCOMPARE(t->db().scalar(QStringLiteral("select group_concat(payout_amt) from t_payout")).toString(),
                 QStringLiteral("7.5"));
        // Row 1, the first run, stays in the list and is now shown as undone.
        QCOMPARE(shown(1, "state"), QStringLiteral("已撤销"));

        t->prompter.clear();
        w->list().setRecNo(1);
        // Undoing the same run again only reports that it is already undone.
        w->undoCurrent();
        QCOMPARE(t->prompter.texts(), QStringList{QStringLiteral("这次导入已经撤销")});
    }
};

QTEST_MAIN(ImportBatchWindowTest)
#include "import_batch_window_test.moc"
