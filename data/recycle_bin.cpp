/*
 * Keeps deleted records of five kinds in a recycle bin. Each record gets a summary row in t_trash,
 * and a full copy of it goes to a mirror table keyed by its trash number. moveToBin fills the bin
 * and deletes the live rows, saving a debt's relations with it. restoreFromBin runs checks,
 * renumbers record numbers that are now taken, and copies rows back from the mirrors. It also
 * restores relations and import records, then calls emptyBin to drop the restored bin rows. A
 * BinSelection (a where clause over t_trash plus its parameters) chooses the records for restoring
 * and emptying. addRecycleBin must have created the tables first.
 */
#include "data/recycle_bin.h"

#include "data/app_context.h"
#include "data/database.h"
#include "data/ini_file.h"
#include "data/month_totals.h"
#include "data/schema.h"
#include "data/sequence.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace velkin {

namespace {

// The list's texts are taken when a record goes in, so the bin shows what
// was deleted even after its item or account is gone.
const char* const kBinTable = R"SQL(
create table if not exists t_trash (
    trash_no           integer primary key autoincrement,
    kind               text not null,
    record_no          text not null,
    deleted_at         text not null,
    account_cd         text not null default '',
    how                text not null,
    batch_no           integer,
    book               text not null default '',
    rec_date           text,
    item               text,
    amount             real,
    remark             text
);
create index if not exists ix_trash_deleted on t_trash (deleted_at);
create index if not exists ix_trash_batch on t_trash (batch_no, kind, record_no);
)SQL";

// The transactions an undone import had booked wait beside its entries.
const char* const kImportRecordTable = "t_import_record";
// Used both as mirror column definitions (split on ", ") and as select lists, so names must be
// separated by exactly ", ".
const char* const kImportRecordColumns =
    "source, trans_no, account_cd, book, entry_no, counterpart, item_cd, import_date, fingerprint, batch_no";

// One kind of record the bin takes. Summary expressions read the row as p.
struct KindSpec {
    BinKind kind;
    const char* code;    // t_trash.kind
    const char* table;
    const char* key;
    // renumberTaken reserves new numbers from the sequence of this name and prefixes them with it.
    const char* counter; // record-number counter, also the number's prefix
    // Stored in t_trash.book as the label shown in the bin list.
    const char* book;
    // These four are SQL expressions spliced into moveToBin's select, reading the live row as p;
    // "null" gives a diary no amount.
    const char* date;
    const char* item;
    const char* amount;
    const char* remark;
};

// Each loop over the kinds runs in this order: addRecycleBin, restoreFromBin and emptyBin.
const KindSpec kKinds[] = {
    {BinKind::Payout, "payout", "t_payout", "payout_no", "ZC", "支出", "p.payout_date",
     "(select item_name from t_sys_item where item_cd = p.payout_item_cd)", "p.payout_amt", "p.payout_remark"},
    {BinKind::Income, "income", "t_income", "income_no", "SR", "收入", "p.income_date",
     "(select item_name from t_sys_item where item_cd = p.income_item_cd)", "p.income_amt", "p.income_remark"},
    {BinKind::Bank, "bank", "t_bank", "bank_no", "CX", "银行存取", "p.operate_date",
     "trim(ifnull((select bank_name from t_sys_bank where bank_cd = p.bank_cd), '') || ' ' ||"
     " ifnull((select item_name from t_sys_item where item_cd = p.operate_type_cd), ''))",
     "p.amt", "p.remark"},
    {BinKind::Debt, "debt", "t_debt", "debt_no", "ZWLX", "债务", "p.debt_date", "p.debt_name", "p.debt_amt",
     "p.remark"},
    {BinKind::Diary, "diary", "t_diary", "diary_no", "RJ", "日记", "p.diary_date", "p.diary_name", "null",
     "substr(p.content, 1, 60)"},
};

const char* const kRelationTable = "t_debt_relation";

// Every BinKind must have an entry here; a missing one reaches Q_UNREACHABLE.
const KindSpec& specOf(BinKind kind)
{
    for (const KindSpec& spec : kKinds)
        if (spec.kind == kind)
            return spec;
    Q_UNREACHABLE();
}

QString mirrorOf(const char* table)
{
    // Replaces the first two characters. For example, t_payout becomes t_trash_payout.
    return QStringLiteral("t_trash_") + QLatin1String(table).mid(2);
}

