#include "data/schema.h"

#include "data/database.h"
#include "data/date_utils.h"
#include "data/failure_report.h"
#include "data/month_totals.h"
#include "data/query.h"
#include "data/recycle_bin.h"
#include "data/sqlite_reason.h"

#include <QElapsedTimer>
#include <QHash>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>

namespace velkin {

namespace {

// Dates are stored as 'yyyy-MM-dd' text and date-times as
// 'yyyy-MM-dd HH:mm:ss' (local time): they compare, cut and index as text.
const char* const kTables = R"SQL(
create table t_income (
    income_no          text primary key,
    income_date        text,
    income_account_cd  text,
    income_item_cd     text,
    income_amt         real,
    income_obj_cd      text,
    income_remark      text,
    isauto             text default '0',
    finance_way_cd     text,
    create_date        text default (datetime('now','localtime'))
);
create table t_payout (
    payout_no          text primary key,
    payout_date        text,
    payout_account_cd  text,
    payout_item_cd     text,
    payout_amt         real,
    payout_obj_cd      text,
    payout_remark      text,
    isauto             text default '0',
    finance_way_cd     text,
    create_date        text default (datetime('now','localtime'))
);
create table t_sys_item (
    item_cd            text primary key,
    item_name          text,
    parent_item_cd     text,
    item_type_cd       text,
    max_value          real default 0,
    sort_height        real default 0,
    item_remark        text,
    create_date        text,
    enable_flag        integer default 1
);
create table t_sys_item_type (
    item_type_cd       text primary key,
    item_type_name     text
);
create table t_sys_family (
    member_cd          text primary key,
    member_name        text,
    create_date        text,
    sex_cd             text,
    member_relation_cd text,
    birthDay           text,
    enable_flag        integer default 1,
    remark             text
);
create table t_sys_account (
    account_cd         text primary key,
    account_name       text,
    account_pwd        text
);
create table t_sys_seq (
    seq_type           text primary key,
    curr_value         integer
);
create table t_item_hit (
    module_cd          text,
    item_cd            text,
    account_cd         text,
    hit_date           text default (datetime('now','localtime'))
);
create table t_sys_field (
    table_name         text,
    module_cd          text,
    field_name         text,
    display_name       text,
    column_width       integer,
    display_flag       integer,
    sort               integer
);
create table t_sys_autoer (
    autoer_no          text primary key,
    autoer_name        text,
    item_cd            text,
    item_type_cd       text,
    create_date        text,
    begin_date         text,
    end_date           text,
    lately_date        text,
    lately_status      text,
    cyc_unit           text,
    cyc_days           integer,
    run_days           integer,
    pause_days         integer,
    autoer_status      text,
    account_cd         text,
    amt                real,
    obj_cd             text,
    remark             text,
    autoer_type_cd     text,
    finance_way_cd     text
);
create table t_copy_status (
    coyp_date          text,
    item_type_cd       text,
    item_cd            text,
    isCoyp             text
);
create table t_sys_warn (
    warn_no            text primary key,
    warn_name          text,
    create_date        text,
    item_cd            text,
    begin_date         text,
    end_date           text,
    account_cd         text,
    cyc_unit           text,
    amt                real,
    warn_way_flag      text,
    status             text,
    remark             text,
    first_warn_flag    text,
    obj_cd             text,
    warn_again_flag    text,
    warned_flag        integer default 0
);
create table t_sys_insert_warn (
    item_cd            text,
    warn_month         text,
    warn_flag          text
);
create table t_sys_bank (
    bank_cd            text primary key,
    account_cd         text,
    create_date        text,
    card_no            text,
    bank_name          text,
    accrual_rate       real,
    member_cd          text,
    valid_date         text,
    card_type_cd       text,
    card_atrribute_cd  text,
    enable_flag        integer default 1,
    remark             text
);
create table t_bank (
    bank_no            text primary key,
    bank_cd            text,
    account_cd         text,
    create_date        text,
    operate_date       text,
    operate_type_cd    text,
    amt                real,
    obj_cd             text,
    remark             text
);
create table t_sys_finace_budget (
    budget_cd          text primary key,
    item_cd            text,
    create_date        text,
    cyc_cd             text,
    obj_cd             text,
    budget_amt         real,
    warn_flag          integer,
    enabled_flag       integer,
    remark             text
);
create table t_debt (
    debt_no            text primary key,
    debt_type_cd       text,
    debt_name          text,
    debt_date          text,
    create_date        text,
    debt_amt           real,
    debt_status_cd     text,
    account_cd         text,
    obj_cd             text,
    remark             text
);
create table t_debt_relation (
    rela_no            text primary key,
    main_debt_no       text,
    second_debt_no     text,
    remark             text
);
create table t_diary (
    diary_no           text primary key,
    diary_date         text,
    diary_name         text,
    weather_cd         text,
    content            text,
    remark             text,
    account_cd         text
);
create table t_sys_months (
    year_month         text primary key
);
create table t_sys_days (
    day1               text primary key
);
)SQL";

// What the lists, searches and analyses filter and join on. The date
// indexes also carry account and amount, so a period's count and sum are
// read from the index alone; the account indexes likewise for one
// account's period, also by item and member (the analyses), and they give
// its rows in the lists' order. The
// entered indexes find one account's rows entered in a period (the ledger
// windows) and total them by money date without reading the rows; the
// created_item indexes count the items entered lately (the entry hints),
// and the usage index an account's recent picks, without reading rows.
// "if not exists": an existing book gets the indexes it lacks when opened.
const char* const kIndexes = R"SQL(
create index if not exists ix_payout_date     on t_payout (payout_date, create_date, payout_account_cd, payout_amt);
create index if not exists ix_payout_created_item on t_payout (create_date, payout_item_cd);
create index if not exists ix_payout_by_account on t_payout (payout_account_cd, payout_date, create_date, payout_no, payout_amt, payout_item_cd, payout_obj_cd);
create index if not exists ix_payout_item     on t_payout (payout_item_cd);
create index if not exists ix_payout_entered  on t_payout (payout_account_cd, create_date, payout_date, payout_amt);
create index if not exists ix_income_date     on t_income (income_date, create_date, income_account_cd, income_amt);
create index if not exists ix_income_created_item on t_income (create_date, income_item_cd);
create index if not exists ix_income_by_account on t_income (income_account_cd, income_date, create_date, income_no, income_amt, income_item_cd, income_obj_cd);
create index if not exists ix_income_item     on t_income (income_item_cd);
create index if not exists ix_income_entered  on t_income (income_account_cd, create_date, income_date, income_amt);
create index if not exists ix_item_parent     on t_sys_item (parent_item_cd);
create index if not exists ix_item_type       on t_sys_item (item_type_cd, parent_item_cd);
create index if not exists ix_item_hit_usage  on t_item_hit (module_cd, account_cd, hit_date, item_cd);
create index if not exists ix_item_hit_item   on t_item_hit (item_cd);
create index if not exists ix_field           on t_sys_field (table_name, module_cd);
create index if not exists ix_bank_date       on t_bank (operate_date);
create index if not exists ix_bank_balance    on t_bank (bank_cd, operate_type_cd, amt);
create index if not exists ix_bank_account_order on t_bank (account_cd, operate_date, create_date, bank_no, operate_type_cd, amt);
create index if not exists ix_copy_status     on t_copy_status (coyp_date, item_type_cd);
create index if not exists ix_autoer_type     on t_sys_autoer (autoer_type_cd, account_cd);
create index if not exists ix_warn_account    on t_sys_warn (account_cd);
create index if not exists ix_diary_date      on t_diary (account_cd, diary_date);
)SQL";

