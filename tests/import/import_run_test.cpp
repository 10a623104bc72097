/*
 * Tests the statement import path end to end against a test database: rows are turned into
 * choices, booked with importRows, and then read back from the ledger, import record, batch and
 * month-total tables. Bill text is parsed with readPaymentStatement, and files are vetted with
 * readStatementFile. Item rules are learned, ordered, moved and used by proposeItems, and bank
 * formats are saved by name. Most tests share one fixture that seeds three items: two in the ZC
 * book and one in the SR book. Duplicate detection relies on markImported and
 * ImportedTransactions, which look back at earlier imports of the same source.
 */
#include "import/bank_formats.h"
#include "import/import_rules.h"
#include "import/import_run.h"
#include "import/statement_import.h"
#include "data/text_utils.h"
#include "data/schema.h"
#include "support/book_fixture.h"
#include "support/fake_file_dialogs.h"
#include "support/test_context.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace velkin;

namespace {

// Each test gets a fresh TestContext and a BookFixture on its database, so rows booked in one test
// are not seen by another.
class ImportRunTest : public ::testing::Test {
protected:
    test::TestContext t;
    test::BookFixture book{t.db()};

    // These three items are the only item codes most tests book against. Tests that need more add
    // them first.
    void SetUp() override
    {
        book.item(QStringLiteral("ZC_TEST"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
        book.item(QStringLiteral("ZC_CAR"), QStringLiteral("交通"), QStringLiteral("ZC"));
        book.item(QStringLiteral("SR_TEST"), QStringLiteral("工资"), QStringLiteral("SR"));
    }

    // Every row gets the same time, 2026-11-03 12:00, and uses its number as both transactionNo
    // and key. Tests that need distinct days shift the time afterwards.
    static StatementRow row(const QString& no, RowSide side, double amount, const QString& counterpart,
                            const QString& goods = QString())
    {
        StatementRow r;
        r.time = QDateTime(QDate(2026, 11, 3), QTime(12, 0));
        r.transactionNo = no;
        r.key = no;
        r.side = side;
        r.amount = amount;
        r.counterpart = counterpart;
        r.goods = goods;
        return r;
    }
    // Builds a ticked choice that keeps the row's own amount, member CY1 and form of payment
    // CWFS_04 unless another way is given.
    static ImportChoice choose(const StatementRow& r, const QString& item, const QString& way = QStringLiteral("CWFS_04"))
    {
        return ImportChoice{r, true, r.amount, item, QStringLiteral("CY1"), way};
    }
    // The table name is pasted into the SQL text, so callers pass only fixed table names.
    int count(const char* table)
    {
        return t.db().scalar(QStringLiteral("select count(1) from %1").arg(QLatin1String(table))).toInt();
    }
};

// W2's 12.004 is expected to be booked as 12.00, so the payout total is 25.5 + 12.00 = 37.5. W4 is
// unticked and counted in the summary as one row left out.
TEST_F(ImportRunTest, TickedRowsAreBookedOnceWithTheirTransactionKept)
{
    const QList<ImportChoice> choices = {
        choose(row(QStringLiteral("W1"), RowSide::Payout, 25.5, QStringLiteral("美团外卖"), QStringLiteral("午餐")),
               QStringLiteral("ZC_TEST")),
        choose(row(QStringLiteral("W2"), RowSide::Payout, 12.004, QStringLiteral("滴滴出行")), QStringLiteral("ZC_CAR"),
               QStringLiteral("CWFS_02")),
        choose(row(QStringLiteral("W3"), RowSide::Income, 5000, QStringLiteral("某公司")), QStringLiteral("SR_TEST")),
        ImportChoice{row(QStringLiteral("W4"), RowSide::Payout, 3, QStringLiteral("便利店")), false, 3, QString(), {}, {}},
    };
    test::RecordingProgress progress;
    // RecordingProgress lets the test check that importRows reports completion.
    const ImportOutcome first = importRows(t.ctx(), QStringLiteral("wechat"), choices, &progress);
    ASSERT_EQ(first.result, ImportOutcome::Result::Imported);
    EXPECT_EQ(first.payouts, 2);
    EXPECT_EQ(first.incomes, 1);
    EXPECT_DOUBLE_EQ(first.payoutTotal, 37.5);
    // Of the three booked rows the test expects exactly one bank entry.
    EXPECT_EQ(first.bankEntries.size(), 1);
    EXPECT_TRUE(progress.finished);
    EXPECT_EQ(importSummary(first),
              QStringLiteral("导入完成：支出2笔，共￥37.50；收入1笔，共￥5,000.00。\n未记账1笔：未勾选1笔。"));

    // Reads back the ZC_TEST payout. Its remark joins counterpart and goods with a space, and its
    // way and member come from the choice.
    Statement st(t.db(), QStringLiteral("select payout_date, payout_amt, payout_remark, finance_way_cd, payout_obj_cd,"
                                        " payout_account_cd from t_payout where payout_item_cd = 'ZC_TEST'"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.value(0).toString().left(10), QStringLiteral("2026-11-03"));
    EXPECT_DOUBLE_EQ(st.value(1).toDouble(), 25.5);
    EXPECT_EQ(st.value(2).toString(), QStringLiteral("美团外卖 午餐"));
    EXPECT_EQ(st.value(3).toString(), QStringLiteral("CWFS_04"));
    EXPECT_EQ(st.value(4).toString(), QStringLiteral("CY1"));
    EXPECT_EQ(st.value(5).toString(), QStringLiteral("ZH_001"));

    // The same file again, or a statement overlapping it: nothing twice.
    QList<StatementRow> again = {row(QStringLiteral("W1"), RowSide::Payout, 25.5, QStringLiteral("美团外卖")),
                                 row(QStringLiteral("W9"), RowSide::Payout, 9, QStringLiteral("面馆"))};
    // markImported flags only the row whose number was booked before under the same source. W9
    // stays unflagged.
    markImported(t.ctx(), QStringLiteral("wechat"), again);
    EXPECT_EQ(again.at(0).skipReason, skip::imported);
    EXPECT_EQ(again.at(1).skipReason, QString());
    // W1 was booked before and W9 appears twice. Only the first W9 is booked, and both the repeat
    // and W1 count as already imported.
    const ImportOutcome second = importRows(
        t.ctx(), QStringLiteral("wechat"),
        {choose(again.at(0), QStringLiteral("ZC_TEST")), choose(again.at(1), QStringLiteral("ZC_TEST")),
         choose(again.at(1), QStringLiteral("ZC_TEST"))},
        nullptr);
    EXPECT_EQ(second.payouts, 1);
    EXPECT_EQ(second.leftOut.value(skip::imported), 2);
    // Three payouts in all: W1, W2 and the new W9. W3 is income and goes elsewhere.
    EXPECT_EQ(count("t_payout"), 3);
    // Another source's number is another transaction.
    EXPECT_FALSE(ImportedTransactions::load(t.ctx(), QStringLiteral("alipay")).contains(again.at(0)));
    EXPECT_TRUE(ImportedTransactions::load(t.ctx(), QStringLiteral("wechat")).contains(again.at(0)));
}

// The check for missing items runs before anything is written, so one empty item leaves both
// tables untouched.
TEST_F(ImportRunTest, ARowWithoutAnItemStopsTheWholeImport)
{
    const QList<ImportChoice> choices = {
        choose(row(QStringLiteral("A1"), RowSide::Payout, 10, QStringLiteral("甲")), QStringLiteral("ZC_TEST")),
        choose(row(QStringLiteral("A2"), RowSide::Payout, 20, QStringLiteral("乙")), QString()),
    };
    const ImportOutcome outcome = importRows(t.ctx(), QStringLiteral("alipay"), choices);
    EXPECT_EQ(outcome.result, ImportOutcome::Result::ItemMissing);
    // firstMissingItem is the index of the offending choice in the list, here the second one.
    EXPECT_EQ(outcome.firstMissingItem, 1);
    EXPECT_EQ(count("t_payout"), 0);
    EXPECT_EQ(count("t_import_record"), 0);

    // An empty choice list is reported as nothing ticked rather than as an import.
    EXPECT_EQ(importRows(t.ctx(), QStringLiteral("alipay"), {}).result, ImportOutcome::Result::NothingTicked);
}

TEST_F(ImportRunTest, AFailedWriteLeavesNothingBehind)
{
    // A transaction record that is already there under another book's entry
    // makes the second insert fail after the ledger rows were written.
    t.db().exec(QStringLiteral("create trigger tr_fail before insert on t_import_record when new.trans_no = 'B2'"
                               " begin select raise(abort, 'broken'); end"));
    const ImportOutcome outcome = importRows(
        t.ctx(), QStringLiteral("bank:工行"),
        {choose(row(QStringLiteral("B1"), RowSide::Payout, 10, QStringLiteral("甲")), QStringLiteral("ZC_TEST")),
         choose(row(QStringLiteral("B2"), RowSide::Payout, 20, QStringLiteral("乙")), QStringLiteral("ZC_TEST"))});
    EXPECT_EQ(outcome.result, ImportOutcome::Result::Failed);
    // The user is told about the failure through the context's prompter.
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("数据录入异常，请重启后重新录入或者联系软件开发者！"));
    EXPECT_EQ(count("t_payout"), 0);
    EXPECT_EQ(count("t_import_record"), 0);
}

// A long statement's rows go in with the month totals added by group; inside
// a caller's transaction they stay or go with the caller's work, and a
// failure is reported only when the import failed.
TEST_F(ImportRunTest, ALongImportInsideACallersTransactionKeepsTheMonthTotals)
{
    QList<ImportChoice> choices;
    // 450 rows alternate income (even i) and payout (odd i), with amounts 1.00 to 2.50 in steps of
    // 0.25, spread over 40 days.
    for (int i = 0; i < 450; ++i) {
        const bool payout = i % 2 != 0;
        choices << choose(row(QStringLiteral("L%1").arg(i), payout ? RowSide::Payout : RowSide::Income, 1 + i % 7 * 0.25,
                              QStringLiteral("店%1").arg(i % 3)),
                          payout ? QStringLiteral("ZC_TEST") : QStringLiteral("SR_TEST"));
        choices.last().row.time = choices.last().row.time.addDays(i % 40);
    }
    // 225 rows a book of 1.00 to 2.50; in fen.
    const auto totalsMatchTheRows = [&] {
        // Payouts: the odd i have i%7 summing to 673, so 225 + 673 × 0.25 = 393.25, which is 39325
        // fen. Income: the even i give 672, so 393.00, which is 39300 fen.
        for (const auto& [book, expected] : {std::pair{"payout", "39325/225"}, std::pair{"income", "39300/225"}}) {
            const QString kept = t.db().scalar(QStringLiteral("select ifnull(sum(amt_fen), 0) || '/' || ifnull(sum(cnt), 0)"
                                                              " from t_month_total where book = '%1'")
                                                   .arg(QLatin1String(book)))
                                     .toString();
            EXPECT_EQ(kept, QLatin1String(expected)) << book;
        }
        // Both month-total triggers must still exist after a long import, whether it was kept or
        // taken back.
        EXPECT_EQ(t.db().scalar(QStringLiteral("select count(1) from sqlite_master where type = 'trigger'"
                                               " and name in ('tr_payout_total_insert', 'tr_income_total_insert')")),
                  2);
    };
    // In the first pass the outer transaction is not committed. The counts after the loop show
    // that its import left nothing, so only the second pass's rows remain.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        Transaction outer(t.db());
        t.db().exec(QStringLiteral("update t_sys_item set item_name = '外层' where item_cd = 'ZC_CAR'"));
        const ImportOutcome outcome = importRows(t.ctx(), QStringLiteral("wechat"), choices);
        // The import reports success and shows no prompt even though the caller's transaction is
        // still open.
        EXPECT_EQ(outcome.result, ImportOutcome::Result::Imported);
        EXPECT_EQ(outcome.payouts, 225);
        EXPECT_EQ(outcome.incomes, 225);
        EXPECT_EQ(t.prompter.lastText(), QString());
        if (keep)
            outer.commit();
    }
    EXPECT_EQ(count("t_payout"), 225);
    EXPECT_EQ(count("t_import_record"), 450);
    totalsMatchTheRows();

    // A failure inside the caller's transaction takes back the import
    // alone, and says so.
    t.db().exec(QStringLiteral("create trigger tr_fail before insert on t_import_record when new.trans_no = 'F400'"
                               " begin select raise(abort, 'broken'); end"));
    // Renaming L to F makes every row a transaction not seen before, so all of them are attempted
    // again.
    for (ImportChoice& c : choices)
        c.row.key = c.row.transactionNo = QLatin1Char('F') + c.row.transactionNo.mid(1);
    {
        Transaction outer(t.db());
        t.db().exec(QStringLiteral("update t_sys_item set item_name = '外层' where item_cd = 'ZC_CAR'"));
        // Only the import's work is undone. The item rename done by the caller before it survives
        // the commit, and the payout count and totals stay as they were.
        EXPECT_EQ(importRows(t.ctx(), QStringLiteral("wechat"), choices).result, ImportOutcome::Result::Failed);
        EXPECT_EQ(t.prompter.lastText(), QStringLiteral("数据录入异常，请重启后重新录入或者联系软件开发者！"));
        outer.commit();
    }
    EXPECT_EQ(t.db().scalar(QStringLiteral("select item_name from t_sys_item where item_cd = 'ZC_CAR'")),
              QStringLiteral("外层"));
    EXPECT_EQ(count("t_payout"), 225);
    totalsMatchTheRows();
}

TEST_F(ImportRunTest, TheMostSpecificRuleOfTheRowsBookWinsThenHistory)
{
    book.item(QStringLiteral("ZC_GIFT"), QStringLiteral("红包礼金"), QStringLiteral("ZC"));
    book.item(QStringLiteral("ZC_BOOK"), QStringLiteral("书报"), QStringLiteral("ZC"));
    // Learns one rule. member defaults to empty, which means the rule sets no member.
    const auto learn = [&](const char* field, const char* keyword, const char* item, const char* member = "") {
        ImportRule rule;
        rule.field = QLatin1String(field);
        rule.keyword = QString::fromUtf8(keyword);
        rule.itemCd = QLatin1String(item);
        rule.memberCd = QLatin1String(member);
        learnImportRule(t.ctx(), rule);
    };
    learn("counterpart", "小王", "ZC_GIFT");
    learn("counterpart", "小王子书店", "ZC_BOOK");
    learn("goods", "打车", "ZC_CAR", "CY1");
    learn("counterpart", "美团", "ZC_TEST");
    // 美团 is learned once for the payout book and once for the income book. These are two rules,
    // which is why seven are kept.
    learn("counterpart", "美团", "SR_TEST"); // the income book's own rule: the spending rule stays
    learn("counterpart", "滴滴出行", "ZC_TEST");
    learn("counterpart", "某公司", "ZC_TEST");
    const QList<ImportRule> rules = importRules(t.ctx());
    ASSERT_EQ(rules.size(), 7);
    // Longer keywords first, as learned.
    EXPECT_EQ(rules.first().keyword, QStringLiteral("小王子书店"));
    for (qsizetype i = 1; i < rules.size(); ++i)
        EXPECT_GE(rules.at(i - 1).keyword.size(), rules.at(i).keyword.size());

    // Booking 房客 to SR_TEST creates the history that the 房客 case below relies on.
    importRows(t.ctx(), QStringLiteral("wechat"),
               {choose(row(QStringLiteral("H1"), RowSide::Income, 100, QStringLiteral("房客")), QStringLiteral("SR_TEST"))});

    const struct {
        RowSide side;
        const char* counterpart;
        const char* goods;
        const char* item;
        const char* member;
    } cases[] = {
        {RowSide::Payout, "小王子书店", "", "ZC_BOOK", ""},          // not 红包礼金
        {RowSide::Payout, "小王", "", "ZC_GIFT", ""},
        {RowSide::Payout, "小王(王小明)", "", "ZC_GIFT", ""},        // a word of its own
        {RowSide::Payout, "美团", "美团 打车", "ZC_TEST", ""},       // the whole counterpart first
        {RowSide::Payout, "滴滴出行(北京)", "打车", "ZC_TEST", ""},  // then the longest keyword
        {RowSide::Payout, "某车行", "打车 快车", "ZC_CAR", "CY1"},
        {RowSide::Payout, "美团外卖", "午餐", "", ""},               // no word of its own
        {RowSide::Income, "美团", "", "SR_TEST", ""},
        {RowSide::Income, "某公司", "", "", ""},                     // an expense rule never books income
        {RowSide::Income, "房客", "", "SR_TEST", ""},                // history
        {RowSide::Neither, "美团", "", "", ""},
    };
    QList<StatementRow> rows;
    for (const auto& c : cases)
        rows << row(QStringLiteral("x"), c.side, 1, QString::fromUtf8(c.counterpart), QString::fromUtf8(c.goods));
    // proposeItems returns one proposal per row, in the same order.
    const QList<ItemChoice> items = proposeItems(t.ctx(), rows);
    ASSERT_EQ(items.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].counterpart);
        EXPECT_EQ(items.at(i).itemCd, QLatin1String(cases[i].item));
        EXPECT_EQ(items.at(i).memberCd, QLatin1String(cases[i].member));
    }
    // Case index 9 (房客) is matched from earlier imports, not from a rule.
    EXPECT_EQ(items.at(9).from, ItemChoice::From::History);

