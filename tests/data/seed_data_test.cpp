/*
 * Checks the rows that insertSeedRows writes into a fresh book: the system account, fixed item
 * codes and families, pick lists, the finance item code scheme, counters, the backup schedule and
 * grid field definitions. A Book makes a temporary on-disk database with the schema only. The main
 * suite seeds one such book once with a fixed hash and time and shares it read-only. The
 * transaction tests each build their own Book to check that seeding joins the caller's transaction
 * and undoes everything when it fails. The rows, column and count helpers turn queries with named
 * parameters into strings and integers for comparison.
 */
#include "data/seed_data.h"

#include "data/database.h"
#include "data/schema.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace velkin {
namespace {

// Fixed hash text that the seeding must store unchanged as the account password. The test compares
// the column against it verbatim.
const QString kHash = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2g");
// Fixed seeding time. Its date, 2026-12-13, is what the backup schedule's begin date is checked
// against.
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0, 5));

// Binds the named parameters, steps through every row and turns each column into a string. A null
// value comes back as a null QString, which the creation-date check relies on.
QList<QStringList> rows(Database& db, const QString& sql, const SqlParams& params = {})
{
    Statement st(db, sql);
    st.bind(params);
    QList<QStringList> result;
    while (st.step()) {
        QStringList row;
        for (int c = 0; c < st.columnCount(); ++c)
            row << st.value(c).toString();
        result << row;
    }
    return result;
}

// Returns the first column of each row that rows returns.
QStringList column(Database& db, const QString& sql, const SqlParams& params = {})
{
    QStringList result;
    for (const QStringList& row : rows(db, sql, params))
        result << row.value(0);
    return result;
}

// Returns the scalar result as an int. Every count(*) check goes through it.
int count(Database& db, const QString& sql, const SqlParams& params = {})
{
    return db.scalar(sql, params).toInt();
}

// A new book on disk with its schema, seeded or not.
struct Book {
    // dir is declared before db, so the directory exists when db is built, and db is destroyed
    // before the directory is removed.
    QTemporaryDir dir;
    Database db;

    // Opens book.db inside the temporary directory and creates the schema, without any seed rows.
    Book()
    {
        db.open(dir.filePath(QStringLiteral("book.db")));
        createSchema(db);
    }
};

// The seeded book is only read by these tests, so it is built once.
class SeedDataTest : public ::testing::Test {
protected:
    // The suite builds the book once, and every test shares it. A test that wrote to it would
    // change what later tests see.
    static void SetUpTestSuite()
    {
        book_ = new Book;
        insertSeedRows(book_->db, kHash, kNow);
    }
    // Deleting the Book closes the database and then removes its temporary directory.
    static void TearDownTestSuite()
    {
        delete book_;
        book_ = nullptr;
    }

    Database& db() { return book_->db; }

    static Book* book_;
};

Book* SeedDataTest::book_ = nullptr;

TEST_F(SeedDataTest, SystemAccountStoresThePasswordHashOnly)
{
    // The system account must be the only account row.
    const auto accounts = rows(db(), "select account_cd, account_name, account_pwd from t_sys_account");
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts[0][0], "ZH_001");
    EXPECT_FALSE(accounts[0][1].isEmpty());
    EXPECT_EQ(accounts[0][2], kHash);
    // The stored column must not contain this plain digit string.
    EXPECT_FALSE(accounts[0][2].contains("907318"));

    // Ledger lists show the account through its twin item row.
    EXPECT_EQ(db().scalar("select item_name from t_sys_item where item_cd = 'ZH_001' "
                          "and item_type_cd = 'ZH'")
                  .toString(),
              accounts[0][1]);
}

