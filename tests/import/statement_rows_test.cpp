#include "import/statement_rows.h"
#include "import/statement_text.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace velkin;

namespace {

// A WeChat Pay bill as the app exports it: summary lines, the heading, and
// transaction numbers ending in a tab so spreadsheets keep them as text.
const char* const kWeChat =
    "\xEF\xBB\xBF微信支付账单明细,,,,,,,,,,\n"
    "微信昵称：[小明],,,,,,,,,,\n"
    "起始时间：[2026-11-01 00:00:00] 终止时间：[2026-11-30 23:59:59],,,,,,,,,,\n"
    "共5笔记录,,,,,,,,,,\n"
    "----------------------微信支付账单明细列表--------------------,,,,,,,,,,\n"
    "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n"
    "2026-11-03 12:01:05,商户消费,美团外卖,\"美团订单,午餐\",支出,¥25.50,零钱,支付成功,4200001\t,M1\t,/\n"
    "2026-11-04 08:00:00,商户消费,滴滴出行,快车,支出,¥1234.00,招商银行(1234),已全额退款,4200002\t,M2\t,/\n"
    "2026-11-05 09:00:00,零钱提现,招商银行(1234),/,/,¥100.00,零钱,提现已到账,4200003\t,/,/\n"
    "2026-11-06 10:00:00,转账,老王,/,收入,¥50.00,/,已收钱,4200004\t,/,/\n"
    "2026-11-07 10:00:00,商户消费,便利店,饮料,支出,¥3.00,零钱,支付失败,4200005\t,/,/\n";

// An Alipay bill of the older layout: padded fields, lines after the table.
const char* const kAlipay =
    "支付宝交易记录明细查询\n"
    "账号:[someone@example.com]\n"
    "---------------------------------交易记录明细列表------------------------------------\n"
    "交易号                  ,商家订单号               ,交易创建时间              ,付款时间                ,"
    "最近修改时间              ,交易来源地     ,类型              ,交易对方            ,商品名称                ,"
    "金额（元）   ,收/支     ,交易状态    ,服务费（元）   ,成功退款（元）  ,备注                  ,资金状态     ,\n"
    "2026110322001      ,T1    ,2026-11-03 18:20:11 ,2026-11-03 18:20:12 ,2026-11-03 18:20:12 ,其他（包括阿里巴巴和外部商家）,"
    "即时到账交易  ,华联超市      ,日用品           ,88.80   ,支出      ,交易成功    ,0.00     ,0.00     ,              ,已支出   ,\n"
    "2026110422002      ,T2    ,2026-11-04 09:00:00 ,                    ,2026-11-04 09:30:00 ,淘宝,"
    "即时到账交易  ,某店      ,衣服           ,199.00   ,支出      ,交易关闭    ,0.00     ,0.00     ,              ,     ,\n"
    "2026110522003      ,T3    ,2026-11-05 09:00:00 ,2026-11-05 09:00:00 ,2026-11-05 09:00:00 ,淘宝,"
    "即时到账交易  ,某店      ,鞋           ,300.00   ,支出      ,交易成功    ,0.00     ,300.00     ,              ,已支出   ,\n"
    "------------------------------------------------------------------------------------\n"
    "共3笔记录\n"
    "已支出交易共2笔,388.80元\n";

QList<QStringList> rowsOf(const char* text)
{
    return parseCsv(QString::fromUtf8(text));
}

TEST(StatementText, DecodesUtf8AndGbkAndSplitsCsvAsSpreadsheetsWriteIt)
{
    const QString text = QStringLiteral("交易时间,金额\n2026-11-03,¥1.00\n");
    QStringEncoder gbk("GB18030");
    const QByteArray gbkBytes = gbk.encode(text);
    EXPECT_EQ(decodeStatement(gbkBytes), text);
    EXPECT_EQ(decodeStatement(QByteArray("\xEF\xBB\xBF") + text.toUtf8()), text);
    EXPECT_EQ(decodeStatement(text.toUtf8()), text);

    const QList<QStringList> rows = parseCsv(QStringLiteral(
        "a, \"b,c\" ,\"say \"\"hi\"\"\"\r\n\r\n\"two\nlines\",=\"0012\",'0034,4200001\t\rlast"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0), (QStringList{"a", "b,c", "say \"hi\""}));
    EXPECT_EQ(rows.at(1), (QStringList{"two\nlines", "0012", "0034", "4200001"}));
    EXPECT_EQ(rows.at(2), QStringList{"last"});
}

TEST(PaymentStatements, WeChatBillIsRecognisedByItsHeadingAndRead)
{
    int heading = -1;
    EXPECT_EQ(recogniseStatement(rowsOf(kWeChat), &heading), StatementKind::WeChat);
    EXPECT_EQ(heading, 5);

    const StatementContent s = readPaymentStatement(rowsOf(kWeChat));
    ASSERT_EQ(s.rows.size(), 5);
    EXPECT_TRUE(s.problems.isEmpty());
    const StatementRow& lunch = s.rows.at(0);
    EXPECT_EQ(lunch.time, QDateTime(QDate(2026, 11, 3), QTime(12, 1, 5)));
    EXPECT_EQ(lunch.counterpart, QStringLiteral("美团外卖"));
    EXPECT_EQ(lunch.goods, QStringLiteral("美团订单,午餐"));
    EXPECT_EQ(lunch.side, RowSide::Payout);
    EXPECT_DOUBLE_EQ(lunch.amount, 25.5);
    EXPECT_EQ(lunch.transactionNo, QStringLiteral("4200001"));
    EXPECT_EQ(lunch.skipReason, QString());

    const struct {
        int row;
        RowSide side;
        double amount;
        QString reason;
    } expected[] = {
        {1, RowSide::Payout, 1234.0, skip::refund},
        {2, RowSide::Neither, 100.0, skip::ownTransfer},
        {3, RowSide::Income, 50.0, QString()},
        {4, RowSide::Payout, 3.0, skip::failed},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.row);
        EXPECT_EQ(s.rows.at(e.row).side, e.side);
        EXPECT_DOUBLE_EQ(s.rows.at(e.row).amount, e.amount);
        EXPECT_EQ(s.rows.at(e.row).skipReason, e.reason);
    }
}

