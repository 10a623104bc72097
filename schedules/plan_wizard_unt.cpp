/*
 * The seven pages of the task-plan wizard and their shared base. Each page runs with the
 * SchedulePlan being built. showPlan fills the fields, with presets when the plan's returned flag
 * for that page is off and with the plan's values when it is on; takePlan checks the fields and
 * either refuses them or writes them into the plan. Pages 5 and 6 share PlanCountPage and differ
 * only in unit, limit and page number. The last page shows a summary and, on finish, stores the
 * schedule and may run the postings at once.
 */
#include "schedules/plan_wizard_unt.h"

#include "data/app_context.h"
#include "data/data_access.h"
#include "data/money.h"
#include "data/pick_lists.h"
#include "data/prompter.h"
#include "masterdata/item_sel_target_link.h"
#include "schedules/posting_run.h"
#include "ui/edit_helpers.h"
#include "ui/shell_services.h"
#include "ui/widget_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velkin {

namespace {

// End date preset when a date page is shown for the first time.
const QDate kNoEnd(2999, 12, 31);
// Module key passed with each pick-list read on these pages.
const QString kModule = QStringLiteral("100");

QLabel* textLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}



// The box starts at its minimum, so a count box for 1 to 52 shows 1.
QSpinBox* countBox(QWidget* parent, const char* name, int min, int max)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(min, max);
    box->setValue(min);
    box->setMinimumWidth(70);
    return box;
}

// The fields stay at their size hint, so the date boxes do not stretch across the page.
QFormLayout* dateForm(QDateEdit* begin, QDateEdit* end)
{
    auto* dates = new QFormLayout;
    dates->setVerticalSpacing(10);
    dates->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    dates->addRow(QStringLiteral("计划开始时间："), begin);
    dates->addRow(QStringLiteral("计划结束时间："), end);
    return dates;
}

} // namespace

PlanWizardPage::PlanWizardPage(AppContext& ctx, const char* objectName, Kind kind, const QString& heading,
                               QWidget* parent)
    : WizardPage(ctx, objectName, QStringLiteral("任务计划向导"), kind, heading, parent)
{
}

WizardStep PlanWizardPage::run(SchedulePlan& plan)
{
    // plan_ points at the caller's plan only while the page runs, so finish on the last page can
    // build from it; afterwards it is null and finish does nothing.
    plan_ = &plan;
    showPlan(plan);
    const WizardStep step = runPage();
    plan_ = nullptr;
    return step;
}

void PlanWizardPage::refuseCheck(const ScheduleCheck& check)
{
    // The check's field is mapped to this page's widget; a field the page does not have gives
    // nullptr.
    refuse(check.message, fieldWidget(check.field));
}

Tplan_1_frm::Tplan_1_frm(AppContext& ctx, QWidget* parent)
    : PlanWizardPage(ctx, "Tplan_1_frm", Kind::First, QStringLiteral("向导会帮助您计划财务录入 任务的运行时间"), parent)
{
    body()->addWidget(textLabel(QStringLiteral("请选择要定时录入的科目信息，然后计划合适的运行时间。\n\n"
                                               "单击\"下一步\"继续。"),
                                this));
    body()->addStretch(1);
}

Tplan_2_frm::Tplan_2_frm(ShellServices& shell, QWidget* parent)
    : PlanWizardPage(shell.context(), "Tplan_2_frm", Kind::Middle, QStringLiteral("请您选择要定期运行的科目："),
                     parent),
      shell_(shell)
{
    item_full_name_edt = new QLineEdit(this);
    item_full_name_edt->setObjectName(QStringLiteral("item_full_name_edt"));
    item_full_name_edt->setReadOnly(true);
    item_full_name_edt->setCursor(Qt::PointingHandCursor);
    item_full_name_edt->setPlaceholderText(QStringLiteral("单击选择科目"));
    // The item box is read-only; a click opens the item selection under 'plan_2_frm', the same key
    // this page is linked under at the end of the constructor.
    onClick(item_full_name_edt, [this] { chooseItem(); });
    amt_edt = new QLineEdit(this);
    amt_edt->setObjectName(QStringLiteral("amt_edt"));
    amt_edt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    obj_cmb = new QComboBox(this);
    obj_cmb->setObjectName(QStringLiteral("obj_cmb"));
    finance_way_cmb = new QComboBox(this);
    finance_way_cmb->setObjectName(QStringLiteral("finance_way_cmb"));
    remark_mem = remarkBox(this, 200);

    auto* form = new QFormLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(10);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("计划科目："), item_full_name_edt);
    form->addRow(QStringLiteral("录入金额："), amt_edt);
    form->addRow(QStringLiteral("科目对象："), obj_cmb);
    form->addRow(QStringLiteral("财务方式："), finance_way_cmb);
    form->addRow(QStringLiteral("备注："), remark_mem);
    body()->addLayout(form);
    body()->addStretch(1);

    linkItemSelTarget(shell, QStringLiteral("plan_2_frm"), this, this);
}

