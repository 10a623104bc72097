#pragma once

#include <QDate>
#include <QFont>
#include <QWidget>

class QToolButton;

namespace velkin {

class Clock;

// A month of days: the solar day large, beneath it the festival or the
// lunar day (solar terms in navy), today and the chosen day marked,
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

    // What the small line under a day says ("" for nothing), and whether it
    // is a solar term.
    struct CellNote {
        QString text;
        bool solarTerm = false;
        bool festival = false;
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

} // namespace velkin