// With alias p, a column list a, b becomes p.a, p.b.
QString columnList(const char* table, const QString& alias = QString())
{
    QStringList columns = bookTableColumns(QLatin1String(table));
    if (!alias.isEmpty())
        for (QString& c : columns)
            c.prepend(alias + QLatin1Char('.'));
    return columns.join(QStringLiteral(", "));
}

void addMirror(Database& db, const char* table, const QStringList& columns, bool ownRecord)
{
    const QString mirror = mirrorOf(table);
    // An own-record mirror holds one row per bin record. The others hold many rows per trash_no,
    // so they get the index below instead of a key.
    QStringList definitions{ownRecord ? QStringLiteral("trash_no integer primary key")
                                      : QStringLiteral("trash_no integer not null")};
    for (const QString& c : columns)
        definitions << c;
    db.exec(QStringLiteral("create table if not exists %1 (%2)").arg(mirror, definitions.join(QStringLiteral(", "))));
    if (!ownRecord)
        db.exec(QStringLiteral("create index if not exists ix_%1 on %1 (trash_no)").arg(mirror));
    // Existing column names are read in lower case, and any wanted column not found is added. A
    // mirror therefore gains the columns its table has since grown.
    Statement present(db, QStringLiteral("select name from pragma_table_info(:p1)"));
    present.bind({{"p1", mirror}});
    QStringList have;
    while (present.step())
        have << present.value(0).toString().toLower();
    for (const QString& c : columns)
        if (!have.contains(c))
            db.exec(QStringLiteral("alter table %1 add column %2").arg(mirror, c));
}

// The chosen records of one kind, as a subquery of trash numbers.
QString chosen(const KindSpec& spec, const BinSelection& selection)
{
    // selection.where is wrapped in parentheses, so an or inside it cannot escape the kind filter.
    return QStringLiteral("(select trash_no from t_trash where kind = '%1' and (%2))")
        .arg(QLatin1String(spec.code), selection.where);
}

QString text(const char* s)
{
    return QString::fromUtf8(s);
}

// A record whose number another row holds now gets a new one, in its
// mirror row, before the rows go back.
int renumberTaken(Database& db, const KindSpec& spec, const BinSelection& selection)
{
    const QString mirror = mirrorOf(spec.table);
    // The taken rows are collected before any update, so the mirror is not changed while it is
    // being read. A new number is the counter plus the reserved value; for example, ZC with 57
    // gives ZC57. It is written to the mirror, to the import records of the same bin row and, for
    // debts, to any relation end that held the old number.
    QList<std::pair<qint64, QString>> taken;
    Statement st(db, QStringLiteral("select m.trash_no, m.%1 from %2 m where m.trash_no in %3"
                                    " and exists (select 1 from %4 x where x.%1 = m.%1)")
                         .arg(QLatin1String(spec.key), mirror, chosen(spec, selection), QLatin1String(spec.table)));
    st.bind(selection.params);
    while (st.step())
        taken.append({st.value(0).toLongLong(), st.value(1).toString()});
    for (const auto& [trashNo, old] : std::as_const(taken)) {
        const QString number = text(spec.counter) + QString::number(reserveSequence(db, text(spec.counter), 1));
        db.exec(QStringLiteral("update %1 set %2 = :p1 where trash_no = :p2").arg(mirror, QLatin1String(spec.key)),
                {{"p1", number}, {"p2", trashNo}});
        db.exec(QStringLiteral("update t_trash_import_record set entry_no = :p1 where trash_no = :p2"),
                {{"p1", number}, {"p2", trashNo}});
        if (spec.kind == BinKind::Debt) {
            const QString relations = mirrorOf(kRelationTable);
            for (const char* end : {"main_debt_no", "second_debt_no"})
                db.exec(QStringLiteral("update %1 set %2 = :p1 where trash_no = :p2 and %2 = :p3")
                            .arg(relations, QLatin1String(end)),
                        {{"p1", number}, {"p2", trashNo}, {"p3", old}});
        }
    }
    return int(taken.size());
}

