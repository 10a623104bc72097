/*
 * Writes rows of the expenditure or income book. writeLedger handles one row at a time: it inserts
 * or updates inside its own transaction, sends deletes to the recycle bin, and reports any
 * database failure as a false result. LedgerRowWriter is for bulk writes: it reserves a block of
 * record numbers once, prepares one insert and reuses it, and folds month totals in groups when
 * the row count is large. A bulk write must construct the writer, call add() for each row, then
 * call finish(). insertLedgerRows drives the writer over a list and reports progress as it goes.
 */
#include "ledger/ledger_records.h"

#include "data/app_context.h"
#include "data/database.h"
#include "data/failure_report.h"
#include "data/month_totals.h"
#include "data/recycle_bin.h"
#include "data/prompter.h"
#include "data/sequence.h"
#include "data/text_utils.h"

#include <optional>

namespace velkin {

namespace {

// From this many rows a write folds the month totals in by group rather
// than row by row: a catch-up of years of schedules, a long statement.
constexpr qsizetype kGroupedTotalsFrom = 200;

// Totals of a long write are grouped this many rows at a time: sorting
// them all at once would take as much memory as the page cache.
constexpr qsizetype kGroupTotalsEvery = 16384;

// The placeholders follow this column order: no, date, account, item, amount, member, remark,
// isauto, way, create_date. LedgerRowWriter::add binds positions 1 to 10 in this same order, so
// the two must change together.
QString insertStatement(const LedgerSide& side)
{
    return QStringLiteral("insert into %1 (%2, %3, %4, %5, %6, %7, %8, isauto, finance_way_cd, create_date)"
                          " values (:p7, :p1, :p2, :p8, :p3, :p4, :p5, :p9, :p10, :p6)")
        .arg(side.table, side.column("no"), side.column("date"), side.column("account_cd"), side.column("item_cd"),
             side.column("amt"), side.column("obj_cd"), side.column("remark"));
}

} // namespace

bool writeLedger(AppContext& ctx, const LedgerSide& side, WriteMode mode, LedgerEntry& entry)
{
    const bool insert = mode == WriteMode::Insert;
    // Blanks are stripped only on sides that set blanksRemoved; the bulk writer never strips them.
    const auto text = [&](const QString& value) { return side.blanksRemoved ? removeBlanks(value) : value; };
    try {
        Database& db = ctx.db();
        if (mode == WriteMode::Delete) {
            // A delete runs no transaction here and never reaches manualEntryRecorded. Income rows
            // go to the income bin; any other prefix goes to the payout bin.
            moveToBin(ctx, side.prefix == QLatin1String("income") ? BinKind::Income : BinKind::Payout,
                      side.column("no") + QStringLiteral(" = :p7"), {{"p7", text(entry.no)}});
            return true;
        }
        Transaction tx(db);
        QString no = entry.no;
        if (insert) {
            // Only an insert draws a new number. An empty number returns false before anything is
            // written, and no failure is reported.
            no = CreateSequSEQ(ctx, side.itemType);
            if (no.isEmpty())
                return false;
        }
        const SqlParams params{{"p1", entry.date},
                               {"p2", text(ctx.state().loginAccountCd)},
                               {"p3", entry.amount},
                               {"p4", text(entry.memberCd)},
                               {"p5", text(entry.remark)},
                               {"p6", ctx.clock().now()},
                               {"p7", text(no)},
                               {"p8", insert ? text(entry.itemCd) : entry.itemCd},
                               {"p9", entry.isAuto},
                               {"p10", entry.wayCd}};
        // The update matches the row by number and rewrites every column except the number and
        // isauto.
        if (insert)
            db.exec(insertStatement(side), params);
        else
            db.exec(QStringLiteral("update %1 set %2 = :p1, %3 = :p2, %4 = :p3, %5 = :p4, %6 = :p5,"
                                   " create_date = :p6, %7 = :p8, finance_way_cd = :p10 where %8 = :p7")
                        .arg(side.table, side.column("date"), side.column("account_cd"), side.column("amt"),
                             side.column("obj_cd"), side.column("remark"), side.column("item_cd"),
                             side.column("no")),
                    params);
        tx.commit();
        // The number is stored back only after the commit, so a failed insert leaves entry.no as
        // it was.
        entry.no = no;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e, kEntryWriteFailure);
        return false;
    }
    // Only a successful insert of a row whose isAuto is not "1" counts as a manual entry.
    if (insert && entry.isAuto != QLatin1String("1"))
        ctx.manualEntryRecorded();
    return true;
}

