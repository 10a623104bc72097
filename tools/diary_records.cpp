/*
 * Reads and writes the diary rows of the logged-in account, keyed by date stored as "yyyy-MM-dd".
 * setDiary inserts, updates or moves a day's row to the recycle bin; readDiary fetches one day's
 * content; diaryYears, diaryMonths and diaryDays list the distinct years, months and days that
 * have entries for a year-month-day navigator. The text helpers produce the labels "2009年", "1月"
 * and "5日 - <weekday>", and diaryDateOf parses those labels back into a date.
 */
#include "tools/diary_records.h"

#include "data/app_context.h"
#include "data/date_utils.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "data/recycle_bin.h"
#include "data/sequence.h"

#include <QRegularExpression>

namespace velkin {

namespace {

QString dateText(const QDate& date)
{
    // Zero-padded ISO form, so text comparison orders dates correctly and substr positions 1, 6
    // and 9 hold the year, month and day.
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Collects column 0 of every row as an int; DbError from the statement is not caught here and
// reaches the caller.
QList<int> numbers(AppContext& ctx, const QString& sql, const SqlParams& params)
{
    QList<int> out;
    Statement statement(ctx.db(), sql);
    statement.bind(params);
    while (statement.step())
        out << statement.value(0).toInt();
    return out;
}

} // namespace

bool setDiary(AppContext& ctx, WriteMode mode, const QDate& date, const QString& content)
{
    const bool updating = mode == WriteMode::Update;
    const bool deleting = mode == WriteMode::Delete;
    try {
        // Every mode filters by date and account, so each account has at most one row per day
        // through these calls.
        SqlParams params{{"p2", dateText(date)}, {"p7", ctx.state().loginAccountCd}};
        if (deleting) {
            moveToBin(ctx, BinKind::Diary, QStringLiteral("diary_date = :p2 and account_cd = :p7"), params);
            return true;
        }
        // Name, weather and remark are always written empty; only the content carries text.
        params.insert(QStringLiteral("p3"), QString());
        params.insert(QStringLiteral("p4"), QString());
        params.insert(QStringLiteral("p5"), content);
        params.insert(QStringLiteral("p6"), QString());
        if (updating) {
            ctx.db().exec(QStringLiteral("update t_diary set DIARY_NAME = :p3, WEATHER_CD = :p4, CONTENT = :p5,"
                                         " REMARK = :p6 where diary_date = :p2 and account_cd = :p7"),
                          params);
            return true;
        }
        const QString number = CreateSequSEQ(ctx, QStringLiteral("RJ"));
        // Without a sequence number nothing is inserted and false is returned.
        if (number.isEmpty())
            return false;
        params.insert(QStringLiteral("p1"), number);
        ctx.db().exec(QStringLiteral("insert into t_diary (DIARY_NO, DIARY_DATE, DIARY_NAME, WEATHER_CD, CONTENT,"
                                     " REMARK, account_cd) values (:p1, :p2, :p3, :p4, :p5, :p6, :p7)"),
                      params);
        return true;
    } catch (const DbError& e) {
        // Reports with the delete message in Delete mode and the save message for insert and
        // update.
        reportDbFailure(ctx, e, deleting ? kDiaryDeleteFailure : kDiarySaveFailure);
        return false;
    }
}

DiaryRead readDiary(AppContext& ctx, const QDate& date)
{
    DiaryRead read;
    try {
        Statement statement(ctx.db(), QStringLiteral("select content from t_diary"
                                                     " where account_cd = :p1 and diary_date = :p2"));
        statement.bind({{"p1", ctx.state().loginAccountCd}, {"p2", dateText(date)}});
        if (statement.step()) {
            read.exists = true;
            read.content = statement.value(0).toString();
        }
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        // ok false tells the caller the read failed, as distinct from exists false, which means no
        // entry for that day.
        read.ok = false;
    }
    return read;
}

QList<int> diaryYears(AppContext& ctx)
{
    return numbers(ctx,
                   QStringLiteral("select distinct cast(substr(diary_date, 1, 4) as integer) as y from t_diary"
                                  " where account_cd = :p1 order by y"),
                   {{"p1", ctx.state().loginAccountCd}});
}

QList<int> diaryMonths(AppContext& ctx, int year)
{
    return numbers(ctx,
                   QStringLiteral("select distinct cast(substr(diary_date, 6, 2) as integer) as m from t_diary"
                                  " where account_cd = :p1 and diary_date >= :p2 and diary_date < :p3 order by m"),
                   {{"p1", ctx.state().loginAccountCd},
                    {"p2", dateText(QDate(year, 1, 1))},
                    {"p3", dateText(QDate(year + 1, 1, 1))}});
}

QList<int> diaryDays(AppContext& ctx, int year, int month)
{
    const QDate first(year, month, 1);
    return numbers(ctx,
                   QStringLiteral("select distinct cast(substr(diary_date, 9, 2) as integer) as d from t_diary"
                                  " where account_cd = :p1 and diary_date >= :p2 and diary_date < :p3 order by d"),
                   {{"p1", ctx.state().loginAccountCd},
                    {"p2", dateText(first)},
                    {"p3", dateText(first.addMonths(1))}});
}

QString diaryYearText(int year)
{
    return QString::number(year) + QStringLiteral("年");
}

QString diaryMonthText(int month)
{
    return QString::number(month) + QStringLiteral("月");
}

QString diaryDayText(const QDate& date)
{
    return QString::number(date.day()) + QStringLiteral("日 - ") + getWeek(date);
}

std::optional<QDate> diaryDateOf(const QString& yearText, const QString& monthText, const QString& dayText)
{
    static const QRegularExpression year(QStringLiteral("^(\\d{4})年$"));
    static const QRegularExpression month(QStringLiteral("^(\\d{1,2})月$"));
    // Anchored only at the start, so the " - <weekday>" suffix that diaryDayText adds is ignored.
    static const QRegularExpression day(QStringLiteral("^(\\d{1,2})日"));
    const auto y = year.match(yearText);
    const auto m = month.match(monthText);
    const auto d = day.match(dayText);
    if (!y.hasMatch() || !m.hasMatch() || !d.hasMatch())
        return std::nullopt;
    const QDate date(y.captured(1).toInt(), m.captured(1).toInt(), d.captured(1).toInt());
    // Labels that parse but name no real day, such as 2月 with 30日, give an invalid QDate and so
    // nullopt.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace velkin
