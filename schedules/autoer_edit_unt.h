// The schedule edit dialog: the properties of one schedule.
#pragma once

#include "schedules/schedule_list.h"
#include "schedules/schedule_wizard.h"
#include "ui/modal_dialog.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velkin {

// "自动录入编辑": the properties of one schedule. "确  定" saves and
// closes, "取  消" shows the stored schedule again, "退  出" closes
// without saving.
class Tautoer_edit_frm final : public ModalDialog {
    Q_OBJECT
public:
    Tautoer_edit_frm(AppContext& ctx, QWidget* parent);

    // The schedule shown when the dialog opens.
    void setSchedule(const ScheduleDetails& details);

    QLineEdit* name_edt;
    QLineEdit* item_edt;
    QDateEdit* begin_dtp;
    QDateEdit* end_dtp;
    QLineEdit* amt_edt;
    QComboBox* finance_way_cmb;
    QLineEdit* cyc_unit_edt;
    QLineEdit* cyc_edt;
    QLabel* cyc_unit_lbl;
    QLineEdit* run_edt;
    QLineEdit* pause_edt;
    QPushButton* save_btn;
    QPushButton* cancel_btn;
    QPushButton* exit_btn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showStored();
    void save();
    QWidget* fieldWidget(ScheduleCheck::Field field);

    ScheduleDetails details_;
    QList<QWidget*> dailyOnly_;
};

} // namespace velkin