// A relation already back (through the other debt of a pair restored
// together) is skipped; one whose number was taken by another gets a new
// number.
void restoreRelations(Database& db, const KindSpec& debt, const BinSelection& selection)
{
    // For each saved relation, the live t_debt_relation is checked. A row with the same rela_no
    // and the same ends (is treats nulls as equal) is skipped. A row with the same rela_no and
    // other ends means the relation gets a new ZWGX number. No row means the relation is inserted
    // unchanged.
    Statement st(db, QStringLiteral("select %1 from %2 where trash_no in %3 order by rowid")
                         .arg(columnList(kRelationTable), mirrorOf(kRelationTable), chosen(debt, selection)));
    st.bind(selection.params);
    const QStringList columns = bookTableColumns(QLatin1String(kRelationTable));
    const int relaNo = int(columns.indexOf(QStringLiteral("rela_no")));
    const int mainNo = int(columns.indexOf(QStringLiteral("main_debt_no")));
    const int secondNo = int(columns.indexOf(QStringLiteral("second_debt_no")));
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    Statement insert(db, QStringLiteral("insert into %1 (%2) values (%3)")
                             .arg(QLatin1String(kRelationTable), columns.join(QStringLiteral(", ")),
                                  marks.join(QStringLiteral(", "))));
    while (st.step()) {
        QVariantList values;
        for (int i = 0; i < columns.size(); ++i)
            values << st.value(i);
        Statement same(db, QStringLiteral("select main_debt_no is :p2 and second_debt_no is :p3"
                                          " from t_debt_relation where rela_no = :p1"));
        same.bind({{"p1", values.at(relaNo)}, {"p2", values.at(mainNo)}, {"p3", values.at(secondNo)}});
        if (same.step()) {
            if (same.value(0).toBool())
                continue;
            values[relaNo] = QStringLiteral("ZWGX") + QString::number(reserveSequence(db, QStringLiteral("ZWGX"), 1));
        }
        for (int i = 0; i < values.size(); ++i)
            insert.bindAt(i + 1, values.at(i));
        insert.step();
        // Rewinding lets the one prepared insert be bound and stepped again for the next relation.
        insert.rewind();
    }
}

// The day (and account) of a chosen diary that another diary holds, or
// that two chosen diaries share; empty when none.
QString takenDiaryDay(Database& db, const BinSelection& selection)
{
    const KindSpec& diary = specOf(BinKind::Diary);
    const QString mirror = mirrorOf(diary.table);
    const QString set = chosen(diary, selection);
    // First looks for a chosen diary whose date and account a live diary already has. Then it
    // looks for two chosen diaries sharing both. An invalid result converts to an empty string.
    QVariant day = db.scalar(QStringLiteral("select m.diary_date from %1 m where m.trash_no in %2 and exists"
                                            " (select 1 from t_diary d where d.diary_date = m.diary_date"
                                            " and d.account_cd is m.account_cd) limit 1")
                                 .arg(mirror, set),
                             selection.params);
    if (!day.isValid())
        day = db.scalar(QStringLiteral("select diary_date from %1 where trash_no in %2"
                                       " group by account_cd, diary_date having count(1) > 1 limit 1")
                            .arg(mirror, set),
                        selection.params);
    return day.toString();
}

} // namespace

// Can be run repeatedly: the tables use if not exists, and addMirror adds only the columns that
// are missing.
void addRecycleBin(Database& db)
{
    db.exec(QString::fromUtf8(kBinTable));
    for (const KindSpec& spec : kKinds)
        addMirror(db, spec.table, bookTableColumns(QLatin1String(spec.table)), true);
    // A debt's relations and an undone import's transactions share the bin
    // record of their entry, so their mirrors are keyed by rowid.
    addMirror(db, kRelationTable, bookTableColumns(QLatin1String(kRelationTable)), false);
    addMirror(db, kImportRecordTable, QString::fromLatin1(kImportRecordColumns).split(QStringLiteral(", ")), false);
}

