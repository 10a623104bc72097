/*
 * Writes rows straight into the book's tables so tests can build a small book in a few calls. Each
 * writer runs one insert through the borrowed Database with named parameters p1 to pN. Defaults
 * fill in the usual account ZH_001, member CY1 and creation stamps derived from the row's own
 * date.
 */
#pragma once

#include "data/database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace velkin::test {

// Terse row writers for building small books in tests.
struct BookFixture {
    // Borrowed, not owned; the Database must outlive the fixture.
    Database& db;

    void item(const QString& code, const QString& name, const QString& parent,
              double weight = 0, int enabled = 1) const
    {
        // The item type is the first two characters of the code, so "ZC_90" gets the type "ZC".
        db.exec(QStringLiteral("insert into t_sys_item (item_cd, item_name, parent_item_cd, item_type_cd,"
                               " sort_height, enable_flag) values (:p1, :p2, :p3, :p4, :p5, :p6)"),
                {{"p1", code}, {"p2", name}, {"p3", parent}, {"p4", code.left(2)},
                 {"p5", weight}, {"p6", enabled}});
    }

    void member(const QString& code, const QString& name, int enabled = 1) const
    {
        db.exec(QStringLiteral("insert into t_sys_family (member_cd, member_name, enable_flag)"
                               " values (:p1, :p2, :p3)"),
                {{"p1", code}, {"p2", name}, {"p3", enabled}});
    }

    // side "payout" or "income".
    void entry(const QString& side, const QString& no, const QDate& date, const QString& item,
               double amount, const QString& account = QStringLiteral("ZH_001"),
               const QDateTime& created = QDateTime(), const QString& member = QStringLiteral("CY1"),
               const QString& way = QStringLiteral("CWFS_01"), const QString& isAuto = QStringLiteral("0")) const
    {
        // With no creation time given, the stamp is noon on the entry date. Tests that sort or
        // filter by creation time must pass one explicitly.
        const QDateTime stamp = created.isValid() ? created : QDateTime(date, QTime(12, 0));
        // The side names both the table and its column prefix, so "payout" writes to t_payout with
        // columns such as payout_no and payout_amt.
        db.exec(QStringLiteral("insert into t_%1 (%1_no, %1_date, %1_item_cd, %1_amt, %1_account_cd,"
                               " %1_obj_cd, finance_way_cd, isauto, create_date)"
                               " values (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9)")
                    .arg(side),
                {{"p1", no}, {"p2", date}, {"p3", item}, {"p4", amount}, {"p5", account},
                 {"p6", member}, {"p7", way}, {"p8", isAuto}, {"p9", stamp}});
    }

    void bankAccount(const QString& code, const QString& name, const QString& cardNo,
                     const QString& holder = QStringLiteral("CY1")) const
    {
        // Bank accounts are always written enabled; there is no parameter to disable one.
        db.exec(QStringLiteral("insert into t_sys_bank (bank_cd, bank_name, card_no, member_cd, enable_flag)"
                               " values (:p1, :p2, :p3, :p4, 1)"),
                {{"p1", code}, {"p2", name}, {"p3", cardNo}, {"p4", holder}});
    }

    // A movement saved on `created` (the operation date when not given).
    void movement(const QString& no, const QString& bankCd, const QDate& date, const QString& type, double amount,
                  const QString& member = QStringLiteral("CY1"), const QString& remark = QString(),
                  const QString& account = QStringLiteral("ZH_001"), const QDate& created = QDate()) const
    {
        // create_date falls back to the operation date when created is invalid, so both dates
        // match unless a test sets them apart.
        db.exec(QStringLiteral("insert into t_bank (bank_no, bank_cd, account_cd, create_date, operate_date,"
                               " operate_type_cd, amt, obj_cd, remark)"
                               " values (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9)"),
                {{"p1", no}, {"p2", bankCd}, {"p3", account}, {"p4", created.isValid() ? created : date},
                 {"p5", date}, {"p6", type}, {"p7", amount}, {"p8", member}, {"p9", remark}});
    }

    void hit(const QString& module, const QString& code, const QDateTime& when,
             const QString& account = QStringLiteral("ZH_001")) const
    {
        db.exec(QStringLiteral("insert into t_item_hit (module_cd, item_cd, account_cd, hit_date)"
                               " values (:p1, :p2, :p3, :p4)"),
                {{"p1", module}, {"p2", code}, {"p3", account}, {"p4", when}});
    }
};

} // namespace velkin::test
