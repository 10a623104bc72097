/*
 * A list window driven by one AnalysisKind. The constructor builds the toolbar, the criteria band
 * and, for Line or Pie kinds, a chart. init sets the defaults and runs the first analysis. analyse
 * reads the band into AnalysisCriteria, may record the chosen item and member, opens the grid
 * query, and refills the chart from the detail query. The item is chosen through the item
 * selection window, which hands the choice back through setSelectedItem. showDetail passes the
 * same criteria to the book's query window. kind_ is a reference, so the AnalysisKind must outlive
 * the window.
 */
#include "analysis/analysis_window.h"

#include "data/app_context.h"
#include "data/data_access.h"
#include "data/export_names.h"
#include "data/failure_report.h"
#include "data/item_hit.h"
#include "data/pick_lists.h"
#include "data/prompter.h"
#include "masterdata/item_sel_target_link.h"
#include "ui/analysis_chart.h"
#include "ui/chart_picture.h"
#include "ui/command_ids.h"
#include "ui/criteria_controls.h"
#include "ui/edit_helpers.h"
#include "ui/ledger_search_target.h"
#include "ui/query_grid.h"
#include "ui/shell_services.h"
#include "ui/widget_helpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

namespace velkin {

namespace {

// The colour used for rows marked by the total_row column.
const QColor kTotalsColour(152, 25, 223);

ListWindowConfig configOf(const AnalysisKind& kind)
{
    ListWindowConfig c;
    c.caption = kind.caption;
    c.exportPrefix = kind.exportName;
    c.todayField.clear();
    // Rows are marked from the total_row column that both grid statements produce.
    c.mark = ListWindowConfig::RowMark{QStringLiteral("total_row"), kTotalsColour};
    return c;
}

// Column 0 is read as the label and column 1 as the value: mo or item_name, then sum_amt. On a
// database error the failure is reported, and the points read before it are still returned.
QList<ChartPoint> chartPoints(AppContext& ctx, const SqlStatement& detail)
{
    QList<ChartPoint> points;
    try {
        Statement st(ctx.db(), detail.sql);
        st.bind(detail.params);
        while (st.step())
            points.append({st.value(0).toString(), st.value(1).toDouble()});
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
    }
    return points;
}

} // namespace

AnalysisWindow::AnalysisWindow(ShellServices& shell, const AnalysisKind& kind, QWidget* parent)
    : ListWindow(shell.context(), configOf(kind), parent), shell_(shell), kind_(kind)
{
    // The object name comes from the kind, so each of the eight windows has a distinct name.
    setObjectName(kind.objectName);
    model().setColumns(kind.columns);
    // A few columns read best side by side, not spread over the width.
    grid()->horizontalHeader()->setStretchLastSection(false);

    QToolButton* go = addButton(QStringLiteral("go_btn"), QStringLiteral("开始分析"));
    go->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    // "开始分析" and "刷新" both run analyse, so both re-read the band.
    connect(go, &QToolButton::clicked, this, &AnalysisWindow::analyse);
    QToolButton* refresh = addButton(QStringLiteral("refresh_btn"), QStringLiteral("刷新"));
    refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    connect(refresh, &QToolButton::clicked, this, &AnalysisWindow::analyse);
    QToolButton* detail = addButton(QStringLiteral("detail_btn"), QStringLiteral("查看明细"));
    detail->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(detail, &QToolButton::clicked, this, &AnalysisWindow::showDetail);
    addSeparator();
    QToolButton* exported = addButton(QStringLiteral("exp_btn"), QStringLiteral("导出结果"));
    exported->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // saveChart's returned path is not used here.
    connect(exported, &QToolButton::clicked, this, [this] { exportList(); });
    // Only kinds with a chart name get a save button: by item and by member.
    if (!kind.chartName.isEmpty()) {
        QToolButton* save = addButton(QStringLiteral("save_chart_btn"), QStringLiteral("保存图形"));
        save->setIcon(style()->standardIcon(QStyle::SP_DriveFDIcon));
        connect(save, &QToolButton::clicked, this, [this] { saveChart(); });
    }
    addSeparator();
    addExitButton();

    setCriteriaPanel(buildBand());
    // Only Line and Pie kinds create a chart, and chart_ stays null otherwise. analyse and
    // saveChart check for null before using it.
    if (kind.chart != AnalysisKind::Chart::None) {
        chart_ = new AnalysisChart(kind.chart == AnalysisKind::Chart::Line ? AnalysisChart::Kind::Line
                                                                           : AnalysisChart::Kind::Pie);
        chart_->setObjectName(QStringLiteral("DBChart1"));
        chart_->setTitle(kind.chartTitle);
        setChartPanel(chart_);
    }
    // One status panel is enough: an analysis has none to show.
    linkItemSelTarget(shell, kind.targetName, this, this);
}

QWidget* AnalysisWindow::buildBand()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("criteria_pnl"));
    beginYear_edt = criteriaYearBox(panel, "beginYear_edt");
    begin_month_cmb = criteriaMonthBox(panel, "begin_month_cmb");
    endYear_edt = criteriaYearBox(panel, "endYear_edt");
    end_Month_cmb = criteriaMonthBox(panel, "end_Month_cmb");
    obj_cmb = criteriaListBox(panel, "obj_cmb");
    obj_cmb->setMinimumWidth(120);
    item_full_name_edt = new QLineEdit(panel);
    item_full_name_edt->setMinimumWidth(260);
    item_full_name_edt->setObjectName(QStringLiteral("item_full_name_edt"));
    // The field is read-only, so the item can only be set through the selection window that a
    // click opens.
    item_full_name_edt->setReadOnly(true);
    item_full_name_edt->setCursor(Qt::PointingHandCursor);
    onClick(item_full_name_edt, [this] { chooseItem(); });

    CriteriaGrid grid(panel);
    grid.addRange(0, 0, QStringLiteral("时间段：从"), yearMonthPicker(panel, beginYear_edt, begin_month_cmb),
                  yearMonthPicker(panel, endYear_edt, end_Month_cmb), 0);
    grid.addField(0, 1, QStringLiteral("发起人："), obj_cmb, 0);
    // The item field's label is taken from the kind, not fixed here.
    grid.addField(0, 2, kind_.itemLabel, item_full_name_edt, 0);
    grid.addButtons({});
    return panel;
}

