/*
 * Fills an installed book with pseudo-random accounts, family members, ledger rows, usage hits and
 * bank rows, all drawn from one fixed-seed generator. The same size and last day therefore give
 * the same book. cachedBookDir reuses a folder that carries its marker file. Otherwise it wipes
 * the folder, installs and opens a book, generates it, checkpoints, closes, and writes the marker
 * last.
 */
#include "bench/book_generator.h"

#include "data/app_context.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/installation.h"
#include "bench/throwing_prompter.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <random>
#include <stdexcept>

namespace velkin::bench {

namespace {

// Takes the items of one type whose codes are exactly 7 characters long. An empty list throws
// because pick(n) takes a remainder by n, and n must not be zero.
QStringList leafItems(Database& db, const char* type)
{
    QStringList codes;
    Statement st(db, QStringLiteral("select item_cd from t_sys_item where item_type_cd = :p1 and length(item_cd) = 7"));
    st.bind({{"p1", QString::fromLatin1(type)}});
    while (st.step())
        codes << st.value(0).toString();
    if (codes.isEmpty())
        throw std::runtime_error("the book has no finance items");
    return codes;
}

} // namespace

int bankRowsOf(const BookSize& size)
{
    // A positive bankRows wins; otherwise it is a tenth of the ledger, e.g. 1,000,000 gives
    // 100,000.
    return size.bankRows > 0 ? size.bankRows : size.ledgerRows / 10;
}

void generateBook(Database& db, const BookSize& size, const QString& lastDay)
{
    // Every draw comes from this one generator in a fixed order. Braced argument lists are
    // evaluated left to right, so that order holds, but adding, removing or reordering any pick
    // call changes the whole book.
    std::mt19937 random(20261213);
    const QDate last = QDate::fromString(lastDay, Qt::ISODate);
    // For last 2026-12-13, first is 2016-12-14 and span is 3652 days (two leap days). pick(span)
    // then gives offsets 0–3651, which stay within first..last.
    const QDate first = last.addYears(-10).addDays(1);
    const int span = int(first.daysTo(last)) + 1;
    auto pick = [&](int n) { return int(random() % unsigned(n)); };

    Transaction tx(db);
    const QStringList accounts{QStringLiteral("ZH_001"), QStringLiteral("ZH_002"), QStringLiteral("ZH_003")};
    // Starts at index 1, so only ZH_002 and ZH_003 are added, each as an account and as an item
    // under 'ZH'. "or ignore" leaves rows that already exist.
    for (int i = 1; i < accounts.size(); ++i) {
        db.exec(QStringLiteral("insert or ignore into t_sys_account (account_cd, account_name, account_pwd) values (:p1, :p2, '')"),
                {{"p1", accounts[i]}, {"p2", QStringLiteral("用户%1").arg(i + 1)}});
        db.exec(QStringLiteral("insert or ignore into t_sys_item (item_cd, item_name, parent_item_cd, item_type_cd, enable_flag)"
                               " values (:p1, :p2, 'ZH', 'ZH', 1)"),
                {{"p1", accounts[i]}, {"p2", QStringLiteral("用户%1").arg(i + 1)}});
    }
    const QStringList names{QStringLiteral("爸爸"), QStringLiteral("妈妈"), QStringLiteral("儿子"),
                            QStringLiteral("女儿"), QStringLiteral("爷爷"), QStringLiteral("奶奶")};
    QStringList members;
    for (int i = 0; i < names.size(); ++i) {
        members << QStringLiteral("CY%1").arg(i + 1);
        db.exec(QStringLiteral("insert or ignore into t_sys_family (member_cd, member_name, sex_cd, enable_flag, create_date)"
                               " values (:p1, :p2, 'XB_00', 1, :p3)"),
                {{"p1", members.last()}, {"p2", names[i]}, {"p3", QDateTime(first, QTime(8, 0))}});
    }
    // Records 6, the number of members just added, under 'CY'.
    db.exec(QStringLiteral("insert or replace into t_sys_seq (seq_type, curr_value) values ('CY', %1)").arg(names.size()));

    const QStringList payoutItems = leafItems(db, "ZC");
    const QStringList incomeItems = leafItems(db, "SR");
    const QStringList ways{QStringLiteral("CWFS_01"), QStringLiteral("CWFS_02"), QStringLiteral("CWFS_03"),
                           QStringLiteral("CWFS_04"), QStringLiteral("CWFS_05")};

    int payoutNo = 0;
    int incomeNo = 0;
    for (int i = 0; i < size.ledgerRows; ++i) {
        const QDate day = first.addDays(pick(span));
        // Most entries are made the same day, some a few days later.
        const QDate entered = std::min(last, day.addDays(pick(10) < 8 ? 0 : pick(5)));
        // Creation times fall between 07:00:00 and 21:59:59.
        const QDateTime created(entered, QTime(7 + pick(15), pick(60), pick(60)));
        // One draw in five is 0, so about four fifths of the rows are payouts.
        const bool payout = pick(5) != 0;
        const QString side = payout ? QStringLiteral("payout") : QStringLiteral("income");
        // Payouts and incomes are numbered separately: ZC1, ZC2… and SR1, SR2….
        const QString no = payout ? QStringLiteral("ZC%1").arg(++payoutNo) : QStringLiteral("SR%1").arg(++incomeNo);
        const QString item = payout ? payoutItems[pick(int(payoutItems.size()))] : incomeItems[pick(int(incomeItems.size()))];
        // Payouts run from 0.01 to 500.00 and incomes from 1.00 to 10000.99.
        const double amount = payout ? (1 + pick(50000)) / 100.0 : (100 + pick(1000000)) / 100.0;
        // The table and column names come from `side` (t_payout/payout_*, t_income/income_*).
        // Seven in ten rows go to ZH_001 and the rest to ZH_002 or ZH_003. A quarter of the rows
        // get a remark, and one in twenty is marked isauto "1".
        db.exec(QStringLiteral("insert into t_%1 (%1_no, %1_date, %1_account_cd, %1_item_cd, %1_amt, %1_obj_cd,"
                               " %1_remark, isauto, finance_way_cd, create_date)"
                               " values (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9, :p10)")
                    .arg(side),
                {{"p1", no}, {"p2", day}, {"p3", accounts[pick(10) < 7 ? 0 : 1 + pick(2)]}, {"p4", item},
                 {"p5", amount}, {"p6", members[pick(int(members.size()))]},
                 {"p7", pick(4) == 0 ? QStringLiteral("备注%1").arg(i) : QString()},
                 {"p8", pick(20) == 0 ? QStringLiteral("1") : QStringLiteral("0")}, {"p9", ways[pick(int(ways.size()))]},
                 {"p10", created}});
        // About one row in ten also logs an item hit for ZH_001, with module "4" for a payout and
        // "3" for an income.
        if (pick(10) == 0)
            db.exec(QStringLiteral("insert into t_item_hit (module_cd, item_cd, account_cd, hit_date) values (:p1, :p2, :p3, :p4)"),
                    {{"p1", payout ? QStringLiteral("4") : QStringLiteral("3")}, {"p2", item}, {"p3", QStringLiteral("ZH_001")},
                     {"p4", created}});
    }
    // Stores the last numbers used on each side.
    db.exec(QStringLiteral("insert or replace into t_sys_seq (seq_type, curr_value) values ('ZC', %1), ('SR', %2)")
                .arg(payoutNo)
                .arg(incomeNo));

    const QStringList banks{QStringLiteral("工商银行"), QStringLiteral("建设银行"), QStringLiteral("招商银行"), QStringLiteral("农业银行")};
    // Adds four banks YHZH1–YHZH4 for ZH_001. Their card numbers run from 6222100000 up, and their
    // members alternate between CY1 and CY2.
    for (int i = 0; i < banks.size(); ++i)
        db.exec(QStringLiteral("insert or ignore into t_sys_bank (bank_cd, account_cd, create_date, card_no, bank_name, member_cd, enable_flag)"
                               " values (:p1, 'ZH_001', :p2, :p3, :p4, :p5, 1)"),
                {{"p1", QStringLiteral("YHZH%1").arg(i + 1)}, {"p2", QDateTime(first, QTime(9, 0))},
                 {"p3", QStringLiteral("6222%1").arg(100000 + i)}, {"p4", banks[i]}, {"p5", members[i % 2]}});
    const int bankRows = bankRowsOf(size);
    // Each bank row picks one of the four banks, an operate type CZ_01–CZ_04 and an amount from
    // 1.00 to 5000.99, at 10:00 on a random day in the span.
    for (int i = 0; i < bankRows; ++i) {
        const QDate day = first.addDays(pick(span));
        db.exec(QStringLiteral("insert into t_bank (bank_no, bank_cd, account_cd, create_date, operate_date, operate_type_cd, amt, obj_cd)"
                               " values (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8)"),
                {{"p1", QStringLiteral("CX%1").arg(i + 1)}, {"p2", QStringLiteral("YHZH%1").arg(1 + pick(int(banks.size())))},
                 {"p3", accounts[pick(10) < 7 ? 0 : 1 + pick(2)]}, {"p4", QDateTime(day, QTime(10, 0))}, {"p5", day},
                 {"p6", QStringLiteral("CZ_0%1").arg(1 + pick(4))}, {"p7", (100 + pick(500000)) / 100.0},
                 {"p8", members[pick(int(members.size()))]}});
    }
    db.exec(QStringLiteral("insert or replace into t_sys_seq (seq_type, curr_value) values ('CX', %1), ('YHZH', %2)")
                .arg(bankRows)
                .arg(banks.size()));
    tx.commit();
    // Runs after the commit so the planner statistics cover all the generated rows.
    db.exec(QStringLiteral("analyze"));
}

QString cachedBookDir(const QString& folder, const BookSize& size)
{
    // The folder name carries both row counts, e.g. {1000000} gives velkin-book-1000000-100000/.
    // The trailing slash is kept because the marker path is built by appending to it.
    const QString dir =
        QDir(folder).filePath(QStringLiteral("velkin-book-%1-%2").arg(size.ledgerRows).arg(bankRowsOf(size)))
        + QLatin1Char('/');
    const QString marker = dir + QStringLiteral("generated.ok");
    // The marker is written only after generation finishes. A run that stopped midway leaves no
    // marker, so its folder is wiped and generated again.
    if (QFile::exists(marker))
        return dir;
    QDir(dir).removeRecursively();
    ThrowingPrompter prompter;
    FixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    AppContext ctx(dir, prompter, clock);
    if (!installMissingFiles(ctx) || !openDatabase(ctx))
        throw std::runtime_error("cannot create the book");
    generateBook(ctx.db(), size);
    // Folds the write-ahead log into the database file and truncates it before closing.
    ctx.db().exec(QStringLiteral("pragma wal_checkpoint(truncate)"));
    ctx.db().close();
    QFile done(marker);
    // Opening for writing creates the empty marker file, which is all that is checked.
    if (!done.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the marker");
    return dir;
}

} // namespace velkin::bench
