#include "schedules/posting_run.h"

#include "data/app_context.h"
#include "data/book_backup.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "data/sequence.h"
#include "ledger/ledger_records.h"
#include "schedules/schedule_records.h"

#include <QScopeGuard>


namespace velkin {

namespace {

// Moves the schedule's last run on from the date this run read; another
// run that moved it meanwhile makes this one give up. Throws DbError.
void recordRun(AppContext& ctx, const Schedule& s, const QDate& ran)
{
    ctx.db().exec(QStringLiteral("update t_sys_autoer set lately_date = :p1, item_type_cd = :p2"
                                 " where autoer_no = :p3 and substr(lately_date, 1, 10) = :p4"),
                  {{"p1", ran}, {"p2", s.itemTypeCd}, {"p3", s.number}, {"p4", s.lately.toString(Qt::ISODate)}});
    if (ctx.db().changes() != 1)
        throw DbError(QStringLiteral("schedule %1 was run meanwhile").arg(s.number));
}

const LedgerSide* bookOf(const Schedule& s)
{
    return s.itemTypeCd == QLatin1String("ZC")   ? &LedgerSide::payout()
           : s.itemTypeCd == QLatin1String("SR") ? &LedgerSide::income()
                                                 : nullptr;
}

// Every run date of the schedule due by today, up to its end date.
QList<QDate> dueDates(const Schedule& s, const QDate& today)
{
    QList<QDate> days;
    for (QDate day = getNextRunDate(s.timing, s.lately); day.isValid() && day <= today && day <= s.end;
         day = getNextRunDate(s.timing, day))
        days.append(day);
    return days;
}

// One schedule's entries with its last run, all or nothing. Throws DbError.
int postSchedule(AppContext& ctx, const Schedule& s, const QList<QDate>& days,
                 const std::function<void(qsizetype)>& progress, qsizetype progressEvery)
{
    Transaction tx(ctx.db());
    QList<LedgerEntry> entries;
    const LedgerSide* side = bookOf(s);
    if (side) {
        for (const QDate& day : days) {
            LedgerEntry entry;
            entry.date = day;
            entry.itemCd = s.itemCd;
            entry.amount = s.amount;
            entry.memberCd = s.memberCd;
            entry.isAuto = QStringLiteral("1");
            entry.wayCd = s.wayCd;
            entries << entry;
        }
        insertLedgerRows(ctx, *side, entries, progress, progressEvery);
    }
    recordRun(ctx, s, days.constLast());
    tx.commit();
    return int(entries.size());
}

// The due schedules are read inside the run's write transaction, so no
// other run can post them meanwhile; each schedule is posted on its own,
// so one that fails is reported and the others still post. Years of
// postings still go in one commit, as each commit rewrites every index
// page it touched.
bool postEntries(AppContext& ctx, const QString& planType, const QDate& today, PostingRun& run,
                 const std::function<void(int)>& progress, const PostingRunSizes& sizes)
{
    Transaction tx(ctx.db());
    QList<Schedule> schedules = dueSchedules(ctx, planType, today);
    // A timing that cannot run would never move on.
    schedules.removeIf([](const Schedule& s) { return !isValidTiming(s.timing) || !s.lately.isValid(); });
    QList<QList<QDate>> due;
    qsizetype total = 0;
    for (const Schedule& s : std::as_const(schedules)) {
        due.append(dueDates(s, today));
        total += due.constLast().size();
    }
    // A large run dirties more of the books than the usual page cache holds.
    const bool large = total > sizes.largeRun;
    if (large)
        ctx.db().exec(QStringLiteral("pragma cache_size=-262144"));
    const auto restore = qScopeGuard([&] {
        if (large)
            ctx.db().exec(QStringLiteral("pragma cache_size=-32768"));
    });
    bool failed = false;
    int posted = 0;
    for (qsizetype i = 0; i < schedules.size(); ++i) {
        if (due.at(i).isEmpty())
            continue;
        const Schedule& s = schedules.at(i);
        try {
            posted += postSchedule(ctx, s, due.at(i), [&progress, posted](qsizetype written) {
                if (progress)
                    progress(int(posted + written));
            }, sizes.progressEvery);
        } catch (const DbError& e) {
            failed = true;
            reportDbFailure(ctx, e, kPostingFailure.arg(s.name));
        }
    }
    tx.commit();
    run.postings = posted;
    return !failed;
}

// One copy for however many periods are due, then the last of them recorded.
bool backUp(AppContext& ctx, const Schedule& s, const QDate& today, PostingRun& run)
{
    const QList<QDate> due = dueDates(s, today);
    if (due.isEmpty())
        return true;
    QString folder = ctx.settings().GetIniValue(QStringLiteral("fileName"), QStringLiteral("backUpFile"));
    if (folder.isEmpty() || folder == kMissingValue)
        folder = ctx.appDir() + QStringLiteral("database/back/");
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString target = folder + today.toString(QStringLiteral("yyyy-MM-dd")) + CreateSequSEQ(ctx, QStringLiteral("WJ"))
                           + QLatin1Char('_') + ctx.state().dbFileName;
    if (!backupBook(ctx, target)) {
        ctx.prompter().error(kSystemTitle, QStringLiteral("数据备份失败"));
        return false;
    }
    ++run.backups;
    recordRun(ctx, s, due.constLast());
    return true;
}

} // namespace

PostingRun AutoInsertFinace(AppContext& ctx, const QString& planType, const std::function<void(int)>& progress)
{
    return AutoInsertFinace(ctx, planType, progress, PostingRunSizes{});
}

PostingRun AutoInsertFinace(AppContext& ctx, const QString& planType, const std::function<void(int)>& progress,
                            const PostingRunSizes& sizes)
{
    PostingRun run;
    const QDate today = ctx.clock().today();
    try {
        if (planType == QLatin1String("JH_02")) {
            // A copy of the book is made outside any write transaction, so
            // other processes go on writing while it runs.
            QList<Schedule> schedules = dueSchedules(ctx, planType, today);
            schedules.removeIf([](const Schedule& s) { return !isValidTiming(s.timing) || !s.lately.isValid(); });
            for (const Schedule& s : std::as_const(schedules))
                run.failed = !backUp(ctx, s, today, run) || run.failed;
        } else {
            run.failed = !postEntries(ctx, planType, today, run, progress, sizes);
        }
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        run.postings = 0;
        run.failed = true;
    }
    return run;
}

} // namespace velkin