TEST_F(SeedDataTest, CodesTheProgramReliesOnExist)
{
    // Leaving the name as nullptr accepts any non-empty name.
    struct Expected {
        const char* code;
        const char* type;
        const char* parent;
        const char* name; // nullptr: any name
    };
    const Expected expected[] = {
        {"SR", "SR", "0", "收入"},       {"ZC", "ZC", "0", "支出"},
        {"ZH_001", "ZH", "ZH", nullptr}, {"CWFS_01", "CWFS", "CWFS", nullptr},
        {"CWFS_02", "CWFS", "CWFS", nullptr},
        {"ZQ_01", "ZQ", "0", "天"}, // the budget lists drop "天" and preselect "月"
        {"ZQ_02", "ZQ", "0", nullptr},   {"ZQ_03", "ZQ", "0", "月"},
        {"ZQ_04", "ZQ", "0", nullptr},   {"ZQ_05", "ZQ", "0", nullptr},
        {"JH_01", "JH", "JH", nullptr},  {"JH_02", "JH", "JH", nullptr},
        {"JH_03", "JH", "JH", nullptr},  {"ZT_01", "ZT", "ZT", nullptr},
        {"CZ_01", "CZ", "CZ", nullptr},  {"CZ_02", "CZ", "CZ", nullptr},
        {"CZ_03", "CZ", "CZ", nullptr},  {"CZ_04", "CZ", "CZ", nullptr},
        {"ZWLX_01", "ZWLX", "ZWLX", nullptr}, {"ZWLX_02", "ZWLX", "ZWLX", nullptr},
        {"ZWLX_03", "ZWLX", "ZWLX", nullptr}, {"ZWLX_04", "ZWLX", "ZWLX", nullptr},
        {"XB_00", "XB", "0", nullptr},   {"XB_01", "XB", "0", "男"},
        {"XB_02", "XB", "0", "女"},      {"XSFS_01", "XSFS", "XSFS", nullptr},
        {"XSFS_02", "XSFS", "XSFS", nullptr},
    };
    // Each code must appear exactly once, with its type and parent, with enable_flag "1" and with
    // a null creation date.
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.code);
        const auto found = rows(db(),
                                "select item_type_cd, parent_item_cd, item_name, enable_flag, "
                                "create_date from t_sys_item where item_cd = :p1",
                                {{"p1", QString::fromUtf8(e.code)}});
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0][0], e.type);
        EXPECT_EQ(found[0][1], e.parent);
        EXPECT_FALSE(found[0][2].isEmpty());
        if (e.name) {
            EXPECT_EQ(found[0][2], QString::fromUtf8(e.name));
        }
        EXPECT_EQ(found[0][3], "1");
        EXPECT_EQ(found[0][4], QString()) << "shipped rows carry no creation time";
    }
}

TEST_F(SeedDataTest, EveryFamilyIsNamedAndEveryItemTypeIsKnown)
{
    // The fifteen item families. Each must have a type row with a non-empty name.
    const QStringList families = {"SR", "ZC",  "ZH", "CWFS", "ZQ",   "JH", "ZT", "CZ",
                                  "ZWLX", "KZ", "HD", "XB",  "XSFS", "CY", "TQ"};
    for (const QString& family : families) {
        SCOPED_TRACE(family.toStdString());
        EXPECT_FALSE(db().scalar("select item_type_name from t_sys_item_type "
                                 "where item_type_cd = :p1",
                                 {{"p1", family}})
                         .toString()
                         .isEmpty());
    }
    // No item may use a type that has no row in t_sys_item_type.
    EXPECT_EQ(count(db(), "select count(*) from t_sys_item a where not exists "
                          "(select 1 from t_sys_item_type b where b.item_type_cd = a.item_type_cd)"),
              0);
    // Equal counts mean no type exists outside this list.
    EXPECT_EQ(count(db(), "select count(*) from t_sys_item_type"), families.size());
    // The diary's weather codes.
    EXPECT_GE(count(db(), "select count(*) from t_sys_item where item_type_cd = 'TQ' "
                          "and parent_item_cd <> '0'"),
              5);
}

