/*
 * Decides from the clockInTime value and the time of day whether the reminder is due now.
 */
#include "app/reminder_schedule.h"

namespace velkin {

namespace {

constexpr qint64 kFirstAfterSeconds = 60;
constexpr qint64 kEverySeconds = 30 * 60;
const QTime kDayStarts(8, 0);
const QTime kDayEnds(22, 0);

} // namespace

bool ReminderSchedule::enabled(const QString& clockInTimeValue)
{
    return clockInTimeValue.trimmed() == QLatin1String("1");
}

bool ReminderSchedule::due(const QString& clockInTimeValue, const QDateTime& now) const
{
    if (!enabled(clockInTimeValue))
        return false;
    if (now.time() < kDayStarts || now.time() >= kDayEnds)
        return false;
    // Example: started at 09:00 means first due at 09:01; after reminded(09:01), next due at
    // 09:31.
    if (!last_.isValid())
        return started_.secsTo(now) >= kFirstAfterSeconds;
    return last_.secsTo(now) >= kEverySeconds;
}

} // namespace velkin
