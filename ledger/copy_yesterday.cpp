/*
 * Copies the logged-in account's hand-made ledger rows from yesterday to today, at most once per
 * book and day. copyYesterday checks the t_copy_status log through GetCopyStatus, asks the user,
 * then calls copyFinace. copyFinace reads the rows, inserts the copies and writes the log row
 * through setCopyStatus inside one Transaction, committing only after all of them succeed.
 */
#include "ledger/copy_yesterday.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "ledger/ledger_records.h"

#include <QList>

namespace velkin {

namespace {


QList<LedgerEntry> yesterdaysManualEntries(AppContext& ctx, const LedgerSide& side)
{
    QList<LedgerEntry> entries;
    // The select order fixes the value(0) to value(4) indexes read below. Only rows with isauto
    // '0' are taken, so automatic rows are left out.
    Statement st(ctx.db(), QStringLiteral("select %1, %2, %3, %4, finance_way_cd from %5"
                                          " where isauto = '0' and %6 = :p1 and %7 = :p2 order by %8")
                               .arg(side.column("item_cd"), side.column("amt"), side.column("obj_cd"),
                                    side.column("remark"), side.table, side.column("account_cd"),
                                    side.column("date"), side.column("no")));
    st.bind({{"p1", ctx.state().loginAccountCd}, {"p2", ctx.clock().today().addDays(-1)}});
    while (st.step()) {
        LedgerEntry e;
        e.itemCd = st.value(0).toString();
        e.amount = st.value(1).toDouble();
        e.memberCd = st.value(2).toString();
        e.remark = st.value(3).toString();
        e.wayCd = st.value(4).toString();
        entries << e;
    }
    return entries;
}

} // namespace

int copyFinace(AppContext& ctx, const LedgerSide& side)
{
    try {
        Transaction tx(ctx.db());
        const QList<LedgerEntry> entries = yesterdaysManualEntries(ctx, side);
        // With nothing to copy, no log row is written, so a copy later the same day is still
        // allowed.
        if (entries.isEmpty())
            return 0;
        // Each entry is copied by value and given today's date; its record number was never read,
        // so it stays empty.
        for (LedgerEntry entry : entries) {
            entry.date = ctx.clock().today();
            entry.isAuto = QStringLiteral("0");
            // A failed write returns before tx.commit(), as does a failed log row below, so the
            // copy's rows are never committed without the log.
            if (!writeLedger(ctx, side, WriteMode::Insert, entry))
                return -1;
        }
        if (!setCopyStatus(ctx, WriteMode::Insert, side.itemType, QString(), QStringLiteral("1")))
            return -1;
        tx.commit();
        return int(entries.size());
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return -1;
    }
}

bool setCopyStatus(AppContext& ctx, WriteMode mode, const QString& itemTypeCd, const QString& itemCd,
                   const QString& isCoyp)
{
    // Only Insert writes; any other mode returns true with nothing logged.
    if (mode != WriteMode::Insert)
        return true;
    try {
        ctx.db().exec(QStringLiteral("insert into t_copy_status (coyp_date, item_type_cd, item_cd, isCoyp)"
                                     " values (:p1, :p2, :p3, :p4)"),
                      {{"p1", ctx.clock().today()}, {"p2", itemTypeCd}, {"p3", itemCd}, {"p4", isCoyp}});
        return true;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return false;
    }
}

QString GetCopyStatus(AppContext& ctx, const QString& itemTypeCd)
{
    try {
        // Gives the count as text, "0" when nothing was logged today. The empty text returned
        // after a failure converts to 0 in copyYesterday, so the copy is then offered anyway.
        return ctx.db()
            .scalar(QStringLiteral("select count(1) as cnt from t_copy_status"
                                   " where coyp_date = :p1 and item_type_cd = :p2 and isCoyp = '1'"),
                    {{"p1", ctx.clock().today()}, {"p2", itemTypeCd}})
            .toString();
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return QString();
    }
}

bool copyYesterday(AppContext& ctx, const LedgerSide& side)
{
    // Counted rather than compared with "1", so that a log holding two rows
    // for a day cannot let a third copy through.
    if (GetCopyStatus(ctx, side.itemType).toInt() >= 1) {
        ctx.prompter().information(kSystemTitle, QStringLiteral("已经将昨天的数据复制过了，请确认！"));
        return false;
    }
    if (!ctx.prompter().question(kSystemTitle, QStringLiteral("您确定要将昨天全部的帐务复制到今天的帐务里面吗?")))
        return false;
    const int copied = copyFinace(ctx, side);
    if (copied > 0) {
        ctx.prompter().information(kSystemTitle, QStringLiteral("已成功复制%1条帐务数据!").arg(copied));
        return true;
    }
    // A result of -1 gets no message here; database failures caught in copyFinace were already
    // reported there.
    if (copied == 0)
        ctx.prompter().information(kSystemTitle,
                                   QStringLiteral("昨天没有任何的帐务数据，在使用复制前请确保前一天有数据存在。"));
    return false;
}

} // namespace velkin