TEST(PaymentStatements, AlipayBillInGbkWithLinesAfterTheTable)
{
    QStringEncoder gbk("GB18030");
    const QByteArray bytes = gbk.encode(QString::fromUtf8(kAlipay));
    const StatementContent s = readPaymentStatement(parseCsv(decodeStatement(bytes)));
    ASSERT_EQ(s.kind, StatementKind::Alipay);
    ASSERT_EQ(s.rows.size(), 3);
    EXPECT_TRUE(s.problems.isEmpty()) << s.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(s.rows.at(0).counterpart, QStringLiteral("华联超市"));
    EXPECT_EQ(s.rows.at(0).goods, QStringLiteral("日用品"));
    EXPECT_DOUBLE_EQ(s.rows.at(0).amount, 88.8);
    EXPECT_EQ(s.rows.at(0).transactionNo, QStringLiteral("2026110322001"));
    EXPECT_EQ(s.rows.at(0).skipReason, QString());
    EXPECT_EQ(s.rows.at(1).skipReason, skip::closed);
    EXPECT_EQ(s.rows.at(2).skipReason, skip::refund); // refunded in full after payment
}

TEST(PaymentStatements, TheNewerAlipayLayoutAndUnreadableLines)
{
    const char* text =
        "导出信息：\n共2笔记录\n"
        "交易时间,交易分类,交易对方,对方账号,商品说明,收/支,金额,收/付款方式,交易状态,交易订单号,商家订单号,备注,\n"
        "2026-11-08 10:00:00,餐饮美食,面馆,m***,牛肉面,支出,18.00,花呗,交易成功,2026110800001\t,,,\n"
        "2026-11-09 10:00:00,投资理财,余额宝,,收益发放,不计收支,0.52,余额宝,交易成功,2026110900001\t,,,\n"
        "2026-11-10,餐饮美食,面馆,m***,牛肉面,支出,十八元,花呗,交易成功,2026111000001\t,,,\n";
    const StatementContent s = readPaymentStatement(rowsOf(text));
    ASSERT_EQ(s.kind, StatementKind::Alipay);
    ASSERT_EQ(s.rows.size(), 2);
    EXPECT_EQ(s.rows.at(0).payment, QStringLiteral("花呗"));
    EXPECT_EQ(s.rows.at(1).skipReason, skip::ownTransfer);
    EXPECT_EQ(s.problems, QStringList{QStringLiteral("第6行：金额无法识别")});
}

