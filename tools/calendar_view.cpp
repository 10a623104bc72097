/*
 * Draws a month of solar days with lunar lines, solar terms and festivals, and turns clicks, keys
 * and the four arrow buttons into a selected day. Its state is date_ plus the show flags and three
 * fonts. Each setter stores its value and calls update(), and paintEvent works out the layout
 * again from that state on every paint. The grid is six rows of seven days starting on the Sunday
 * on or before the 1st; dayAt, cellRect and dayAtPoint share that mapping through firstShownDay
 * and gridRect. Every change of day goes through setDate, which emits dateChanged; a double-click
 * or Enter emits activated.
 */
#include "tools/calendar_view.h"

#include "data/clock.h"
#include "data/date_utils.h"
#include "tools/festivals.h"
#include "tools/lunar_calendar.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>

namespace velkin {

namespace {

// Six weeks always suffice: at most six leading days plus 31 days of the month is 37, within the
// 42 cells.
constexpr int kRows = 6;
constexpr int kColumns = 7;
// Height of the caption band; the arrow buttons are sized from it in resizeEvent and the grid
// starts below it.
constexpr int kCaptionHeight = 34;

const QColor kWeekend(0xd0, 0x20, 0x20);
const QColor kFestival(0xc0, 0x39, 0x2b);
const QColor kTerm(Qt::darkBlue); // navy
const QColor kLunar(0x55, 0x55, 0x55);
const QColor kGrid(Qt::gray);
const QColor kSelected(0xcc, 0xe4, 0xff);
const QColor kToday(0xe0, 0x60, 0x00);

// Festival names wrap anywhere (Chinese has no spaces), centred.
constexpr int kWrapped = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere;
// Festival text is never shrunk below this point size; smallNoteFont uses it for the one-line
// fallback.
constexpr int kSmallestNotePoints = 8;

bool isWeekend(const QDate& day)
{
    // Qt numbers Monday 1 to Sunday 7, so 6 and 7 are Saturday and Sunday.
    return day.dayOfWeek() >= 6;
}

} // namespace

// Steps down one point at a time, so the first size that fits is the largest. A font whose
// pointSize() is already below smallest, or is -1 because it is sized in pixels, never enters the
// loop and yields nullopt.
std::optional<QFont> fontToFit(const QFont& font, const QString& text, const QRect& room, int smallest)
{
    QFont candidate = font;
    for (int points = font.pointSize(); points >= smallest; --points) {
        candidate.setPointSize(points);
        // Measures the wrapped text inside a box the size of the room, using the same flags
        // paintEvent draws with, so the fit found here matches what is painted.
        const QRect needed = QFontMetrics(candidate).boundingRect(QRect(QPoint(0, 0), room.size()), kWrapped, text);
        if (needed.width() <= room.width() && needed.height() <= room.height())
            return candidate;
    }
    return std::nullopt;
}

// Each arrow button is created as a child of the view, so Qt deletes it with the view.
CalendarView::CalendarView(const Clock& clock, QWidget* parent)
    : QWidget(parent), clock_(clock), date_(clock.today()), prevYear_(new QToolButton(this)),
      prevMonth_(new QToolButton(this)), nextMonth_(new QToolButton(this)), nextYear_(new QToolButton(this))
{
    setObjectName(QStringLiteral("LssCalendar1"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // paintEvent fills the whole rect white first, so Qt need not erase the background before
    // painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // One row per arrow: object name, glyph, tooltip, and how many months a click moves (±1 or
    // ±12).
    const struct {
        QToolButton* button;
        const char* name;
        QString text;
        QString tip;
        int months;
    } arrows[] = {
        {prevYear_, "prev_year_btn", QStringLiteral("«"), QStringLiteral("上一年"), -12},
        {prevMonth_, "prev_month_btn", QStringLiteral("‹"), QStringLiteral("上一月"), -1},
        {nextMonth_, "next_month_btn", QStringLiteral("›"), QStringLiteral("下一月"), 1},
        {nextYear_, "next_year_btn", QStringLiteral("»"), QStringLiteral("下一年"), 12},
    };
    for (const auto& arrow : arrows) {
        arrow.button->setObjectName(QLatin1String(arrow.name));
        arrow.button->setText(arrow.text);
        arrow.button->setToolTip(arrow.tip);
        arrow.button->setAutoRaise(true);
        // Without focus the buttons cannot take keyboard focus from the view, so the arrow keys
        // keep moving the day after a button is clicked.
        arrow.button->setFocusPolicy(Qt::NoFocus);
        const int months = arrow.months;
        // months is copied into the lambda, so each button keeps its own step after the loop ends.
        connect(arrow.button, &QToolButton::clicked, this, [this, months] { stepMonths(months); });
    }
    // Must come after the buttons exist and before the first paint, since dayFont_, lunarFont_ and
    // weekdayFont_ are only set here.
    setFontSizes(12, 15, 10);
}

void CalendarView::setDate(const QDate& date)
{
    // An invalid date (for example one from addDays past QDate's range) or the same day is
    // ignored, so dateChanged fires only on a real change.
    if (!date.isValid() || date == date_)
        return;
    date_ = date;
    update();
    emit dateChanged(date_);
}

void CalendarView::setShowFestivals(bool on)
{
    showFestivals_ = on;
    update();
}

void CalendarView::setShowLunar(bool on)
{
    showLunar_ = on;
    update();
}

void CalendarView::setChineseEra(bool on)
{
    chineseEra_ = on;
    update();
}

void CalendarView::setShowOtherMonths(bool on)
{
    showOtherMonths_ = on;
    update();
}

// All three fonts derive from the widget's current font(), so a later setFont() does not reach
// them until this is called again.
void CalendarView::setFontSizes(int weekdayHeader, int day, int lunar)
{
    weekdayFont_ = font();
    weekdayFont_.setPointSize(weekdayHeader);
    dayFont_ = font();
    dayFont_.setPointSize(day);
    dayFont_.setBold(true);
    lunarFont_ = font();
    lunarFont_.setPointSize(lunar);
    // gridRect takes the header height from weekdayFont_'s metrics, so the grid moves when the
    // header font changes.
    updateGeometry();
    update();
}

// The solar term takes priority over the lunar day; with showLunar_ off the lunar line is empty
// even when chineseEra_ is on.
CalendarView::CellNote CalendarView::noteFor(const QDate& day) const
{
    CellNote note;
    if (showFestivals_)
        note.festival = festivalsOn(day).value(0);
    if (!showLunar_)
        return note;
    note.lunar = LunarCalendar::solarTerm(day);
    note.solarTerm = !note.lunar.isEmpty();
    if (note.solarTerm)
        return note;
    if (chineseEra_)
        note.lunar = LunarCalendar::ganzhiDay(day);
    else if (const auto lunar = LunarCalendar::toLunar(day))
        note.lunar = LunarCalendar::cellText(*lunar);
    return note;
}

// With chineseEra_ on and showLunar_ off the second part is "<ganzhi year>年 <ganzhi day>日"; with
// both off, or if toLunar fails, only "YYYY年M月" is shown.
QString CalendarView::caption() const
{
    QStringList parts{QStringLiteral("%1年%2月").arg(date_.year()).arg(date_.month())};
    const auto lunar = LunarCalendar::toLunar(date_);
    if (lunar && (showLunar_ || chineseEra_)) {
        QString text = chineseEra_ ? LunarCalendar::ganzhiYear(lunar->year) + QStringLiteral("年")
                                   : QStringLiteral("农历");
        if (showLunar_)
            text += LunarCalendar::monthName(lunar->month, lunar->leap) + LunarCalendar::dayName(lunar->day);
        if (chineseEra_)
            text += QLatin1Char(' ') + LunarCalendar::ganzhiDay(date_) + QStringLiteral("日");
        parts << text;
    }
    return parts.join(QStringLiteral("    "));
}

QDate CalendarView::firstShownDay() const
{
    const QDate first(date_.year(), date_.month(), 1);
    // Rolls back to Sunday: dayOfWeek % 7 gives 0 for Sunday. A 1st that falls on a Wednesday (3)
    // starts the grid three days earlier; a 1st that is a Sunday (7 % 7 = 0) starts it on the 1st.
    return first.addDays(-(first.dayOfWeek() % 7));
}

QDate CalendarView::dayAt(int row, int column) const
{
    return firstShownDay().addDays(row * kColumns + column);
}

QRect CalendarView::gridRect() const
{
    const int header = QFontMetrics(weekdayFont_).height() + 10;
    // The -1 on right and bottom keeps the last cell's border inside the widget, since drawRect
    // paints on the bottom-right edge.
    return rect().adjusted(0, kCaptionHeight + header, -1, -1);
}

QRect CalendarView::cellRect(int row, int column) const
{
    const QRect grid = gridRect();
    // Proportional integer edges make the cells tile with no gaps: with a width of 630, column 2
    // spans 180 to 270.
    const int left = grid.left() + grid.width() * column / kColumns;
    const int right = grid.left() + grid.width() * (column + 1) / kColumns;
    const int top = grid.top() + grid.height() * row / kRows;
    const int bottom = grid.top() + grid.height() * (row + 1) / kRows;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QDate CalendarView::dayAtPoint(const QPoint& pos) const
{
    const QRect grid = gridRect();
    // The zero-size check guards the divisions below; a point over the caption or header gives an
    // invalid date.
    if (!grid.contains(pos) || grid.width() <= 0 || grid.height() <= 0)
        return {};
    // Example: grid left 0, width 630, x = 200 gives 1400 / 630 = 2, the third column; qBound
    // keeps the result inside 0..6.
    const int column = qBound(0, (pos.x() - grid.left()) * kColumns / grid.width(), kColumns - 1);
    const int row = qBound(0, (pos.y() - grid.top()) * kRows / grid.height(), kRows - 1);
    const QDate day = dayAt(row, column);
    // Days of neighbouring months are not clickable or hinted while they are hidden, matching
    // paintEvent, which skips them.
    if (!showOtherMonths_ && day.month() != date_.month())
        return {};
    return day;
}

QSize CalendarView::sizeHint() const
{
    return {kColumns * 90, kCaptionHeight + 40 + kRows * 62};
}

QSize CalendarView::minimumSizeHint() const
{
    return {kColumns * 44, kCaptionHeight + 30 + kRows * 40};
}

void CalendarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Square buttons 28 pixels wide, 3 from the top, so they sit inside the 34-pixel caption: two
    // at the left edge, two at the right.
    const int size = kCaptionHeight - 6;
    prevYear_->setGeometry(4, 3, size, size);
    prevMonth_->setGeometry(8 + size, 3, size, size);
    nextMonth_->setGeometry(width() - 8 - 2 * size, 3, size, size);
    nextYear_->setGeometry(width() - 4 - size, 3, size, size);
}

void CalendarView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), Qt::white);