// Bringing statements in: where each imported transaction was booked (so
// that none is booked twice, and a counterpart's usual item is known), the
// rules that pick an item by keyword, and the column choices of banks' CSV
// exports.
const char* const kImportTables = R"SQL(
create table if not exists t_import_record (
    source             text not null,
    trans_no           text not null,
    account_cd         text not null,
    book               text not null,
    entry_no           text not null,
    counterpart        text not null default '',
    item_cd            text not null default '',
    import_date        text,
    fingerprint        text not null default '',
    primary key (source, trans_no)
) without rowid;
create index if not exists ix_import_counterpart on t_import_record (account_cd, book, counterpart, item_cd);
-- One run of an import: its file, who booked it, and what went to each
-- book; undone_at is set when the run was taken back.
create table if not exists t_import_batch (
    batch_no           integer primary key autoincrement,
    source             text not null,
    file_name          text not null default '',
    import_date        text not null,
    account_cd         text not null,
    payout_cnt         integer not null default 0,
    payout_amt         real not null default 0,
    income_cnt         integer not null default 0,
    income_amt         real not null default 0,
    undone_at          text
);
create table if not exists t_import_rule (
    rule_no            integer primary key,
    book               text not null default '',
    field              text not null,
    keyword            text not null,
    item_cd            text not null,
    obj_cd             text not null default '',
    sort_order         integer not null default 0
);
create table if not exists t_import_bank_format (
    format_name        text primary key,
    date_col           text not null default '',
    amount_col         text not null default '',
    debit_col          text not null default '',
    credit_col         text not null default '',
    counterpart_col    text not null default '',
    remark_col         text not null default '',
    trans_col          text not null default ''
);
)SQL";

