/*
 * Tests the conversion between Gregorian dates and Chinese lunar days, the solar-term names and
 * the astronomy routines underneath them. `toLunar` and `toSolar` are always checked as a pair, so
 * each case also proves the round trip. The near-midnight cases rebuild each term's moment from
 * `astronomy::sunReachesLongitude`, ΔT and the Beijing offset, so the day reported by `solarTerm`
 * is tied to the astronomy. One test walks every day from 1901 to 2099 and checks the calendar's
 * own rules, not single dates. The last tests cover the name helpers and `festivalsOn`, which
 * depends on the lunar conversion for its lunar festivals.
 */
#include "tools/astronomy.h"
#include "tools/festivals.h"
#include "tools/lunar_calendar.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velkin;

namespace velkin {
// Google Test finds this overload by argument-dependent lookup in `velkin`, so a failed
// `EXPECT_EQ` on a `LunarDay` prints text like "2009 leap 5-1" instead of raw bytes.
void PrintTo(const LunarDay& d, std::ostream* os)
{
    *os << d.year << (d.leap ? " leap " : " ") << d.month << '-' << d.day;
}
} // namespace velkin

// Each case converts in both directions. Because of the `ASSERT_TRUE` on `has_value`, an empty
// result ends the test before the optional is dereferenced.
TEST(LunarCalendarTest, SolarDatesConvertToTheirLunarDays)
{
    struct Case {
        QDate solar;
        LunarDay lunar;
    };
    // The fields are year, month, day and leap, in that order. In 2009 the ordinary fifth month
    // starts on 24 May and the leap fifth month follows it on 23 June with the same month number.
    const Case cases[] = {
        {QDate(2009, 1, 26), {2009, 1, 1, false}},   // 春节
        {QDate(2009, 1, 25), {2008, 12, 30, false}}, // 除夕
        {QDate(2009, 6, 23), {2009, 5, 1, true}},    // first day of the leap fifth month
        {QDate(2009, 5, 24), {2009, 5, 1, false}},
        {QDate(2020, 5, 23), {2020, 4, 1, true}},
        {QDate(1980, 2, 16), {1980, 1, 1, false}},
    };
    for (const Case& c : cases) {
        const auto lunar = LunarCalendar::toLunar(c.solar);
        ASSERT_TRUE(lunar.has_value()) << c.solar.toString().toStdString();
        EXPECT_EQ(*lunar, c.lunar) << c.solar.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(LunarCalendar::toSolar(c.lunar), c.solar);
    }
}

TEST(LunarCalendarTest, LunarDaysThatDoNotExistGiveNoDate)
{
    // The leap flag is valid only on the one month that a year repeats. For 2009 that is the fifth
    // month, so a leap sixth month has no date.
    EXPECT_FALSE(LunarCalendar::toSolar({2009, 6, 1, true}).has_value()); // 2009 leaps the fifth month
    EXPECT_FALSE(LunarCalendar::toSolar({2009, 5, 30, true}).has_value()); // the leap month has 29 days
    EXPECT_FALSE(LunarCalendar::toSolar({2009, 13, 1, false}).has_value());
    EXPECT_FALSE(LunarCalendar::toSolar({2009, 1, 31, false}).has_value());
    // Dates outside the covered range give no value in either direction, as does a
    // default-constructed, invalid `QDate`.
    EXPECT_FALSE(LunarCalendar::toSolar({1800, 1, 1, false}).has_value());
    EXPECT_FALSE(LunarCalendar::toLunar(QDate()).has_value());
    EXPECT_FALSE(LunarCalendar::toLunar(QDate(1850, 3, 1)).has_value());
}

