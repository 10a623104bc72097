/*
 * Drives the analysis windows through a fake shell over a fixture book, checking their list rows,
 * totals row, charts, item-use records and the hand-off to the payout query window. Each test slot
 * gets a fresh TestContext and FakeShell from init() and loses them in cleanup(), shell first, so
 * no slot sees another's data. A window is built from its AnalysisKind, and init() shows the
 * default range's result. analyse() reruns it after setRange() moves the month range. The last
 * three slots call the label-step and pie-planning functions directly, with no window.
 */
#include "analysis/analysis_window.h"
#include "analysis/registrations.h"
#include "data/app_context.h"
#include "data/query_model.h"
#include "ledger/ledger_qry_unt.h"
#include "support/book_fixture.h"
#include "support/fake_shell.h"
#include "support/find_child.h"
#include "support/test_context.h"
#include "ui/analysis_chart.h"
#include "ui/command_ids.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>

using namespace velkin;
using velkin::test::child;

namespace {

// Scans analysisKinds() for the kind whose actionId matches and returns a reference into that
// list; when none matches, qFatal aborts the whole run instead of falling off the end of the
// function.
const AnalysisKind& kindOf(const QString& actionId)
{
    for (const AnalysisKind& kind : analysisKinds())
        if (kind.actionId == actionId)
            return kind;
    qFatal("no analysis kind");
}

} // namespace

// Expenditure in December (today is 2026-12-13) and in the first quarter,
// under a parent with two sub-items; one row of another ledger account.
class AnalysisWindowTest : public QObject {
    Q_OBJECT

private:
    // Owns the database for one slot; rebuilt in init() and reset after the shell in cleanup().
    std::unique_ptr<test::TestContext> t;
    // Built on t->ctx(), so it is reset before t in cleanup().
    std::unique_ptr<test::FakeShell> shell;