    // Learning the same keyword again changes the rule, not the count.
    learn("counterpart", "美团", "ZC_CAR");
    EXPECT_EQ(importRules(t.ctx()).size(), 7);
}

TEST_F(ImportRunTest, RulesCanBeChangedMovedAndDeleted)
{
    ImportRule first;
    first.keyword = QStringLiteral("面馆");
    first.itemCd = QStringLiteral("ZC_TEST");
    // Both keywords are equally long, so the order they were learned in decides which comes first.
    learnImportRule(t.ctx(), first);
    ImportRule second = first;
    second.keyword = QStringLiteral("地铁");
    second.itemCd = QStringLiteral("ZC_CAR");
    learnImportRule(t.ctx(), second);
    QList<ImportRule> rules = importRules(t.ctx());
    ASSERT_EQ(rules.size(), 2);
    EXPECT_EQ(rules.at(0).keyword, QStringLiteral("面馆"));

    // Moving by -1 swaps a rule with the one before it. Moving the first rule up changes nothing.
    moveImportRule(t.ctx(), rules.at(1).number, -1);
    rules = importRules(t.ctx());
    EXPECT_EQ(rules.at(0).keyword, QStringLiteral("地铁"));
    moveImportRule(t.ctx(), rules.at(0).number, -1); // already first: stays
    EXPECT_EQ(importRules(t.ctx()).at(0).keyword, QStringLiteral("地铁"));

    ImportRule changed = rules.at(0);
    changed.keyword = QStringLiteral("面馆"); // taken by the other rule of the book
    // Renaming to a keyword the other rule of the same book already uses is refused.
    EXPECT_FALSE(updateImportRule(t.ctx(), changed));
    changed.keyword = QStringLiteral("工资");
    changed.itemCd = QStringLiteral("SR_TEST"); // now an income rule
    // Switching to an income item moves the rule into the income book, and proposeItems then
    // applies it to income rows.
    ASSERT_TRUE(updateImportRule(t.ctx(), changed));
    EXPECT_EQ(importRules(t.ctx()).at(0).book, QStringLiteral("income"));
    EXPECT_EQ(proposeItems(t.ctx(), {row(QStringLiteral("1"), RowSide::Income, 1, QStringLiteral("工资"))})
                  .at(0)
                  .itemCd,
              QStringLiteral("SR_TEST"));

    // Rules are deleted by their number. The remaining rule keeps its place.
    deleteImportRule(t.ctx(), changed.number);
    ASSERT_EQ(importRules(t.ctx()).size(), 1);
    EXPECT_EQ(importRules(t.ctx()).at(0).keyword, QStringLiteral("面馆"));
}