    // Caption.
    const QRect captionRect(0, 0, width(), kCaptionHeight);
    p.fillRect(captionRect, QColor(0xe8, 0xf0, 0xfa));
    QFont captionFont = font();
    captionFont.setPointSize(12);
    captionFont.setBold(true);
    p.setFont(captionFont);
    p.setPen(Qt::black);
    p.drawText(captionRect, Qt::AlignCenter, caption());

    // Weekday header, Sunday first.
    const QRect grid = gridRect();
    // The header band fills the space between the caption and gridRect's top, so its height
    // follows weekdayFont_.
    const QRect header(0, kCaptionHeight, width(), grid.top() - kCaptionHeight);
    p.fillRect(header, QColor(0xf4, 0xf4, 0xf4));
    p.setFont(weekdayFont_);
    static const QString names[kColumns] = {QStringLiteral("日"), QStringLiteral("一"), QStringLiteral("二"),
                                            QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"),
                                            QStringLiteral("六")};
    for (int column = 0; column < kColumns; ++column) {
        // Row 0's cells give only the column bounds; the header's own top and height replace the
        // cell's.
        const QRect cell = cellRect(0, column);
        p.setPen(column == 0 || column == 6 ? kWeekend : Qt::black);
        p.drawText(QRect(cell.left(), header.top(), cell.width(), header.height()), Qt::AlignCenter, names[column]);
    }

