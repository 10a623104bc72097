/*
 * Tests ReminderSchedule, which is built with a start time, answers due() for a setting string and
 * a current time, and restarts its interval through reminded(). With the setting "1", the first
 * reminder falls a minute after the start and later ones every half hour, but only between 8:00
 * and 22:00.
 */
#include "app/reminder_schedule.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

const QDate kDay(2026, 12, 13);

// Builds a time on the fixed day kDay, so each case differs only by its clock time.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(kDay, QTime(hour, minute, second));
}

TEST(ReminderSchedule, FirstAfterAMinuteThenEveryHalfHourDuringTheDay)
{
    ReminderSchedule schedule(at(9, 0));
    const QString on = QStringLiteral("1");
    EXPECT_FALSE(schedule.due(on, at(9, 0, 30)));
    EXPECT_TRUE(schedule.due(on, at(9, 1)));
    // The interval counts from this reminder, so 9:30 is only 29 minutes later and not yet due,
    // while 9:31 is.
    schedule.reminded(at(9, 1));
    EXPECT_FALSE(schedule.due(on, at(9, 30)));
    EXPECT_TRUE(schedule.due(on, at(9, 31)));
}

TEST(ReminderSchedule, QuietWhenSwitchedOffOrAtNight)
{
    ReminderSchedule schedule(at(6, 0));
    EXPECT_FALSE(schedule.due(QStringLiteral("0"), at(10, 0)));
    EXPECT_FALSE(schedule.due(QStringLiteral("99999"), at(10, 0)));
    EXPECT_FALSE(schedule.due(QStringLiteral("1"), at(7, 59)));
    EXPECT_TRUE(schedule.due(QStringLiteral("1"), at(8, 0)));
    EXPECT_FALSE(schedule.due(QStringLiteral("1"), at(22, 0)));
}

} // namespace