TEST_F(ImportRunTest, ABookOfAnOlderVersionGetsTheNewImportColumns)
{
    // Recreates the import tables in the older layout: rules have no book column. One earlier
    // import record is inserted.
    t.db().exec(QStringLiteral(
        "drop table t_import_rule; drop table t_import_record;"
        " create table t_import_rule (rule_no integer primary key, field text not null, keyword text not null,"
        " item_cd text not null, obj_cd text not null default '', sort_order integer not null default 0);"
        " create table t_import_record (source text not null, trans_no text not null, account_cd text not null,"
        " book text not null, entry_no text not null, counterpart text not null default '',"
        " item_cd text not null default '', import_date text, primary key (source, trans_no)) without rowid;"
        " insert into t_import_rule (field, keyword, item_cd) values ('counterpart', '面馆', 'ZC_TEST'),"
        " ('counterpart', '公司', 'SR_TEST');"
        " insert into t_import_record values ('wechat', 'W1', 'ZH_001', 'payout', 'ZC1', '面馆', 'ZC_TEST', '');"));
    // addMissingIndexes brings the older tables up to date. Each rule's book is then derived from
    // its item, ZC_TEST for payout and SR_TEST for income.
    addMissingIndexes(t.db());
    const QList<ImportRule> rules = importRules(t.ctx());
    ASSERT_EQ(rules.size(), 2);
    EXPECT_EQ(rules.at(0).book, QStringLiteral("payout"));
    EXPECT_EQ(rules.at(1).book, QStringLiteral("income"));
    // Rows booked before are still known by their number.
    QList<StatementRow> again = {row(QStringLiteral("W1"), RowSide::Payout, 1, QStringLiteral("面馆"))};
    // The record made under the older layout still marks W1 as imported.
    markImported(t.ctx(), QStringLiteral("wechat"), again);
    EXPECT_EQ(again.at(0).skipReason, skip::imported);
    const ImportOutcome outcome = importRows(
        t.ctx(), QStringLiteral("wechat"),
        {choose(row(QStringLiteral("W2"), RowSide::Payout, 2, QStringLiteral("面馆")), QStringLiteral("ZC_TEST"))});
    EXPECT_EQ(outcome.result, ImportOutcome::Result::Imported);
}