TEST(LunarCalendarTest, SolarTermsFallOnTheirDays)
{
    EXPECT_EQ(LunarCalendar::solarTerm(QDate(2009, 3, 20)), QStringLiteral("春分"));
    EXPECT_EQ(LunarCalendar::solarTerm(QDate(2009, 6, 5)), QStringLiteral("芒种"));
    EXPECT_EQ(LunarCalendar::solarTerm(QDate(2009, 6, 21)), QStringLiteral("夏至"));
    EXPECT_EQ(LunarCalendar::solarTerm(QDate(2009, 9, 23)), QStringLiteral("秋分"));
    EXPECT_EQ(LunarCalendar::solarTerm(QDate(2009, 12, 22)), QStringLiteral("冬至"));
    EXPECT_EQ(LunarCalendar::solarTerm(QDate(2009, 4, 4)), QStringLiteral("清明"));
    // A term names only the day it falls on. The day after 清明 gives an empty string.
    EXPECT_EQ(LunarCalendar::solarTerm(QDate(2009, 4, 5)), QString());
    EXPECT_EQ(LunarCalendar::solarTerm(QDate(2009, 1, 26)), QString());

    // Every day of 2010 is counted. Exactly 24 non-empty results show that no term is missed and
    // none is reported on two days.
    int terms = 0;
    for (QDate d(2010, 1, 1); d.year() == 2010; d = d.addDays(1))
        terms += LunarCalendar::solarTerm(d).isEmpty() ? 0 : 1;
    EXPECT_EQ(terms, 24);
}

TEST(AstronomyTest, MatchesWorkedExamplesOfThePublishedAlgorithms)
{
    // The new moon of February 1977: 1977-02-18 03:37:42 TT.
    EXPECT_NEAR(astronomy::newMoon(-283), 2443192.65118, 0.00001);
    // The Sun on 1992-10-13 0h TT: 199°54'21.8".
    EXPECT_NEAR(astronomy::sunApparentLongitude(2448908.5), 199.0 + 54.0 / 60 + 21.8 / 3600, 0.5 / 3600);
}

// Terms within minutes of midnight in Beijing: the day depends on getting
// the moment right to the minute.
TEST(LunarCalendarTest, SolarTermsCloseToMidnightFallOnTheRightDay)
{
    struct Case {
        QDateTime beijing; // the moment, to the minute
        double longitude;
        const char16_t* name;
    };
    const Case cases[] = {
        {QDateTime(QDate(2009, 2, 4), QTime(0, 49)), 315, u"立春"},
        {QDateTime(QDate(2018, 3, 21), QTime(0, 15)), 0, u"春分"},
        {QDateTime(QDate(2023, 6, 21), QTime(22, 57)), 90, u"夏至"},
        {QDateTime(QDate(2020, 12, 7), QTime(0, 9)), 255, u"大雪"},
        {QDateTime(QDate(2026, 6, 5), QTime(23, 48)), 75, u"芒种"},
        {QDateTime(QDate(2021, 12, 21), QTime(23, 59)), 270, u"冬至"},
    };
    for (const Case& c : cases) {
        const QDate day = c.beijing.date();
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(LunarCalendar::solarTerm(day), QString::fromUtf16(c.name));
        // Empty neighbouring days show that the term has not slipped across midnight to the day
        // before or after.
        EXPECT_EQ(LunarCalendar::solarTerm(day.addDays(-1)), QString());
        EXPECT_EQ(LunarCalendar::solarTerm(day.addDays(1)), QString());

        // `toJulianDay` numbers the day whose Julian date begins at noon, so subtracting 0.5 gives
        // local midnight. For 00:49, the time adds 2,940,000 ms / 86,400,000 ms = 0.034028 day.
        const double jdBeijing = double(day.toJulianDay()) - 0.5 + c.beijing.time().msecsSinceStartOfDay() / 86400000.0;
        // The Beijing local moment serves as the starting estimate. The result is in dynamical
        // time (JDE), not civil time.
        const double jde = astronomy::sunReachesLongitude(c.longitude, jdBeijing);
        const double year = day.year() + day.dayOfYear() / 365.25;
        // ΔT in seconds is taken off to reach universal time, and 8/24 day is added for Beijing's
        // UTC+8. The expected result is a difference between −15 and 75 seconds.
        const double computed = jde - astronomy::deltaTSeconds(year) / 86400 + 8.0 / 24;
        // The published minute, the computed moment within it or a few
        // seconds either side.
        EXPECT_NEAR((computed - jdBeijing) * 86400, 30, 45);
    }
}

