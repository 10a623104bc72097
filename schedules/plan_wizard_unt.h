// The schedule wizard: a new schedule, step by step.
#pragma once

#include "masterdata/item_selection.h"
#include "schedules/schedule_wizard.h"
#include "ui/wizard_page.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

namespace velkin {

class ShellServices;

// One page of "任务计划向导": shows the pending schedule and takes its
// values back on "下一步".
class PlanWizardPage : public WizardPage {
    Q_OBJECT
public:
    // Shows the page modally for the pending schedule.
    WizardStep run(SchedulePlan& plan);

protected:
    PlanWizardPage(AppContext& ctx, const char* objectName, Kind kind, const QString& heading, QWidget* parent);

    // Puts the plan's values (or the presets) into the controls.
    virtual void showPlan(const SchedulePlan&) {}
    // Takes the controls' values into the plan; false keeps the page open.
    virtual bool takePlan(SchedulePlan&) { return true; }
    bool takeValues() override { return plan_ && takePlan(*plan_); }
    void refuseCheck(const ScheduleCheck& check);
    virtual QWidget* fieldWidget(ScheduleCheck::Field) { return nullptr; }

    SchedulePlan* plan_ = nullptr;
};

// Page 1: what the wizard does.
class Tplan_1_frm final : public PlanWizardPage {
    Q_OBJECT
public:
    Tplan_1_frm(AppContext& ctx, QWidget* parent);
};

// Page 2: item, amount, member, finance way and remark.
class Tplan_2_frm final : public PlanWizardPage, public ItemSelTarget {
    Q_OBJECT
public:
    Tplan_2_frm(ShellServices& shell, QWidget* parent);

    void setSelectedItem(const QString& code, const QString& fullName) override;
    void chooseItem();

    QLineEdit* item_full_name_edt;
    QLineEdit* amt_edt;
    QComboBox* obj_cmb;
    QComboBox* finance_way_cmb;
    QPlainTextEdit* remark_mem;

protected:
    void showPlan(const SchedulePlan& plan) override;
    bool takePlan(SchedulePlan& plan) override;
    QWidget* fieldWidget(ScheduleCheck::Field field) override;

private:
    ShellServices& shell_;
    QString itemCd_;
};

// Page 3: the name and the unit.
class Tplan_3_frm final : public PlanWizardPage {
    Q_OBJECT
public:
    Tplan_3_frm(AppContext& ctx, QWidget* parent);

    QLineEdit* name_edt;
    QRadioButton* day_rbt;
    QRadioButton* week_rbt;
    QRadioButton* mon_rbt;

protected:
    void showPlan(const SchedulePlan& plan) override;
    bool takePlan(SchedulePlan& plan) override;
};

// Page 4: a daily schedule's dates and run blocks.
class Tplan_4_frm final : public PlanWizardPage {
    Q_OBJECT
public:
    Tplan_4_frm(AppContext& ctx, QWidget* parent);

    QDateEdit* begin_dtp;
    QDateEdit* end_dtp;
    QRadioButton* unpause_rbt;
    QRadioButton* pause_rbt;
    QSpinBox* rundays_edt;
    QSpinBox* pausedays_edt;

protected:
    void showPlan(const SchedulePlan& plan) override;
    bool takePlan(SchedulePlan& plan) override;
    QWidget* fieldWidget(ScheduleCheck::Field field) override;
};

// Pages 5 and 6: a weekly or monthly schedule's dates and count.
class PlanCountPage : public PlanWizardPage {
    Q_OBJECT
public:
    QDateEdit* begin_dtp;
    QDateEdit* end_dtp;
    QSpinBox* cyc_edt;

protected:
    PlanCountPage(AppContext& ctx, const char* objectName, const QString& unitText, int maxCount, int page,
                  QWidget* parent);
    void showPlan(const SchedulePlan& plan) override;
    bool takePlan(SchedulePlan& plan) override;
    QWidget* fieldWidget(ScheduleCheck::Field field) override;

private:
    int page_;
};

class Tplan_5_frm final : public PlanCountPage {
    Q_OBJECT
public:
    Tplan_5_frm(AppContext& ctx, QWidget* parent);
};

class Tplan_6_frm final : public PlanCountPage {
    Q_OBJECT
public:
    Tplan_6_frm(AppContext& ctx, QWidget* parent);
};

// Page 7: the summary; "完  成" saves the schedule.
class Tplan_7_frm final : public PlanWizardPage {
    Q_OBJECT
public:
    Tplan_7_frm(AppContext& ctx, QWidget* parent);

    QPlainTextEdit* Memo1;
    QCheckBox* run_chk;

protected:
    void showPlan(const SchedulePlan& plan) override;

private:
    void finish();
};

} // namespace velkin
