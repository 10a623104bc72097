/*
 * Hands out record numbers from per-type counters kept in t_sys_seq. CreateSequSEQ runs
 * reserveSequence in its own transaction, so reading and writing the counter commit together, and
 * turns a database failure into a report to the user plus an empty result. reserveSequence leaves
 * the transaction and error handling to its caller.
 */
#include "data/sequence.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/prompter.h"

namespace velkin {

QString CreateSequSEQ(AppContext& ctx, const QString& seqType)
{
    Database& db = ctx.db();
    try {
        Transaction tx(db);
        const qlonglong next = reserveSequence(db, seqType, 1);
        tx.commit();
        // With seqType "SR" and a reserved value of 8 the result is "SR8".
        return seqType + QString::number(next);
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e, kDbFailureAtNumbering);
        return {};
    }
}

qlonglong reserveSequence(Database& db, const QString& seqType, int count)
{
    const QVariant current =
        db.scalar(QStringLiteral("select curr_value from t_sys_seq where seq_type = :p1"), {{"p1", seqType}});
    // A missing row gives an invalid variant, which reads as 0, so a new counter starts at 1.
    // Reserving 3 from a stored 7 writes 10 and returns 8.
    const qlonglong first = current.toLongLong() + 1;
    // One row per counter: a counter still at 0 is updated, not doubled.
    if (current.isValid())
        db.exec(QStringLiteral("update t_sys_seq set curr_value = :p1 where seq_type = :p2"),
                {{"p1", first + count - 1}, {"p2", seqType}});
    else
        db.exec(QStringLiteral("insert into t_sys_seq (curr_value, seq_type) values (:p1, :p2)"),
                {{"p1", first + count - 1}, {"p2", seqType}});
    return first;
}

} // namespace velkin
