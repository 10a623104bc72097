#include "data/clock.h"
#include "tools/calendar_view.h"

#include <QSignalSpy>
#include <QTest>

using namespace velkin;

class CalendarViewTest : public QObject {
    Q_OBJECT

private:
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0))};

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
        QCOMPARE(view.date(), QDate(2026, 12, 13)); // today
        QSignalSpy activated(&view, &CalendarView::activated);

        QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view, QDate(2026, 12, 24)));
        QCOMPARE(view.date(), QDate(2026, 12, 24));
        QTest::keyClick(&view, Qt::Key_Right);
        QCOMPARE(view.date(), QDate(2026, 12, 25));
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(view.date(), QDate(2027, 1, 1));
        QTest::keyClick(&view, Qt::Key_PageUp);
        QCOMPARE(view.date(), QDate(2026, 12, 1));
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(activated.count(), 1);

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
        QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view, QDate(2026, 11, 29)));
        QCOMPARE(view.date(), QDate(2026, 12, 13));
        view.setShowOtherMonths(true);
        QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view, QDate(2026, 11, 29)));
        QCOMPARE(view.date(), QDate(2026, 11, 29));
    }
};

QTEST_MAIN(CalendarViewTest)
#include "calendar_view_test.moc"
