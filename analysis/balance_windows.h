#pragma once

#include "ui/list_window.h"

class QComboBox;
class QDateEdit;
class QSpinBox;

namespace velkin {

class AnalysisChart;
class ShellServices;

// "财务收支平衡分析" (Tanalyse_balance_frm): income, expenditure and balance
// of every month of this year, the year's total and the all-time total,
// with the balance drawn as a line.
class Tanalyse_balance_frm : public ListWindow {
    Q_OBJECT
public:
    explicit Tanalyse_balance_frm(ShellServices& shell, QWidget* parent = nullptr);

    // This year as the clock says now.
    void analyse();
    QString saveChart();
    AnalysisChart* chartView() const { return chart_; }

private:
    AnalysisChart* chart_;
};

// "财务收支平衡日分析" (Tanalyse_balance_day_frm): the same per day over a
// chosen range, newest day first.
class Tanalyse_balance_day_frm : public ListWindow {
    Q_OBJECT
public:
    explicit Tanalyse_balance_day_frm(ShellServices& shell, QWidget* parent = nullptr);

    // "确    定": the range the pickers show.
    void analyse();
    // "当前月份": the first of this month to today.
    void showThisMonth();

private:
    void setThisMonth();

    QDateEdit* begin_dtp;
    QDateEdit* end_dtp;
};

// "家庭存蓄财务综合分析" (Tanalysebank_frm): one bank account's deposits,
// withdrawals and net saving per month, with the net saving drawn as a
// line and "查看明细" into the savings query on the same movements.
class Tanalysebank_frm : public ListWindow {
    Q_OBJECT
public:
    explicit Tanalysebank_frm(ShellServices& shell, QWidget* parent = nullptr);

    // This month, the most used account; then the analysis.
    void init();
    // "开始分析" and "刷新".
    void analyse();
    // "查看明细".
    void showDetail();
    QString saveChart();
    AnalysisChart* chartView() const { return chart_; }

private:
    QWidget* buildBand();
    QDate firstDay() const;
    QDate lastDay() const;

    ShellServices& shell_;
    AnalysisChart* chart_;
    QSpinBox* beginYear_edt;
    QComboBox* begin_month_cmb;
    QSpinBox* endYear_edt;
    QComboBox* end_Month_cmb;
    QComboBox* bank_name_cmb;
};

} // namespace velkin
