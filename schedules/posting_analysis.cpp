/*
 * Finds manual entries that recur on a regular cycle and turns them into schedules.
 * autoerAnalyFinaceMain reads the candidates with the "autoFinaceAnaly" module text, then runs
 * each candidate through the period tests in kTests. autoerAnalyFinace picks the candidate's book,
 * and getFinaceByItem runs that book's text and counts its rows. The first test whose count
 * matches becomes a finding, and scheduleFinding saves a finding as a new schedule.
 */
#include "schedules/posting_analysis.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/module_sql.h"
#include "data/prompter.h"
#include "schedules/schedule_records.h"

namespace velkin {

namespace {

// One period test. The name is appended to the book's text name, required is the exact row count
// that qualifies, and unit and period are copied into the finding.
struct Test {
    const char* name;
    int required;
    const char* unit;
    const char* period;
};

// The tests are tried in this order, so a candidate with 15 rows on "Day" is listed as daily and
// the later tests are never run for it.
const Test kTests[] = {
    {"Day", 15, "天", "近半个月"},
    {"WorkDay", 10, "工作日", "近10个工作日"},
    {"Week", 4, "周", "近四周"},
    {"Month", 3, "月", "近三个月"},
};

} // namespace

int getFinaceByItem(AppContext& ctx, const QString& textName, const RepeatCandidate& entry)
{
    try {
        Statement st(ctx.db(), getSqlStr(ctx, textName));
        st.bind({{"p1", entry.itemCd},
                 {"p2", entry.amount},
                 {"p3", ctx.state().loginAccountCd},
                 {"p4", entry.memberCd},
                 {"p5", entry.wayCd}});
        // The result is the number of rows the query returns, counted by stepping through them; no
        // column value is read.
        int rows = 0;
        while (st.step())
            ++rows;
        return rows;
    } catch (const DbError& e) {
        // After a reported failure the count is 0, which matches no required count, so the test
        // just fails.
        reportDbFailure(ctx.prompter(), e);
        return 0;
    }
}

int autoerAnalyFinace(AppContext& ctx, const QString& test, const RepeatCandidate& entry)
{
    // Any type other than "SR" uses the payout texts; for example, "SR" with "Week" runs
    // "incomeByItemWeek".
    const QString book = entry.itemType == QLatin1String("SR") ? QStringLiteral("incomeByItem")
                                                               : QStringLiteral("payoutByItem");
    return getFinaceByItem(ctx, book + test, entry);
}

QList<RepeatFinding> autoerAnalyFinaceMain(AppContext& ctx, const std::function<void(int, int)>& progress)
{
    QList<RepeatCandidate> candidates;
    try {
        Statement st(ctx.db(), getSqlStr(ctx, QStringLiteral("autoFinaceAnaly")));
        while (st.step())
            candidates.append({st.value(0).toString(), st.value(1).toString(), st.value(2).toDouble(),
                               st.value(3).toString(), st.value(4).toString(), st.value(5).toString()});
    } catch (const DbError& e) {
        // A failure here is only logged, and the analysis returns no findings.
        logDbFailure(e);
        return {};
    }
    QList<RepeatFinding> found;
    for (int i = 0; i < candidates.size(); ++i) {
        if (progress)
            progress(i, int(candidates.size()));
        const RepeatCandidate& c = candidates.at(i);
        for (const Test& test : kTests) {
            const int count = autoerAnalyFinace(ctx, QLatin1String(test.name), c);
            // Only an exact match qualifies; 16 rows on "Day" does not count as daily.
            if (count == test.required) {
                found.append({c, QString::fromUtf8(test.unit), QString::fromUtf8(test.period), count});
                break;
            }
        }
    }
    // The final call reports completion as (n, n), and as (0, 0) when there are no candidates.
    if (progress)
        progress(int(candidates.size()), int(candidates.size()));
    return found;
}

bool scheduleFinding(AppContext& ctx, const RepeatFinding& f)
{
    const QDate today = ctx.clock().today();
    Schedule s;
    s.name = f.entry.itemName;
    s.itemCd = f.entry.itemCd;
    s.itemTypeCd = f.entry.itemType;
    s.created = QDateTime(today, QTime(0, 0));
    s.accountCd = ctx.state().loginAccountCd;
    s.amount = f.entry.amount;
    s.memberCd = f.entry.memberCd;
    s.wayCd = f.entry.wayCd;
    s.timing.begin = today;
    s.timing.cycleCount = 1;
    if (f.unit == QStringLiteral("周")) {
        s.timing.cycleCd = QStringLiteral("ZQ_02");
    } else if (f.unit == QStringLiteral("月")) {
        s.timing.cycleCd = QStringLiteral("ZQ_03");
    } else {
        s.timing.cycleCd = QStringLiteral("ZQ_01");
        if (f.unit == QStringLiteral("工作日")) {
            // Five days on, two off, from a Monday: Monday to Friday.
            const QDate next = today.addDays(7);
            // If today is a Wednesday, next is next week's Wednesday (dayOfWeek 3), and
            // subtracting 2 days gives next week's Monday. If today is a Sunday (7), subtracting 6
            // days gives tomorrow.
            s.timing.begin = next.addDays(1 - next.dayOfWeek());
            s.timing.runDays = 5;
            s.timing.pauseDays = 2;
        }
    }
    // The posting run computes due dates onward from this last-run date and drops schedules whose
    // date is invalid, so it must be set.
    s.lately = s.timing.begin.addDays(-1);
    return setAutoer(ctx, WriteMode::Insert, s);
}

} // namespace velkin
