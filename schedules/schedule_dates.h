#pragma once

#include <QDate>
#include <QString>

namespace velkin {

// When a schedule runs: anchored on its begin date.
struct ScheduleTiming {
    QString cycleCd;   // 'ZQ_01' day, 'ZQ_02' week, 'ZQ_03' month
    int cycleCount = 1; // weeks or months between runs
    QDate begin;
    int runDays = 0;   // daily: run days in a block, 0 every day
    int pauseDays = 0; // daily: days skipped after each block
};

// Whether the timing can ever run: a known unit and, for weeks and
// months, a count above 0.
bool isValidTiming(const ScheduleTiming& timing);

// The first run after `from` (and not before the begin date): a daily
// schedule on every run day of its blocks counted from the begin date; a
// weekly one on begin + n × count weeks; a monthly one on begin + n ×
// count months, each on the begin's day or the month's last day when the
// month is shorter (31 January, 28/29 February, 31 March). An invalid date
// for a timing that cannot run.
QDate getNextRunDate(const ScheduleTiming& timing, const QDate& from);

} // namespace velkin