TEST_F(ImportRunTest, PaymentTextsMapToFormsOfPayment)
{
    const struct {
        StatementKind kind;
        const char* text;
        const char* way;
    } cases[] = {
        {StatementKind::WeChat, "零钱", "CWFS_04"},
        {StatementKind::WeChat, "招商银行(1234)", "CWFS_02"},
        {StatementKind::WeChat, "招商银行信用卡(5678)", "CWFS_03"},
        {StatementKind::Alipay, "花呗", "CWFS_05"},
        {StatementKind::Alipay, "中国银行储蓄卡(1111)", "CWFS_02"},
        {StatementKind::Alipay, "", "CWFS_05"},
        {StatementKind::Bank, "", "CWFS_02"},
    };
    // Expected mappings from payment text to form of payment. An empty Alipay text maps to
    // CWFS_05, and a bank statement always maps to CWFS_02.
    for (const auto& c : cases)
        EXPECT_EQ(paymentWayOf(c.kind, QString::fromUtf8(c.text)), QLatin1String(c.way)) << c.text;
}

// Saving again under the same name replaces the earlier format instead of adding a second one.
TEST_F(ImportRunTest, BankFormatsAreKeptByName)
{
    BankFormat f;
    f.name = QStringLiteral("工行");
    f.dateColumn = QStringLiteral("交易日期");
    f.amountColumn = QStringLiteral("交易金额");
    saveBankFormat(t.ctx(), f);
    f.remarkColumn = QStringLiteral("摘要");
    saveBankFormat(t.ctx(), f);
    ASSERT_EQ(bankFormats(t.ctx()).size(), 1);
    EXPECT_EQ(bankFormats(t.ctx()).first(), f);
    deleteBankFormat(t.ctx(), f.name);
    EXPECT_TRUE(bankFormats(t.ctx()).isEmpty());
}