    const QDate today = clock_.today();
    const QFontMetrics dayMetrics(dayFont_);
    const QFontMetrics lunarMetrics(lunarFont_);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const QRect cell = cellRect(row, column);
            p.setPen(kGrid);
            // The border is drawn before the skip below, so a hidden day of another month still
            // shows an empty cell.
            p.drawRect(cell);
            const QDate day = dayAt(row, column);
            const bool inMonth = day.month() == date_.month();
            if (!inMonth && !showOtherMonths_)
                continue;
            const QRect inner = cell.adjusted(2, 2, -1, -1);
            if (day == date_)
                p.fillRect(inner, kSelected);
            // The 2-pixel outline is inset one more pixel so it stays inside the selection fill
            // and off the grid line.
            if (day == today) {
                p.setPen(QPen(kToday, 2));
                p.drawRect(inner.adjusted(1, 1, -1, -1));
            }

            const CellNote note = noteFor(day);
            const int lunarHeight = note.lunar.isEmpty() ? 0 : lunarMetrics.height();
            // A festival takes what room is left, wrapped and made smaller
            // if need be; cut only when even small print will not fit.
            const int festivalRoom = inner.height() - dayMetrics.height() - lunarHeight;
            std::optional<QFont> festivalFont;
            QRect festivalRect;
            // With no room left, festivalRect stays an empty QRect of height 0, so the festival is
            // neither counted in textHeight nor drawn.
            if (!note.festival.isEmpty() && festivalRoom > 0) {
                const QRect room(0, 0, inner.width() - 2, festivalRoom);
                festivalFont = fontToFit(lunarFont_, note.festival, room, kSmallestNotePoints);
                festivalRect = festivalFont ? QFontMetrics(*festivalFont).boundingRect(room, kWrapped, note.festival)
                                            : QRect(0, 0, room.width(), QFontMetrics(smallNoteFont()).height());
                festivalRect.setHeight(qMin(festivalRect.height(), festivalRoom));
            }
            const int textHeight = dayMetrics.height() + lunarHeight + festivalRect.height();
            // Centres the stacked lines vertically: 60 high with 20 + 14 + 14 = 48 of text starts
            // 6 pixels down; taller text starts at the top.
            int top = inner.top() + qMax(0, (inner.height() - textHeight) / 2);