TEST_F(SeedDataTest, PickListsHoldTheValuesAndNotTheRoots)
{
    // Returns one family's codes, sorted by code, excluding its root rows (those with parent '0').
    const auto belowRoot = [&](const char* family) {
        return column(db(),
                      "select item_cd from t_sys_item where item_type_cd = :p1 "
                      "and parent_item_cd <> '0' order by item_cd",
                      {{"p1", QString::fromUtf8(family)}});
    };
    // The period codes are root rows themselves, so they are read with parent = '0'.
    EXPECT_EQ(column(db(), "select item_cd from t_sys_item where item_type_cd = 'ZQ' "
                           "and parent_item_cd = '0' order by item_cd"),
              QStringList({"ZQ_01", "ZQ_02", "ZQ_03", "ZQ_04", "ZQ_05"}));
    EXPECT_EQ(belowRoot("ZWLX"), QStringList({"ZWLX_01", "ZWLX_02", "ZWLX_03", "ZWLX_04"}));
    EXPECT_EQ(belowRoot("CZ"), QStringList({"CZ_01", "CZ_02", "CZ_03", "CZ_04"}));
    EXPECT_EQ(belowRoot("XSFS"), QStringList({"XSFS_01", "XSFS_02"}));
    EXPECT_EQ(belowRoot("JH"), QStringList({"JH_01", "JH_02", "JH_03"}));

    // The payment ways hold at least three values, among them CWFS_02, and never the family code
    // itself.
    const QStringList ways = belowRoot("CWFS");
    EXPECT_TRUE(ways.contains("CWFS_02"));
    EXPECT_FALSE(ways.contains("CWFS"));
    EXPECT_GE(ways.size(), 3);
    EXPECT_FALSE(belowRoot("KZ").isEmpty());
    EXPECT_FALSE(belowRoot("HD").isEmpty());

    // The sex list reads the whole family, so it must hold sexes only.
    EXPECT_EQ(column(db(), "select item_name from t_sys_item where item_type_cd = 'XB' "
                           "order by item_cd"),
              QStringList({"未知", "男", "女"}));
}

TEST_F(SeedDataTest, UnusedPickListsFollowTheirWeights)
{
    // Before any use, the payment ways start with cash and the debt types
    // come in their natural order.
    const QString byWeight = "select item_cd from t_sys_item where item_type_cd = :p1 "
                             "and parent_item_cd <> '0' order by sort_height desc";
    // Sorting by sort_height descending, only the first payment way is fixed. The debt types must
    // come back in their full code order.
    EXPECT_EQ(column(db(), byWeight, {{"p1", "CWFS"}}).value(0), "CWFS_01");
    EXPECT_EQ(column(db(), byWeight, {{"p1", "ZWLX"}}),
              QStringList({"ZWLX_01", "ZWLX_02", "ZWLX_03", "ZWLX_04"}));
}

TEST_F(SeedDataTest, FinanceItemsFollowTheCodeScheme)
{
    // Each non-root income or payout item is joined to its parent row. item[6] is the parent's
    // type, which is empty when the parent row is missing.
    const auto items = rows(db(),
                            "select a.item_cd, a.parent_item_cd, a.item_type_cd, a.sort_height, "
                            "a.max_value, a.enable_flag, b.item_type_cd "
                            "from t_sys_item a left join t_sys_item b on b.item_cd = a.parent_item_cd "
                            "where a.item_type_cd in ('SR', 'ZC') and a.parent_item_cd <> '0'");
    // The loop below needs at least twenty such items.
    ASSERT_GE(items.size(), 20);
    const QRegularExpression twoDigits(QStringLiteral("^\\d\\d$"));
    for (const QStringList& item : items) {
        const QString& code = item[0];
        const QString& parent = item[1];
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(item[6], item[2]) << "parent missing or of another type";
        EXPECT_EQ(item[2], code.left(2));
        // Children of a two-letter root such as ZC take the prefix "ZC_". Deeper items take the
        // parent's code itself. Exactly two digits must follow, so parent ZC gives ZC_01 and
        // parent ZC_01 gives ZC_0101.
        const QString prefix = parent.size() == 2 ? parent + "_" : parent;
        EXPECT_TRUE(code.startsWith(prefix));
        EXPECT_TRUE(twoDigits.match(code.mid(prefix.size())).hasMatch());
        // sort_height lies between 0 and 1. max_value must be 0, and the item must be enabled.
        const double weight = item[3].toDouble();
        EXPECT_GE(weight, 0.0);
        EXPECT_LE(weight, 1.0);
        EXPECT_EQ(item[4].toDouble(), 0.0);
        EXPECT_EQ(item[5], "1");
    }

    // Two levels: every first-level item has items below it.
    EXPECT_EQ(count(db(), "select count(*) from t_sys_item a where a.parent_item_cd in ('SR', 'ZC') "
                          "and not exists (select 1 from t_sys_item b "
                          "where b.parent_item_cd = a.item_cd)"),
              0);
    // The opening-balance item is created when first needed, not seeded.
    EXPECT_EQ(count(db(), "select count(*) from t_sys_item where item_cd = 'SR_CS'"), 0);
    // Shipped items are not painted as entered on the day the book was made.
    EXPECT_EQ(count(db(), "select count(*) from t_sys_item where create_date is not null"), 0);
}

