#pragma once

#include <QDate>
#include <QFont>
#include <QWidget>

#include <optional>

class QToolButton;

namespace velkin {

class Clock;

// A month of days: the solar day large, beneath it the lunar day (solar
// terms in navy) and the festival, today and the chosen day marked,
// weekends coloured. Arrows above page by month and year.
class CalendarView : public QWidget {
    Q_OBJECT
public:
    CalendarView(const Clock& clock, QWidget* parent = nullptr);

    QDate date() const { return date_; }
    // Selects the day and shows its month.
    void setDate(const QDate& date);

    // What the cells show.
    void setShowFestivals(bool on);
    void setShowLunar(bool on);
    // Years and days named by the stem-and-branch cycle.
    void setChineseEra(bool on);
    // Days of the neighbouring months in the first and last rows.
    void setShowOtherMonths(bool on);
    bool showFestivals() const { return showFestivals_; }
    bool showLunar() const { return showLunar_; }
    bool chineseEra() const { return chineseEra_; }

    // Point sizes of the weekday header, the day numbers and the small text.
    void setFontSizes(int weekdayHeader, int day, int lunar);

    // What a cell shows under the day: the lunar line (the solar term, the
    // month's name on its first day, else the lunar or stem-and-branch
    // day; "" with lunar dates hidden) and the first festival ("" with
    // festivals hidden). The hint lists every festival.
    struct CellNote {
        QString lunar;
        bool solarTerm = false;
        QString festival;
    };
    CellNote noteFor(const QDate& day) const;
    // The caption above the grid ("2009年1月  农历己丑年正月初一").
    QString caption() const;
    // The day drawn in a cell (row 0..5, column 0..6, Sunday first), and
    // where the cell is.
    QDate dayAt(int row, int column) const;
    QRect cellRect(int row, int column) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void dateChanged(const QDate& date);
    // A day was double-clicked or Enter pressed.
    void activated(const QDate& date);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect gridRect() const;
    QDate dayAtPoint(const QPoint& pos) const;
    QDate firstShownDay() const;
    QString tooltipFor(const QDate& day) const;
    // The print for a festival that does not fit even when wrapped.
    QFont smallNoteFont() const;
    void stepMonths(int months);

    const Clock& clock_;
    QDate date_;
    bool showFestivals_ = true;
    bool showLunar_ = true;
    bool chineseEra_ = false;
    bool showOtherMonths_ = true;
    QFont weekdayFont_;
    QFont dayFont_;
    QFont lunarFont_;
    QToolButton* prevYear_;
    QToolButton* prevMonth_;
    QToolButton* nextMonth_;
    QToolButton* nextYear_;
};

// The largest size from the font's own down to `smallest` points at which
// the text, wrapped, fits the room; nullopt when even the smallest does not.
std::optional<QFont> fontToFit(const QFont& font, const QString& text, const QRect& room, int smallest);

} // namespace velkin