            QColor dayColour = isWeekend(day) ? kWeekend : QColor(Qt::black);
            if (!inMonth)
                dayColour = dayColour.lighter(220);
            p.setFont(dayFont_);
            p.setPen(inMonth ? dayColour : QColor(Qt::lightGray));
            p.drawText(QRect(inner.left(), top, inner.width(), dayMetrics.height()), Qt::AlignCenter,
                       QString::number(day.day()));
            top += dayMetrics.height();

            if (!note.lunar.isEmpty()) {
                p.setFont(lunarFont_);
                p.setPen(inMonth ? (note.solarTerm ? kTerm : kLunar) : QColor(Qt::lightGray));
                // The lunar line is cut with an ellipsis to the cell width rather than wrapped.
                p.drawText(QRect(inner.left(), top, inner.width(), lunarHeight), Qt::AlignCenter,
                           lunarMetrics.elidedText(note.lunar, Qt::ElideRight, inner.width() - 2));
                top += lunarHeight;
            }
            if (!festivalRect.isEmpty()) {
                p.setPen(inMonth ? kFestival : QColor(Qt::lightGray));
                const QRect room(inner.left() + 1, top, inner.width() - 2, festivalRect.height());
                if (festivalFont) {
                    p.setFont(*festivalFont);
                    p.drawText(room, kWrapped, note.festival);
                } else {
                    const QFont font = smallNoteFont();
                    p.setFont(font);
                    p.drawText(room, Qt::AlignHCenter | Qt::AlignTop,
                               QFontMetrics(font).elidedText(note.festival, Qt::ElideRight, room.width()));
                }
            }
        }
    }
}

