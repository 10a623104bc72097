#include "import/bank_formats.h"
#include "import/import_rules.h"
#include "import/import_run.h"
#include "support/book_fixture.h"
#include "support/fake_file_dialogs.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

class ImportRunTest : public ::testing::Test {
protected:
    test::TestContext t;
    test::BookFixture book{t.db()};

    void SetUp() override
    {
        book.item(QStringLiteral("ZC_TEST"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
        book.item(QStringLiteral("ZC_CAR"), QStringLiteral("交通"), QStringLiteral("ZC"));
        book.item(QStringLiteral("SR_TEST"), QStringLiteral("工资"), QStringLiteral("SR"));
    }

    static StatementRow row(const QString& no, RowSide side, double amount, const QString& counterpart,
                            const QString& goods = QString())
    {
        StatementRow r;
        r.time = QDateTime(QDate(2026, 11, 3), QTime(12, 0));
        r.transactionNo = no;
        r.side = side;
        r.amount = amount;
        r.counterpart = counterpart;
        r.goods = goods;
        return r;
    }
    static ImportChoice choose(const StatementRow& r, const QString& item, const QString& way = QStringLiteral("CWFS_04"))
    {
        return ImportChoice{r, true, item, QStringLiteral("CY1"), way};
    }
    int count(const char* table)
    {
        return t.db().scalar(QStringLiteral("select count(1) from %1").arg(QLatin1String(table))).toInt();
    }
};

TEST_F(ImportRunTest, TickedRowsAreBookedOnceWithTheirTransactionKept)
{
    const QList<ImportChoice> choices = {
        choose(row(QStringLiteral("W1"), RowSide::Payout, 25.5, QStringLiteral("美团外卖"), QStringLiteral("午餐")),
               QStringLiteral("ZC_TEST")),
        choose(row(QStringLiteral("W2"), RowSide::Payout, 12.004, QStringLiteral("滴滴出行")), QStringLiteral("ZC_CAR"),
               QStringLiteral("CWFS_02")),
        choose(row(QStringLiteral("W3"), RowSide::Income, 5000, QStringLiteral("某公司")), QStringLiteral("SR_TEST")),
        ImportChoice{row(QStringLiteral("W4"), RowSide::Payout, 3, QStringLiteral("便利店")), false, QString(), {}, {}},
    };
    test::RecordingProgress progress;
    const ImportOutcome first = importRows(t.ctx(), QStringLiteral("wechat"), choices, &progress);
    ASSERT_EQ(first.result, ImportOutcome::Result::Imported);
    EXPECT_EQ(first.payouts, 2);
    EXPECT_EQ(first.incomes, 1);
    EXPECT_DOUBLE_EQ(first.payoutTotal, 37.5);
    EXPECT_EQ(first.bankEntries.size(), 1);
    EXPECT_TRUE(progress.finished);
    EXPECT_EQ(importSummary(first), QStringLiteral("导入完成：支出2笔，共￥37.50；收入1笔，共￥5,000.00。"));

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
    markImported(t.ctx(), QStringLiteral("wechat"), again);
    EXPECT_EQ(again.at(0).skipReason, skip::imported);
    EXPECT_EQ(again.at(1).skipReason, QString());
    const ImportOutcome second = importRows(
        t.ctx(), QStringLiteral("wechat"),
        {choose(again.at(0), QStringLiteral("ZC_TEST")), choose(again.at(1), QStringLiteral("ZC_TEST")),
         choose(again.at(1), QStringLiteral("ZC_TEST"))},
        nullptr);
    EXPECT_EQ(second.payouts, 1);
    EXPECT_EQ(second.alreadyImported, 2);
    EXPECT_EQ(count("t_payout"), 3);
    // Another source's number is another transaction.
    EXPECT_EQ(importedTransactions(t.ctx(), QStringLiteral("alipay")).size(), 0);
}

TEST_F(ImportRunTest, ARowWithoutAnItemStopsTheWholeImport)
{
    const QList<ImportChoice> choices = {
        choose(row(QStringLiteral("A1"), RowSide::Payout, 10, QStringLiteral("甲")), QStringLiteral("ZC_TEST")),
        choose(row(QStringLiteral("A2"), RowSide::Payout, 20, QStringLiteral("乙")), QString()),
    };
    const ImportOutcome outcome = importRows(t.ctx(), QStringLiteral("alipay"), choices);
    EXPECT_EQ(outcome.result, ImportOutcome::Result::ItemMissing);
    EXPECT_EQ(outcome.firstMissingItem, 1);
    EXPECT_EQ(count("t_payout"), 0);
    EXPECT_EQ(count("t_import_record"), 0);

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
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("数据录入异常，请重启后重新录入或者联系软件开发者！"));
    EXPECT_EQ(count("t_payout"), 0);
    EXPECT_EQ(count("t_import_record"), 0);
}

TEST_F(ImportRunTest, RulesApplyInOrderWithinTheRowsBookThenHistory)
{
    learnImportRule(t.ctx(), {0, QStringLiteral("counterpart"), QStringLiteral("美团"), QStringLiteral("ZC_TEST"), {}});
    // Learned later, so tried first; only rows of its book take it.
    learnImportRule(t.ctx(), {0, QStringLiteral("goods"), QStringLiteral("打车"), QStringLiteral("ZC_CAR"),
                              QStringLiteral("CY1")});
    learnImportRule(t.ctx(), {0, QStringLiteral("counterpart"), QStringLiteral("某公司"), QStringLiteral("ZC_TEST"), {}});
    ASSERT_EQ(importRules(t.ctx()).size(), 3);
    EXPECT_EQ(importRules(t.ctx()).first().keyword, QStringLiteral("某公司"));

    importRows(t.ctx(), QStringLiteral("wechat"),
               {choose(row(QStringLiteral("H1"), RowSide::Income, 100, QStringLiteral("房客")), QStringLiteral("SR_TEST"))});

    const QList<ItemChoice> items = proposeItems(
        t.ctx(), {row(QStringLiteral("1"), RowSide::Payout, 1, QStringLiteral("美团外卖"), QStringLiteral("午餐")),
                  row(QStringLiteral("2"), RowSide::Payout, 1, QStringLiteral("美团"), QStringLiteral("美团打车")),
                  row(QStringLiteral("3"), RowSide::Income, 1, QStringLiteral("某公司")),
                  row(QStringLiteral("4"), RowSide::Income, 1, QStringLiteral("房客")),
                  row(QStringLiteral("5"), RowSide::Payout, 1, QStringLiteral("无名")),
                  row(QStringLiteral("6"), RowSide::Neither, 1, QStringLiteral("美团"))});
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items.at(0).itemCd, QStringLiteral("ZC_TEST"));
    EXPECT_EQ(items.at(1).itemCd, QStringLiteral("ZC_CAR"));
    EXPECT_EQ(items.at(1).memberCd, QStringLiteral("CY1"));
    EXPECT_EQ(items.at(2).itemCd, QString()); // an expense rule never books income
    EXPECT_EQ(items.at(3).itemCd, QStringLiteral("SR_TEST"));
    EXPECT_EQ(items.at(3).from, ItemChoice::From::History);
    EXPECT_EQ(items.at(4).itemCd, QString());
    EXPECT_EQ(items.at(5).itemCd, QString());

    // Learning the same keyword again changes the rule, not the count.
    learnImportRule(t.ctx(), {0, QStringLiteral("counterpart"), QStringLiteral("美团"), QStringLiteral("ZC_CAR"), {}});
    EXPECT_EQ(importRules(t.ctx()).size(), 3);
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
    for (const auto& c : cases)
        EXPECT_EQ(paymentWayOf(c.kind, QString::fromUtf8(c.text)), QLatin1String(c.way)) << c.text;
}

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

} // namespace