TEST_F(SeedDataTest, ItemNamesAreUniqueUnderTheirParentAndSafeForFullNames)
{
    EXPECT_TRUE(rows(db(), "select parent_item_cd, item_name from t_sys_item "
                           "group by parent_item_cd, item_name having count(*) > 1")
                    .isEmpty());
    // Full names are joined with "-->" and cut at "-->nil"; stored names
    // carry no blanks.
    EXPECT_TRUE(column(db(), "select item_cd from t_sys_item where item_name like '% %' "
                             "or item_name like '%-->%' or item_name like '%nil%' "
                             "or item_name = ''")
                    .isEmpty());
}

TEST_F(SeedDataTest, NextGeneratedItemCodesAreFree)
{
    // Any finance item can get children: its next code is its own code plus
    // the counter's next value, the roots' is type + "_" + that value.
    QStringList prefixes = {"ZC_", "SR_"};
    // Every non-root income and payout item code is added as a prefix too, so the next code for
    // its children is checked as well.
    prefixes << column(db(), "select item_cd from t_sys_item where item_type_cd in ('SR', 'ZC') "
                             "and parent_item_cd <> '0'");
    for (const QString& prefix : prefixes) {
        SCOPED_TRACE(prefix.toStdString());
        // Reads the prefix's counter. With a value of 7, next is prefix + "08", for example ZC_08,
        // and that code must not exist yet.
        const int last =
            db().scalar("select curr_value from t_sys_seq where seq_type = :p1", {{"p1", prefix}})
                .toInt();
        const QString next = prefix + QString::number(last + 1).rightJustified(2, QLatin1Char('0'));
        EXPECT_EQ(count(db(), "select count(*) from t_sys_item where item_cd = :p1", {{"p1", next}}),
                  0)
            << next.toStdString();
    }

    // Only those counters and the schedule counter are seeded.
    QSet<QString> allowed(prefixes.cbegin(), prefixes.cend());
    // Besides the item prefixes, only the schedule counter JH may have a row in t_sys_seq.
    allowed << "JH";
    for (const QString& type : column(db(), "select seq_type from t_sys_seq"))
        EXPECT_TRUE(allowed.contains(type)) << type.toStdString();
}

