/*
 * Builds three analysis list windows: the monthly income and expenditure balance for the current
 * year, the daily balance over a picked date range, and one bank's savings movements over a
 * year-month range. Each constructor sets up the inherited ListWindow with the shared helpers
 * here: configOf for the caption, export prefix and totals colour, settle for the columns, and
 * toolButton and offerOnMenu for the commands. Each analyse fills the grid by passing a built
 * statement to openList. The monthly and savings windows also feed their line chart from the same
 * statement builder called with true. The savings window can open the savings query on the same
 * range and bank.
 */
#include "analysis/balance_windows.h"

#include "analysis/balance_statements.h"
#include "data/app_context.h"
#include "data/export_names.h"
#include "data/failure_report.h"
#include "data/item_hit.h"
#include "data/pick_lists.h"
#include "data/prompter.h"
#include "savings/bank_qry_unt.h"
#include "ui/analysis_chart.h"
#include "ui/chart_picture.h"
#include "ui/command_ids.h"
#include "ui/criteria_controls.h"
#include "ui/edit_helpers.h"
#include "ui/query_grid.h"
#include "ui/shell_services.h"
#include "ui/widget_helpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

namespace velkin {

namespace {

// Shared by every window here through configOf's RowMark, paired with the total_row field.
const QColor kTotalsColour(152, 25, 223);

// Only the caption and export prefix differ between the three windows; the today field is cleared
// and the row mark is the same for all.
ListWindowConfig configOf(const QString& caption, const QString& exportPrefix)
{
    ListWindowConfig c;
    c.caption = caption;
    c.exportPrefix = exportPrefix;
    c.todayField.clear();
    c.mark = ListWindowConfig::RowMark{QStringLiteral("total_row"), kTotalsColour};
    return c;
}

// A few columns side by side, the status line unused.
void settle(ListWindow* window, const QList<GridColumn>& columns)
{
    // Stretching the last section is turned off so each column keeps its given width (110 or 130)
    // instead of the last one filling the grid.
    window->model().setColumns(columns);
    window->grid()->horizontalHeader()->setStretchLastSection(false);
}

// The line of a balance, on the chart band.
AnalysisChart* lineChart(ListWindow* window, const QString& title)
{
    auto* chart = new AnalysisChart(AnalysisChart::Kind::Line);
    chart->setObjectName(QStringLiteral("DBChart1"));
    chart->setTitle(title);
    // The window takes the chart as its panel; the caller keeps the returned pointer for setPoints
    // and saveChart.
    window->setChartPanel(chart);
    return chart;
}

// The label and one value column of each row (its first and `valueField`).
QList<ChartPoint> pointsOf(AppContext& ctx, const SqlStatement& detail, const QString& valueField)
{
    QList<ChartPoint> points;
    // Runs the statement directly rather than through the grid model: column 0 gives each point's
    // label and the column named valueField gives its value. A DbError is reported to the user and
    // the points read so far are returned, so a failing query leaves a short or empty chart
    // instead of an exception.
    try {
        Statement st(ctx.db(), detail.sql);
        st.bind(detail.params);
        int column = -1;
        // If two columns share the name, the last one wins, since the loop does not stop at the
        // first match.
        for (int c = 0; c < st.columnCount(); ++c)
            if (st.columnName(c) == valueField)
                column = c;
        while (st.step())
            points.append({st.value(0).toString(), st.value(column).toDouble()});
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
    }
    return points;
}

// A context menu of one entry on a widget.
void offerOnMenu(QWidget* widget, const QString& caption, std::function<void()> action)
{
    // CustomContextMenu makes the widget emit customContextMenuRequested with the click position
    // in widget coordinates, which mapToGlobal turns into screen coordinates for exec.
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, widget, [widget, caption, action](const QPoint& at) {
        // The menu lives on the stack; exec blocks until the user picks or dismisses it, so the
        // action runs before the menu is destroyed.
        QMenu menu(widget);
        menu.addAction(caption, action);
        menu.exec(widget->mapToGlobal(at));
    });
}

QToolButton* toolButton(ListWindow* window, const char* name, const QString& caption, QStyle::StandardPixmap icon)
{
    // The icon comes from the window's current style, so it follows the platform theme.
    QToolButton* b = window->addButton(QLatin1String(name), caption);
    b->setIcon(window->style()->standardIcon(icon));
    return b;
}

// The monthly and daily windows share the three amount columns; only the label column and the unit
// prefix differ. For example, unit 月 gives the titles 月收入, 月支出 and 月结余.
const QList<GridColumn> kBalanceColumns(const QString& labelField, const QString& labelTitle, const QString& unit)
{
    return {{labelField, labelTitle, 110},
            {QStringLiteral("sum_income_amt"), unit + QStringLiteral("收入"), 130},
            {QStringLiteral("sum_payout_amt"), unit + QStringLiteral("支出"), 130},
            {QStringLiteral("balance_amt"), unit + QStringLiteral("结余"), 130}};
}

} // namespace

