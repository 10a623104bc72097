/*
 * Opens the balance and savings windows through a fake shell over a small fixture book. It checks
 * row counts, totals, chart points, the totals rows' colour and how the daily window's buttons
 * rerun the query. init() rebuilds the database and shell for each slot, and cleanup() drops them,
 * shell first. The savings test wires a real bank query window into the shell so showDetail() can
 * be followed into it, and the last slot checks that the registry builds each balance command's
 * window.
 */
#include "analysis/balance_windows.h"
#include "analysis/registrations.h"
#include "data/app_context.h"
#include "data/query_model.h"
#include "savings/bank_qry_unt.h"
#include "support/book_fixture.h"
#include "support/fake_shell.h"
#include "support/find_child.h"
#include "support/test_context.h"
#include "ui/analysis_chart.h"
#include "ui/command_ids.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace velkin;
using velkin::test::child;

// Income and expenditure this year (today is 2026-12-13) of two ledger
// accounts, the opening balance, and movements on two accounts of one bank.
class BalanceWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;

    // Reads a cell by field name from any ListWindow, returned as display text with two decimals.
    static QString cell(ListWindow& w, int row, const char* field)
    {
        const int column = w.model().columnOfField(QLatin1String(field));
        return w.model().data(w.model().index(row, column)).toString();
    }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        test::BookFixture book{t->db()};
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        const QString income = QStringLiteral("income");
        const QString payout = QStringLiteral("payout");
        // ZC1 sits on ZH_002 and is still expected in every balance. YHZH1's 999 belongs to the
        // other account of the same bank and must stay out of YHZH2's figures.
        book.entry(income, "SR1", QDate(2026, 12, 1), "SR_0101", 8000);
        book.entry(payout, "ZC1", QDate(2026, 12, 12), "ZC_0101", 120.5, "ZH_002");
        book.entry(payout, "ZC2", QDate(2026, 11, 30), "ZC_0101", 99);
        book.entry(income, "SR2", QDate(2008, 11, 1), "SR_CS", 5000);
        book.bankAccount(QStringLiteral("YHZH1"), QStringLiteral("工商银行"), QStringLiteral("6222001"));
        book.bankAccount(QStringLiteral("YHZH2"), QStringLiteral("工商银行"), QStringLiteral("6222002"));
        book.movement("CX1", "YHZH2", QDate(2026, 12, 2), "CZ_01", 300);
        book.movement("CX2", "YHZH2", QDate(2026, 12, 5), "CZ_02", 45.5);
        book.movement("CX3", "YHZH1", QDate(2026, 12, 5), "CZ_01", 999);
        shell = std::make_unique<test::FakeShell>(t->ctx());
    }
    void cleanup()
    {
        shell.reset();
        t.reset();
    }

    void theMonthlyBalanceShowsThisYearAndDrawsItsMonths()
    {
        Tanalyse_balance_frm w(*shell);
        w.analyse();
        QCOMPARE(w.windowTitle(), QStringLiteral("财务收支平衡分析"));
        QCOMPARE(w.list().recordCount(), 14);
        QCOMPARE(cell(w, 11, "balance_amt"), QStringLiteral("7879.50")); // every account's rows
        // November has only ZC2, so its balance is 0 − 99.
        QCOMPARE(cell(w, 10, "balance_amt"), QStringLiteral("-99.00"));
        QCOMPARE(cell(w, 12, "year_month"), QStringLiteral("年度合计"));
        QCOMPARE(cell(w, 13, "year_month"), QStringLiteral("总合计"));
        QCOMPARE(cell(w, 13, "sum_income_amt"), QStringLiteral("13000.00")); // with the opening balance
        const QList<ChartPoint> points = w.chartView()->points();
        // The chart takes only the twelve month rows, not the two totals; December's point is 8000
        // − 120.5.
        QCOMPARE(points.size(), 12);
        QCOMPARE(points.last(), (ChartPoint{QStringLiteral("2026-12"), 7879.5}));
        // Both totals rows carry the same background colour in column 1.
        for (int row : {12, 13})
            QCOMPARE(w.model().data(w.model().index(row, 1), Qt::BackgroundRole).value<QColor>(), QColor(152, 25, 223));
    }

    void theDailyBalanceStartsOnThisMonthAndFollowsItsRange()
    {
        Tanalyse_balance_day_frm w(*shell);
        w.analyse();
        QCOMPARE(w.list().recordCount(), 14); // 1 to 13 December and the total
        QCOMPARE(cell(w, 0, "day1"), QStringLiteral("2026-12-13"));
        // Row 1 is the 12th, the day of ZC1 on ZH_002.
        QCOMPARE(cell(w, 1, "sum_payout_amt"), QStringLiteral("120.50"));
        // The total for the month so far is 8000 − 120.50.
        QCOMPARE(cell(w, 13, "balance_amt"), QStringLiteral("7879.50"));
        child<QDateEdit>(&w, "begin_dtp")->setDate(QDate(2026, 11, 30));
        child<QDateEdit>(&w, "end_dtp")->setDate(QDate(2026, 11, 30));
        child<QPushButton>(&w, "ok_btn")->click();
        // A one-day range gives that day's row and the total; ZC2's 99 makes it −99.00.
        QCOMPARE(w.list().recordCount(), 2);
        QCOMPARE(cell(w, 1, "balance_amt"), QStringLiteral("-99.00"));
        child<QDateEdit>(&w, "end_dtp")->setDate(QDate(2026, 11, 1));
        child<QPushButton>(&w, "ok_btn")->click();
        // An end before the begin leaves only the totals row.
        QCOMPARE(w.list().recordCount(), 1);
        QCOMPARE(cell(w, 0, "day1"), QStringLiteral("合计"));
        // month_btn moves the begin back to the first of the current month and reruns the query,
        // restoring 14 rows.
        child<QPushButton>(&w, "month_btn")->click();
        QCOMPARE(child<QDateEdit>(&w, "begin_dtp")->date(), QDate(2026, 12, 1));
        QCOMPARE(w.list().recordCount(), 14);
    }

    // Two accounts at one bank: the analysis and its detail follow the one
    // chosen, by key, and both count every ledger account's movements.
    void theSavingsAnalysisFollowsTheChosenAccountIntoTheQuery()
    {
        // The 310.00 expected below is 300 plus this 10.
        test::BookFixture{t->db()}.movement("CX4", "YHZH2", QDate(2026, 12, 6), "CZ_01", 10, "CY1", QString(),
                                            QStringLiteral("ZH_002"));
        Tbank_qry_frm query(*shell);
        query.init();
        shell->children.insert(action::bankQuery, &query);
        Tanalysebank_frm w(*shell);
        w.init();
        auto* bank = child<QComboBox>(&w, "bank_name_cmb");
        // Both accounts show the same bank name, so the choice is made by the account key held as
        // item data.
        bank->setCurrentIndex(bank->findData(QStringLiteral("YHZH2")));
        w.analyse();
        QCOMPARE(w.list().recordCount(), 2);
        // YHZH2 in the current month: 300 + 10 = 310 in, 45.50 out, 310 − 45.50 = 264.50 current;
        // YHZH1's 999 is not included.
        QCOMPARE(cell(w, 0, "in_amt"), QStringLiteral("310.00"));
        QCOMPARE(cell(w, 0, "out_amt"), QStringLiteral("45.50"));
        QCOMPARE(cell(w, 0, "current_amt"), QStringLiteral("264.50"));
        QCOMPARE(w.chartView()->points(), (QList<ChartPoint>{{QStringLiteral("2026-12"), 264.5}}));
        // The detail goes to the bank query placed in the shell, carrying the account key and the
        // month's first day.
        w.showDetail();
        // Three operations: the two CZ_01 movements and the CZ_02 one.
        QCOMPARE(query.list().recordCount(), 3);
        QCOMPARE(child<QLabel>(&query, "status_panel0")->text(),
                 QStringLiteral("查询共返回：3笔操作,其中收入:310.00元,支出:45.50元"));
        QCOMPARE(child<QComboBox>(&query, "bank_name_cmb")->currentData().toString(), QStringLiteral("YHZH2"));
        QCOMPARE(child<QDateEdit>(&query, "begin_dtp")->date(), QDate(2026, 12, 1));
    }

    void everyBalanceCommandOpensItsWindow()
    {
        WindowRegistry registry;
        registerAnalysisWindows(registry);
        // Each balance command must resolve to a child entry. init is called only when the entry
        // provides one, and every window must end up with a title.
        for (const QString& id : {action::balanceMonth, action::balanceDay, action::analyseBank}) {
            const WindowRegistry::Entry* entry = registry.find(id);
            QVERIFY2(entry && entry->kind == WindowRegistry::Kind::Child, qPrintable(id));
            std::unique_ptr<QWidget> window(entry->child.create(*shell));
            if (entry->child.init)
                entry->child.init(window.get());
            QVERIFY(!window->windowTitle().isEmpty());
        }
    }
};

QTEST_MAIN(BalanceWindowTest)
#include "balance_window_test.moc"