QFont CalendarView::smallNoteFont() const
{
    QFont font = lunarFont_;
    // qMin keeps a lunar font already smaller than 8 points at its own size.
    font.setPointSize(qMin(font.pointSize(), kSmallestNotePoints));
    return font;
}

QString CalendarView::tooltipFor(const QDate& day) const
{
    // The hint always shows the full lunar date with the ganzhi year, whatever showLunar_ and
    // chineseEra_ are, and lists every festival, where the cell shows only the first.
    QStringList lines{day.toString(QStringLiteral("yyyy年M月d日 ")) + getWeek(day)};
    if (const auto lunar = LunarCalendar::toLunar(day)) {
        lines << QStringLiteral("农历") + LunarCalendar::ganzhiYear(lunar->year) + QStringLiteral("年")
                     + LunarCalendar::monthName(lunar->month, lunar->leap) + LunarCalendar::dayName(lunar->day);
    }
    const QString term = LunarCalendar::solarTerm(day);
    if (!term.isEmpty())
        lines << term;
    if (showFestivals_)
        lines << festivalsOn(day);
    return lines.join(QLatin1Char('\n'));
}

bool CalendarView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QDate day = dayAtPoint(help->pos());
        if (day.isValid())
            QToolTip::showText(help->globalPos(), tooltipFor(day), this);
        else
            QToolTip::hideText();
        // Returning true also when no day is under the pointer keeps QWidget from showing the
        // widget-wide tooltip.
        return true;
    }
    return QWidget::event(event);
}

void CalendarView::mousePressEvent(QMouseEvent* event)
{
    const QDate day = dayAtPoint(event->position().toPoint());
    if (event->button() == Qt::LeftButton && day.isValid())
        setDate(day);
    // Passed on so QWidget still handles focus and the event's default propagation.
    QWidget::mousePressEvent(event);
}

void CalendarView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QDate day = dayAtPoint(event->position().toPoint());
    if (event->button() == Qt::LeftButton && day.isValid()) {
        setDate(day);
        // Emitted even when setDate found the day already selected, so a double-click on the
        // chosen day still activates it.
        emit activated(date_);
    }
}

void CalendarView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        // Moving past the month's edge changes date_'s month, so the grid pages with it.
        setDate(date_.addDays(-1));
        break;
    case Qt::Key_Right:
        setDate(date_.addDays(1));
        break;
    case Qt::Key_Up:
        setDate(date_.addDays(-7));
        break;
    case Qt::Key_Down:
        setDate(date_.addDays(7));
        break;
    case Qt::Key_PageUp:
        stepMonths(-1);
        break;
    case Qt::Key_PageDown:
        stepMonths(1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit activated(date_);
        break;
    default:
        // Other keys, such as Esc, go to QWidget, which ignores them so the parent can act on
        // them.
        QWidget::keyPressEvent(event);
    }
}

void CalendarView::stepMonths(int months)
{
    // QDate::addMonths clamps to the last day of a shorter month, so the 31st plus one month lands
    // on that month's last day.
    setDate(date_.addMonths(months));
}

} // namespace velkin