// Both ends are set to the current month, so the first analysis covers this month only.
void AnalysisWindow::init()
{
    const QDate today = context().clock().today();
    showYearMonth(beginYear_edt, begin_month_cmb, today);
    showYearMonth(endYear_edt, end_Month_cmb, today);
    fillKeyedWithAll(obj_cmb, pickItems(context(), QStringLiteral("CY"), kind_.moduleCd));
    // The item is cleared before the optional root item is set. The root code equals the book's
    // item type, which monthTotalRows treats as every item, so only the shown name changes.
    itemCd_.clear();
    item_full_name_edt->clear();
    if (kind_.itemAtStart)
        setSelectedItem(kind_.side->itemType, kind_.side->word);
    analyse();
}

AnalysisCriteria AnalysisWindow::criteria() const
{
    // Month combos give the month number as their item data.
    AnalysisCriteria c = monthRange(beginYear_edt->value(), begin_month_cmb->currentData().toInt(),
                                    endYear_edt->value(), end_Month_cmb->currentData().toInt());
    c.itemCd = itemCd_;
    c.memberCd = currentKey(obj_cmb);
    return c;
}

void AnalysisWindow::analyse()
{
    const AnalysisCriteria c = criteria();
    // Empty codes are skipped. A root item chosen at start is recorded under its code, the book's
    // item type.
    if (kind_.recordsUse) {
        for (const QString& code : {c.itemCd, c.memberCd})
            if (!code.isEmpty())
                SetItemHit(context(), kind_.moduleCd, code);
    }
    // Grid and chart are built from the same criteria c, so the chart shows the grid's detail rows
    // without the totals row.
    const SqlStatement grid = analysisGridStatement(context(), *kind_.side, kind_.dimension, c);
    openList(grid.sql, grid.params);
    if (chart_)
        chart_->setPoints(chartPoints(context(), analysisDetailStatement(context(), *kind_.side, kind_.dimension, c)));
}

void AnalysisWindow::showDetail()
{
    // With no rows in the list there is nothing to search for, so only a message is shown.
    if (list().isEmpty()) {
        context().prompter().information(kSystemTitle, QStringLiteral("没有明细可以查看!"));
        return;
    }
    const AnalysisCriteria c = criteria();
    // "ZC" opens the payout query; any other item type opens the income query.
    const QString queryAction =
        kind_.side->itemType == QLatin1String("ZC") ? action::payoutQuery : action::incomeQuery;
    // If the opened child is not a LedgerSearchTarget, nothing more happens.
    if (auto* query = dynamic_cast<LedgerSearchTarget*>(shell_.openChild(queryAction, true)))
        query->showSearch(c.first, c.last, c.itemCd, c.memberCd);
}

QString AnalysisWindow::saveChart()
{
    if (!chart_)
        return QString();
    // The file's base name is the kind's chart name followed by today's date.
    return saveAnalyChart(context(), chart_, exportBaseName(kind_.chartName, context().clock().today()), fileDialogs());
}

void AnalysisWindow::setSelectedItem(const QString& code, const QString& fullName)
{
    itemCd_ = code;
    item_full_name_edt->setText(fullName);
    item_full_name_edt->setToolTip(fullName);
}

void AnalysisWindow::chooseItem()
{
    // The request carries targetName so the choice comes back to this window.
    setToItemSel(shell_, ItemSelRequest{kind_.targetName, kind_.moduleCd, kind_.side->word, kind_.side->itemType}, this);
}

} // namespace velkin