// Returns the number of records moved. Summary rows are written first, and bin rows numbered above
// before are taken as this call's rows. Those rows are used to copy the full records and the
// debts' relations to the mirrors before the live rows are deleted.
int moveToBin(AppContext& ctx, BinKind kind, const QString& where, const SqlParams& params, const QString& how,
              qint64 batch)
{
    const KindSpec& spec = specOf(kind);
    Database& db = ctx.db();
    Transaction tx(db);
    // Autoincrement numbers the new records above every number there was.
    const qint64 before = db.scalar(QStringLiteral("select ifnull(max(trash_no), 0) from t_trash")).toLongLong();
    SqlParams bound = params;
    bound.insert(QStringLiteral("bin_at"), ctx.clock().now());
    bound.insert(QStringLiteral("bin_account"), ctx.state().loginAccountCd);
    bound.insert(QStringLiteral("bin_how"), how);
    // A batch of 0 or less is stored as null.
    bound.insert(QStringLiteral("bin_batch"), batch > 0 ? QVariant(batch) : QVariant());
    db.exec(QStringLiteral("insert into t_trash (kind, record_no, deleted_at, account_cd, how, batch_no, book,"
                           " rec_date, item, amount, remark)"
                           " select '%1', p.%2, :bin_at, ifnull(:bin_account, ''), :bin_how, :bin_batch, '%3',"
                           " %4, %5, %6, %7 from %8 p where %9 order by p.%2")
                .arg(QLatin1String(spec.code), QLatin1String(spec.key), text(spec.book), QLatin1String(spec.date),
                     text(spec.item), QLatin1String(spec.amount), QLatin1String(spec.remark),
                     QLatin1String(spec.table), where),
            bound);
    const int moved = db.changes();
    // Nothing matched, so nothing else is copied or deleted.
    if (moved == 0) {
        tx.commit();
        return 0;
    }
    const SqlParams since{{"before", before}};
    db.exec(QStringLiteral("insert into %1 (trash_no, %2) select b.trash_no, %3 from t_trash b"
                           " cross join %4 p on p.%5 = b.record_no where b.trash_no > :before")
                .arg(mirrorOf(spec.table), columnList(spec.table), columnList(spec.table, QStringLiteral("p")),
                     QLatin1String(spec.table), QLatin1String(spec.key)),
            since);
    if (kind == BinKind::Debt) {
        db.exec(QStringLiteral("insert into %1 (trash_no, %2) select b.trash_no, %3 from t_trash b"
                               " cross join t_debt_relation r"
                               " where b.trash_no > :before and (r.main_debt_no = b.record_no"
                               " or r.second_debt_no = b.record_no) order by b.trash_no, r.rela_no")
                    .arg(mirrorOf(kRelationTable), columnList(kRelationTable),
                         columnList(kRelationTable, QStringLiteral("r"))),
                since);
        // A relation is deleted when either of its ends is a moved debt, and its copy was saved
        // above.
        db.exec(QStringLiteral("delete from t_debt_relation where main_debt_no in"
                               " (select record_no from t_trash where trash_no > :before)"
                               " or second_debt_no in (select record_no from t_trash where trash_no > :before)"),
                since);
    }
    db.exec(QStringLiteral("delete from %1 where %2 in (select record_no from t_trash where trash_no > :before)")
                .arg(QLatin1String(spec.table), QLatin1String(spec.key)),
            since);
    tx.commit();
    return moved;
}

// Attaches each import record of the batch to the bin row with the same batch, a kind equal to its
// book, and a record number equal to its entry_no. Those bin rows must already exist, so this runs
// after moveToBin for the batch. The replace turns source, trans_no into r.source, r.trans_no.
void keepImportRecords(Database& db, qint64 batch)
{
    db.exec(QStringLiteral("insert into t_trash_import_record (trash_no, %1) select b.trash_no, %2"
                           " from t_import_record r cross join t_trash b on b.batch_no = r.batch_no"
                           " and b.kind = r.book and b.record_no = r.entry_no where r.batch_no = :batch")
                .arg(QLatin1String(kImportRecordColumns),
                     QString::fromLatin1(kImportRecordColumns).replace(QStringLiteral(", "), QStringLiteral(", r."))
                         .prepend(QStringLiteral("r."))),
            {{"batch", batch}});
}

BinSelection BinSelection::all()
{
    // Matches every bin row and needs no parameters.
    return {QStringLiteral("1 = 1"), {}};
}

BinSelection BinSelection::records(const QList<qint64>& numbers)
{
    // All numbers travel as one JSON text parameter that json_each expands. For example, 3 and 8
    // become [3,8], and an empty list matches nothing.
    QJsonArray list;
    for (qint64 n : numbers)
        list.append(n);
    return {QStringLiteral("trash_no in (select value from json_each(:bin_numbers))"),
            {{"bin_numbers", QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact))}}};
}

BinSelection BinSelection::deletedBefore(const QDateTime& moment)
{
    return {QStringLiteral("deleted_at < :bin_before"), {{"bin_before", moment}}};
}

