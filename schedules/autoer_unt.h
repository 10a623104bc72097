// The schedule list: recurring entries and backups.
#pragma once

#include "schedules/schedule_list.h"
#include "schedules/schedule_wizard.h"

#include <QWidget>

class QMenu;
class QTreeWidgetItem;

namespace velkin {

class PlanWizardPage;
class ReportList;
class ShellServices;
class Tautoer_edit_frm;

// "计划任务列表": the recurring-entry schedules of every account, ending
// with the row "新建任务计划"; from here schedules are run, deleted,
// edited and, through the task-plan wizard, created.
class Tautoer_frm final : public QWidget {
    Q_OBJECT
public:
    explicit Tautoer_frm(ShellServices& shell, QWidget* parent = nullptr);
    ~Tautoer_frm() override;

    // Clears and refills the list.
    void init();
    // Runs the task-plan wizard from its first page; the list is refilled
    // when it saved a schedule.
    void startWizard();
    // Opens the properties dialog for the schedule of that number.
    void openProperties(const QString& number);
    // The posting run of the recurring entries.
    void runSchedules();
    // Asks, then deletes the schedule of that number and refills.
    void deleteSchedule(const QString& number);
    // Title click: sorts the schedules by that column, the first click
    // descending, each further click reversing.
    void sortByColumn(int column);

    // The right-click menu for a row (nullptr or the "新建任务计划" row:
    // the menu of the list itself). The caller owns it.
    QMenu* contextMenu(const QString& number);
    // The schedule number of a row; empty for the "新建任务计划" row.
    static QString numberOf(const QTreeWidgetItem* row);

    ReportList* ListView1;
    Tautoer_edit_frm* editDialog();
    PlanWizardPage* wizardPage(int page);
    const SchedulePlan& wizardPlan() const { return wizardPlan_; }

private:
    void showRows();
    // Double click: the properties of a schedule, the wizard for the last row.
    void activate(const QString& number);

    ShellServices& shell_;
    QList<ScheduleListRow> rows_;
    bool descending_ = false;
    SchedulePlan wizardPlan_;
    Tautoer_edit_frm* edit_ = nullptr;
    PlanWizardPage* pages_[7] = {};
};

} // namespace velkin
