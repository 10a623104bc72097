/*
 * Tests getNextRunDate and isValidTiming on ScheduleTiming values, each built from a cycle code, a
 * cycle count, a begin date and optional run and pause days. runs() calls getNextRunDate
 * repeatedly, feeding each result back in as the new start, so each table case lists the first few
 * runs after its from date.
 */
#include "schedules/schedule_dates.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

// The runs of a timing after `from`, one after the other.
QList<QDate> runs(const ScheduleTiming& t, QDate from, int count)
{
    QList<QDate> out;
    for (int i = 0; i < count; ++i) {
        from = getNextRunDate(t, from);
        out << from;
    }
    return out;
}

TEST(ScheduleDatesTest, RunsAreAnchoredOnTheBeginDate)
{
    // Runs are counted from the begin date, not from the previous run. Monthly from 31 January
    // gives 28 February and then 31 March, not 28 March. Every two weeks from 7 December, starting
    // on the 10th, gives 21 December and then 4 January. A timing with zero run days or zero pause
    // days runs every day.
    const struct {
        const char* name;
        ScheduleTiming timing;
        QDate from;
        QList<QDate> expected;
    } cases[] = {
        {"daily, first run on the begin date", {"ZQ_01", 1, d(2026, 3, 1)}, d(2026, 2, 28),
         {d(2026, 3, 1), d(2026, 3, 2), d(2026, 3, 3)}},
        {"daily 2 on 3 off", {"ZQ_01", 1, d(2026, 3, 1), 2, 3}, d(2026, 2, 28),
         {d(2026, 3, 1), d(2026, 3, 2), d(2026, 3, 6), d(2026, 3, 7), d(2026, 3, 11)}},
        {"daily, from a pause day", {"ZQ_01", 1, d(2026, 3, 1), 2, 3}, d(2026, 3, 3),
         {d(2026, 3, 6), d(2026, 3, 7)}},
        {"daily, no run days is every day", {"ZQ_01", 1, d(2026, 3, 1), 0, 4}, d(2026, 3, 1),
         {d(2026, 3, 2), d(2026, 3, 3)}},
        {"daily, no pause is every day", {"ZQ_01", 1, d(2026, 3, 1), 3, 0}, d(2026, 3, 3),
         {d(2026, 3, 4), d(2026, 3, 5)}},
        {"weekly from a Monday", {"ZQ_02", 1, d(2026, 12, 7)}, d(2026, 12, 6),
         {d(2026, 12, 7), d(2026, 12, 14), d(2026, 12, 21)}},
        {"every two weeks, from the middle", {"ZQ_02", 2, d(2026, 12, 7)}, d(2026, 12, 10),
         {d(2026, 12, 21), d(2027, 1, 4)}},
        {"monthly from the 31st, no drift", {"ZQ_03", 1, d(2027, 1, 31)}, d(2027, 1, 30),
         {d(2027, 1, 31), d(2027, 2, 28), d(2027, 3, 31), d(2027, 4, 30)}},
        {"monthly across a leap February", {"ZQ_03", 1, d(2028, 1, 31)}, d(2028, 1, 31),
         {d(2028, 2, 29), d(2028, 3, 31)}},
        {"monthly on the 1st", {"ZQ_03", 1, d(2026, 5, 1)}, d(2026, 4, 30), {d(2026, 5, 1), d(2026, 6, 1)}},
        {"quarterly", {"ZQ_03", 3, d(2026, 1, 15)}, d(2026, 1, 15), {d(2026, 4, 15), d(2026, 7, 15)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runs(c.timing, c.from, int(c.expected.size())), c.expected) << c.name;
}

TEST(ScheduleDatesTest, TimingsThatCannotRunGiveNoDate)
{
    // These are refused: an unknown code ZQ_04, a zero count for weekly or monthly, an empty code
    // and a missing begin date. getNextRunDate gives an invalid QDate for each of them.
    const ScheduleTiming cases[] = {
        {"ZQ_04", 1, d(2026, 1, 1)}, {"ZQ_02", 0, d(2026, 1, 1)}, {"ZQ_03", 0, d(2026, 1, 1)}, {"", 1, d(2026, 1, 1)},
        {"ZQ_01", 1, QDate()},
    };
    for (const ScheduleTiming& t : cases) {
        EXPECT_FALSE(isValidTiming(t)) << t.cycleCd.toStdString();
        EXPECT_FALSE(getNextRunDate(t, d(2026, 5, 5)).isValid()) << t.cycleCd.toStdString();
    }
}

} // namespace
} // namespace velkin