void Tplan_2_frm::setSelectedItem(const QString& code, const QString& fullName)
{
    // Only the code is kept apart; takePlan copies the full name from the box's text.
    itemCd_ = code;
    item_full_name_edt->setText(fullName);
    item_full_name_edt->setToolTip(fullName);
}

void Tplan_2_frm::chooseItem()
{
    setToItemSel(shell_, ItemSelRequest{QStringLiteral("plan_2_frm"), QString(), QString(), QStringLiteral("all")},
                 this);
}

void Tplan_2_frm::showPlan(const SchedulePlan& plan)
{
    // Both lists are refilled on every showing, so a page the user returns to shows the current
    // pick lists.
    fillKeyedComboBox(obj_cmb, pickItems(ctx(), QStringLiteral("CY"), kModule));
    fillKeyedComboBox(finance_way_cmb, pickItems(ctx(), QStringLiteral("CWFS"), kModule));
    itemCd_ = plan.itemCd;
    item_full_name_edt->setText(plan.itemFullName);
    item_full_name_edt->setToolTip(plan.itemFullName);
    // First visit: the amount reads "0" and the remark is empty, and the two lists keep whatever
    // selection filling them left.
    if (!plan.returned[2]) {
        amt_edt->setText(QStringLiteral("0"));
        remark_mem->clear();
        return;
    }
    // A returned amount shows with two decimals.
    amt_edt->setText(QString::number(plan.amount, 'f', 2));
    remark_mem->setPlainText(plan.remark);
    selectKey(obj_cmb, plan.memberCd);
    selectKey(finance_way_cmb, plan.wayCd);
}

bool Tplan_2_frm::takePlan(SchedulePlan& plan)
{
    double amount = 0;
    // The check also hands back the parsed amount, which the plan takes only when the check
    // passes.
    if (const ScheduleCheck check = checkScheduleTarget(itemCd_, amt_edt->text(), &amount); !check.ok()) {
        refuseCheck(check);
        return false;
    }
    // A second schedule for an item that already has one goes ahead only if the user confirms;
    // declining refuses the page just as a failed check does.
    if (itemHasSchedule(ctx(), itemCd_)
        && !ctx().prompter().question(kSystemTitle,
                                      QStringLiteral("您已经为该科目计划了任务，是否确定要计划该科目的另一个任务？")))
        return false;
    plan.itemCd = itemCd_;
    plan.itemName = getItemName(ctx(), itemCd_);
    plan.itemFullName = item_full_name_edt->text();
    plan.amount = amount;
    plan.memberCd = currentKey(obj_cmb);
    // With no member chosen the name stays empty instead of taking the combo's text.
    plan.memberName = plan.memberCd.isEmpty() ? QString() : obj_cmb->currentText();
    plan.wayCd = currentKey(finance_way_cmb);
    plan.remark = remark_mem->toPlainText();
    return true;
}

QWidget* Tplan_2_frm::fieldWidget(ScheduleCheck::Field field)
{
    switch (field) {
    case ScheduleCheck::Field::Item:
        return item_full_name_edt;
    case ScheduleCheck::Field::Amount:
        return amt_edt;
    default:
        return nullptr;
    }
}