TEST_F(ImportRunTest, AResavedBillAndTheOriginalAreOneTransactionEitherWay)
{
    const char* original =
        "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n"
        "2026-11-03 12:01:05,商户消费,面馆,牛肉面,支出,¥18.00,零钱,支付成功,4200000000000000000000000001\t,/,/\n"
        "2026-11-04 08:00:10,商户消费,地铁,/,支出,¥4.00,零钱,支付成功,4200000000000000000000000002\t,/,/\n";
    // In the resaved copy the seconds are gone, the amounts are plain numbers, and every
    // transaction number collapses to the same value in exponent form. The rows must still be
    // recognised as the same transactions.
    const char* resaved =
        "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n"
        "2026/11/3 12:01,商户消费,面馆,牛肉面,支出,18,零钱,支付成功,4.20E+27,/,/\n"
        "2026/11/4 8:00,商户消费,地铁,/,支出,4,零钱,支付成功,4.20E+27,/,/\n"
        "2026/11/5 8:00,商户消费,地铁,/,支出,4,零钱,支付成功,4.20E+27,/,/\n";
    const auto book = [&](const char* bill) {
        StatementContent s = readPaymentStatement(QByteArray(bill));
        QList<ImportChoice> choices;
        for (const StatementRow& r : s.rows)
            choices << choose(r, QStringLiteral("ZC_TEST"));
        return importRows(t.ctx(), QStringLiteral("wechat"), choices);
    };
    // Both orders end with three payouts. Resaved first books 3 and then 0 (two rows left out as
    // imported). Original first books 2, and then only the 5 November row.
    for (const bool resavedFirst : {true, false}) {
        SCOPED_TRACE(resavedFirst ? "resaved first" : "original first");
        t.db().exec(QStringLiteral("delete from t_import_record; delete from t_payout"));
        const ImportOutcome first = book(resavedFirst ? resaved : original);
        const ImportOutcome second = book(resavedFirst ? original : resaved);
        EXPECT_EQ(first.payouts, resavedFirst ? 3 : 2);
        EXPECT_EQ(second.payouts, resavedFirst ? 0 : 1); // only 5 November is new
        EXPECT_EQ(second.leftOut.value(skip::imported), 2);
        EXPECT_EQ(count("t_payout"), 3);
    }

    // Two transactions with intact numbers are two, even when time,
    // counterpart and amount agree.
    t.db().exec(QStringLiteral("delete from t_import_record; delete from t_payout"));
    StatementRow a = row(QStringLiteral("N1"), RowSide::Payout, 4, QStringLiteral("地铁"));
    StatementRow b = row(QStringLiteral("N2"), RowSide::Payout, 4, QStringLiteral("地铁"));
    EXPECT_EQ(importRows(t.ctx(), QStringLiteral("wechat"), {choose(a, QStringLiteral("ZC_CAR"))}).payouts, 1);
    EXPECT_EQ(importRows(t.ctx(), QStringLiteral("wechat"), {choose(b, QStringLiteral("ZC_CAR"))}).payouts, 1);
}