TEST(LunarCalendarTest, MonthsBeginOnTheDayOfTheNewMoonInBeijing)
{
    struct Case {
        QDate solar;
        LunarDay lunar;
    };
    const Case cases[] = {
        // The leap fifth month of 1933 has 30 days; the sixth begins on the
        // new moon of 00:03 on 23 July.
        {QDate(1933, 6, 23), {1933, 5, 1, true}},
        {QDate(1933, 7, 22), {1933, 5, 30, true}},
        {QDate(1933, 7, 23), {1933, 6, 1, false}},
        {QDate(1954, 11, 25), {1954, 11, 1, false}},
        {QDate(1954, 11, 24), {1954, 10, 29, false}},
        {QDate(1956, 12, 2), {1956, 11, 1, false}},
        // New moon at 00:08 on 3 September 1978.
        {QDate(1978, 9, 2), {1978, 7, 30, false}},
        {QDate(1978, 9, 3), {1978, 8, 1, false}},
        {QDate(1978, 9, 17), {1978, 8, 15, false}},
        {QDate(2060, 4, 30), {2060, 4, 1, false}},
        // The eleventh month of 2033 repeats as a leap month.
        {QDate(2033, 12, 22), {2033, 11, 1, true}},
        {QDate(1901, 2, 19), {1901, 1, 1, false}},
        {QDate(2099, 12, 31), {2099, 11, 20, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solar.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(LunarCalendar::toLunar(c.solar), c.lunar);
        EXPECT_EQ(LunarCalendar::toSolar(c.lunar), c.solar);
    }
    // The full-moon festival on the fifteenth of the eighth month lands on 17 September only
    // because that month starts on 3 September. If the 00:08 new moon were given to 2 September,
    // the festival would move a day earlier.
    EXPECT_TRUE(festivalsOn(QDate(1978, 9, 17)).contains(QStringLiteral("中秋节")));
    EXPECT_FALSE(festivalsOn(QDate(1978, 9, 16)).contains(QStringLiteral("中秋节")));
}

// The calendar's own rules, checked on every day the program covers.
TEST(LunarCalendarTest, EveryDayFrom1901To2099FollowsTheCalendarRules)
{
    // From the first day of the month holding 1901-01-01.
    const std::optional<LunarDay> first = LunarCalendar::toLunar(QDate(1901, 1, 1));
    // The walk begins on day 1 of the lunar month holding 1901-01-01, which may fall in 1900.
    // `previous` is the day before that, so the first iteration already has a day to compare with.
    ASSERT_TRUE(first);
    const std::optional<QDate> start = LunarCalendar::toSolar({first->year, first->month, 1, first->leap});
    ASSERT_TRUE(start);
    std::optional<LunarDay> previous = LunarCalendar::toLunar(start->addDays(-1));
    ASSERT_TRUE(previous);
    // `monthLength` starts at 0 because the month before `start` was never counted. The length
    // check below is therefore skipped on the first day.
    int monthLength = 0;
    bool majorTermInMonth = true;
    int termsThisYear = 0;
    QDate lastTerm;
    for (QDate d = *start; d.year() <= 2099; d = d.addDays(1)) {
        const std::optional<LunarDay> lunar = LunarCalendar::toLunar(d);
        ASSERT_TRUE(lunar) << d.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(LunarCalendar::toSolar(*lunar), d) << d.toString(Qt::ISODate).toStdString();

        if (lunar->day == 1) {
            if (d != *start) {
                // Each completed month has 29 or 30 days.
                ASSERT_TRUE(monthLength == 29 || monthLength == 30) << d.toString(Qt::ISODate).toStdString();
            }
            // A leap month holds no major term; the month after it follows on.
            if (previous->leap) {
                // `majorTermInMonth` still describes the month that just ended, since it is reset
                // only after this check.
                ASSERT_FALSE(majorTermInMonth) << d.toString(Qt::ISODate).toStdString();
            }
            // A leap month repeats the number of the month before it. Otherwise the number steps
            // on with a wrap: 12 % 12 + 1 = 1.
            if (lunar->leap)
                ASSERT_EQ(lunar->month, previous->month);
            else
                ASSERT_EQ(lunar->month, previous->month % 12 + 1) << d.toString(Qt::ISODate).toStdString();
            // Lunar New Year must carry the Gregorian year it falls in and lie between 21 January
            // and 20 February.
            if (lunar->month == 1 && !lunar->leap) {
                ASSERT_EQ(lunar->year, d.year());
                ASSERT_GE(d, QDate(d.year(), 1, 21));
                ASSERT_LE(d, QDate(d.year(), 2, 20));
            }
            monthLength = 0;
            majorTermInMonth = false;
        } else {
            // Within a month the day advances by exactly one and the month number stays the same.
            ASSERT_EQ(lunar->day, previous->day + 1);
            ASSERT_EQ(lunar->month, previous->month);
        }
        // This also counts day 1, because the reset above sets the length to 0 first.
        ++monthLength;

        const QString term = LunarCalendar::solarTerm(d);
        if (!term.isEmpty()) {
            ++termsThisYear;
            if (lastTerm.isValid()) {
                // Consecutive terms, across year boundaries too, are 14 to 16 days apart.
                ASSERT_GE(lastTerm.daysTo(d), 14);
                ASSERT_LE(lastTerm.daysTo(d), 16);
            }
            lastTerm = d;
            // Major terms: 大寒, 雨水 … 冬至, every second one.
            static const QStringList major = {QStringLiteral("大寒"), QStringLiteral("雨水"), QStringLiteral("春分"),
                                              QStringLiteral("谷雨"), QStringLiteral("小满"), QStringLiteral("夏至"),
                                              QStringLiteral("大暑"), QStringLiteral("处暑"), QStringLiteral("秋分"),
                                              QStringLiteral("霜降"), QStringLiteral("小雪"), QStringLiteral("冬至")};
            if (major.contains(term))
                majorTermInMonth = true;
            // The month holding the winter solstice is the eleventh.
            if (term == QStringLiteral("冬至")) {
                // The winter solstice must fall in the ordinary eleventh month, never a leap one.
                ASSERT_TRUE(lunar->month == 11 && !lunar->leap) << d.toString(Qt::ISODate).toStdString();
            }
        }
        if (d.month() == 12 && d.day() == 31) {
            // A start in December 1900 would leave a partial count for 1900, so only years from
            // 1901 on must reach 24.
            if (d.year() >= 1901) {
                ASSERT_EQ(termsThisYear, 24) << d.year();
            }
            termsThisYear = 0;
        }
        previous = lunar;
    }
}

TEST(LunarCalendarTest, NamesOfMonthsDaysAndTheSexagenaryCycle)
{
    EXPECT_EQ(LunarCalendar::monthName(1, false), QStringLiteral("正月"));
    EXPECT_EQ(LunarCalendar::monthName(5, true), QStringLiteral("闰五月"));
    EXPECT_EQ(LunarCalendar::monthName(12, false), QStringLiteral("腊月"));
    EXPECT_EQ(LunarCalendar::dayName(1), QStringLiteral("初一"));
    EXPECT_EQ(LunarCalendar::dayName(10), QStringLiteral("初十"));
    EXPECT_EQ(LunarCalendar::dayName(15), QStringLiteral("十五"));
    EXPECT_EQ(LunarCalendar::dayName(20), QStringLiteral("二十"));
    EXPECT_EQ(LunarCalendar::dayName(21), QStringLiteral("廿一"));
    EXPECT_EQ(LunarCalendar::dayName(30), QStringLiteral("三十"));
    // `cellText` shows the month name on a month's first day and the day name on other days.
    EXPECT_EQ(LunarCalendar::cellText({2009, 5, 1, true}), QStringLiteral("闰五月"));
    EXPECT_EQ(LunarCalendar::cellText({2009, 5, 2, true}), QStringLiteral("初二"));

    // The names repeat on a 60-step cycle: 1984 and 2000-01-07 begin it, and the year or day
    // before each is the last name.
    EXPECT_EQ(LunarCalendar::ganzhiYear(2009), QStringLiteral("己丑"));
    EXPECT_EQ(LunarCalendar::ganzhiYear(1984), QStringLiteral("甲子"));
    EXPECT_EQ(LunarCalendar::ganzhiYear(1983), QStringLiteral("癸亥"));
    EXPECT_EQ(LunarCalendar::ganzhiDay(QDate(2009, 1, 26)), QStringLiteral("辛未"));
    EXPECT_EQ(LunarCalendar::ganzhiDay(QDate(2000, 1, 7)), QStringLiteral("甲子"));
    EXPECT_EQ(LunarCalendar::ganzhiDay(QDate(2000, 1, 6)), QStringLiteral("癸亥"));
}

TEST(FestivalsTest, FixedLunarAndWeekdayFestivalsFallOnTheirDays)
{
    EXPECT_EQ(festivalsOn(QDate(2009, 1, 1)), QStringList{QStringLiteral("新年元旦")});
    EXPECT_EQ(festivalsOn(QDate(2009, 1, 26)), QStringList{QStringLiteral("春节")});
    // Both dates are the second Sunday of May. The 17 May case below, a third Sunday, gives no
    // match.
    EXPECT_EQ(festivalsOn(QDate(2008, 5, 11)), QStringList{QStringLiteral("国际母亲节")});
    EXPECT_EQ(festivalsOn(QDate(2009, 5, 10)), QStringList{QStringLiteral("国际母亲节")});
    EXPECT_FALSE(festivalsOn(QDate(2009, 5, 17)).contains(QStringLiteral("国际母亲节")));
    // Several names in one entry.
    EXPECT_EQ(festivalsOn(QDate(2009, 10, 31)), (QStringList{QStringLiteral("世界勤俭日"), QStringLiteral("万圣节")}));
    // "0150": the last Sunday of January; "1144": the fourth Thursday of November.
    // New Year's Eve 2009 was also January's last Sunday.
    EXPECT_EQ(festivalsOn(QDate(2009, 1, 25)), (QStringList{QStringLiteral("除夕"), QStringLiteral("世界麻风日")}));
    // 2015-01-25 is the last Sunday of January, and a week earlier is not.
    EXPECT_TRUE(festivalsOn(QDate(2015, 1, 25)).contains(QStringLiteral("世界麻风日")));
    EXPECT_FALSE(festivalsOn(QDate(2015, 1, 18)).contains(QStringLiteral("世界麻风日")));
    EXPECT_TRUE(festivalsOn(QDate(2009, 11, 26)).contains(QStringLiteral("感恩节")));
    // Easter moves with the moon: never on a fixed date.
    EXPECT_FALSE(festivalsOn(QDate(2009, 3, 12)).contains(QStringLiteral("复活节")));
    // Lunar festivals of a leap month's days do not repeat.
    EXPECT_FALSE(festivalsOn(QDate(2009, 6, 27)).contains(QStringLiteral("端午节")));
    EXPECT_TRUE(festivalsOn(QDate(2009, 5, 28)).contains(QStringLiteral("端午节")));
}
