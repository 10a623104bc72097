/*
 * Adds SQLite scalar functions that the program's statements call: current time and day, month
 * arithmetic, Sunday-based week numbers and number-to-text conversion. registerSqlFunctions
 * installs them on a connection with the owning Database as user data, which vk_now and vk_today
 * read back so SQL uses that Database's clock. Date arguments are read as yyyy-MM-dd from the
 * first ten characters of the text, and a NULL or unparsable date yields SQL NULL.
 */
#include "data/sql_functions.h"

#include "data/database.h"

#include <sqlite3.h>

#include <cmath>

namespace velkin {

namespace {

QString textArg(sqlite3_value* v)
{
    // sqlite3_value_text is called before sqlite3_value_bytes, so the byte count is that of the
    // UTF-8 text just fetched.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because the local array is gone once this
    // returns.
    sqlite3_result_text(ctx, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// Day number that starts a new block of seven on every Sunday.
qint64 sundayWeekIndex(const QDate& d)
{
    // Julian day numbers: JDN % 7 == 6 on Sundays.
    return (d.toJulianDay() + 1) / 7;
}

void fnNow(sqlite3_context* ctx, int, sqlite3_value**)
{
    auto* db = static_cast<Database*>(sqlite3_user_data(ctx));
    resultText(ctx, db->now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void fnToday(sqlite3_context* ctx, int, sqlite3_value**)
{
    auto* db = static_cast<Database*>(sqlite3_user_data(ctx));
    resultText(ctx, db->now().date().toString(QStringLiteral("yyyy-MM-dd")));
}

void fnAddMonths(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const QDate d = anyNull(argc, argv) ? QDate() : dateFromStored(textArg(argv[0]));
    if (!d.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    // QDate::addMonths clamps to the target month's last day, so the 31st plus one month lands on
    // the 28th, 29th or 30th where needed.
    resultText(ctx, d.addMonths(sqlite3_value_int(argv[1])).toString(QStringLiteral("yyyy-MM-dd")));
}

void fnMonthDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const QDate a = anyNull(argc, argv) ? QDate() : dateFromStored(textArg(argv[0]));
    const QDate b = anyNull(argc, argv) ? QDate() : dateFromStored(textArg(argv[1]));
    if (!a.isValid() || !b.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, monthDiff(a, b));
}

void fnWeek(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const QDate d = anyNull(argc, argv) ? QDate() : dateFromStored(textArg(argv[0]));
    if (!d.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, jetWeekOfYear(d));
}

void fnWeekDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const QDate a = anyNull(argc, argv) ? QDate() : dateFromStored(textArg(argv[0]));
    const QDate b = anyNull(argc, argv) ? QDate() : dateFromStored(textArg(argv[1]));
    if (!a.isValid() || !b.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, jetWeekDiff(a, b));
}

void fnStr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, jetStr(sqlite3_value_double(argv[0])));
}

} // namespace

QDate dateFromStored(const QString& text)
{
    // Only the first ten characters are parsed, so a stored date-time reads as its date.
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

QString jetStr(double value)
{
    QString text = QString::number(value, 'g', 15);
    // Zero and positive values get a leading space, while negative zero and NaN do not. So 3.5
    // becomes " 3.5" and -3.5 becomes "-3.5".
    if (value >= 0 && !std::signbit(value))
        text.prepend(QLatin1Char(' '));
    return text;
}

int jetWeekOfYear(const QDate& date)
{
    const QDate jan1(date.year(), 1, 1);
    // Week 1 is the week holding January 1st. If January 1st is a Saturday, the next day, a
    // Sunday, is already week 2.
    return int(sundayWeekIndex(date) - sundayWeekIndex(jan1)) + 1;
}

int jetWeekDiff(const QDate& from, const QDate& to)
{
    // Counts the Sundays crossed between the two dates, and is negative when to precedes from.
    return int(sundayWeekIndex(to) - sundayWeekIndex(from));
}

int monthDiff(const QDate& from, const QDate& to)
{
    // Counts month boundaries and ignores the day: the 31st of one month to the 1st of the next
    // gives 1.
    return (to.year() * 12 + to.month()) - (from.year() * 12 + from.month());
}

void registerSqlFunctions(sqlite3* db, Database* owner)
{
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        bool deterministic;
    };
    static const Fn functions[] = {
        {"vk_now", 0, fnNow, false},          {"vk_today", 0, fnToday, false},
        {"add_months", 2, fnAddMonths, true}, {"month_diff", 2, fnMonthDiff, true},
        {"jet_week", 1, fnWeek, true},        {"jet_week_diff", 2, fnWeekDiff, true},
        {"jet_str", 1, fnStr, true},
    };
    for (const Fn& f : functions) {
        // vk_now and vk_today are left non-deterministic because their results change between
        // calls with the same arguments.
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function_v2(db, f.name, f.args, flags, owner, f.fn, nullptr, nullptr,
                                       nullptr)
            != SQLITE_OK)
            throw DbError(QStringLiteral("cannot register %1").arg(QString::fromUtf8(f.name)));
    }
}

} // namespace velkin