// Columns the import tables gained after their first version, with what
// fills them in a book made before: a rule belongs to the book of its item.
struct AddedColumn {
    // Table to alter, as it is named in kImportTables.
    const char* table;
    const char* column;
    // Text put after the column name in "alter table … add column", so its type, constraint and
    // default.
    const char* definition;
    // SQL run once, right after the column is added, to fill the rows that existed before; null
    // when the definition's default is enough.
    const char* fill;
};
// The fill for t_import_rule.book runs only on rows still at '' and looks up the rule's item: an
// item of type 'SR' makes the rule 'income', any other type or an item no longer found makes it
// 'payout'.
const AddedColumn kAddedImportColumns[] = {
    {"t_import_record", "fingerprint", "text not null default ''", nullptr},
    {"t_import_record", "batch_no", "integer", nullptr},
    {"t_import_rule", "book", "text not null default ''",
     "update t_import_rule set book = case when (select item_type_cd from t_sys_item"
     " where item_cd = t_import_rule.item_cd) = 'SR' then 'income' else 'payout' end where book = ''"},
};

// Each column is probed on its own, so a book that has some of them gets only the rest, and a fill
// runs only in the call that adds its column, never on rows of a book that already had it.
void addMissingImportColumns(Database& db)
{
    for (const AddedColumn& added : kAddedImportColumns) {
        const QVariant present = db.scalar(
            QStringLiteral("select count(1) from pragma_table_info(:p1) where name = :p2"),
            {{"p1", QString::fromLatin1(added.table)}, {"p2", QString::fromLatin1(added.column)}});
        if (present.toInt() > 0)
            continue;
        // Names cannot be bound as parameters, so they are spliced in; they come only from the
        // constant table above.
        db.exec(QStringLiteral("alter table %1 add column %2 %3")
                    .arg(QLatin1String(added.table), QLatin1String(added.column), QLatin1String(added.definition)));
        if (added.fill)
            db.exec(QString::fromLatin1(added.fill));
    }
    // Both indexes name columns added by the loop (fingerprint, batch_no) that kImportTables does
    // not create, so they must come after it.
    db.exec(QStringLiteral("create index if not exists ix_import_fingerprint on t_import_record (source, fingerprint)"));
    db.exec(QStringLiteral("create index if not exists ix_import_batch on t_import_record (batch_no, book, entry_no)"));
}

// Indexes of earlier versions that a wider one above now serves.
const char* const kRetiredIndexes = R"SQL(
drop index if exists ix_item_hit;
drop index if exists ix_payout_created;
drop index if exists ix_income_created;
drop index if exists ix_payout_account;
drop index if exists ix_income_account;
drop index if exists ix_bank_account;
drop index if exists ix_payout_account_order;
drop index if exists ix_income_account_order;
drop index if exists ix_bank_card;
)SQL";

// Every day and month an entry may carry (:first to :last); "or ignore"
// keeps those a book already has.
const char* const kCalendarDays = R"SQL(
insert or ignore into t_sys_days (day1)
with recursive d(x) as (select :first union all
                        select date(x, '+1 day') from d where x < :last)
select x from d;
)SQL";
// Months are taken from the days already present: substr(day1, 1, 7) turns '2000-01-31' into
// '2000-01', and distinct with "or ignore" adds each month once whatever days an older book held.
const char* const kCalendarMonths = R"SQL(
insert or ignore into t_sys_months (year_month)
select distinct substr(day1, 1, 7) from t_sys_days order by 1;
)SQL";

