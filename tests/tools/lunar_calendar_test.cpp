#include "tools/festivals.h"
#include "tools/lunar_calendar.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(LunarCalendarTest, SolarDatesConvertToTheirLunarDays)
{
    struct Case {
        QDate solar;
        LunarDay lunar;
    };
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
    EXPECT_FALSE(LunarCalendar::toSolar({2009, 6, 1, true}).has_value()); // 2009 leaps the fifth month
    EXPECT_FALSE(LunarCalendar::toSolar({2009, 5, 30, true}).has_value()); // the leap month has 29 days
    EXPECT_FALSE(LunarCalendar::toSolar({2009, 13, 1, false}).has_value());
    EXPECT_FALSE(LunarCalendar::toSolar({2009, 1, 31, false}).has_value());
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
    EXPECT_EQ(LunarCalendar::solarTerm(QDate(2009, 4, 5)), QString());
    EXPECT_EQ(LunarCalendar::solarTerm(QDate(2009, 1, 26)), QString());

    int terms = 0;
    for (QDate d(2010, 1, 1); d.year() == 2010; d = d.addDays(1))
        terms += LunarCalendar::solarTerm(d).isEmpty() ? 0 : 1;
    EXPECT_EQ(terms, 24);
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
    EXPECT_EQ(LunarCalendar::cellText({2009, 5, 1, true}), QStringLiteral("闰五月"));
    EXPECT_EQ(LunarCalendar::cellText({2009, 5, 2, true}), QStringLiteral("初二"));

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
    EXPECT_EQ(festivalsOn(QDate(2008, 5, 11)), QStringList{QStringLiteral("国际母亲节")});
    EXPECT_EQ(festivalsOn(QDate(2009, 5, 10)), QStringList{QStringLiteral("国际母亲节")});
    EXPECT_FALSE(festivalsOn(QDate(2009, 5, 17)).contains(QStringLiteral("国际母亲节")));
    // Several names in one entry.
    EXPECT_EQ(festivalsOn(QDate(2009, 10, 31)), (QStringList{QStringLiteral("世界勤俭日"), QStringLiteral("万圣节")}));
    // "0150": the last Sunday of January; "1144": the fourth Thursday of November.
    // New Year's Eve 2009 was also January's last Sunday.
    EXPECT_EQ(festivalsOn(QDate(2009, 1, 25)), (QStringList{QStringLiteral("除夕"), QStringLiteral("世界麻风日")}));
    EXPECT_TRUE(festivalsOn(QDate(2015, 1, 25)).contains(QStringLiteral("世界麻风日")));
    EXPECT_FALSE(festivalsOn(QDate(2015, 1, 18)).contains(QStringLiteral("世界麻风日")));
    EXPECT_TRUE(festivalsOn(QDate(2009, 11, 26)).contains(QStringLiteral("感恩节")));
    // Easter moves with the moon: never on a fixed date.
    EXPECT_FALSE(festivalsOn(QDate(2009, 3, 12)).contains(QStringLiteral("复活节")));
    // Lunar festivals of a leap month's days do not repeat.
    EXPECT_FALSE(festivalsOn(QDate(2009, 6, 27)).contains(QStringLiteral("端午节")));
    EXPECT_TRUE(festivalsOn(QDate(2009, 5, 28)).contains(QStringLiteral("端午节")));
}