TEST_F(ImportRunTest, NetAmountsAreBookedAndEveryLeftOutRowIsCounted)
{
    const char* bill =
        "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n"
        "2026-11-01 10:00:00,商户消费,京东,耳机,支出,¥199.00,零钱,已退款(￥59.00),4201\t,J1\t,/\n"
        "2026-11-02 10:00:00,京东-退款,京东,/,收入,¥59.00,零钱,已全额退款,5201\t,J1\t,/\n"
        "2026-11-05 10:00:00,商户消费,滴滴出行,快车,支出,¥30.00,零钱,已全额退款,4203\t,D1\t,/\n"
        "2026-11-06 10:00:00,转账,小李,/,支出,¥500.00,零钱,对方已退还,4204\t,/,/\n"
        "2026-11-07 10:00:00,转账-退款,小李,/,收入,¥500.00,零钱,已全额退款,5204\t,/,/\n"
        "2026-11-08 10:00:00,商户消费,面馆,牛肉面,支出,¥18.00,零钱,支付成功,4205\t,N1\t,/\n"
        "2026-11-09 10:00:00,零钱提现,招商银行(1234),/,/,¥100.00,零钱,提现已到账,4206\t,/,/\n";
    StatementContent s = readPaymentStatement(QByteArray(bill));
    QList<ImportChoice> choices;
    // Each choice takes the row's net amount, and is ticked only when the parser gave no skip
    // reason and the row has a side.
    for (const StatementRow& r : s.rows) {
        ImportChoice c = choose(r, QStringLiteral("ZC_TEST"));
        c.amount = r.netAmount();
        c.ticked = r.skipReason.isEmpty() && r.side != RowSide::Neither;
        choices << c;
    }
    // Index 5 is the noodle shop row, so its 18.00 is replaced by 20 before booking.
    choices[5].amount = 20; // changed by the user before booking
    const ImportOutcome outcome = importRows(t.ctx(), QStringLiteral("wechat"), choices);
    EXPECT_EQ(outcome.payouts, 2);
    // The headphones are 199 less the 59 refund, which is 140. Adding the edited 20 gives 160.
    EXPECT_DOUBLE_EQ(outcome.payoutTotal, 160.00); // 140 net of the refund + 20
    EXPECT_EQ(outcome.incomes, 0);                 // refunds are no income
    // Five rows are left out: three refunds, one returned transfer, and one withdrawal to the
    // user's own bank card.
    EXPECT_EQ(importSummary(outcome),
              QStringLiteral("导入完成：支出2笔，共￥160.00；收入0笔，共￥0.00。\n"
                             "未记账5笔：退款3笔，转账已退还1笔，本人账户间转账1笔。"));
}