Tplan_3_frm::Tplan_3_frm(AppContext& ctx, QWidget* parent)
    : PlanWizardPage(ctx, "Tplan_3_frm", Kind::Middle, QStringLiteral("请输入任务的名称，名称可以与科目名称相同。"),
                     parent)
{
    name_edt = new QLineEdit(this);
    name_edt->setObjectName(QStringLiteral("name_edt"));
    name_edt->setMaxLength(200);
    day_rbt = optionButton(this, "day_rbt", QStringLiteral("以天为周期"));
    week_rbt = optionButton(this, "week_rbt", QStringLiteral("以周为周期"));
    mon_rbt = optionButton(this, "mon_rbt", QStringLiteral("以月为周期"));
    day_rbt->setChecked(true);

    auto* cycles = new QHBoxLayout;
    cycles->setSpacing(24);
    cycles->addWidget(day_rbt);
    cycles->addWidget(week_rbt);
    cycles->addWidget(mon_rbt);
    cycles->addStretch(1);

    body()->addWidget(name_edt);
    body()->addSpacing(8);
    body()->addWidget(textLabel(QStringLiteral("执行这个任务的周期："), this));
    body()->addLayout(cycles);
    body()->addStretch(1);
}

void Tplan_3_frm::showPlan(const SchedulePlan& plan)
{
    if (!plan.returned[3]) {
        // First visit: the name is proposed from the item name, today and the member name, and the
        // day cycle is chosen.
        name_edt->setText(defaultScheduleName(plan.itemName, ctx().clock().today(), plan.memberName));
        day_rbt->setChecked(true);
        return;
    }
    // Any cycle code other than 'ZQ_02' or 'ZQ_03' selects the day option.
    name_edt->setText(plan.name);
    (plan.cycleCd == QLatin1String("ZQ_02")   ? week_rbt
     : plan.cycleCd == QLatin1String("ZQ_03") ? mon_rbt
                                              : day_rbt)
        ->setChecked(true);
}

bool Tplan_3_frm::takePlan(SchedulePlan& plan)
{
    // A name made only of spaces is refused, but an accepted name is stored as typed, spaces
    // included.
    if (name_edt->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("任务名不能为空！"), name_edt);
        return false;
    }
    plan.name = name_edt->text();
    // The reverse of showPlan's mapping: week gives 'ZQ_02', month 'ZQ_03', anything else 'ZQ_01'.
    plan.cycleCd = week_rbt->isChecked()  ? QStringLiteral("ZQ_02")
                   : mon_rbt->isChecked() ? QStringLiteral("ZQ_03")
                                          : QStringLiteral("ZQ_01");
    return true;
}

Tplan_4_frm::Tplan_4_frm(AppContext& ctx, QWidget* parent)
    : PlanWizardPage(ctx, "Tplan_4_frm", Kind::Middle, QStringLiteral("请根据您的实际情况设置执行时间和方式："),
                     parent)
{
    begin_dtp = wizardDateBox(this, "begin_dtp");
    end_dtp = wizardDateBox(this, "end_dtp");

    auto* ways = new QGroupBox(QStringLiteral("执行方式"), this);
    ways->setObjectName(QStringLiteral("way_grp"));
    unpause_rbt = optionButton(ways, "unpause_rbt", QStringLiteral("每天执行，不间断"));
    pause_rbt = optionButton(ways, "pause_rbt", QStringLiteral("并非每天都执行，有间隔"));
    unpause_rbt->setChecked(true);
    // The run and pause counts range from 0 to 30 days and are enabled only while the pause option
    // is chosen.
    rundays_edt = countBox(ways, "rundays_edt", 0, 30);
    pausedays_edt = countBox(ways, "pausedays_edt", 0, 30);
    auto* blocks = new QHBoxLayout;
    blocks->addSpacing(24);
    blocks->addWidget(new QLabel(QStringLiteral("连续执行"), ways));
    blocks->addWidget(rundays_edt);
    blocks->addWidget(new QLabel(QStringLiteral("天，间隔"), ways));
    blocks->addWidget(pausedays_edt);
    blocks->addWidget(new QLabel(QStringLiteral("天"), ways));
    blocks->addStretch(1);
    auto* wayLayout = new QVBoxLayout(ways);
    wayLayout->setSpacing(8);
    wayLayout->addWidget(unpause_rbt);
    wayLayout->addWidget(pause_rbt);
    wayLayout->addLayout(blocks);
    const auto enableCounts = [this] {
        rundays_edt->setEnabled(pause_rbt->isChecked());
        pausedays_edt->setEnabled(pause_rbt->isChecked());
    };
    connect(pause_rbt, &QRadioButton::toggled, this, enableCounts);
    // Called once so the boxes start disabled, matching the no-pause option checked above.
    enableCounts();

    body()->addLayout(dateForm(begin_dtp, end_dtp));
    body()->addSpacing(6);
    body()->addWidget(ways);
    body()->addStretch(1);
}