TEST_F(SeedDataTest, OneMonthlyBackupScheduleOwnedByTheSystemAccount)
{
    const auto schedules = rows(db(),
                                "select autoer_no, autoer_type_cd, cyc_unit, cyc_days, begin_date, "
                                "end_date, lately_date, autoer_status, lately_status, account_cd "
                                "from t_sys_autoer");
    // Exactly one schedule row is seeded.
    ASSERT_EQ(schedules.size(), 1);
    const QStringList& s = schedules[0];
    // The schedule has type JH_02 and unit ZQ_03 (the code named 月 above). It runs every 1 unit
    // from the seeding date to 2999-12-31.
    EXPECT_EQ(s[1], "JH_02");
    EXPECT_EQ(s[2], "ZQ_03");
    EXPECT_EQ(s[3], "1");
    EXPECT_EQ(s[4], "2026-12-13");
    EXPECT_EQ(s[5], "2999-12-31");
    // ISO date strings compare in date order, so this checks that the last-run date is not after
    // the begin date.
    EXPECT_LE(s[6], s[4]);
    EXPECT_EQ(s[7], "ZT_01");
    EXPECT_EQ(s[8], "ZT_01");
    // The owning account must exist in t_sys_account.
    EXPECT_EQ(count(db(), "select count(*) from t_sys_account where account_cd = :p1",
                    {{"p1", s[9]}}),
              1);
    // The next schedule number must not collide with this one.
    const int last = db().scalar("select curr_value from t_sys_seq where seq_type = 'JH'").toInt();
    // The number is "JH" followed by the counter's current value, so the counter's next value
    // yields a different number.
    EXPECT_EQ(s[0], "JH" + QString::number(last));
}

TEST_F(SeedDataTest, EveryGridShowsColumnsOfItsStatementInGaplessOrder)
{
    // %1 is replaced by payout or income to give the column names of each ledger's statement.
    const QStringList ledger = {"%1_no",          "create_date",  "%1_date",      "full_item_name",
                                "%1_amt",         "member_name",  "account_name", "%1_remark",
                                "%1_item_cd",     "finance_way_name", "weekDay"};
    const auto ledgerOf = [&](const QString& prefix) {
        QStringList columns;
        for (const QString& c : ledger)
            columns << QString(c).replace("%1", prefix);
        return columns;
    };
    const QStringList bank = {"bank_no",  "operate_date",      "create_date", "bank_name",
                              "card_no",  "member_name",       "operate_type_name", "amt",
                              "obj_name", "remark"};
    const QStringList budget = {"budget_cd", "item_name", "item_cd",   "create_date",
                                "cyc_name",  "obj_name",  "budget_amt", "curr_amt",
                                "over_amt",  "over_rate", "warn_flag_name",
                                "enabled_flag_name", "remark"};
    const QStringList debt = {"debt_no",  "create_date", "debt_name",   "debt_date",
                              "debt_type_cd", "debt_type_name", "debt_amt", "obj_cd",
                              "member_name",  "debt_status_name", "remark"};
    const QStringList relation = {"main_debt_no",    "main_debt_name",   "main_debt_type_name",
                                  "main_debt_type_cd", "main_debt_amt",  "main_debt_date",
                                  "second_debt_no",  "second_debt_name", "second_debt_type_cd",
                                  "second_debt_amt", "second_debt_date", "second_debt_type_name"};
    // A grid is a table and module pair. Its field rows may only name columns that the grid's
    // statement returns.
    struct Grid {
        QString table;
        QString module;
        QStringList statementColumns;
    };
    // Payout, income and bank each appear under two modules with the same columns.
    const QList<Grid> grids = {
        {"T_PAYOUT", "4", ledgerOf("payout")},   {"T_PAYOUT", "6", ledgerOf("payout")},
        {"T_INCOME", "3", ledgerOf("income")},   {"T_INCOME", "5", ledgerOf("income")},
        {"T_BANK", "13", bank},                  {"T_BANK", "14", bank},
        {"T_SYS_FINACE_BUDGET", "100", budget},  {"T_DEBT", "101", debt},
        {"T_DEBT_RELATION", "102", relation},
    };

    // Accumulates the field rows of every listed grid, to compare with the table's total count at
    // the end.
    int seen = 0;
    for (const Grid& grid : grids) {
        SCOPED_TRACE((grid.table + " " + grid.module).toStdString());
        const auto fields = rows(db(),
                                 "select field_name, display_name, column_width, display_flag, sort "
                                 "from t_sys_field where table_name = :p1 and module_cd = :p2",
                                 {{"p1", grid.table}, {"p2", grid.module}});
        // Every listed grid needs at least one field row.
        ASSERT_FALSE(fields.isEmpty());
        seen += fields.size();
        QList<int> shownSorts;
        QSet<QString> titles;
        for (const QStringList& f : fields) {
            SCOPED_TRACE(f[0].toStdString());
            EXPECT_TRUE(grid.statementColumns.contains(f[0]));
            EXPECT_FALSE(titles.contains(f[1])) << "titles key the saved layout";
            titles << f[1];
            // Column widths must lie between 40 and 400.
            EXPECT_GE(f[2].toInt(), 40);
            EXPECT_LE(f[2].toInt(), 400);
            // display_flag is either "1", in which case its sort value is collected, or "0".
            if (f[3] == "1")
                shownSorts << f[4].toInt();
            else
                EXPECT_EQ(f[3], "0");
            // Codes of related rows are hidden; the budget number is the row's own key.
            if (f[0].endsWith("_cd") && f[0] != "budget_cd") {
                EXPECT_EQ(f[3], "0") << "code columns are hidden by default";
            }
        }
        // After sorting, the shown columns' sort values must be exactly 1, 2, ..., n. For example,
        // {1,3} fails at the second value, and {1,1} fails as well.
        std::sort(shownSorts.begin(), shownSorts.end());
        ASSERT_FALSE(shownSorts.isEmpty());
        for (int i = 0; i < shownSorts.size(); ++i)
            EXPECT_EQ(shownSorts[i], i + 1);
    }
    // If the counts match, no field row belongs to a grid outside this list.
    EXPECT_EQ(count(db(), "select count(*) from t_sys_field"), seen) << "a grid nobody reads";
}