// Built on the first call and kept for the process's life, so every later fill and check uses the
// same bounds; ISODate gives the 'yyyy-MM-dd' text the tables store, which the recursive query
// compares as text.
const SqlParams& calendarRange()
{
    static const SqlParams range{{"first", firstEntryDate().toString(Qt::ISODate)},
                                 {"last", lastEntryDate().toString(Qt::ISODate)}};
    return range;
}

// Days must go in before months, as the month insert reads t_sys_days; the recursive query
// includes both ends, e.g. first 2000-01-01 and last 2000-01-03 give three rows.
void fillCalendar(Database& db)
{
    db.exec(QString::fromUtf8(kCalendarDays), calendarRange());
    db.exec(QString::fromUtf8(kCalendarMonths));
}

// A book made when the tables covered fewer years gets the rest.
void extendCalendar(Database& db)
{
    // Only both end days and their months are looked up: a book holding all four counts as
    // covered, and days missing between them are not searched for.
    const bool covered =
        db.scalar(QStringLiteral("select exists(select 1 from t_sys_days where day1 = :first)"
                                 " and exists(select 1 from t_sys_days where day1 = :last)"
                                 " and exists(select 1 from t_sys_months where year_month = substr(:first, 1, 7))"
                                 " and exists(select 1 from t_sys_months where year_month = substr(:last, 1, 7))"),
                  calendarRange())
            .toBool();
    // The full fill is repeated rather than only the gap; "or ignore" makes the days and months
    // already present cost nothing but the lookup.
    if (!covered)
        fillCalendar(db);
}

} // namespace

namespace {

// Table name -> its column names, all lower case, read from kTables.
const QHash<QString, QSet<QString>>& bookColumns()
{
    // The lambda runs once, on the first call; the regular expressions are static too, so the
    // parse is never redone.
    static const QHash<QString, QSet<QString>> columns = [] {
        // Captures a table's name and its body up to the first line that starts with ");",
        // non-greedy across lines, so every table in kTables must close that way to be parsed
        // alone.
        static const QRegularExpression table(QStringLiteral(R"(create table (\w+) \((.*?)\n\);)"),
                                              QRegularExpression::DotMatchesEverythingOption);
        // The first word of each indented line that is followed by a type word is taken as a
        // column name, e.g. "    income_no          text primary key" gives income_no.
        static const QRegularExpression column(QStringLiteral(R"(^\s+(\w+)\s+\w)"),
                                               QRegularExpression::MultilineOption);
        QHash<QString, QSet<QString>> out;
        for (const auto& t : table.globalMatch(QString::fromUtf8(kTables))) {
            // operator[] makes an entry even for a table whose body yields no column, so every
            // created table is listed.
            QSet<QString>& names = out[t.captured(1).toLower()];
            for (const auto& c : column.globalMatch(t.captured(2)))
                names.insert(c.captured(1).toLower());
        }
        return out;
    }();
    return columns;
}

// Lower-cased so that table and column names compare with the lower-case map whatever case the
// file uses.
QString text(sqlite3_stmt* st, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column))).toLower();
}

} // namespace

QSet<QString> bookTableNames()
{
    QSet<QString> names;
    for (auto it = bookColumns().cbegin(); it != bookColumns().cend(); ++it)
        names.insert(it.key());
    return names;
}

// QSet gives its values in no fixed order, hence the sort; an unknown table gives an empty list.
QStringList bookTableColumns(const QString& table)
{
    QStringList columns = bookColumns().value(table.toLower()).values();
    columns.sort();
    return columns;
}

