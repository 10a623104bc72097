#pragma once

#include <QDateTime>
#include <QString>

namespace velkin {

// When the reminder program nudges the user to record the day's entries:
// only while [clockInTime] clockInTime is "1", during the day (08:00 to
// 22:00), first a minute after it starts and then every half hour.
class ReminderSchedule {
public:
    explicit ReminderSchedule(QDateTime started) : started_(std::move(started)) {}

    // Whether to remind now; remember with reminded() when it was done.
    bool due(const QString& clockInTimeValue, const QDateTime& now) const;
    void reminded(const QDateTime& at) { last_ = at; }

    static bool enabled(const QString& clockInTimeValue);

private:
    QDateTime started_;
    QDateTime last_;
};

} // namespace velkin