TEST_F(SeedDataTest, LedgerGridTitlesUseTheirOwnLedgersWord)
{
    // Gathers a table's titles across all of its modules.
    const QString titles = "select display_name from t_sys_field where table_name = :p1";
    const QStringList income = column(db(), titles, {{"p1", "T_INCOME"}});
    const QStringList payout = column(db(), titles, {{"p1", "T_PAYOUT"}});
    EXPECT_TRUE(income.contains("收入金额"));
    EXPECT_TRUE(payout.contains("支出金额"));
    // No income title may contain the payout word, and no payout title the income word.
    EXPECT_TRUE(income.filter("支出").isEmpty());
    EXPECT_TRUE(payout.filter("收入").isEmpty());
}

// ------------------------------------------------------------ transactions

TEST(SeedDataTransaction, FollowsTheCallersTransaction)
{
    // A fresh book that has the schema but has not been seeded.
    Book book;
    {
        // This transaction is never committed. Leaving the scope undoes the seeding, which shows
        // that insertSeedRows writes inside the caller's transaction instead of committing its
        // own.
        Transaction outer(book.db);
        insertSeedRows(book.db, kHash, kNow);
        EXPECT_GT(count(book.db, "select count(*) from t_sys_item"), 0);
    } // not committed
    EXPECT_EQ(count(book.db, "select count(*) from t_sys_item"), 0);
    EXPECT_EQ(count(book.db, "select count(*) from t_sys_account"), 0);
}

TEST(SeedDataTransaction, AFailureHalfwayLeavesNothingBehind)
{
    Book book;
    // A schedule numbered like the backup schedule makes the seeding fail
    // after the items were written.
    book.db.exec("insert into t_sys_autoer (autoer_no, autoer_type_cd) values ('JH1', 'JH_01')");

    // After the failure there are no items, accounts or counters, so everything written before the
    // clash was undone.
    EXPECT_THROW(insertSeedRows(book.db, kHash, kNow), DbError);
    EXPECT_EQ(count(book.db, "select count(*) from t_sys_item"), 0);
    EXPECT_EQ(count(book.db, "select count(*) from t_sys_account"), 0);
    EXPECT_EQ(count(book.db, "select count(*) from t_sys_seq"), 0);

    // The book is usable afterwards.
    book.db.exec("delete from t_sys_autoer");
    insertSeedRows(book.db, kHash, kNow);
    // That second run writes the backup schedule.
    EXPECT_EQ(count(book.db, "select count(*) from t_sys_autoer where autoer_type_cd = 'JH_02'"), 1);
}

} // namespace
} // namespace velkin