TEST(PaymentStatements, OtherFilesAreNotTakenForABill)
{
    EXPECT_EQ(recogniseStatement(rowsOf("日期,摘要,金额\n2026-11-01,工资,5000\n")), StatementKind::Unknown);
    EXPECT_EQ(readPaymentStatement(rowsOf("")).kind, StatementKind::Unknown);
}

TEST(BankStatements, ColumnsChosenByNameSignedOrSplitAmounts)
{
    const char* signedCsv =
        "账号:6222****1234\n"
        "交易日期,摘要,对方户名,交易金额,余额\n"
        "20261101,工资,某公司,\"8,000.00\",9000.00\n"
        "20261102,消费,超市,-56.30,8943.70\n"
        "20261102,消费,超市,-56.30,8887.40\n"
        "20261103,转账,本人,0.00,8887.40\n"
        "合计,,,,\n";
    BankFormat format;
    format.name = QStringLiteral("工行");
    format.dateColumn = QStringLiteral("交易日期");
    format.amountColumn = QStringLiteral("交易金额");
    format.counterpartColumn = QStringLiteral("对方户名");
    format.remarkColumn = QStringLiteral("摘要");
    const StatementContent s = readBankStatement(rowsOf(signedCsv), format);
    ASSERT_EQ(s.kind, StatementKind::Bank);
    ASSERT_EQ(s.rows.size(), 4);
    EXPECT_TRUE(s.problems.isEmpty());
    EXPECT_EQ(s.rows.at(0).side, RowSide::Income);
    EXPECT_DOUBLE_EQ(s.rows.at(0).amount, 8000);
    EXPECT_EQ(s.rows.at(1).side, RowSide::Payout);
    EXPECT_DOUBLE_EQ(s.rows.at(1).amount, 56.3);
    // Two identical purchases stay two transactions, and read the same again.
    EXPECT_NE(s.rows.at(1).transactionNo, s.rows.at(2).transactionNo);
    EXPECT_EQ(readBankStatement(rowsOf(signedCsv), format).rows.at(2).transactionNo, s.rows.at(2).transactionNo);
    EXPECT_EQ(s.rows.at(3).skipReason, skip::neither);

    const char* splitCsv = "记账日期,支出金额,存入金额,交易说明,流水号\n"
                           "2026-11-05,12.00,,地铁,A1\n"
                           "2026-11-06,,300.00,退货,A2\n";
    BankFormat split;
    split.dateColumn = QStringLiteral("记账日期");
    split.debitColumn = QStringLiteral("支出金额");
    split.creditColumn = QStringLiteral("存入金额");
    split.remarkColumn = QStringLiteral("交易说明");
    split.transactionColumn = QStringLiteral("流水号");
    const StatementContent t = readBankStatement(rowsOf(splitCsv), split);
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows.at(0).side, RowSide::Payout);
    EXPECT_EQ(t.rows.at(1).side, RowSide::Income);
    EXPECT_EQ(t.rows.at(1).transactionNo, QStringLiteral("A2"));

    BankFormat wrong = split;
    wrong.dateColumn = QStringLiteral("不存在的列");
    EXPECT_EQ(readBankStatement(rowsOf(splitCsv), wrong).kind, StatementKind::Unknown);
}

} // namespace