// ---------------------------------------------------------------- monthly

Tanalyse_balance_frm::Tanalyse_balance_frm(ShellServices& shell, QWidget* parent)
    : ListWindow(shell.context(), configOf(QStringLiteral("财务收支平衡分析"), QStringLiteral("月收支平衡分析数据导出_")),
                 parent)
{
    setObjectName(QStringLiteral("Tanalyse_balance_frm"));
    settle(this, kBalanceColumns(QStringLiteral("year_month"), QStringLiteral("统计月份"), QStringLiteral("月")));
    // Refresh reruns analyse, which reads the year from the clock each time, so the window follows
    // the clock into a new year.
    connect(toolButton(this, "refresh_btn", QStringLiteral("刷新"), QStyle::SP_BrowserReload), &QToolButton::clicked,
            this, &Tanalyse_balance_frm::analyse);
    connect(toolButton(this, "exp_btn", QStringLiteral("导出数据"), QStyle::SP_DialogSaveButton),
            &QToolButton::clicked, this, [this] { exportList(); });
    connect(toolButton(this, "save_chart_btn", QStringLiteral("保存图形"), QStyle::SP_DriveFDIcon),
            &QToolButton::clicked, this, [this] { saveChart(); });
    addSeparator();
    addExitButton();
    // The chart must exist before the context menu below is attached to chart_.
    chart_ = lineChart(this, QStringLiteral("家庭财务收支平衡分析结果"));
    offerOnMenu(grid(), QStringLiteral("导出数据"), [this] { exportList(); });
    offerOnMenu(chart_, QStringLiteral("保存图形"), [this] { saveChart(); });
}

void Tanalyse_balance_frm::analyse()
{
    // The year is read when analyse is called, not at construction; registrations call analyse
    // each time the window is opened or brought forward.
    const int year = context().clock().today().year();
    const SqlStatement grid = monthlyBalanceStatement(year);
    openList(grid.sql, grid.params);
    // The chart takes the label column and balance_amt from the same builder called with true; a
    // database failure is reported inside pointsOf.
    chart_->setPoints(pointsOf(context(), monthlyBalanceStatement(year, true), QStringLiteral("balance_amt")));
}

QString Tanalyse_balance_frm::saveChart()
{
    // The file base name joins the prefix with today's date through exportBaseName; the result of
    // saveAnalyChart goes back to the caller.
    return saveAnalyChart(context(), chart_,
                          exportBaseName(QStringLiteral("收支平衡图形分析结果_"), context().clock().today()), fileDialogs());
}

// ---------------------------------------------------------------- daily

