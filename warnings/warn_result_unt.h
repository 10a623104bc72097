// The warning results: every rule passed and every item spent beyond last month.
#pragma once

#include "warnings/warn_evaluation.h"

#include <QWidget>

namespace velkin {

class ReportList;
class ShellServices;

// "家庭财务预警结果" (Twarn_result_frm): every rule passed and every item
// spent on more than last month, evaluated whenever the window is opened
// or brought forward, and "查看明细" into the book's query window on the
// rows behind a warning.
class Twarn_result_frm : public QWidget {
    Q_OBJECT
public:
    explicit Twarn_result_frm(ShellServices& shell, QWidget* parent = nullptr);

    // "刷新": the rules evaluated afresh, as of now.
    void evaluate();
    // "查看明细" on the selected warning; nothing without one.
    void showDetail();

    const QList<WarnResult>& results() const { return results_; }
    ReportList* list() const { return list_; }

private:
    ShellServices& shell_;
    ReportList* list_;
    QList<WarnResult> results_;
};

} // namespace velkin
