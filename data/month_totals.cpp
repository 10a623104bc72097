#include "data/month_totals.h"

#include "data/database.h"

#include <sqlite3.h>

#include <limits>

namespace velkin {

namespace {

// Amounts in fen, so that sums stay exact: an analysis over whole months
// reads these rather than every entry.
const char* const kMonthTotals = R"SQL(
create table if not exists t_month_total (
    book               text not null,
    account_cd         text not null,
    year_month         text not null,
    item_cd            text not null,
    obj_cd             text not null,
    amt_fen            integer not null default 0,
    cnt                integer not null default 0,
    primary key (book, account_cd, year_month, item_cd, obj_cd)
) without rowid;
-- The budgets' actuals: an item's months, whatever the account.
create index if not exists ix_month_total_item on t_month_total (item_cd, year_month, obj_cd, amt_fen);
)SQL";

// The triggers of one book; %1 is its prefix ("payout", "income").
const char* const kInsertTrigger = R"SQL(
create trigger if not exists tr_%1_total_insert after insert on t_%1 begin
    insert into t_month_total (book, account_cd, year_month, item_cd, obj_cd, amt_fen, cnt)
    values ('%1', ifnull(new.%1_account_cd, ''), substr(ifnull(new.%1_date, ''), 1, 7),
            ifnull(new.%1_item_cd, ''), ifnull(new.%1_obj_cd, ''),
            cast(round(ifnull(new.%1_amt, 0) * 100) as integer), 1)
    on conflict (book, account_cd, year_month, item_cd, obj_cd)
    do update set amt_fen = amt_fen + excluded.amt_fen, cnt = cnt + 1;
end;
)SQL";

// A group whose last row goes is removed, so that a month total always
// stands for rows booked: "nothing last month" is no row at all.
const char* const kDeleteAndUpdateTriggers = R"SQL(
create trigger if not exists tr_%1_total_delete after delete on t_%1 begin
    update t_month_total set amt_fen = amt_fen - cast(round(ifnull(old.%1_amt, 0) * 100) as integer), cnt = cnt - 1
    where book = '%1' and account_cd = ifnull(old.%1_account_cd, '')
      and year_month = substr(ifnull(old.%1_date, ''), 1, 7)
      and item_cd = ifnull(old.%1_item_cd, '') and obj_cd = ifnull(old.%1_obj_cd, '');
    delete from t_month_total
    where book = '%1' and account_cd = ifnull(old.%1_account_cd, '')
      and year_month = substr(ifnull(old.%1_date, ''), 1, 7)
      and item_cd = ifnull(old.%1_item_cd, '') and obj_cd = ifnull(old.%1_obj_cd, '') and cnt <= 0;
end;
create trigger if not exists tr_%1_total_update
after update of %1_date, %1_amt, %1_account_cd, %1_item_cd, %1_obj_cd on t_%1 begin
    update t_month_total set amt_fen = amt_fen - cast(round(ifnull(old.%1_amt, 0) * 100) as integer), cnt = cnt - 1
    where book = '%1' and account_cd = ifnull(old.%1_account_cd, '')
      and year_month = substr(ifnull(old.%1_date, ''), 1, 7)
      and item_cd = ifnull(old.%1_item_cd, '') and obj_cd = ifnull(old.%1_obj_cd, '');
    delete from t_month_total
    where book = '%1' and account_cd = ifnull(old.%1_account_cd, '')
      and year_month = substr(ifnull(old.%1_date, ''), 1, 7)
      and item_cd = ifnull(old.%1_item_cd, '') and obj_cd = ifnull(old.%1_obj_cd, '') and cnt <= 0;
    insert into t_month_total (book, account_cd, year_month, item_cd, obj_cd, amt_fen, cnt)
    values ('%1', ifnull(new.%1_account_cd, ''), substr(ifnull(new.%1_date, ''), 1, 7),
            ifnull(new.%1_item_cd, ''), ifnull(new.%1_obj_cd, ''),
            cast(round(ifnull(new.%1_amt, 0) * 100) as integer), 1)
    on conflict (book, account_cd, year_month, item_cd, obj_cd)
    do update set amt_fen = amt_fen + excluded.amt_fen, cnt = cnt + 1;
end;
)SQL";

// Adds the totals of the rows after rowid :p1, with the trigger's own
// expressions so that both ways round alike.
const char* const kAddRowsAfter = R"SQL(
insert into t_month_total (book, account_cd, year_month, item_cd, obj_cd, amt_fen, cnt)
select '%1', ifnull(%1_account_cd, ''), substr(ifnull(%1_date, ''), 1, 7), ifnull(%1_item_cd, ''),
       ifnull(%1_obj_cd, ''), sum(cast(round(ifnull(%1_amt, 0) * 100) as integer)), count(1)
from t_%1 where rowid > :p1 group by 2, 3, 4, 5
on conflict (book, account_cd, year_month, item_cd, obj_cd)
do update set amt_fen = amt_fen + excluded.amt_fen, cnt = cnt + excluded.cnt;
)SQL";

QString forBook(const char* sql, const QString& book)
{
    return QString::fromUtf8(sql).arg(book);
}

} // namespace

void addMonthTotals(Database& db)
{
    const bool existed =
        db.scalar(QStringLiteral("select count(1) from sqlite_master where type = 'table' and name = 't_month_total'"))
            .toInt()
        > 0;
    db.exec(QString::fromUtf8(kMonthTotals));
    // Earlier versions kept the groups emptied by deletes and edits.
    const bool keptEmptyGroups =
        existed
        && db.scalar(QStringLiteral("select count(1) from sqlite_master where type = 'trigger'"
                                    " and name = 'tr_payout_total_delete' and sql like '%cnt <= 0%'"))
                   .toInt()
               == 0;
    if (keptEmptyGroups)
        db.exec(QStringLiteral("delete from t_month_total where cnt <= 0"));
    for (const QString& book : {QStringLiteral("payout"), QStringLiteral("income")}) {
        if (keptEmptyGroups) {
            db.exec(QStringLiteral("drop trigger if exists tr_%1_total_delete").arg(book));
            db.exec(QStringLiteral("drop trigger if exists tr_%1_total_update").arg(book));
        }
        db.exec(forBook(kInsertTrigger, book));
        db.exec(forBook(kDeleteAndUpdateTriggers, book));
        if (!existed)
            db.exec(forBook(kAddRowsAfter, book), {{"p1", std::numeric_limits<qint64>::min()}});
    }
}

// New rows take rowids above the largest there is, so the rows written
// between construction and finish() are those after it.
MonthTotalsBulkInsert::MonthTotalsBulkInsert(Database& db, const QString& book)
    : db_(db), book_(book),
      lastRowBefore_(db.scalar(QStringLiteral("select ifnull(max(rowid), 0) from t_%1").arg(book)).toLongLong())
{
    // Outside a transaction a failure halfway would leave the book without
    // its trigger, and every later write out of the totals.
    if (!db.handle() || sqlite3_get_autocommit(db.handle()))
        throw DbError(QStringLiteral("month totals written in bulk outside a transaction"));
    db_.exec(QStringLiteral("drop trigger if exists tr_%1_total_insert").arg(book_));
}

void MonthTotalsBulkInsert::addWritten()
{
    db_.exec(forBook(kAddRowsAfter, book_), {{"p1", lastRowBefore_}});
    lastRowBefore_ = db_.scalar(QStringLiteral("select ifnull(max(rowid), 0) from t_%1").arg(book_)).toLongLong();
}

void MonthTotalsBulkInsert::finish()
{
    addWritten();
    db_.exec(forBook(kInsertTrigger, book_));
}

} // namespace velkin
