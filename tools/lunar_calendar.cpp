#include "tools/lunar_calendar.h"

#include "tools/astronomy.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

namespace velkin {

namespace {

// The 24 terms of a solar year from 小寒 on; 冬至 ends the year. Terms at
// odd positions (大寒, 雨水 … 冬至) are the major terms that name months.
const char16_t* const kTermNames[24] = {
    u"小寒", u"大寒", u"立春", u"雨水", u"惊蛰", u"春分", u"清明", u"谷雨", u"立夏", u"小满", u"芒种", u"夏至",
    u"小暑", u"大暑", u"立秋", u"处暑", u"白露", u"秋分", u"寒露", u"霜降", u"立冬", u"小雪", u"大雪", u"冬至",
};
constexpr int kWinterSolstice = 23;

const char16_t* const kStems = u"甲乙丙丁戊己庚辛壬癸";
const char16_t* const kBranches = u"子丑寅卯辰巳午未申酉戌亥";

QString ganzhi(qint64 index)
{
    const int i = int(((index % 60) + 60) % 60);
    return QString(QChar(kStems[i % 10])) + QChar(kBranches[i % 12]);
}

// The days (Julian day numbers, Beijing time) of a year's 24 terms.
using TermDays = std::array<qint64, 24>;

TermDays computeTermDays(int year)
{
    TermDays days{};
    // 小寒 falls about 6 January, and each term about 15.2 days later.
    const double sixthOfJanuary = double(QDate(year, 1, 6).toJulianDay()) - 0.5;
    for (int i = 0; i < 24; ++i) {
        const double longitude = std::fmod(285.0 + 15.0 * i, 360.0);
        days[i] = astronomy::beijingDay(astronomy::sunReachesLongitude(longitude, sixthOfJanuary + 15.2184 * i));
    }
    return days;
}

struct LunarMonth {
    qint64 firstDay;
    int year;
    int month;
    bool leap;
};

// The months from the one holding the winter solstice of the year before
// to the one before the month holding this year's: eleventh and twelfth
// months of the previous lunar year, then this lunar year's first to
// tenth, with a leap month when thirteen new moons begin in that span.
struct SolsticeYear {
    std::vector<LunarMonth> months;
    qint64 endDay; // first day of the next span
};

// The lunation number of the new moon that begins the month holding a day.
int lunationHolding(qint64 day)
{
    // A first guess from the end of the day in Beijing (day numbers count
    // from noon, Greenwich); the day of each new moon settles it.
    int k = astronomy::lunationBefore(double(day) + 0.5 - 8.0 / 24);
    while (astronomy::beijingDay(astronomy::newMoon(k + 1)) <= day)
        ++k;
    while (astronomy::beijingDay(astronomy::newMoon(k)) > day)
        --k;
    return k;
}

class Tables {
public:
    const TermDays& termDays(int year)
    {
        std::lock_guard lock(mutex_);
        return termDaysLocked(year);
    }

    const SolsticeYear& solsticeYear(int year)
    {
        std::lock_guard lock(mutex_);
        auto found = solsticeYears_.find(year);
        if (found == solsticeYears_.end())
            found = solsticeYears_.emplace(year, compute(year)).first;
        return found->second;
    }

private:
    const TermDays& termDaysLocked(int year)
    {
        auto found = termDays_.find(year);
        if (found == termDays_.end())
            found = termDays_.emplace(year, computeTermDays(year)).first;
        return found->second;
    }

    SolsticeYear compute(int year)
    {
        const qint64 solsticeBefore = termDaysLocked(year - 1)[kWinterSolstice];
        const TermDays& terms = termDaysLocked(year);
        const int first = lunationHolding(solsticeBefore);
        const int next = lunationHolding(terms[kWinterSolstice]);

        std::vector<qint64> starts;
        for (int k = first; k <= next; ++k)
            starts.push_back(astronomy::beijingDay(astronomy::newMoon(k)));
        const int count = next - first;

        // With thirteen months the first one without a major term repeats
        // the number of the month before it.
        int leapIndex = -1;
        if (count == 13) {
            for (int i = 1; i < count && leapIndex < 0; ++i) {
                bool hasMajorTerm = false;
                for (int t = 1; t < 24; t += 2)
                    hasMajorTerm = hasMajorTerm || (terms[t] >= starts[i] && terms[t] < starts[i + 1]);
                if (!hasMajorTerm)
                    leapIndex = i;
            }
        }

        SolsticeYear span;
        span.endDay = starts.back();
        int month = 11;
        int lunarYear = year - 1;
        for (int i = 0; i < count; ++i) {
            const bool leap = i == leapIndex;
            if (i > 0 && !leap) {
                month = month % 12 + 1;
                if (month == 1)
                    lunarYear = year;
            }
            span.months.push_back({starts[i], lunarYear, month, leap});
        }
        return span;
    }