TEST_F(ImportRunTest, AHugeGoodsTextBecomesAShortRemark)
{
    StatementRow r = row(QStringLiteral("L1"), RowSide::Payout, 1, QStringLiteral("某店"));
    // One million characters of goods text must not stop the row from being booked.
    r.goods = QString(1'000'000, QChar(0x5546)); // 商
    ASSERT_EQ(importRows(t.ctx(), QStringLiteral("wechat"), {choose(r, QStringLiteral("ZC_TEST"))}).payouts, 1);
    const QString remark = t.db().scalar(QStringLiteral("select payout_remark from t_payout")).toString();
    EXPECT_TRUE(remark.startsWith(QStringLiteral("某店 商商")));
    // The remark is cut to under 256 GBK bytes. Landing at 254 or 255 shows the cut falls between
    // whole two-byte characters.
    EXPECT_LT(gbkByteLength(remark), 256);
    EXPECT_GE(gbkByteLength(remark), 254);
}

// What a bill row becomes in the book, read back: the remark cut to under
// 256 GBK bytes between whole characters, the amount rounded to the fen
// (half away from zero, as the preview shows it) in the entry, its batch
// and its month total. A bill's own amount with three decimals is refused.
TEST_F(ImportRunTest, ABillRowIsStoredWithItsRemarkCutAndItsAmountRounded)
{
    // 200 two-byte characters is far over the limit, so the cut point is set by the prefix.
    const QString goods = QString(200, QChar(0x5546)); // 商, two bytes each
    const QByteArray bill =
        "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n"
        "2026-11-08 10:00:00,商户消费,某店," + goods.toUtf8() + ",支出,¥12.30,零钱,支付成功,4205\t,N1\t,/\n"
        "2026-11-09 10:00:00,商户消费,面馆,牛肉面,支出,¥0.13,零钱,支付成功,4206\t,N2\t,/\n"
        "2026-11-10 10:00:00,商户消费,书店,字典,支出,¥12.345,零钱,支付成功,4207\t,N3\t,/\n";
    const StatementContent content = readPaymentStatement(bill);
    EXPECT_EQ(content.problems, QStringList{"第4行：金额无法识别"});
    ASSERT_EQ(content.rows.size(), 2);
    // The amounts a choice may carry with more decimals: a net of refunds, a
    // figure typed in the preview.
    QList<ImportChoice> choices{choose(content.rows.at(0), QStringLiteral("ZC_TEST")),
                                choose(content.rows.at(1), QStringLiteral("ZC_TEST"))};
    // The choices carry more decimals than the bill: 12.345 rounds to 12.35 and 0.125 rounds to
    // 0.13, half away from zero.
    choices[0].amount = 12.345;
    choices[1].amount = 0.125;
    ASSERT_EQ(importRows(t.ctx(), QStringLiteral("wechat"), choices).result, ImportOutcome::Result::Imported);

    Statement st(t.db(), QStringLiteral("select payout_amt, payout_remark from t_payout order by payout_date"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.value(0).toString(), QStringLiteral("12.35"));
    const QString remark = st.value(1).toString();
    // "某店 " takes 5 GBK bytes, and 125 characters take 250 more, giving 255. One more character
    // would make 257.
    EXPECT_EQ(remark, QStringLiteral("某店 ") + QString(125, QChar(0x5546)));
    EXPECT_EQ(gbkByteLength(remark), 255);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.value(0).toString(), QStringLiteral("0.13"));
    EXPECT_EQ(st.value(1).toString(), QStringLiteral("面馆 牛肉面"));
    // The batch and the month total use the rounded amounts: 12.35 + 0.13 = 12.48, which is 1248
    // fen over 2 rows.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select payout_cnt || '/' || payout_amt from t_import_batch")).toString(),
              QStringLiteral("2/12.48"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select group_concat(amt_fen || '/' || cnt) from t_month_total")).toString(),
              QStringLiteral("1248/2"));
}