Tanalyse_balance_day_frm::Tanalyse_balance_day_frm(ShellServices& shell, QWidget* parent)
    : ListWindow(shell.context(), configOf(QStringLiteral("财务收支平衡日分析"), QStringLiteral("收支平衡分析数据导出_")),
                 parent)
{
    setObjectName(QStringLiteral("Tanalyse_balance_day_frm"));
    settle(this, kBalanceColumns(QStringLiteral("day1"), QStringLiteral("日期"), QStringLiteral("日")));
    addExitButton();

    // The pickers are created here and must exist before setThisMonth runs at the end of the
    // constructor.
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("criteria_pnl"));
    begin_dtp = criteriaDateBox(panel, "begin_dtp");
    end_dtp = criteriaDateBox(panel, "end_dtp");
    QPushButton* ok = dialogButton(panel, "ok_btn", QStringLiteral("确    定"));
    QPushButton* month = dialogButton(panel, "month_btn", QStringLiteral("当前月份"));
    QPushButton* save = dialogButton(panel, "save_btn", QStringLiteral("保存结果"));
    connect(ok, &QPushButton::clicked, this, &Tanalyse_balance_day_frm::analyse);
    connect(month, &QPushButton::clicked, this, &Tanalyse_balance_day_frm::showThisMonth);
    connect(save, &QPushButton::clicked, this, [this] { exportList(); });
    CriteriaGrid band(panel);
    band.addField(0, 0, QStringLiteral("开始日期："), begin_dtp, 0);
    band.addField(0, 1, QStringLiteral("结束日期："), end_dtp, 0);
    band.addButtons({ok, month, save});
    setCriteriaPanel(panel);
    // The grid's menu exports with its own prefix, 日收支平衡分析数据导出_, while the save button uses the
    // window's configured prefix, 收支平衡分析数据导出_.
    offerOnMenu(grid(), QStringLiteral("导出数据"),
                [this] { exportList(QStringLiteral("日收支平衡分析数据导出_")); });
    // This only sets the range; the query runs when analyse is called after the window opens.
    setThisMonth();
}

void Tanalyse_balance_day_frm::analyse()
{
    // The dates go to the statement exactly as the pickers show them; their order is not checked
    // here.
    const SqlStatement grid = dailyBalanceStatement(begin_dtp->date(), end_dtp->date());
    openList(grid.sql, grid.params);
}

void Tanalyse_balance_day_frm::showThisMonth()
{
    // The range is set first so that analyse reads the new dates.
    setThisMonth();
    analyse();
}

void Tanalyse_balance_day_frm::setThisMonth()
{
    const QDate today = context().clock().today();
    // For example, day 17 of a month gives day 1 to day 17 of that month.
    begin_dtp->setDate(QDate(today.year(), today.month(), 1));
    end_dtp->setDate(today);
}

// ---------------------------------------------------------------- savings

Tanalysebank_frm::Tanalysebank_frm(ShellServices& shell, QWidget* parent)
    : ListWindow(shell.context(), configOf(QStringLiteral("家庭存蓄财务综合分析"), QStringLiteral("家庭存蓄财务综合分析结果_")),
                 parent),
      shell_(shell)
{
    setObjectName(QStringLiteral("Tanalysebank_frm"));
    settle(this, {{QStringLiteral("year_month"), QStringLiteral("统计月份"), 110},
                  {QStringLiteral("bank_name"), QStringLiteral("银行名称"), 150},
                  {QStringLiteral("out_amt"), QStringLiteral("取款"), 120},
                  {QStringLiteral("in_amt"), QStringLiteral("存款"), 120},
                  {QStringLiteral("current_amt"), QStringLiteral("统计月份结余"), 130}});
    // 开始分析 and 刷新 are wired to the same analyse.
    connect(toolButton(this, "go_btn", QStringLiteral("开始分析"), QStyle::SP_MediaPlay), &QToolButton::clicked, this,
            &Tanalysebank_frm::analyse);
    connect(toolButton(this, "refresh_btn", QStringLiteral("刷新"), QStyle::SP_BrowserReload), &QToolButton::clicked,
            this, &Tanalysebank_frm::analyse);
    connect(toolButton(this, "detail_btn", QStringLiteral("查看明细"), QStyle::SP_FileDialogDetailedView),
            &QToolButton::clicked, this, &Tanalysebank_frm::showDetail);
    addSeparator();
    connect(toolButton(this, "exp_btn", QStringLiteral("导出结果"), QStyle::SP_DialogSaveButton),
            &QToolButton::clicked, this, [this] { exportList(); });
    connect(toolButton(this, "save_chart_btn", QStringLiteral("保存图形"), QStyle::SP_DriveFDIcon),
            &QToolButton::clicked, this, [this] { saveChart(); });
    addSeparator();
    addExitButton();
    // buildBand creates the boxes that firstDay, lastDay and analyse read; the bank list stays
    // unfilled until init.
    setCriteriaPanel(buildBand());
    chart_ = lineChart(this, QStringLiteral("家庭存蓄财务综合分析"));
}