void Tplan_4_frm::showPlan(const SchedulePlan& plan)
{
    if (!plan.returned[4]) {
        // First visit: from today to kNoEnd, with no pauses.
        begin_dtp->setDate(ctx().clock().today());
        end_dtp->setDate(kNoEnd);
        unpause_rbt->setChecked(true);
        rundays_edt->setValue(0);
        pausedays_edt->setValue(0);
        return;
    }
    begin_dtp->setDate(plan.begin);
    end_dtp->setDate(plan.end);
    (plan.hasPauses ? pause_rbt : unpause_rbt)->setChecked(true);
    // A plan without pauses shows 0 in both boxes, whatever it held.
    rundays_edt->setValue(plan.hasPauses ? plan.runDays : 0);
    pausedays_edt->setValue(plan.hasPauses ? plan.pauseDays : 0);
}

bool Tplan_4_frm::takePlan(SchedulePlan& plan)
{
    // The dates are checked before the run/pause block, so a bad date is reported first.
    if (const ScheduleCheck check = checkScheduleDates(begin_dtp->date(), end_dtp->date()); !check.ok()) {
        refuseCheck(check);
        return false;
    }
    if (const ScheduleCheck check = checkScheduleBlocks(pause_rbt->isChecked(), rundays_edt->value()); !check.ok()) {
        refuseCheck(check);
        return false;
    }
    plan.hasPauses = pause_rbt->isChecked();
    // Without pauses both counts are stored as 0, not as what the disabled boxes show.
    plan.runDays = plan.hasPauses ? rundays_edt->value() : 0;
    plan.pauseDays = plan.hasPauses ? pausedays_edt->value() : 0;
    plan.begin = begin_dtp->date();
    plan.end = end_dtp->date();
    // This page always stores a count of one cycle, and origin takes this page's number.
    plan.cycleCount = 1;
    plan.origin = 4;
    return true;
}

QWidget* Tplan_4_frm::fieldWidget(ScheduleCheck::Field field)
{
    switch (field) {
    case ScheduleCheck::Field::Begin:
        return begin_dtp;
    case ScheduleCheck::Field::End:
        return end_dtp;
    case ScheduleCheck::Field::RunDays:
        return rundays_edt;
    default:
        return nullptr;
    }
}

PlanCountPage::PlanCountPage(AppContext& ctx, const char* objectName, const QString& unitText, int maxCount,
                             int page, QWidget* parent)
    : PlanWizardPage(ctx, objectName, Kind::Middle, QStringLiteral("请根据您的实际情况设置执行时间和方式："), parent),
      page_(page)
{
    begin_dtp = wizardDateBox(this, "begin_dtp");
    end_dtp = wizardDateBox(this, "end_dtp");
    auto* ways = new QGroupBox(QStringLiteral("执行方式"), this);
    ways->setObjectName(QStringLiteral("way_grp"));
    // Counts run from 1 to maxCount: 52 for weeks and 12 for months.
    cyc_edt = countBox(ways, "cyc_edt", 1, maxCount);
    auto* wayLayout = new QHBoxLayout(ways);
    wayLayout->addWidget(new QLabel(QStringLiteral("每"), ways));
    wayLayout->addWidget(cyc_edt);
    wayLayout->addWidget(new QLabel(unitText, ways));
    wayLayout->addStretch(1);

    body()->addLayout(dateForm(begin_dtp, end_dtp));
    body()->addSpacing(6);
    body()->addWidget(ways);
    body()->addStretch(1);
}

