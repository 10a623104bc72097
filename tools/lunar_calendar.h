#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace velkin {

// A day of the Chinese lunar calendar.
struct LunarDay {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..30
    bool leap = false;

    bool operator==(const LunarDay&) const = default;
};

// Solar ↔ lunar conversion, solar terms and stem-and-branch names. Terms
// and months follow the Sun's apparent longitude and the new moons, dated
// in Beijing time: a month begins on the day of a new moon, the month
// holding the winter solstice is the eleventh, and in a span of thirteen
// months from one such month to the next the first month without a major
// term is the leap month. Each year is computed once, when first asked for.
class LunarCalendar {
public:
    // Dates the conversion covers.
    static QDate firstDate() { return QDate(1900, 1, 1); }
    static QDate lastDate() { return QDate(2100, 12, 31); }

    // The lunar day of a solar date; nullopt outside the covered range.
    static std::optional<LunarDay> toLunar(const QDate& date);
    // The solar date of a lunar day; nullopt when that day does not exist
    // (no such leap month, day 30 of a short month, out of range).
    static std::optional<QDate> toSolar(const LunarDay& lunar);

    // The solar term that begins on the date ("立春", "清明" …), "" when none.
    static QString solarTerm(const QDate& date);

    // "正月" … "腊月", with "闰" before a leap month.
    static QString monthName(int month, bool leap);
    // "初一" … "三十".
    static QString dayName(int day);
    // What a calendar cell shows under the day: the month's name on its
    // first day, else the day's name.
    static QString cellText(const LunarDay& lunar);

    // Stem-and-branch name of a lunar year ("己丑" for 2009).
    static QString ganzhiYear(int lunarYear);
    // Stem-and-branch name of a solar day ("辛未" for 2009-01-26).
    static QString ganzhiDay(const QDate& date);
};

} // namespace velkin
