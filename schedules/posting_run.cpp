#include "schedules/posting_run.h"

#include "data/app_context.h"
#include "data/book_backup.h"
#include "data/prompter.h"
#include "data/sequence.h"
#include "ledger/ledger_records.h"
#include "schedules/schedule_records.h"

namespace velkin {

namespace {

// Moves the schedule's last run on; false after a database failure.
bool recordRun(AppContext& ctx, const Schedule& s, const QDate& ran)
{
    try {
        ctx.db().exec(QStringLiteral("update t_sys_autoer set lately_date = :p1, item_type_cd = :p2 where autoer_no = :p3"),
                      {{"p1", ran}, {"p2", s.itemTypeCd}, {"p3", s.number}});
        return true;
    } catch (const DbError&) {
        ctx.prompter().error(kSystemTitle, QStringLiteral("数据库异常！请联系软件开发者"));
        return false;
    }
}

// The entries of one schedule, each with its last-run date in one step of
// a transaction that keeps the steps done when a later one fails.
bool postEntries(AppContext& ctx, const Schedule& s, const QDate& today, PostingRun& run,
                 const std::function<void(int)>& progress)
{
    const LedgerSide* side = s.itemTypeCd == QLatin1String("ZC")   ? &LedgerSide::payout()
                             : s.itemTypeCd == QLatin1String("SR") ? &LedgerSide::income()
                                                                   : nullptr;
    Transaction all(ctx.db());
    bool ok = true;
    for (QDate due = getNextRunDate(s.timing, s.lately); due.isValid() && due <= today && due <= s.end;
         due = getNextRunDate(s.timing, due)) {
        Transaction step(ctx.db());
        if (side) {
            LedgerEntry entry;
            entry.date = due;
            entry.itemCd = s.itemCd;
            entry.amount = s.amount;
            entry.memberCd = s.memberCd;
            entry.isAuto = QStringLiteral("1");
            entry.wayCd = s.wayCd;
            if (!writeLedger(ctx, *side, QStringLiteral("0"), entry)) {
                ok = false;
                break;
            }
            ++run.postings;
        }
        if (!recordRun(ctx, s, due)) {
            ok = false;
            break;
        }
        step.commit();
        if (progress && run.postings % 500 == 0)
            progress(run.postings);
    }
    all.commit();
    return ok;
}

// One copy for however many periods are due, then the last of them recorded.
bool backUp(AppContext& ctx, const Schedule& s, const QDate& today, PostingRun& run)
{
    QDate last;
    for (QDate due = getNextRunDate(s.timing, s.lately); due.isValid() && due <= today && due <= s.end;
         due = getNextRunDate(s.timing, due))
        last = due;
    if (!last.isValid())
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
    return recordRun(ctx, s, last);
}

} // namespace

PostingRun AutoInsertFinace(AppContext& ctx, const QString& planType, const std::function<void(int)>& progress)
{
    PostingRun run;
    const QDate today = ctx.clock().today();
    QList<Schedule> schedules;
    try {
        schedules = dueSchedules(ctx, planType, today);
    } catch (const DbError&) {
        ctx.prompter().error(kSystemTitle, QStringLiteral("数据库异常！请联系软件开发者"));
        run.failed = true;
        return run;
    }
    for (const Schedule& s : std::as_const(schedules)) {
        // A timing that cannot run would never move on.
        if (!isValidTiming(s.timing) || !s.lately.isValid())
            continue;
        try {
            const bool ok = planType == QLatin1String("JH_02") ? backUp(ctx, s, today, run)
                                                               : postEntries(ctx, s, today, run, progress);
            run.failed = run.failed || !ok;
        } catch (const DbError&) {
            ctx.prompter().error(kSystemTitle, QStringLiteral("数据库异常！请联系软件开发者"));
            run.failed = true;
        }
    }
    return run;
}

} // namespace velkin
