#include "tools/astronomy.h"
#include "tools/festivals.h"
#include "tools/lunar_calendar.h"

#include <QDate>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace velkin;

// What the calendar computes the first time a year is shown: the moments
// of its 24 terms and of the 14 new moons around them.
static void BM_CalendarYearFromScratch(benchmark::State& state)
{
    int year = 1901;
    for (auto _ : state) {
        const double sixthOfJanuary = double(QDate(year, 1, 6).toJulianDay()) - 0.5;
        for (int i = 0; i < 24; ++i) {
            benchmark::DoNotOptimize(astronomy::beijingDay(
                astronomy::sunReachesLongitude(std::fmod(285.0 + 15.0 * i, 360.0), sixthOfJanuary + 15.2184 * i)));
        }
        const int first = astronomy::lunationBefore(sixthOfJanuary - 20);
        for (int k = first; k < first + 14; ++k)
            benchmark::DoNotOptimize(astronomy::beijingDay(astronomy::newMoon(k)));
        year = year == 2099 ? 1901 : year + 1;
    }
}
BENCHMARK(BM_CalendarYearFromScratch)->Unit(benchmark::kMicrosecond);

// What one paint of a month view asks for its 42 cells, the year known.
static void BM_CalendarMonthOfCells(benchmark::State& state)
{
    const QDate first(2026, 11, 29);
    for (int i = 0; i < 42; ++i)
        LunarCalendar::toLunar(first.addDays(i)); // the year is computed once
    for (auto _ : state) {
        for (int i = 0; i < 42; ++i) {
            const QDate day = first.addDays(i);
            benchmark::DoNotOptimize(LunarCalendar::toLunar(day));
            benchmark::DoNotOptimize(LunarCalendar::solarTerm(day));
            benchmark::DoNotOptimize(festivalsOn(day));
        }
    }
}
BENCHMARK(BM_CalendarMonthOfCells)->Unit(benchmark::kMicrosecond);