BinRestore restoreFromBin(AppContext& ctx, const BinSelection& selection)
{
    Database& db = ctx.db();
    BinRestore outcome;
    Transaction tx(db);
    // restored counts every chosen bin row, of any kind.
    const int count =
        db.scalar(QStringLiteral("select count(1) from t_trash where %1").arg(selection.where), selection.params)
            .toInt();
    if (count == 0) {
        outcome.result = BinRestore::Result::NothingChosen;
        return outcome;
    }
    // A taken diary day stops the whole restore before anything is inserted, and the day goes back
    // as the detail.
    const QString day = takenDiaryDay(db, selection);
    if (!day.isEmpty()) {
        outcome.result = BinRestore::Result::DiaryTaken;
        outcome.detail = day;
        return outcome;
    }
    for (const KindSpec& spec : kKinds) {
        outcome.renumbered += renumberTaken(db, spec, selection);
        const QString set = chosen(spec, selection);
        const QString insert = QStringLiteral("insert into %1 (%2) select %2 from %3 where trash_no in %4"
                                              " order by trash_no")
                                   .arg(QLatin1String(spec.table), columnList(spec.table), mirrorOf(spec.table), set);
        // Many rows of a book: their month totals go in by group.
        const bool ledger = spec.kind == BinKind::Payout || spec.kind == BinKind::Income;
        // Only payout and income count their chosen rows. For example, 250 chosen payouts take the
        // grouped path, and 150 take the plain insert.
        const qint64 rows = ledger ? db.scalar(QStringLiteral("select count(1) from t_trash where kind = '%1' and (%2)")
                                                   .arg(QLatin1String(spec.code), selection.where),
                                               selection.params)
                                         .toLongLong()
                                   : 0;
        if (rows >= 200) {
            // The insert runs between this object's construction and finish; its name is the table
            // without its first two characters.
            MonthTotalsBulkInsert grouped(db, QLatin1String(spec.table).mid(2));
            db.exec(insert, selection.params);
            grouped.finish();
        } else {
            db.exec(insert, selection.params);
        }
        if (spec.kind == BinKind::Debt)
            restoreRelations(db, spec, selection);
        // An entry of an undone import brings its transaction back, so the
        // bill does not book it twice; one booked again since stays.
        if (ledger)
            db.exec(QStringLiteral("insert or ignore into t_import_record (%1) select %1 from t_trash_import_record"
                                   " where trash_no in %2")
                        .arg(QLatin1String(kImportRecordColumns), set),
                    selection.params);
    }
    // Its batch stands again, and can be undone again.
    db.exec(QStringLiteral("update t_import_batch set undone_at = null where batch_no in"
                           " (select batch_no from t_trash where batch_no is not null and (%1))")
                .arg(selection.where),
            selection.params);
    // Drops the restored records' bin and mirror rows, using the same selection.
    emptyBin(db, selection);
    tx.commit();
    outcome.result = BinRestore::Result::Restored;
    outcome.restored = count;
    return outcome;
}

int emptyBin(Database& db, const BinSelection& selection)
{
    Transaction tx(db);
    // The mirrors are deleted before t_trash because this subquery reads t_trash, and would match
    // nothing once those rows were gone.
    const QString set = QStringLiteral("(select trash_no from t_trash where %1)").arg(selection.where);
    for (const KindSpec& spec : kKinds)
        db.exec(QStringLiteral("delete from %1 where trash_no in %2").arg(mirrorOf(spec.table), set), selection.params);
    db.exec(QStringLiteral("delete from %1 where trash_no in %2").arg(mirrorOf(kRelationTable), set),
            selection.params);
    db.exec(QStringLiteral("delete from t_trash_import_record where trash_no in %1").arg(set), selection.params);
    db.exec(QStringLiteral("delete from t_trash where %1").arg(selection.where), selection.params);
    // Read right after the t_trash delete, so only bin records are counted.
    const int emptied = db.changes();
    tx.commit();
    return emptied;
}

QString binListSql()
{
    // Newest deletions first, with ties broken by the higher trash number; the amount is rounded
    // to two places as amt.
    return QStringLiteral("select trash_no, book, rec_date, item, round(amount, 2) as amt, remark, deleted_at, how,"
                          " record_no, kind, account_cd from t_trash order by deleted_at desc, trash_no desc");
}

int binKeepDays(const AppContext& ctx)
{
    bool number = false;
    const int days = ctx.settings().GetIniValue(QStringLiteral("trash"), QStringLiteral("keepDays")).toInt(&number);
    // A value that is not a number or lies outside 1 to kMaxBinKeepDays gives 30. For example, 0
    // or abc gives 30.
    return number && days >= 1 && days <= kMaxBinKeepDays ? days : 30;
}

} // namespace velkin
