/*
 * The schedule properties dialog: setSchedule stores one schedule with its details and fills the
 * fields from it, "取  消" refills them from that stored copy, and "确  定" checks the editable
 * fields, writes the schedule back and closes. Only the name, dates, amount and payment way can be
 * changed. The item, cycle and run/pause counts are shown read-only, and the run/pause row is
 * visible only for the day cycle.
 */
#include "schedules/autoer_edit_unt.h"

#include "data/app_context.h"
#include "data/data_access.h"
#include "data/pick_lists.h"
#include "data/prompter.h"
#include "ui/edit_helpers.h"
#include "ui/widget_helpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

// A read-only line edit for values the dialog shows but never saves; a width of 0 or less leaves
// the width to the layout.
QLineEdit* shownOnly(QWidget* parent, const char* name, int width = 0)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    if (width > 0)
        edit->setFixedWidth(width);
    return edit;
}


} // namespace

Tautoer_edit_frm::Tautoer_edit_frm(AppContext& ctx, QWidget* parent) : ModalDialog(ctx, parent)
{
    setObjectName(QStringLiteral("Tautoer_edit_frm"));
    setWindowTitle(QStringLiteral("自动录入编辑"));

    name_edt = new QLineEdit(this);
    name_edt->setObjectName(QStringLiteral("name_edt"));
    // 200 characters at most, the same limit as the name box on the task-plan wizard's naming
    // page.
    name_edt->setMaxLength(200);
    item_edt = shownOnly(this, "item_edt");
    begin_dtp = dateBox(this, "begin_dtp");
    end_dtp = dateBox(this, "end_dtp");
    amt_edt = new QLineEdit(this);
    amt_edt->setObjectName(QStringLiteral("amt_edt"));
    amt_edt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    finance_way_cmb = new QComboBox(this);
    finance_way_cmb->setObjectName(QStringLiteral("finance_way_cmb"));

    auto* form = new QFormLayout;
    form->setVerticalSpacing(10);
    form->addRow(QStringLiteral("任务名称："), name_edt);
    form->addRow(QStringLiteral("计划科目："), item_edt);
    form->addRow(QStringLiteral("开始时间："), begin_dtp);
    form->addRow(QStringLiteral("结束时间："), end_dtp);
    form->addRow(QStringLiteral("录入金额："), amt_edt);
    form->addRow(QStringLiteral("财务方式："), finance_way_cmb);

    auto* group = new QGroupBox(QStringLiteral("执行方式"), this);
    group->setObjectName(QStringLiteral("way_grp"));
    cyc_unit_edt = shownOnly(group, "cyc_unit_edt", 50);
    cyc_edt = shownOnly(group, "cyc_edt", 50);
    cyc_unit_lbl = new QLabel(group);
    cyc_unit_lbl->setObjectName(QStringLiteral("cyc_unit_lbl"));
    run_edt = shownOnly(group, "run_edt", 50);
    pause_edt = shownOnly(group, "pause_edt", 50);
    auto* runLbl = new QLabel(QStringLiteral("，持续执行"), group);
    auto* pauseLbl = new QLabel(QStringLiteral("天，间隔"), group);
    auto* dayLbl = new QLabel(QStringLiteral("天"), group);
    // The run and pause widgets sit in one list so showStored can show or hide the whole row at
    // once; they apply only to the day cycle 'ZQ_01'.
    dailyOnly_ = {runLbl, run_edt, pauseLbl, pause_edt, dayLbl};
    auto* way = new QHBoxLayout(group);
    way->addWidget(new QLabel(QStringLiteral("周期："), group));
    way->addWidget(cyc_unit_edt);
    way->addSpacing(12);
    way->addWidget(new QLabel(QStringLiteral("每"), group));
    way->addWidget(cyc_edt);
    way->addWidget(cyc_unit_lbl);
    for (QWidget* w : std::as_const(dailyOnly_))
        way->addWidget(w);
    way->addStretch(1);

    save_btn = dialogButton(this, "save_btn", QStringLiteral("确  定"));
    cancel_btn = dialogButton(this, "cancel_btn", QStringLiteral("取  消"));
    exit_btn = dialogButton(this, "exit_btn", QStringLiteral("退  出"));
    save_btn->setDefault(true);
    connect(save_btn, &QPushButton::clicked, this, &Tautoer_edit_frm::save);
    // Cancel does not close: it throws away the edits by refilling every field from details_.
    connect(cancel_btn, &QPushButton::clicked, this, &Tautoer_edit_frm::showStored);
    connect(exit_btn, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save_btn);
    buttons->addWidget(cancel_btn);
    buttons->addWidget(exit_btn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(12);
    layout->addLayout(form);
    layout->addWidget(group);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(520, 380);
}

void Tautoer_edit_frm::setSchedule(const ScheduleDetails& details)
{
    details_ = details;
    showStored();
}

void Tautoer_edit_frm::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    // Focus returns to the name each time the dialog is shown, because the list window reuses one
    // dialog object.
    name_edt->setFocus();
}