// Fields shared by every add(). account and now are read once, so all rows of one writer carry the
// same account and the same creation stamp.
struct LedgerRowWriter::Private {
    Private(AppContext& ctx, const LedgerSide& side, qsizetype count)
        : side(side), first(reserveSequence(ctx.db(), side.itemType, int(count))),
          account(ctx.state().loginAccountCd),
          now(ctx.clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
    {
        // Under 200 rows there is no grouped folder, so add() and finish() skip the month-total
        // work.
        if (count >= kGroupedTotalsFrom)
            grouped.emplace(ctx.db(), side.prefix);
        insert.emplace(ctx.db(), insertStatement(side));
    }

    const LedgerSide side;
    const qlonglong first;
    qsizetype written = 0;
    std::optional<MonthTotalsBulkInsert> grouped;
    std::optional<Statement> insert;
    const QVariant account;
    const QVariant now;
};

LedgerRowWriter::LedgerRowWriter(AppContext& ctx, const LedgerSide& side, qsizetype count)
    : d(std::make_unique<Private>(ctx, side, count))
{
}

LedgerRowWriter::~LedgerRowWriter() = default;

void LedgerRowWriter::add(LedgerEntry& e)
{
    // Bound by position, in the order of the insert's columns: named
    // parameters cost more than the insert itself at this volume.
    Statement& insert = *d->insert;
    // A row's number is itemType followed by (first + rows written so far). For example, with
    // first = 1000 the third row (written = 2) gets itemType + "1002".
    e.no = numberAt(d->written);
    insert.bindAt(1, e.no);
    insert.bindAt(2, e.date);
    insert.bindAt(3, d->account);
    insert.bindAt(4, e.itemCd);
    insert.bindAt(5, e.amount);
    insert.bindAt(6, e.memberCd);
    insert.bindAt(7, e.remark);
    insert.bindAt(8, e.isAuto);
    insert.bindAt(9, e.wayCd);
    insert.bindAt(10, d->now);
    // rewind() readies the same prepared insert for the next row's bindings.
    insert.step();
    insert.rewind();
    // With 40000 rows, the totals are folded at 16384 and 32768. The remaining rows are left for
    // finish().
    if (++d->written % kGroupTotalsEvery == 0 && d->grouped)
        d->grouped->addWritten();
}

QString LedgerRowWriter::numberAt(qsizetype k) const
{
    return d->side.itemType + QString::number(d->first + k);
}

void LedgerRowWriter::finish()
{
    if (d->grouped)
        d->grouped->finish();
    // Resetting grouped makes a second finish() do nothing.
    d->grouped.reset();
}

void insertLedgerRows(AppContext& ctx, const LedgerSide& side, QList<LedgerEntry>& entries,
                      const std::function<void(qsizetype)>& progress, qsizetype progressEvery)
{
    // An empty list returns before any number is reserved.
    if (entries.isEmpty())
        return;
    LedgerRowWriter writer(ctx, side, entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        writer.add(entries[i]);
        // Progress fires only at exact multiples. With 12000 rows and every = 5000, it reports
        // 5000 and 10000 but not 12000.
        if (progress && (i + 1) % progressEvery == 0)
            progress(i + 1);
    }
    writer.finish();
}

} // namespace velkin