void PlanCountPage::showPlan(const SchedulePlan& plan)
{
    if (!plan.returned[page_]) {
        // First visit: from today to kNoEnd, once in every single unit.
        begin_dtp->setDate(ctx().clock().today());
        end_dtp->setDate(kNoEnd);
        cyc_edt->setValue(1);
        return;
    }
    begin_dtp->setDate(plan.begin);
    end_dtp->setDate(plan.end);
    cyc_edt->setValue(plan.cycleCount);
}

bool PlanCountPage::takePlan(SchedulePlan& plan)
{
    if (const ScheduleCheck check = checkScheduleDates(begin_dtp->date(), end_dtp->date()); !check.ok()) {
        refuseCheck(check);
        return false;
    }
    plan.begin = begin_dtp->date();
    plan.end = end_dtp->date();
    plan.cycleCount = cyc_edt->value();
    // A counted plan never has pauses, so any values a visit to page 4 set are cleared.
    plan.runDays = 0;
    plan.pauseDays = 0;
    plan.hasPauses = false;
    plan.origin = page_;
    return true;
}

QWidget* PlanCountPage::fieldWidget(ScheduleCheck::Field field)
{
    if (field == ScheduleCheck::Field::Begin)
        return begin_dtp;
    // Any other field, run days included, has no widget on this page.
    return field == ScheduleCheck::Field::End ? end_dtp : nullptr;
}

Tplan_5_frm::Tplan_5_frm(AppContext& ctx, QWidget* parent)
    : PlanCountPage(ctx, "Tplan_5_frm", QStringLiteral("周执行一次"), 52, 5, parent)
{
}

Tplan_6_frm::Tplan_6_frm(AppContext& ctx, QWidget* parent)
    : PlanCountPage(ctx, "Tplan_6_frm", QStringLiteral("月执行一次"), 12, 6, parent)
{
}

Tplan_7_frm::Tplan_7_frm(AppContext& ctx, QWidget* parent)
    : PlanWizardPage(ctx, "Tplan_7_frm", Kind::Last, QStringLiteral("您已成功的计划了下列任务："), parent)
{
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    run_chk = new QCheckBox(QStringLiteral("完成并立即执行"), this);
    run_chk->setObjectName(QStringLiteral("run_chk"));
    run_chk->setChecked(true);
    body()->addWidget(Memo1, 1);
    body()->addWidget(run_chk);
    body()->addWidget(textLabel(QStringLiteral("单击\"完成\"，将此任务添加到软件中。"), this));
    // finish_btn is inherited from the base page; clicking it calls finish, which leaves the
    // wizard only after the schedule is written.
    connect(finish_btn, &QPushButton::clicked, this, &Tplan_7_frm::finish);
}

void Tplan_7_frm::showPlan(const SchedulePlan& plan)
{
    Memo1->setPlainText(scheduleSummary(plan).join(QLatin1Char('\n')));
    // Running at once is ticked again on every showing.
    run_chk->setChecked(true);
}

void Tplan_7_frm::finish()
{
    // Outside run there is no plan to store, so a click does nothing.
    if (!plan_)
        return;
    // The schedule belongs to the logged-in account and carries the current time.
    Schedule schedule = scheduleOfPlan(*plan_, ctx().state().loginAccountCd, ctx().clock().now());
    if (run_chk->isChecked()) {
        const QDate today = ctx().clock().today();
        const int entries = catchUpCount(schedule, today);
        // When catchUpCount for today exceeds kQuietCatchUp, the user is asked first; declining
        // writes nothing and keeps the page open.
        if (entries > kQuietCatchUp
            && !ctx().prompter().question(kSystemTitle, catchUpQuestion(schedule, today, entries)))
            return;
    }
    // A failed insert keeps the wizard on this page.
    if (!setAutoer(ctx(), WriteMode::Insert, schedule))
        return;
    // The posting run starts only after the schedule has been stored.
    if (run_chk->isChecked())
        AutoInsertFinace(ctx(), QStringLiteral("JH_01"));
    leave(WizardStep::Next);
}

} // namespace velkin
