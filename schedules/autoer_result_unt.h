// The schedule suggestions: entries typed on a cycle, offered as schedules.
#pragma once

#include "schedules/posting_analysis.h"
#include "ui/modal_dialog.h"

class QLabel;
class QProgressBar;

namespace velkin {

class ReportList;
class ShellServices;

// "自动记账分析结果" (Tautoer_result_frm): the entries the family keeps
// typing on a cycle, offered as schedules. Closing the dialog, however it
// is closed, makes a schedule of every ticked row.
class Tautoer_result_frm final : public ModalDialog {
    Q_OBJECT
public:
    Tautoer_result_frm(ShellServices& shell, QWidget* parent = nullptr);

    // "分析": the findings listed afresh; whether there were any.
    bool analyse();
    const QList<RepeatFinding>& findings() const { return findings_; }
    ReportList* list() const { return ListView1; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    ShellServices& shell_;
    QList<RepeatFinding> findings_;
    ReportList* ListView1;
    QLabel* note_;
    QProgressBar* progress_;
};

} // namespace velkin