void Tautoer_edit_frm::showStored()
{
    const Schedule& s = details_.schedule;
    name_edt->setText(s.name);
    // Always two decimals, so 12.5 shows as "12.50".
    amt_edt->setText(QString::number(s.amount, 'f', 2));
    item_edt->setText(getFullItem(ctx(), s.itemCd));
    begin_dtp->setDate(s.timing.begin);
    end_dtp->setDate(s.end);
    cyc_unit_edt->setText(details_.unitName);
    cyc_edt->setText(QString::number(s.timing.cycleCount));
    // The payment-way list is refilled on every call before its key is selected, so the combo
    // shows the pick list as it is now.
    fillKeyedComboBox(finance_way_cmb, pickItems(ctx(), QStringLiteral("CWFS"), QStringLiteral("100")));
    selectKey(finance_way_cmb, s.wayCd);
    cyc_unit_lbl->setText(details_.unitName + QStringLiteral("执行一次"));
    // The run and pause counts are always filled, but they are shown only for 'ZQ_01', the code
    // the wizard stores for its day option; weekly and monthly schedules hide them.
    const bool daily = s.timing.cycleCd == QLatin1String("ZQ_01");
    run_edt->setText(QString::number(s.timing.runDays));
    pause_edt->setText(QString::number(s.timing.pauseDays));
    for (QWidget* w : std::as_const(dailyOnly_))
        w->setVisible(daily);
}

void Tautoer_edit_frm::save()
{
    double amount = 0;
    // checkScheduleEdit also hands back the parsed amount, which is used only when the check
    // passes.
    const ScheduleCheck check =
        checkScheduleEdit(name_edt->text(), begin_dtp->date(), end_dtp->date(), amt_edt->text(), &amount);
    if (!check.ok()) {
        ctx().prompter().information(kSystemTitle, check.message);
        // fieldWidget returns nullptr for fields this dialog does not have, and focus then stays
        // where it was.
        if (QWidget* field = fieldWidget(check.field))
            field->setFocus();
        return;
    }
    // Starting from the stored copy carries over everything this dialog cannot edit, such as the
    // item, cycle and run/pause counts, unchanged into the update; the plan type is set to 'JH_01'
    // whatever it held.
    Schedule s = details_.schedule;
    s.planType = QStringLiteral("JH_01");
    s.name = name_edt->text();
    s.timing.begin = begin_dtp->date();
    s.end = end_dtp->date();
    s.amount = amount;
    s.wayCd = currentKey(finance_way_cmb);
    // A failed write leaves the dialog open with the edits, and details_ is left as it was, so
    // cancel still brings back the last stored values.
    if (!setAutoer(ctx(), WriteMode::Update, s))
        return;
    details_.schedule = s;
    accept();
}

QWidget* Tautoer_edit_frm::fieldWidget(ScheduleCheck::Field field)
{
    switch (field) {
    case ScheduleCheck::Field::Name:
        return name_edt;
    case ScheduleCheck::Field::Begin:
        return begin_dtp;
    case ScheduleCheck::Field::End:
        return end_dtp;
    case ScheduleCheck::Field::Amount:
        return amt_edt;
    default:
        return nullptr;
    }
}

} // namespace velkin