    // Reads a cell by field name rather than by column number, so the tests hold if columns move;
    // the value comes back as display text with two decimals, e.g. "93.00".
    QString cell(AnalysisWindow& w, int row, const char* field) const
    {
        const int column = w.model().columnOfField(QLatin1String(field));
        return w.model().data(w.model().index(row, column)).toString();
    }
    // Sets the four range widgets the way a user would; the month combos are zero-based, so month
    // 3 is index 2. It does not rerun the analysis, so callers call analyse() afterwards.
    static void setRange(AnalysisWindow& w, int beginYear, int beginMonth, int endYear, int endMonth)
    {
        child<QSpinBox>(&w, "beginYear_edt")->setValue(beginYear);
        child<QComboBox>(&w, "begin_month_cmb")->setCurrentIndex(beginMonth - 1);
        child<QSpinBox>(&w, "endYear_edt")->setValue(endYear);
        child<QComboBox>(&w, "end_Month_cmb")->setCurrentIndex(endMonth - 1);
    }

private slots:
    // ZC_90 is a parent with two sub-items and ZC_91 a sibling with none. ZC9 is the only row on
    // ZH_002, and its 999 must not show in any total below.
    void init()
    {
        t = std::make_unique<test::TestContext>();
        test::BookFixture book{t->db()};
        book.item(QStringLiteral("ZC_90"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
        book.item(QStringLiteral("ZC_9001"), QStringLiteral("早餐"), QStringLiteral("ZC_90"));
        book.item(QStringLiteral("ZC_9002"), QStringLiteral("午餐"), QStringLiteral("ZC_90"));
        book.item(QStringLiteral("ZC_91"), QStringLiteral("交通"), QStringLiteral("ZC"));
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        book.member(QStringLiteral("CY2"), QStringLiteral("妈妈"));
        const QString payout = QStringLiteral("payout");
        book.entry(payout, "ZC1", QDate(2026, 12, 2), "ZC_9001", 31, "ZH_001", {}, "CY1");
        book.entry(payout, "ZC2", QDate(2026, 12, 3), "ZC_91", 62, "ZH_001", {}, "CY2");
        book.entry(payout, "ZC3", QDate(2026, 1, 10), "ZC_9002", 100, "ZH_001", {}, "CY1");
        book.entry(payout, "ZC4", QDate(2026, 3, 10), "ZC_9001", 50, "ZH_001", {}, "CY2");
        book.entry(payout, "ZC5", QDate(2026, 3, 11), "ZC_91", 25.5, "ZH_001", {}, "CY1");
        book.entry(payout, "ZC9", QDate(2026, 12, 2), "ZC_9001", 999, "ZH_002", {}, "CY1");
        shell = std::make_unique<test::FakeShell>(t->ctx());
    }
    void cleanup()
    {
        shell.reset();
        t.reset();
    }

    // With no range change only the current month shows: ZC1 31 + ZC2 62 = 93 on ZH_001, with
    // ZC9's 999 left out. The average 3.00 equals 93 spread over December's 31 days, and the
    // totals row repeats 93.
    void byMonthOpensOnThisMonthWithItsTotal()
    {
        AnalysisWindow w(*shell, kindOf(action::analysePayoutByDate));
        w.init();
        QCOMPARE(w.windowTitle(), QStringLiteral("家庭财务支出按时间分析"));
        QCOMPARE(w.list().recordCount(), 2);
        QCOMPARE(cell(w, 0, "mo"), QStringLiteral("2026-12"));
        QCOMPARE(cell(w, 0, "sum_amt"), QStringLiteral("93.00"));
        QCOMPARE(cell(w, 0, "avg_amt"), QStringLiteral("3.00"));
        QCOMPARE(cell(w, 1, "mo"), QStringLiteral("合计"));
        QCOMPARE(cell(w, 1, "sum_amt"), QStringLiteral("93.00"));
        QCOMPARE(w.chartView()->points(), (QList<ChartPoint>{{QStringLiteral("2026-12"), 93}}));
        QVERIFY(!w.findChild<QToolButton*>(QStringLiteral("save_chart_btn"))); // a line is not saved
        // The totals row is painted.
        const QModelIndex total = w.model().index(1, 0);
        // The totals row, row 1, carries a fixed background colour in column 0.
        QCOMPARE(w.model().data(total, Qt::BackgroundRole).value<QColor>(), QColor(152, 25, 223));
    }

    // The line has one point per month in order, never the total.
    void theMonthLineFollowsTheDetailRows()
    {
        AnalysisWindow w(*shell, kindOf(action::analysePayoutByDate));
        w.init();
        setRange(w, 2026, 1, 2026, 3);
        // January has 100, February nothing and March 50 + 25.5 = 75.5; the empty month still gets
        // a zero point, so there is one point per month.
        w.analyse();
        const QList<ChartPoint> expected{
            {QStringLiteral("2026-01"), 100}, {QStringLiteral("2026-02"), 0}, {QStringLiteral("2026-03"), 75.5}};
        QCOMPARE(w.chartView()->points(), expected);
        auto* line = qobject_cast<QLineSeries*>(w.chartView()->chart()->series().value(0));
        QVERIFY(line);
        QCOMPARE(line->count(), 3);
        QCOMPARE(line->at(2).y(), 75.5);
        QCOMPARE(line->pen().color(), QColor(Qt::red));
        // The axis labels depend on the view's width, so the window is sized and shown, and
        // QTRY_COMPARE waits until the labels are laid out.
        w.resize(1000, 700);
        w.show();
        QTRY_COMPARE(w.chartView()->monthLabels(), (QStringList{"2026-01", "2026-02", "2026-03"}));
        // Three month rows plus the totals row: 100 + 0 + 75.5 = 175.50.
        QCOMPARE(w.list().recordCount(), 4);
        QCOMPARE(cell(w, 3, "sum_amt"), QStringLiteral("175.50"));
    }

    // The first view covers the whole payout tree for the current month: the two top-level items
    // 交通 62 and 餐饮 31, plus the totals row. 交通's slice is 62 / 93 = 66.7%.
    void byItemStartsOnTheWholeBookAndANarrowerItemIsRecordedAsUsed()
    {
        AnalysisWindow w(*shell, kindOf(action::analysePayoutByItem));
        w.init();
        QCOMPARE(child<QLineEdit>(&w, "item_full_name_edt")->text(), QStringLiteral("支出"));
        QCOMPARE(w.list().recordCount(), 3);
        QCOMPARE(cell(w, 0, "item_name"), QStringLiteral("交通"));
        auto* pie = qobject_cast<QPieSeries*>(w.chartView()->chart()->series().value(0));
        QVERIFY(pie);
        QCOMPARE(pie->count(), 2);
        QCOMPARE(pie->slices().at(0)->label(), QStringLiteral("交通 66.7%"));
        QCOMPARE(w.chartView()->hoverText(0), QStringLiteral("交通：62.00元（66.7%）"));

        // The window is reachable as an item-selection target under its object name. Choosing
        // ZC_90 through it narrows the analysis to that parent's two sub-items.
        ItemSelTarget* target = shell->itemSelTargets().find(QStringLiteral("analysepayout_by_item_frm"));
        QVERIFY(target);
        target->setSelectedItem(QStringLiteral("ZC_90"), QStringLiteral("餐饮"));
        setRange(w, 2026, 1, 2026, 12);
        w.analyse();
        QCOMPARE(w.list().recordCount(), 3); // 早餐, 午餐, 合计
        // Over the whole year 早餐 is 31 + 50 = 81 and 午餐 is 100, totalling 181.00; ZC9 on ZH_002
        // stays out.
        QCOMPARE(cell(w, 2, "sum_amt"), QStringLiteral("181.00"));
        // The narrowed item is recorded once in t_item_hit under module code '10'.
        QCOMPARE(t->db().scalar(QStringLiteral("select count(1) from t_item_hit where module_cd = '10' and item_cd = 'ZC_90'")).toInt(), 1);
    }

    // "查看明细" lists exactly the rows behind the total: same count, same sum.
    void theDetailListsTheRowsBehindTheTotal()
    {
        // The real payout query window is placed among the shell's children under payoutQuery, so
        // showDetail() can reach it through the shell.
        Tledger_qry_frm query(*shell, LedgerSide::payout());
        query.init();
        shell->children.insert(action::payoutQuery, &query);
        AnalysisWindow w(*shell, kindOf(action::analysePayoutByObj));
        w.init();
        setRange(w, 2026, 1, 2026, 12);
        // The member is picked by its displayed name, searching every entry of obj_cmb, since the
        // test does not rely on the combo's order.
        for (int i = 0; i < child<QComboBox>(&w, "obj_cmb")->count(); ++i)
            if (child<QComboBox>(&w, "obj_cmb")->itemText(i) == QStringLiteral("爸爸"))
                child<QComboBox>(&w, "obj_cmb")->setCurrentIndex(i);
        w.analyse();
        // 爸爸's rows on ZH_001 over the year: 31 + 100 + 25.5 = 156.50; ZC9 on ZH_002 is not among
        // them.
        QCOMPARE(cell(w, w.list().recordCount() - 1, "sum_amt"), QStringLiteral("156.50"));
        w.showDetail();
        // showDetail() asks the shell to open payoutQuery exactly once, with true as the flag.
        QCOMPARE(shell->opened, (QList<QPair<QString, bool>>{{action::payoutQuery, true}}));
        // The query shows the same three rows and the same sum, and it carries the member filter
        // over.
        QCOMPARE(query.list().recordCount(), 3);
        QCOMPARE(child<QLabel>(&query, "status_panel0")->text(), QStringLiteral("查询共返回：3条记录,总金额为：156.50"));
        QCOMPARE(child<QComboBox>(&query, "obj_cmb")->currentText(), QStringLiteral("爸爸"));
    }

    // The combined kind has no chart. From January to March only the two months with entries get
    // rows, and March's two entries share one row. A totals row follows whose item and member read
    // 全部.
    void combinedShowsMonthsWithEntriesThenAllOfThem()
    {
        AnalysisWindow w(*shell, kindOf(action::analysePayout));
        w.init();
        QCOMPARE(w.windowTitle(), QStringLiteral("家庭财务支出综合分析"));
        QVERIFY(!w.chartView());
        setRange(w, 2026, 1, 2026, 3);
        w.analyse();
        QCOMPARE(w.list().recordCount(), 3);
        QCOMPARE(cell(w, 1, "year_month"), QStringLiteral("2026-03"));
        QCOMPARE(cell(w, 2, "item_name"), QStringLiteral("全部"));
        QCOMPARE(cell(w, 2, "member_name"), QStringLiteral("全部"));
        QCOMPARE(cell(w, 2, "sum_amt"), QStringLiteral("175.50"));
        // Nothing records uses here.
        QCOMPARE(t->db().scalar(QStringLiteral("select count(1) from t_item_hit")).toInt(), 0);
    }

    // Registers every analysis window. Then, for each of the eight kinds, it builds the window
    // through the registry entry's create and init and checks that the object name and caption
    // match the kind.
    void everyAnalysisCommandOpensItsWindow()
    {
        WindowRegistry registry;
        registerAnalysisWindows(registry);
        QCOMPARE(analysisKinds().size(), 8);
        for (const AnalysisKind& kind : analysisKinds()) {
            const WindowRegistry::Entry* entry = registry.find(kind.actionId);
            QVERIFY2(entry && entry->kind == WindowRegistry::Kind::Child, qPrintable(kind.actionId));
            std::unique_ptr<QWidget> window(entry->child.create(*shell));
            entry->child.init(window.get());
            QCOMPARE(window->objectName(), kind.objectName);
            QCOMPARE(window->windowTitle(), kind.caption);
        }
    }

    // Any range up to ten years names as many months as fit, on steps that
    // keep the same months of every year.
    void theMonthAxisNamesAsManyMonthsAsFit()
    {
        const int charWidth = 7; // a label takes 63 pixels
        const struct {
            int months;
            int width;
            int step;
        } cases[] = {
            {1, 600, 1}, {12, 800, 1}, {12, 600, 2}, {24, 800, 2}, {36, 800, 3},
            {60, 800, 6}, {120, 800, 12}, {120, 1600, 6}, {120, 200, 60},
        };
        for (const auto& c : cases) {
            const int step = monthLabelStep(c.months, c.width, charWidth);
            QVERIFY2(step == c.step, qPrintable(QStringLiteral("%1 months in %2 px: every %3").arg(c.months).arg(c.width).arg(step)));
            // ceil(months / step) labels of 63 pixels must fit. For 12 months in 600 px, 12 × 63 =
            // 756 is too wide, while step 2 gives 6 × 63 = 378. For 120 months in 200 px, step 60
            // gives 2 labels, 126 px.
            QVERIFY((c.months + step - 1) / step * 63 <= c.width);
        }
    }

    // A crowded pie puts its small slices together; a lone small one stays.
    void smallSlicesOfACrowdedPieBecomeOne()
    {
        QList<ChartPoint> points;
        for (int i = 0; i < 8; ++i)
            points << ChartPoint{QStringLiteral("大%1").arg(i), 100};
        // Eight equal slices are not crowded enough to merge anything.
        QCOMPARE(planPieSlices(points).size(), 8);
        points << ChartPoint{QStringLiteral("小1"), 5};
        QList<PieSlicePlan> plan = planPieSlices(points);
        // A ninth, small slice still stays on its own.
        QCOMPARE(plan.size(), 9);
        QCOMPARE(plan.last().label, QStringLiteral("小1"));
        points << ChartPoint{QStringLiteral("小2"), 4} << ChartPoint{QStringLiteral("小3"), 3};
        plan = planPieSlices(points);
        // With three small ones, 5 + 4 + 3 = 12 merge into one last slice, so nine slices remain.
        // That slice keeps the indexes 8, 9 and 10 of its points, and its share is taken on the
        // grand total 800 + 12 = 812.
        QCOMPARE(plan.size(), 9);
        QCOMPARE(plan.last().label, QStringLiteral("其他"));
        QCOMPARE(plan.last().points, (QList<int>{8, 9, 10}));
        QCOMPARE(plan.last().value, 12.0);
        QCOMPARE(plan.last().share, pieShare(12, 812));
    }

    // Shares are percentages rounded to one decimal: 1 of 3 gives 33.3. An amount under one fen,
    // such as 0.004, counts as zero, and a zero total gives 0 rather than dividing by it.
    void pieSharesAreTakenOnAmountsRoundedToTheFen()
    {
        QCOMPARE(pieShare(1, 3), 33.3);
        QCOMPARE(pieShare(2, 3), 66.7);
        QCOMPARE(pieShare(0.004, 10), 0.0);
        QCOMPARE(pieShare(5, 0), 0.0);
        QCOMPARE(pieShare(50, 50), 100.0);
    }
};

// QTEST_MAIN supplies main() and runs every private slot with init and cleanup around each; the
// moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(AnalysisWindowTest)
#include "analysis_window_test.moc"
