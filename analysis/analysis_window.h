#pragma once

#include "analysis/analysis_kinds.h"
#include "masterdata/item_selection.h"
#include "ui/list_window.h"

class QComboBox;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace velkin {

class AnalysisChart;
class ShellServices;

// An analysis of one book ("家庭财务支出按时间分析" and its seven twins):
// the months from … to, a member and an item narrow the logged-in account's
// rows; the grid totals them with a "合计" row, the chart draws the detail
// rows, and "查看明细" lists the rows behind the figures in the book's
// query window.
class AnalysisWindow : public ListWindow, public ItemSelTarget {
    Q_OBJECT
public:
    AnalysisWindow(ShellServices& shell, const AnalysisKind& kind, QWidget* parent = nullptr);

    const AnalysisKind& kind() const { return kind_; }

    // This month, every member, the item at start; then the analysis.
    void init();
    // "开始分析" and "刷新".
    void analyse();
    // "查看明细": the book's query window searched with these criteria.
    void showDetail();
    // "保存图形": the path written, "" when cancelled or failed.
    QString saveChart();

    // What the band asks for, with the chosen item and member.
    AnalysisCriteria criteria() const;
    AnalysisChart* chartView() const { return chart_; }

    void setSelectedItem(const QString& code, const QString& fullName) override;
    void closeForItemEditing() override {}

private:
    QWidget* buildBand();
    void chooseItem();

    ShellServices& shell_;
    const AnalysisKind& kind_;
    QString itemCd_;
    AnalysisChart* chart_ = nullptr;

    QSpinBox* beginYear_edt;
    QComboBox* begin_month_cmb;
    QSpinBox* endYear_edt;
    QComboBox* end_Month_cmb;
    QComboBox* obj_cmb;
    QLineEdit* item_full_name_edt;
};

} // namespace velkin
