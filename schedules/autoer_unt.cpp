/*
 * The schedule list window: init reads the rows for today into rows_, and showRows hands them to
 * the list together with the trailing "新建任务计划" row. Double clicks and the right-click menu lead to
 * the properties dialog, the task-plan wizard, deletion or a posting run; saving or deleting a
 * schedule refills the list through init. The edit dialog and the seven wizard pages are made on
 * first use and kept for the window's lifetime, while wizardPlan_ is reset at each wizard start.
 */
#include "schedules/autoer_unt.h"

#include "data/app_context.h"
#include "data/prompter.h"
#include "schedules/autoer_edit_unt.h"
#include "schedules/plan_wizard_unt.h"
#include "schedules/posting_run.h"
#include "ui/edit_helpers.h"
#include "ui/report_list.h"
#include "ui/shell_services.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QVBoxLayout>

namespace velkin {

namespace {

const QString kNewSchedule = QStringLiteral("新建任务计划");


} // namespace

Tautoer_frm::Tautoer_frm(ShellServices& shell, QWidget* parent) : QWidget(parent), shell_(shell)
{
    setObjectName(QStringLiteral("Tautoer_frm"));
    setWindowTitle(QStringLiteral("计划任务列表"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("appointment-new")));

    ListView1 = new ReportList(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnTitles(scheduleListTitles());
    // "新建任务计划" stays last: the schedules are sorted as data.
    ListView1->setSortsItself(false);
    const int widths[] = {260, 80, 200, 110, 110, 100, 80, 150, 100};
    for (int c = 0; c < 9; ++c)
        ListView1->setColumnWidth(c, widths[c]);

    connect(ListView1, &ReportList::titleClicked, this, &Tautoer_frm::sortByColumn);
    connect(ListView1, &ReportList::recordActivated, this, &Tautoer_frm::activate);
    connect(ListView1, &ReportList::recordMenuRequested, this, [this](const QString& number, const QPoint& at) {
        QMenu* menu = contextMenu(number);
        // exec blocks until the menu closes; the menu is then freed, because as this window's
        // child it would otherwise live as long as the window.
        menu->exec(at);
        menu->deleteLater();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListView1);
}

Tautoer_frm::~Tautoer_frm() = default;

void Tautoer_frm::init()
{
    AppContext& ctx = shell_.context();
    // A failed read shows an empty list instead of keeping the old rows.
    rows_ = scheduleListRows(ctx, ctx.clock().today()).value_or(QList<ScheduleListRow>());
    showRows();
}

void Tautoer_frm::showRows()
{
    QList<ReportList::Record> records;
    for (const ScheduleListRow& row : std::as_const(rows_))
        records.append({row.cells(), row.number});
    ListView1->showRecords(records, QIcon::fromTheme(QStringLiteral("appointment-new")), kNewSchedule,
                           QIcon::fromTheme(QStringLiteral("document-new")));
}

QString Tautoer_frm::numberOf(const QTreeWidgetItem* row)
{
    return ReportList::keyOf(row);
}

void Tautoer_frm::sortByColumn(int column)
{
    // descending_ starts false, so the first click sorts descending and each further click
    // reverses, whichever column is clicked.
    descending_ = !descending_;
    sortScheduleRows(rows_, column, descending_);
    showRows();
}

QMenu* Tautoer_frm::contextMenu(const QString& number)
{
    auto* menu = new QMenu(this);
    // An empty number means the trailing row or no row at all: only new and refresh are offered.
    if (number.isEmpty()) {
        menu->setObjectName(QStringLiteral("PopupMenu2"));
        QAction* add = menu->addAction(QStringLiteral("新建计划"), this, &Tautoer_frm::startWizard);
        menu->addAction(QStringLiteral("刷新"), this, &Tautoer_frm::init);
        setDefaultMenuAction(menu, add);
        return menu;
    }
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    menu->addAction(QStringLiteral("运行"), this, &Tautoer_frm::runSchedules);
    menu->addAction(QStringLiteral("刷新"), this, &Tautoer_frm::init);
    menu->addSeparator();
    // The number is captured by value, so the action still knows its schedule after the list is
    // refilled.
    menu->addAction(QStringLiteral("删除"), this, [this, number] { deleteSchedule(number); });
    QAction* rename = menu->addAction(QStringLiteral("重命名"));
    rename->setShortcut(QKeySequence(Qt::Key_F2));
    rename->setEnabled(false);
    menu->addSeparator();
    QAction* properties = menu->addAction(QStringLiteral("属性"), this, [this, number] { openProperties(number); });
    setDefaultMenuAction(menu, properties);
    return menu;
}

void Tautoer_frm::activate(const QString& number)
{
    if (number.isEmpty())
        startWizard();
    else
        openProperties(number);
}

Tautoer_edit_frm* Tautoer_frm::editDialog()
{
    // Made once as this window's child and reused; setSchedule refills it before each showing.
    if (!edit_)
        edit_ = new Tautoer_edit_frm(shell_.context(), this);
    return edit_;
}

PlanWizardPage* Tautoer_frm::wizardPage(int page)
{
    // page must be 1 to 7, since the array is indexed by page - 1; the default branch builds the
    // last page.
    PlanWizardPage*& made = pages_[page - 1];
    if (!made) {
        AppContext& ctx = shell_.context();
        switch (page) {
        case 1: made = new Tplan_1_frm(ctx, this); break;
        case 2: made = new Tplan_2_frm(shell_, this); break;
        case 3: made = new Tplan_3_frm(ctx, this); break;
        case 4: made = new Tplan_4_frm(ctx, this); break;
        case 5: made = new Tplan_5_frm(ctx, this); break;
        case 6: made = new Tplan_6_frm(ctx, this); break;
        default: made = new Tplan_7_frm(ctx, this); break;
        }
    }
    return made;
}

void Tautoer_frm::startWizard()
{
    // Each run starts from the presets, not from what an earlier run left.
    wizardPlan_ = SchedulePlan();
    ScheduleWizardFlow flow;
    // The loop ends when the flow turns to page 0; each page's step moves the flow on.
    while (flow.page() != 0) {
        const int page = flow.page();
        const WizardStep step = wizardPage(page)->run(wizardPlan_);
        flow.go(step, wizardPlan_);
        // Next from page 7 is what finish returns after writing the schedule, so the list is
        // refilled to show it.
        if (page == 7 && step == WizardStep::Next)
            init();
    }
}

void Tautoer_frm::openProperties(const QString& number)
{
    const std::optional<ScheduleDetails> details = loadSchedule(shell_.context(), number);
    if (!details)
        return;
    Tautoer_edit_frm* dialog = editDialog();
    dialog->setSchedule(*details);
    // Only an accepted dialog, which has written the schedule, refills the list.
    if (dialog->exec() == QDialog::Accepted)
        init();
}

void Tautoer_frm::runSchedules()
{
    AutoInsertFinace(shell_.context(), QStringLiteral("JH_01"));
}

void Tautoer_frm::deleteSchedule(const QString& number)
{
    if (number.isEmpty())
        return;
    if (!shell_.context().prompter().question(kSystemTitle, QStringLiteral("您确定要删除该任务吗？")))
        return;
    Schedule schedule;
    schedule.number = number;
    // Only the number is needed to delete; the list is refilled only when the delete was written.
    if (setAutoer(shell_.context(), WriteMode::Delete, schedule))
        init();
}

} // namespace velkin
