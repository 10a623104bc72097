#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace velkin {

class AppContext;
class CalendarView;

// The toolbox's "万年历" page: the month view, the jump to a solar or
// lunar date and the display choices kept in [calendar].
class CalendarPage final : public QWidget {
    Q_OBJECT
public:
    CalendarPage(AppContext& ctx, QWidget* parent = nullptr);

    // Ticks the boxes from the settings and applies them (each time the
    // window is shown).
    void restoreSettings();
    // "快速定位".
    void locate();

    CalendarView* calendar() const { return LssCalendar1; }

private:
    void applyFestivals();
    void applyLunar();
    void applyChineseEra();

    AppContext& ctx_;
    CalendarView* LssCalendar1;
    QComboBox* style_cmb;
    QComboBox* year_cmb;
    QComboBox* month_cmb;
    QComboBox* day_cmb;
    QCheckBox* ftv_chk;
    QCheckBox* lunar_chk;
    QCheckBox* gz_chk;
};

} // namespace velkin
