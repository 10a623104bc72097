// The date picker of the diary, a perpetual calendar.
#pragma once

#include "ui/modal_dialog.h"

#include <QDate>

#include <optional>

namespace velkin {

class CalendarView;

// "万年历": picks the date of a new diary entry. Festivals are never drawn
// here; the last chosen day stays selected between uses.
class Tcalendar_frm final : public ModalDialog {
    Q_OBJECT
public:
    Tcalendar_frm(AppContext& ctx, QWidget* parent);

    // Shows the dialog; the chosen day on "确定", nullopt on "取消" or Esc.
    std::optional<QDate> pickDate();

    QDate selectedDate() const;
    CalendarView* calendar() const { return calendar_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CalendarView* calendar_;
};

} // namespace velkin