TEST_F(ImportRunTest, AFallbackItemIsNotLearned)
{
    ImportChoice c = choose(row(QStringLiteral("F1"), RowSide::Payout, 5, QStringLiteral("无名小店")),
                            QStringLiteral("ZC_CAR"));
    // Marking the choice not learnable books it but teaches nothing. A later row from the same
    // counterpart gets no item proposed.
    c.learnable = false;
    ASSERT_EQ(importRows(t.ctx(), QStringLiteral("wechat"), {c}).payouts, 1);
    EXPECT_EQ(proposeItems(t.ctx(), {row(QStringLiteral("F2"), RowSide::Payout, 5, QStringLiteral("无名小店"))})
                  .at(0)
                  .itemCd,
              QString());
}

// Files no statement comes in are refused before they are read whole.
TEST(StatementFiles, OnlyRegularTextFilesOfAStatementsSizeAreRead)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    // A named pipe. Opening it to read would block, so it has to be refused before it is read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    QFile large(dir.filePath(QStringLiteral("large.csv")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // resize makes the 65 MiB file without writing data. The case expects the size check to refuse
    // it.
    ASSERT_TRUE(large.resize(65 * 1024 * 1024)); // sparse: no disk taken
    large.close();
    const struct {
        QString path;
        const char* error;
    } cases[] = {
        {QStringLiteral("/dev/zero"), "所选的不是普通文件"},
        {fifo, "所选的不是普通文件"},
        {dir.path(), "所选的不是普通文件"},
        {dir.filePath(QStringLiteral("missing.csv")), "文件无法读取"},
        {write("empty.csv", QByteArray()), "文件是空的"},
        {write("book.xlsx", QByteArray("PK\x03\x04\x14\0\0\0", 8)), "不是CSV文本文件"},
        {write("utf16.csv", QByteArray("\xFF\xFE" "a\0,\0b\0\n\0", 10)), "不是CSV文本文件"},
        {write("cjk16.csv", QByteArray("\xFF\xFE\x24\x4E\x13\x66", 6)), "不是CSV文本文件"},
        {large.fileName(), "文件太大，不是账单文件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QString error;
        EXPECT_FALSE(readStatementFile(c.path, &error).has_value());
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
    QString error;
    // A small plain CSV file comes back byte for byte.
    const auto bytes = readStatementFile(write("bill.csv", "a,b,c\n"), &error);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, QByteArray("a,b,c\n"));
}

} // namespace
