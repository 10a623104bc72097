/*
 * Qt Test cases for CalendarView, driven by a FixedClock at 2026-12-13 10:00 so that today and the
 * shown month are known. They check that mouse clicks, arrow and page keys, and the year and month
 * buttons move the chosen day. They check that days of neighbouring months can be made
 * unclickable, and test fontToFit() against a fixed cell size. centreOf() finds where a day sits
 * in the six-by-seven grid, so clicks land on it.
 */
#include "data/clock.h"
#include "tools/calendar_view.h"

#include <QSignalSpy>
#include <QTest>

using namespace velkin;

class CalendarViewTest : public QObject {
    Q_OBJECT

private:
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0))};

    // Returns a default QPoint when the day is not in the grid being shown.
    static QPoint centreOf(const CalendarView& view, const QDate& day)
    {
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 7; ++column) {
                if (view.dayAt(row, column) == day)
                    return view.cellRect(row, column).center();
            }
        }
        return {};
    }

private slots:
    void clicksKeysAndArrowsMoveTheChosenDay()
    {
        CalendarView view(clock);
        view.resize(700, 500);
        view.show();
        // The view opens on today as the fixed clock gives it.
        QCOMPARE(view.date(), QDate(2026, 12, 13)); // today
        QSignalSpy activated(&view, &CalendarView::activated);

        QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view, QDate(2026, 12, 24)));
        QCOMPARE(view.date(), QDate(2026, 12, 24));
        QTest::keyClick(&view, Qt::Key_Right);
        QCOMPARE(view.date(), QDate(2026, 12, 25));
        // Down adds a week: 2026-12-25 plus 7 days is 2027-01-01, crossing the year. PageUp then
        // goes back one month to 2026-12-01.
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(view.date(), QDate(2027, 1, 1));
        QTest::keyClick(&view, Qt::Key_PageUp);
        QCOMPARE(view.date(), QDate(2026, 12, 1));
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(activated.count(), 1);

        // The buttons are invoked by object name through the meta-object. Next year keeps the day
        // and month: 2026-12-01 becomes 2027-12-01.
        QMetaObject::invokeMethod(view.findChild<QObject*>(QStringLiteral("next_year_btn")), "click");
        QCOMPARE(view.date(), QDate(2027, 12, 1));
        QMetaObject::invokeMethod(view.findChild<QObject*>(QStringLiteral("prev_month_btn")), "click");
        QCOMPARE(view.date(), QDate(2027, 11, 1));
    }

    void daysOfOtherMonthsCanBeLeftOut()
    {
        CalendarView view(clock);
        view.resize(700, 500);
        view.show();
        view.setShowOtherMonths(false);
        // 2026-11-29 fills the first cell of December's grid but is not shown.
        QCOMPARE(view.dayAt(0, 0), QDate(2026, 11, 29));
        // A click on a hidden other-month cell leaves the chosen date at today.
        QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view, QDate(2026, 11, 29)));
        QCOMPARE(view.date(), QDate(2026, 12, 13));
        view.setShowOtherMonths(true);
        QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view, QDate(2026, 11, 29)));
        QCOMPARE(view.date(), QDate(2026, 11, 29));
    }

    // A festival's name is wrapped and made smaller to fit its cell, never
    // cut while small print still fits.
    void festivalNamesGetAFontThatFitsTheirCell()
    {
        QFont base;
        base.setPointSize(12);
        const QRect cell(0, 0, 84, 44);
        struct Case {
            const char16_t* name;
            bool fits;
            bool keepsSize;
        };
        // Each name is fitted into an 84 by 44 cell, starting at 12 points with 8 as the smallest
        // size. keepsSize marks names that need no shrinking; the last name is too long to fit
        // even at 8.
        const Case cases[] = {
            {u"春节", true, true},
            {u"国际奥林匹克日", true, false},
            {u"全国中小学生安全教育日", true, false},
            {u"南京大屠杀(1937年)纪念日！紧记血泪史！", false, false},
        };
        for (const Case& c : cases) {
            const QString name = QString::fromUtf16(c.name);
            const std::optional<QFont> font = fontToFit(base, name, cell, 8);
            QCOMPARE(font.has_value(), c.fits);
            if (!font)
                continue;
            QCOMPARE(font->pointSize() == 12, c.keepsSize);
            QVERIFY(font->pointSize() >= 8);
            // The returned font is measured again with the same wrap-anywhere flags, so a font
            // that overflows the cell fails here.
            const QRect needed = QFontMetrics(*font).boundingRect(
                cell, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, name);
            QVERIFY2(needed.width() <= cell.width() && needed.height() <= cell.height(), qPrintable(name));
        }
    }
};

QTEST_MAIN(CalendarViewTest)
#include "calendar_view_test.moc"
