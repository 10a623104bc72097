#include "schedules/posting_run.h"

#include "data/app_context.h"
#include "data/book_backup.h"
#include "data/prompter.h"
#include "data/sequence.h"
#include "ledger/ledger_records.h"
#include "schedules/schedule_records.h"

#include <QHash>
#include <QScopeGuard>

#include <algorithm>

namespace velkin {

namespace {

// From this many postings a run dirties more of the books than the usual
// page cache holds.
constexpr int kLargeRun = 5000;

// Moves the schedule's last run on. Throws DbError.
void recordRun(AppContext& ctx, const Schedule& s, const QDate& ran)
{
    ctx.db().exec(QStringLiteral("update t_sys_autoer set lately_date = :p1, item_type_cd = :p2 where autoer_no = :p3"),
                  {{"p1", ran}, {"p2", s.itemTypeCd}, {"p3", s.number}});
}

const LedgerSide* bookOf(const Schedule& s)
{
    return s.itemTypeCd == QLatin1String("ZC")   ? &LedgerSide::payout()
           : s.itemTypeCd == QLatin1String("SR") ? &LedgerSide::income()
                                                 : nullptr;
}

struct Due {
    QDate day;
    int schedule;
};

// The entries of every schedule, in date order, and the last runs they
// reach, written together or not at all: a failure leaves every posting
// due. Years of postings go in one commit, as each commit rewrites every
// index page it touched; date order touches each part of the indexes once
// rather than once per schedule.
bool postEntries(AppContext& ctx, const QList<Schedule>& schedules, const QDate& today, PostingRun& run,
                 const std::function<void(int)>& progress)
{
    QList<Due> due;
    for (int i = 0; i < schedules.size(); ++i) {
        const Schedule& s = schedules.at(i);
        for (QDate day = getNextRunDate(s.timing, s.lately); day.isValid() && day <= today && day <= s.end;
             day = getNextRunDate(s.timing, day))
            due.append({day, i});
    }
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.day < b.day; });
    const bool large = due.size() > kLargeRun;
    if (large)
        ctx.db().exec(QStringLiteral("pragma cache_size=-262144"));
    const auto restore = qScopeGuard([&] {
        if (large)
            ctx.db().exec(QStringLiteral("pragma cache_size=-32768"));
    });
    QList<LedgerEntry> payouts;
    QList<LedgerEntry> incomes;
    QHash<int, QDate> reached;
    for (const Due& d : std::as_const(due)) {
        const Schedule& s = schedules.at(d.schedule);
        reached.insert(d.schedule, d.day);
        const LedgerSide* side = bookOf(s);
        if (!side)
            continue;
        LedgerEntry entry;
        entry.date = d.day;
        entry.itemCd = s.itemCd;
        entry.amount = s.amount;
        entry.memberCd = s.memberCd;
        entry.isAuto = QStringLiteral("1");
        entry.wayCd = s.wayCd;
        (side == &LedgerSide::payout() ? payouts : incomes) << entry;
    }
    const auto told = [&](qsizetype before) {
        return [&progress, before](qsizetype written) {
            if (progress)
                progress(int(before + written));
        };
    };
    try {
        Transaction tx(ctx.db());
        insertLedgerRows(ctx, LedgerSide::payout(), payouts, told(0));
        insertLedgerRows(ctx, LedgerSide::income(), incomes, told(payouts.size()));
        for (auto it = reached.cbegin(); it != reached.cend(); ++it)
            recordRun(ctx, schedules.at(it.key()), it.value());
        tx.commit();
    } catch (const DbError&) {
        ctx.prompter().error(kSystemTitle, QStringLiteral("数据录入异常，请重启后重新录入或者联系软件开发者！"));
        return false;
    }
    const int posted = int(payouts.size() + incomes.size());
    run.postings = posted;
    return true;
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
    recordRun(ctx, s, last);
    return true;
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
    // A timing that cannot run would never move on.
    schedules.removeIf([](const Schedule& s) { return !isValidTiming(s.timing) || !s.lately.isValid(); });
    try {
        if (planType == QLatin1String("JH_02")) {
            for (const Schedule& s : std::as_const(schedules))
                run.failed = !backUp(ctx, s, today, run) || run.failed;
        } else {
            run.failed = !postEntries(ctx, schedules, today, run, progress);
        }
    } catch (const DbError&) {
        ctx.prompter().error(kSystemTitle, QStringLiteral("数据库异常！请联系软件开发者"));
        run.failed = true;
    }
    return run;
}

} // namespace velkin
