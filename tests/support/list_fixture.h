/*
 * Helpers that build a small list table, t_demo, and its column settings rows in t_sys_field
 * through a Database, for tests of the list framework. A test wraps its Database in DemoList and
 * calls create() before row(), generate() or any query on kDemoSql. It then adds settings with
 * field() or standardFields(). Every settings row is keyed by kDemoTable and kDemoModule, so code
 * that looks the settings up must be given those same two values.
 */
#pragma once

#include "data/database.h"

#include <QDateTime>
#include <QString>

namespace velkin::test {

// A small ledger-like list for the list framework's tests: table t_demo,
// its settings rows under table "T_DEMO", module "900".
inline const QString kDemoTable = QStringLiteral("T_DEMO");
inline const QString kDemoModule = QStringLiteral("900");
// The columns in the order create() declares them, so this select and the positional insert in
// row() line up column for column.
inline const QString kDemoSql = QStringLiteral(
    "select demo_no, create_date, demo_date, item_name, amt, member_name, user_name, remark from t_demo");

// A reference, not a copy: the Database must outlive the DemoList.
struct DemoList {
    Database& db;

    void create() const
    {
        db.exec(QStringLiteral("create table t_demo (demo_no text, create_date text, demo_date text,"
                               " item_name text, amt real, member_name text, user_name text, remark text)"));
    }

    // A positional insert, so the values must follow create()'s column order; user_name is always
    // the fixed administrator name.
    void row(const QString& no, const QString& created, const QString& date, const QString& item, double amount,
             const QString& member = QStringLiteral("爸爸"), const QString& remark = QString()) const
    {
        db.exec(QStringLiteral("insert into t_demo values (:p1, :p2, :p3, :p4, :p5, :p6, '系统管理员', :p7)"),
                {{"p1", no}, {"p2", created}, {"p3", date}, {"p4", item}, {"p5", amount}, {"p6", member},
                 {"p7", remark}});
    }

    // Settings rows: title, field, width, shown, position.
    void field(const QString& fieldName, const QString& title, int width, bool shown, int sort) const
    {
        db.exec(QStringLiteral("insert into t_sys_field (table_name, module_cd, field_name, display_name,"
                               " column_width, display_flag, sort) values (:p1, :p2, :p3, :p4, :p5, :p6, :p7)"),
                {{"p1", kDemoTable}, {"p2", kDemoModule}, {"p3", fieldName}, {"p4", title}, {"p5", width},
                 {"p6", shown ? 1 : 0}, {"p7", sort}});
    }

    // Seven columns at positions 1 to 7 in table order; member_name and remark are stored as
    // hidden (display_flag 0).
    void standardFields() const
    {
        field(QStringLiteral("demo_no"), QStringLiteral("编号"), 75, true, 1);
        field(QStringLiteral("create_date"), QStringLiteral("录入时间"), 140, true, 2);
        field(QStringLiteral("demo_date"), QStringLiteral("日期"), 90, true, 3);
        field(QStringLiteral("item_name"), QStringLiteral("科目"), 120, true, 4);
        field(QStringLiteral("amt"), QStringLiteral("金额"), 80, true, 5);
        field(QStringLiteral("member_name"), QStringLiteral("对象"), 80, false, 6);
        field(QStringLiteral("remark"), QStringLiteral("备注"), 200, false, 7);
    }

    // n generated rows: demo_no "D<i>" (i from 1), amount i, dates walking
    // back from 2026-12-13.
    void generate(int n) const
    {
        // The recursive CTE counts i from 1 to n, and the final filter keeps only i <= n, so n of
        // zero or less inserts nothing. Dates step back i % 3650 days, so i = 3651 lands one day
        // back again; items repeat every 50 rows and members every 6.
        db.exec(QStringLiteral(
                    "insert into t_demo with recursive k(i) as (select 1 union all select i + 1 from k where i < :p1)"
                    " select 'D' || i, date('2026-12-13', '-' || (i % 3650) || ' days') || ' 12:00:00',"
                    " date('2026-12-13', '-' || (i % 3650) || ' days'), '科目' || (i % 50), i,"
                    " '成员' || (i % 6), '系统管理员', '备注' || i from k where i <= :p1"),
                {{"p1", n}});
    }
};

} // namespace velkin::test