QWidget* Tanalysebank_frm::buildBand()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("criteria_pnl"));
    beginYear_edt = criteriaYearBox(panel, "beginYear_edt");
    begin_month_cmb = criteriaMonthBox(panel, "begin_month_cmb");
    endYear_edt = criteriaYearBox(panel, "endYear_edt");
    end_Month_cmb = criteriaMonthBox(panel, "end_Month_cmb");
    bank_name_cmb = criteriaListBox(panel, "bank_name_cmb");
    bank_name_cmb->setMinimumWidth(180);
    CriteriaGrid band(panel);
    band.addRange(0, 0, QStringLiteral("时间段：从"), yearMonthPicker(panel, beginYear_edt, begin_month_cmb),
                  yearMonthPicker(panel, endYear_edt, end_Month_cmb), 0);
    band.addField(0, 1, QStringLiteral("银行："), bank_name_cmb, 0);
    // The band gets an empty button list; this window's commands sit on the toolbar.
    band.addButtons({});
    return panel;
}

void Tanalysebank_frm::init()
{
    // Both ends start at the current year and month, so the first analysis covers this month
    // alone.
    const QDate today = context().clock().today();
    showYearMonth(beginYear_edt, begin_month_cmb, today);
    showYearMonth(endYear_edt, end_Month_cmb, today);
    // Banks are listed from pick items under YH and 15; 15 is also the kind analyse records hits
    // under with SetItemHit.
    fillKeyedComboBox(bank_name_cmb, pickItems(context(), QStringLiteral("YH"), QStringLiteral("15")));
    // init ends with analyse, so the window opens already filled.
    analyse();
}

QDate Tanalysebank_frm::firstDay() const
{
    // The month is the combo's item data read as an int, not its index or text.
    return QDate(beginYear_edt->value(), begin_month_cmb->currentData().toInt(), 1);
}

QDate Tanalysebank_frm::lastDay() const
{
    // The last day of the end month is its first day moved on one month and back one day. For
    // example, February of a leap year gives the first of March minus one, the 29th.
    return QDate(endYear_edt->value(), end_Month_cmb->currentData().toInt(), 1).addMonths(1).addDays(-1);
}

void Tanalysebank_frm::analyse()
{
    // An empty key skips the hit record, but the query still runs with the empty code and the
    // shown name.
    const QString bankCd = currentKey(bank_name_cmb);
    const QString bankName = bank_name_cmb->currentText();
    if (!bankCd.isEmpty())
        SetItemHit(context(), QStringLiteral("15"), bankCd);
    const SqlStatement grid = bankAnalysisStatement(bankCd, bankName, firstDay(), lastDay());
    openList(grid.sql, grid.params);
    // The chart takes current_amt per row from the same builder called with true.
    chart_->setPoints(pointsOf(context(), bankAnalysisStatement(bankCd, bankName, firstDay(), lastDay(), true),
                               QStringLiteral("current_amt")));
}

void Tanalysebank_frm::showDetail()
{
    // With an empty list the user is told there is nothing to view and the query window is not
    // opened.
    if (list().isEmpty()) {
        context().prompter().information(kSystemTitle, QStringLiteral("没有明细可以查看!"));
        return;
    }
    // The dynamic_cast yields null if the opened child is not a Tbank_qry_frm, and then nothing
    // more happens. Otherwise the query gets the same range and bank code that the analysis used.
    if (auto* query = dynamic_cast<Tbank_qry_frm*>(shell_.openChild(action::bankQuery, true)))
        query->showSearch(firstDay(), lastDay(), currentKey(bank_name_cmb), true);
}

QString Tanalysebank_frm::saveChart()
{
    return saveAnalyChart(context(), chart_,
                          exportBaseName(QStringLiteral("家庭存蓄财务综合分析结果_"), context().clock().today()),
                          fileDialogs());
}

} // namespace velkin