    std::mutex mutex_;
    // Node-based: references handed out stay valid.
    std::map<int, TermDays> termDays_;
    std::map<int, SolsticeYear> solsticeYears_;
};

Tables& tables()
{
    static Tables instance;
    return instance;
}

bool inRange(const QDate& date)
{
    return date.isValid() && date >= LunarCalendar::firstDate() && date <= LunarCalendar::lastDate();
}

} // namespace

std::optional<LunarDay> LunarCalendar::toLunar(const QDate& date)
{
    if (!inRange(date))
        return std::nullopt;
    const qint64 day = date.toJulianDay();
    const SolsticeYear* span = &tables().solsticeYear(date.year());
    if (day >= span->endDay)
        span = &tables().solsticeYear(date.year() + 1);
    const auto after = std::upper_bound(span->months.begin(), span->months.end(), day,
                                        [](qint64 d, const LunarMonth& m) { return d < m.firstDay; });
    if (after == span->months.begin())
        return std::nullopt;
    const LunarMonth& month = *std::prev(after);
    return LunarDay{month.year, month.month, int(day - month.firstDay) + 1, month.leap};
}

std::optional<QDate> LunarCalendar::toSolar(const LunarDay& lunar)
{
    if (lunar.year < firstDate().year() - 1 || lunar.year > lastDate().year() || lunar.month < 1
        || lunar.month > 12 || lunar.day < 1 || lunar.day > 30)
        return std::nullopt;
    // A lunar year's months lie in the span of its own number (first to
    // tenth) and of the next (eleventh and twelfth).
    for (const int spanYear : {lunar.year, lunar.year + 1}) {
        const SolsticeYear& span = tables().solsticeYear(spanYear);
        for (std::size_t i = 0; i < span.months.size(); ++i) {
            const LunarMonth& m = span.months[i];
            if (m.year != lunar.year || m.month != lunar.month || m.leap != lunar.leap)
                continue;
            const qint64 end = i + 1 < span.months.size() ? span.months[i + 1].firstDay : span.endDay;
            if (m.firstDay + lunar.day - 1 >= end)
                return std::nullopt; // day 30 of a 29-day month
            const QDate solar = QDate::fromJulianDay(m.firstDay + lunar.day - 1);
            return inRange(solar) ? std::optional<QDate>(solar) : std::nullopt;
        }
    }
    return std::nullopt;
}

QString LunarCalendar::solarTerm(const QDate& date)
{
    if (!inRange(date))
        return {};
    const TermDays& days = tables().termDays(date.year());
    const auto found = std::find(days.begin(), days.end(), date.toJulianDay());
    return found == days.end() ? QString() : QString::fromUtf16(kTermNames[found - days.begin()]);
}

QString LunarCalendar::monthName(int month, bool leap)
{
    static const QStringList names = {
        QStringLiteral("正月"), QStringLiteral("二月"), QStringLiteral("三月"), QStringLiteral("四月"),
        QStringLiteral("五月"), QStringLiteral("六月"), QStringLiteral("七月"), QStringLiteral("八月"),
        QStringLiteral("九月"), QStringLiteral("十月"), QStringLiteral("冬月"), QStringLiteral("腊月"),
    };
    if (month < 1 || month > 12)
        return {};
    return (leap ? QStringLiteral("闰") : QString()) + names[month - 1];
}

QString LunarCalendar::dayName(int day)
{
    static const QStringList units = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                      QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                      QStringLiteral("七"), QStringLiteral("八"), QStringLiteral("九"),
                                      QStringLiteral("十")};
    if (day < 1 || day > 30)
        return {};
    if (day <= 10)
        return QStringLiteral("初") + units[day - 1];
    if (day == 20)
        return QStringLiteral("二十");
    if (day == 30)
        return QStringLiteral("三十");
    const QString tens = day < 20 ? QStringLiteral("十") : QStringLiteral("廿");
    return tens + units[day % 10 - 1];
}

QString LunarCalendar::cellText(const LunarDay& lunar)
{
    return lunar.day == 1 ? monthName(lunar.month, lunar.leap) : dayName(lunar.day);
}

QString LunarCalendar::ganzhiYear(int lunarYear)
{
    // 1984 was 甲子.
    return ganzhi(qint64(lunarYear) - 1984);
}

QString LunarCalendar::ganzhiDay(const QDate& date)
{
    if (!date.isValid())
        return {};
    // Julian day 2451551 (2000-01-07) was 甲子.
    return ganzhi(date.toJulianDay() - 2451551);
}

} // namespace velkin