// Starts with every expected column marked missing and strikes off each table and column pair the
// file has; extra tables and columns are ignored, so only absence fails. A null handle gives false
// without a reason.
bool holdsBookTables(sqlite3* db, QString* failure)
{
    if (!db)
        return false;
    // Sets `failure` when asked for and returns false, so each read error ends in one expression.
    const auto unreadable = [&] {
        if (failure)
            *failure = sqliteReason(db);
        return false;
    };
    QHash<QString, QSet<QString>> missing = bookColumns();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "select lower(m.name), lower(c.name) from sqlite_master m, pragma_table_info(m.name) c"
                           " where m.type = 'table'",
                           -1, &st, nullptr)
        != SQLITE_OK) {
        // Finalized on this path too; SQLite accepts a statement pointer left null by a failed
        // prepare.
        sqlite3_finalize(st);
        return unreadable();
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Columns of tables that are not the book's find nothing and are skipped.
        const auto table = missing.find(text(st, 0));
        if (table != missing.end())
            table->remove(text(st, 1));
    }
    if (rc != SQLITE_DONE)
        unreadable(); // read while the statement still holds its reason
    sqlite3_finalize(st);
    // Returns only after the statement is finalized, so it is released on a read error as well.
    if (rc != SQLITE_DONE)
        return false;
    // A missing table leaves all its columns behind.
    return std::all_of(missing.cbegin(), missing.cend(), [](const QSet<QString>& left) { return left.isEmpty(); });
}

// Same check on the Database's own handle, without a failure reason.
bool hasEveryTable(Database& db)
{
    return holdsBookTables(db.handle());
}

// One transaction, committed only after user_version is written. The order matters: the plain
// tables come before their indexes, month totals and bin mirrors, and the import tables before the
// columns added to them. The calendar is filled last.
void createSchema(Database& db)
{
    Transaction tx(db);
    db.exec(QString::fromUtf8(kTables));
    db.exec(QString::fromUtf8(kIndexes));
    addMonthTotals(db);
    db.exec(QString::fromUtf8(kImportTables));
    addMissingImportColumns(db);
    addRecycleBin(db);
    fillCalendar(db);
    db.exec(QStringLiteral("pragma user_version = %1").arg(kSchemaVersion));
    tx.commit();
}

namespace {

// Virtual machine steps between two calls of the upgrade's watcher.
constexpr int kUpgradeWatchSteps = 20000;

// Handed to SQLite as a void pointer while it lives on addMissingIndexes' stack; the scope guard
// there removes the handler before it goes away.
struct UpgradeWatch {
    LongWork* work;
    QElapsedTimer clock;
};

// Returning nonzero would make SQLite interrupt the running statement, so 0 is always returned and
// keepGoing's answer is dropped.
int tellUpgradeWatcher(void* data)
{
    auto* watch = static_cast<UpgradeWatch*>(data);
    (void)watch->work->keepGoing(watch->clock.elapsed()); // a half-made upgrade helps nobody: never stopped
    return 0;
}

} // namespace

// Only the index step may fail without failing the whole: its DbError is logged and turned into
// false. A DbError from any later step leaves this function, and the outer transaction is never
// committed.
bool addMissingIndexes(Database& db, LongWork* work)
{
    UpgradeWatch watch{work, {}};
    watch.clock.start();
    // The handler is installed only when there is someone to tell; it fires every
    // kUpgradeWatchSteps virtual machine steps.
    if (work)
        sqlite3_progress_handler(db.handle(), kUpgradeWatchSteps, tellUpgradeWatcher, &watch);
    // Declared before `tx`, so it is destroyed after it: the handler stays in place through the
    // commit or the unwinding of the transaction, and `work` hears finished() on every exit,
    // thrown or not.
    const auto unwatch = qScopeGuard([&] {
        if (!work)
            return;
        sqlite3_progress_handler(db.handle(), 0, nullptr, nullptr);
        work->finished();
    });
    Transaction tx(db);
    bool indexed = true;
    try {
        // An inner transaction of its own, so its failure is caught here while the outer one goes
        // on with the other steps.
        Transaction indexes(db);
        db.exec(QString::fromUtf8(kIndexes));
        // Retired indexes are dropped only after the wider ones were made: if making them throws,
        // this line never runs and the old ones stay.
        db.exec(QString::fromUtf8(kRetiredIndexes));
        indexes.commit();
    } catch (const DbError& e) {
        logDbFailure(e);
        indexed = false;
    }
    // From here on DbError is not caught: the header's promise that these tables and triggers come
    // whole or not at all rests on the outer transaction.
    addMonthTotals(db);
    db.exec(QString::fromUtf8(kImportTables));
    addMissingImportColumns(db);
    addRecycleBin(db);
    extendCalendar(db);
    tx.commit();
    return indexed;
}

} // namespace velkin
