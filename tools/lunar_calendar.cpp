#include "tools/lunar_calendar.h"

#include <lunar-date/lunar-date.h>

#include <QStringList>

namespace velkin {

namespace {

// liblunar-date leaks part of every LunarDate it frees (lunar_date_free
// keeps the object, g_object_unref keeps its fields), so the program uses a
// single one for its whole run. Everything runs on the UI thread.
LunarDate* sharedDate()
{
    static LunarDate* date = lunar_date_new();
    return date;
}

QString formatted(const char* format)
{
    gchar* text = lunar_date_strftime(sharedDate(), format);
    const QString result = QString::fromUtf8(text);
    g_free(text);
    return result;
}

bool setSolar(const QDate& date)
{
    if (!date.isValid() || date < LunarCalendar::firstDate() || date > LunarCalendar::lastDate())
        return false;
    GError* error = nullptr;
    lunar_date_set_solar_date(sharedDate(), GDateYear(date.year()), GDateMonth(date.month()),
                              GDateDay(date.day()), 12, &error);
    if (error) {
        g_error_free(error);
        return false;
    }
    return true;
}

// The 24 terms from 小寒 on, and the names the library may give them: its
// untranslated names, or its Chinese ones when the system's locale is.
struct TermName {
    const char* chinese;
    const char* untranslated;
    const char* traditional;
};
constexpr TermName kTerms[] = {
    {"小寒", "Xiǎohán", "小寒"},   {"大寒", "Dàhán", "大寒"},     {"立春", "Lìchūn", "立春"},
    {"雨水", "Yǔshuǐ", "雨水"},    {"惊蛰", "Jīngzhé", "驚蟄"},   {"春分", "Chūnfēn", "春分"},
    {"清明", "Qīngmíng", "清明"},  {"谷雨", "Gǔyǔ", "穀雨"},      {"立夏", "Lìxià", "立夏"},
    {"小满", "Xiǎomǎn", "小滿"},   {"芒种", "Mángzhòng", "芒種"}, {"夏至", "Xiàzhì", "夏至"},
    {"小暑", "Xiǎoshǔ", "小暑"},   {"大暑", "Dàshǔ", "大暑"},     {"立秋", "Lìqīu", "立秋"},
    {"处暑", "Chùshǔ", "處暑"},    {"白露", "Báilòu", "白露"},    {"秋分", "Qīufēn", "秋分"},
    {"寒露", "Hánlòu", "寒露"},    {"霜降", "Shuāngjià", "霜降"}, {"立冬", "Lìdōng", "立冬"},
    {"小雪", "Xiǎoxuě", "小雪"},   {"大雪", "Dàxuě", "大雪"},     {"冬至", "Dōngzhì", "冬至"},
};

const char16_t* const kStems = u"甲乙丙丁戊己庚辛壬癸";
const char16_t* const kBranches = u"子丑寅卯辰巳午未申酉戌亥";

QString ganzhi(qint64 index)
{
    const int i = int(((index % 60) + 60) % 60);
    return QString(QChar(kStems[i % 10])) + QChar(kBranches[i % 12]);
}

} // namespace

std::optional<LunarDay> LunarCalendar::toLunar(const QDate& date)
{
    if (!setSolar(date))
        return std::nullopt;
    // "2009 *5 1": year, month ("*" before a leap month), day.
    const QStringList parts = formatted("%(nian) %(yue) %(ri)").split(QLatin1Char(' '));
    if (parts.size() != 3)
        return std::nullopt;
    LunarDay lunar;
    lunar.year = parts[0].toInt();
    lunar.leap = parts[1].startsWith(QLatin1Char('*'));
    lunar.month = (lunar.leap ? parts[1].mid(1) : parts[1]).toInt();
    lunar.day = parts[2].toInt();
    if (lunar.month < 1 || lunar.month > 12 || lunar.day < 1 || lunar.day > 30)
        return std::nullopt;
    return lunar;
}

std::optional<QDate> LunarCalendar::toSolar(const LunarDay& lunar)
{
    if (lunar.year < firstDate().year() || lunar.year >= lastDate().year() || lunar.month < 1
        || lunar.month > 12 || lunar.day < 1 || lunar.day > 30)
        return std::nullopt;
    GError* error = nullptr;
    lunar_date_set_lunar_date(sharedDate(), GDateYear(lunar.year), GDateMonth(lunar.month),
                              GDateDay(lunar.day), 12, lunar.leap, &error);
    if (error) {
        g_error_free(error);
        return std::nullopt;
    }
    const QDate solar = QDate::fromString(formatted("%(year)-%(month)-%(day)"), QStringLiteral("yyyy-M-d"));
    // The library rolls day 30 of a 29-day month into the next month: only
    // a date that converts back to the same lunar day exists.
    if (!solar.isValid() || toLunar(solar) != lunar)
        return std::nullopt;
    return solar;
}

QString LunarCalendar::solarTerm(const QDate& date)
{
    if (!setSolar(date))
        return {};
    gchar* holidays = lunar_date_get_holiday(sharedDate(), "\x1f");
    if (!holidays)
        return {};
    // The term comes last, after any festival the library knows of itself.
    const QString last = QString::fromUtf8(holidays).split(QLatin1Char('\x1f')).constLast();
    g_free(holidays);
    for (const TermName& term : kTerms) {
        for (const char* name : {term.chinese, term.untranslated, term.traditional}) {
            if (last.startsWith(QString::fromUtf8(name)))
                return QString::fromUtf8(term.chinese);
        }
    }
    return {};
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
