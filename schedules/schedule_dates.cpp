/*
 * Works out the next run date of a schedule from its timing. getNextRunDate first checks the
 * timing and the `from` date, then hands the work to a daily, weekly or monthly helper chosen by
 * the cycle code. Each helper returns the first run after `from` that is not before the begin
 * date. The helpers rely on that check having passed: the weekly and monthly ones divide by
 * cycleCount.
 */
#include "schedules/schedule_dates.h"

#include <algorithm>

namespace velkin {

namespace {

// Keeps the remainder in [0, b) even for a negative a, e.g. floorMod(-3, 7) is 4.
qint64 floorMod(qint64 a, qint64 b)
{
    const qint64 m = a % b;
    return m < 0 ? m + b : m;
}

QDate nextDay(const ScheduleTiming& t, const QDate& from)
{
    QDate day = std::max(from.addDays(1), t.begin);
    // If either figure is 0, every day from the begin date is a run day.
    if (t.runDays <= 0 || t.pauseDays <= 0)
        return day;
    // Example: runDays 3 and pauseDays 2 give a block of 5. With begin on 1 January and from on 3
    // January, day is 4 January and at is 3. That is not below 3, so the result moves ahead 5 - 3
    // days to 6 January, the start of the next block.
    const qint64 block = qint64(t.runDays) + t.pauseDays;
    const qint64 at = floorMod(t.begin.daysTo(day), block);
    return at < t.runDays ? day : day.addDays(block - at);
}

QDate nextWeek(const ScheduleTiming& t, const QDate& from)
{
    if (from < t.begin)
        return t.begin;
    const qint64 step = 7LL * t.cycleCount;
    // Example: begin on 1 January, count 2, so step is 14. With from on 20 January, 19 / 14 + 1 =
    // 2, giving 29 January. A from equal to begin gives begin + 14.
    return t.begin.addDays((t.begin.daysTo(from) / step + 1) * step);
}

QDate nextMonth(const ScheduleTiming& t, const QDate& from)
{
    if (from < t.begin)
        return t.begin;
    // Months from the begin date, each clamped from the begin's own day.
    const int months = (from.year() - t.begin.year()) * 12 + (from.month() - t.begin.month());
    // This is only a first guess. The loop adds cycles until the run falls after `from`, because
    // addMonths clamps the day. Example: begin 31 January 2024, count 1, from 29 February gives 29
    // February, which is not after from, so the result is 31 March.
    int n = std::max(0, months / t.cycleCount);
    QDate run = t.begin.addMonths(n * t.cycleCount);
    while (run <= from)
        run = t.begin.addMonths(++n * t.cycleCount);
    return run;
}

} // namespace

bool isValidTiming(const ScheduleTiming& timing)
{
    if (!timing.begin.isValid() || timing.runDays < 0 || timing.pauseDays < 0)
        return false;
    if (timing.cycleCd == QLatin1String("ZQ_01"))
        return true;
    // Weeks and months need a positive count, because nextWeek and nextMonth divide by it.
    return (timing.cycleCd == QLatin1String("ZQ_02") || timing.cycleCd == QLatin1String("ZQ_03")) && timing.cycleCount > 0;
}

QDate getNextRunDate(const ScheduleTiming& timing, const QDate& from)
{
    // An invalid QDate is the "never runs" answer that callers test for.
    if (!isValidTiming(timing) || !from.isValid())
        return QDate();
    if (timing.cycleCd == QLatin1String("ZQ_01"))
        return nextDay(timing, from);
    if (timing.cycleCd == QLatin1String("ZQ_02"))
        return nextWeek(timing, from);
    return nextMonth(timing, from);
}

} // namespace velkin
