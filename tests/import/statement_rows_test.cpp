/*
 * Google Test cases for turning raw statement bytes into rows. CsvReader is checked for decoding
 * and splitting, including the file line each record starts on. readPaymentStatement is checked
 * for recognising WeChat Pay and both Alipay layouts, and readBankStatement for reading a bank
 * export through user-named columns. markOwnAccountMoves is checked for marking moves between
 * known cards. Each test inspects the returned StatementContent: its kind, each row's side,
 * amount, refund, skip reason and key, and the problems and error reported with file lines.
 */
#include "import/statement_rows.h"
#include "import/statement_text.h"

#include <QSet>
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

// Returns the literal's bytes as they are, UTF-8, so the readers get exactly the bytes a saved
// bill would hold.
QByteArray rowsOf(const char* text)
{
    return QByteArray(text);
}

// GB18030 covers GBK, so this gives the bytes of a bill saved in that Chinese encoding.
QByteArray gbk(const QString& text)
{
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

// Every record of the bytes with the line it starts on, and the line of a
// quote left open.
struct Records {
    QList<CsvRecord> records;
    // Stays 0 when every quote in the bytes is closed.
    int unclosed = 0;
};
// Reads records until next returns false, then asks the reader for the line of any quote left
// open.
Records recordsOf(const QByteArray& bytes)
{
    Records out;
    CsvReader reader(bytes);
    CsvRecord record;
    while (reader.next(record))
        out.records << record;
    out.unclosed = reader.unclosedQuoteLine();
    return out;
}

TEST(StatementText, DecodesUtf8AndGbkAndSplitsCsvAsSpreadsheetsWriteIt)
{
    const QString text = QStringLiteral("交易时间,金额\n2026-11-03,¥1.00\n");
    const QList<QStringList> expected = {{QStringLiteral("交易时间"), QStringLiteral("金额")},
                                         {QStringLiteral("2026-11-03"), QStringLiteral("¥1.00")}};
    // The same text as GB18030, as UTF-8 with a byte order mark, and as plain UTF-8 must give the
    // same two records, so the encoding is found and the mark dropped.
    for (const QByteArray& bytes : {gbk(text), QByteArray("\xEF\xBB\xBF") + text.toUtf8(), text.toUtf8()}) {
        const Records r = recordsOf(bytes);
        ASSERT_EQ(r.records.size(), 2);
        EXPECT_EQ(r.records.at(0).fields, expected.at(0));
        EXPECT_EQ(r.records.at(1).fields, expected.at(1));
    }

    // Spaces around a quoted field are dropped, a doubled quote is one quote, and a blank line
    // gives no record. A quoted line break stays in the field, =" " and a leading apostrophe leave
    // bare digits, a trailing tab goes, and a lone carriage return ends a record.
    const Records r = recordsOf(QStringLiteral(
        "a, \"b,c\" ,\"say \"\"hi\"\"\"\r\n\r\n\"two\nlines\",=\"0012\",'0034,4200001\t\rlast").toUtf8());
    ASSERT_EQ(r.records.size(), 3);
    EXPECT_EQ(r.records.at(0).fields, (QStringList{"a", "b,c", "say \"hi\""}));
    EXPECT_EQ(r.records.at(1).fields, (QStringList{"two\nlines", "0012", "0034", "4200001"}));
    EXPECT_EQ(r.records.at(2).fields, QStringList{"last"});
    // Lines of the file, not records: the blank line and the quoted line
    // break count.
    EXPECT_EQ(r.records.at(0).line, 1);
    // The second record starts on the third line because of the blank line, and the third on the
    // fifth because the quoted break took the fourth.
    EXPECT_EQ(r.records.at(1).line, 3);
    EXPECT_EQ(r.records.at(2).line, 5);
    EXPECT_EQ(r.unclosed, 0);
}

TEST(StatementText, EachLineIsDecodedOnItsOwn)
{
    // One line saved in GBK inside a UTF-8 bill reads right, and so do the
    // lines around it.
    const QByteArray bytes = QStringLiteral("商品,金额\n牛肉面,18.00\n").toUtf8() + gbk(QStringLiteral("拉面,16.00\n"))
                             + QStringLiteral("米线,12.00\n").toUtf8();
    // Four records: the heading and three rows, the middle one in GB18030.
    const Records r = recordsOf(bytes);
    ASSERT_EQ(r.records.size(), 4);
    EXPECT_EQ(r.records.at(1).fields.at(0), QStringLiteral("牛肉面"));
    EXPECT_EQ(r.records.at(2).fields.at(0), QStringLiteral("拉面"));
    EXPECT_EQ(r.records.at(3).fields.at(0), QStringLiteral("米线"));
}

TEST(StatementText, AQuoteThatNeverClosesIsReportedWithItsLine)
{
    // The quote opened on the second line never closes: that line is reported, and only the record
    // before it is returned.
    const Records r = recordsOf("a,b\nc,\"d\ne,f\ng,h\n");
    EXPECT_EQ(r.unclosed, 2);
    ASSERT_EQ(r.records.size(), 1); // what came before the quote
}

TEST(PaymentStatements, WeChatBillIsRecognisedByItsHeadingAndRead)
{
    // The byte order mark, four summary lines and the dashed line come before the heading; only
    // rows after it are read.
    const StatementContent s = readPaymentStatement(rowsOf(kWeChat));
    EXPECT_EQ(s.kind, StatementKind::WeChat);
    EXPECT_EQ(s.heading.value(0), QStringLiteral("交易时间"));
    ASSERT_EQ(s.rows.size(), 5);
    EXPECT_TRUE(s.problems.isEmpty());
    const StatementRow& lunch = s.rows.at(0);
    EXPECT_EQ(lunch.time, QDateTime(QDate(2026, 11, 3), QTime(12, 1, 5)));
    EXPECT_EQ(lunch.counterpart, QStringLiteral("美团外卖"));
    // The comma inside the quoted goods field stays part of the field.
    EXPECT_EQ(lunch.goods, QStringLiteral("美团订单,午餐"));
    EXPECT_EQ(lunch.side, RowSide::Payout);
    EXPECT_DOUBLE_EQ(lunch.amount, 25.5);
    // The trailing tab is removed, and the intact transaction number also serves as the row's key.
    EXPECT_EQ(lunch.transactionNo, QStringLiteral("4200001"));
    EXPECT_EQ(lunch.key, QStringLiteral("4200001"));
    EXPECT_EQ(lunch.line, 7);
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
    // Converting to GB18030 makes this test also cover decoding. Padded fields are trimmed, and
    // the dashed and count lines after the table give neither rows nor problems.
    const StatementContent s = readPaymentStatement(gbk(QString::fromUtf8(kAlipay)));
    ASSERT_EQ(s.kind, StatementKind::Alipay);
    ASSERT_EQ(s.rows.size(), 3);
    EXPECT_TRUE(s.problems.isEmpty()) << s.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(s.rows.at(0).counterpart, QStringLiteral("华联超市"));
    EXPECT_EQ(s.rows.at(0).goods, QStringLiteral("日用品"));
    EXPECT_DOUBLE_EQ(s.rows.at(0).amount, 88.8);
    EXPECT_EQ(s.rows.at(0).transactionNo, QStringLiteral("2026110322001"));
    EXPECT_EQ(s.rows.at(0).skipReason, QString());
    // A closed trade is skipped, and a row whose refund column equals its amount counts as
    // refunded.
    EXPECT_EQ(s.rows.at(1).skipReason, skip::closed);
    EXPECT_EQ(s.rows.at(2).skipReason, skip::refund); // refunded in full after payment
}

TEST(PaymentStatements, TheNewerAlipayLayoutAndUnreadableLines)
{
    // The newer layout has two lines before the heading; its third row gives the amount in words.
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
    // The row the bill lists as neither income nor payout is left out as an own transfer.
    EXPECT_EQ(s.rows.at(1).skipReason, skip::ownTransfer);
    EXPECT_EQ(s.problems, QStringList{QStringLiteral("第6行：金额无法识别")});
}

TEST(PaymentStatements, OtherFilesAreNotTakenForABill)
{
    // A heading without a payment bill's columns, or no text at all, gives Unknown.
    EXPECT_EQ(readPaymentStatement(rowsOf("日期,摘要,金额\n2026-11-01,工资,5000\n")).kind, StatementKind::Unknown);
    EXPECT_EQ(readPaymentStatement(rowsOf("")).kind, StatementKind::Unknown);
}

// A bank's export with one signed amount column, as the user names it.
BankFormat signedAmountFormat()
{
    BankFormat format;
    format.name = QStringLiteral("工行");
    format.dateColumn = QStringLiteral("交易日期");
    format.amountColumn = QStringLiteral("交易金额");
    format.counterpartColumn = QStringLiteral("对方户名");
    format.remarkColumn = QStringLiteral("摘要");
    return format;
}

TEST(BankStatements, ColumnsChosenByNameSignedOrSplitAmounts)
{
    // An account line before the heading, a quoted amount with a thousands separator, two
    // identical purchases, a zero amount, and a totals line.
    const char* signedCsv =
        "账号:6222****1234\n"
        "交易日期,摘要,对方户名,交易金额,余额\n"
        "20261101,工资,某公司,\"8,000.00\",9000.00\n"
        "20261102,消费,超市,-56.30,8943.70\n"
        "20261102,消费,超市,-56.30,8887.40\n"
        "20261103,转账,本人,0.00,8887.40\n"
        "合计,,,,\n";
    const BankFormat format = signedAmountFormat();
    const StatementContent s = readBankStatement(rowsOf(signedCsv), format);
    ASSERT_EQ(s.kind, StatementKind::Bank);
    // Five lines follow the heading but four rows are read; the totals line is left out without a
    // problem.
    ASSERT_EQ(s.rows.size(), 4);
    EXPECT_TRUE(s.problems.isEmpty());
    EXPECT_EQ(s.rows.at(0).side, RowSide::Income);
    // The quoted "8,000.00" reads as 8000; the sign sets the side while the amount stays positive,
    // so -56.30 is a payout of 56.3.
    EXPECT_DOUBLE_EQ(s.rows.at(0).amount, 8000);
    EXPECT_EQ(s.rows.at(1).side, RowSide::Payout);
    EXPECT_DOUBLE_EQ(s.rows.at(1).amount, 56.3);
    // Two identical purchases stay two transactions, and read the same again.
    EXPECT_NE(s.rows.at(1).key, s.rows.at(2).key);
    EXPECT_EQ(readBankStatement(rowsOf(signedCsv), format).rows.at(2).key, s.rows.at(2).key);
    // A zero amount is on neither side and skipped with that reason.
    EXPECT_EQ(s.rows.at(3).skipReason, skip::neither);

    // Split columns: which of the two columns holds a figure decides each row's side.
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
    // A column name the heading lacks makes the whole file Unknown instead of reading wrong
    // columns.
    EXPECT_EQ(readBankStatement(rowsOf(splitCsv), wrong).kind, StatementKind::Unknown);
}

// Net amounts a household expects from bills with refunds, from the
// published layouts of each source.
TEST(PaymentStatements, RefundsAreTakenOffTheirPayments)
{
    const char* weChat =
        "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n"
        // Partly refunded, the figure in the status.
        "2026-11-01 10:00:00,商户消费,京东,耳机,支出,¥199.00,零钱,已退款(￥59.00),4201\t,J1\t,/\n"
        "2026-11-02 10:00:00,京东-退款,京东,/,收入,¥59.00,零钱,已全额退款,5201\t,J1\t,/\n"
        // Partly refunded, the figure only on the refund row (same merchant order).
        "2026-11-03 10:00:00,商户消费,美团,团购,支出,¥120.00,零钱,已退款,4202\t,M7\t,/\n"
        "2026-11-04 10:00:00,美团-退款,美团,/,收入,¥45.50,零钱,已退款,5202\t,M7\t,/\n"
        // Refunded in full.
        "2026-11-05 10:00:00,商户消费,滴滴出行,快车,支出,¥30.00,零钱,已全额退款,4203\t,D1\t,/\n"
        "2026-11-05 11:00:00,滴滴出行-退款,滴滴出行,/,收入,¥30.00,零钱,已全额退款,5203\t,D1\t,/\n"
        // A transfer the other side sent back, and its return.
        "2026-11-06 10:00:00,转账,小李,/,支出,¥500.00,零钱,对方已退还,4204\t,/,/\n"
        "2026-11-07 10:00:00,转账-退款,小李,/,收入,¥500.00,零钱,已全额退款,5204\t,/,/\n"
        // Plain spending.
        "2026-11-08 10:00:00,商户消费,面馆,牛肉面,支出,¥18.00,零钱,支付成功,4205\t,N1\t,/\n";
    const char* olderAlipay =
        "交易号,商家订单号,交易创建时间,付款时间,最近修改时间,交易来源地,类型,交易对方,商品名称,金额（元）,收/支,"
        "交易状态,服务费（元）,成功退款（元）,备注,资金状态,\n"
        "A1,T1,2026-11-01 09:00:00,,,淘宝,即时到账交易,某店,外套,300.00,支出,交易成功,0.00,120.50,,已支出,\n"
        "A2,T2,2026-11-02 09:00:00,,,淘宝,即时到账交易,某店,裤子,80.00,支出,交易关闭,0.00,80.00,,,\n";
    // The refund row's transaction number extends the payment's, which ties the two together.
    const char* newerAlipay =
        "交易时间,交易分类,交易对方,对方账号,商品说明,收/支,金额,收/付款方式,交易状态,交易订单号,商家订单号,备注,\n"
        "2026-11-01 09:00:00,服饰装扮,某店,m***,鞋,支出,260.00,花呗,交易成功,2026110122001\t,S1\t,,\n"
        "2026-11-03 09:00:00,退款,某店,m***,退款-鞋,不计收支,100.00,花呗,退款成功,2026110122001_77\t,S1-R\t,,\n"
        "2026-11-04 09:00:00,餐饮美食,面馆,m***,米线,支出,15.00,花呗,交易成功,2026110422002\t,S2\t,,\n";
    // Net is amount minus refunded: 199.00 - 59.00 = 140.00, 120.00 - 45.50 = 74.50, 300.00 -
    // 120.50 = 179.50, 260.00 - 100.00 = 160.00.
    const struct {
        const char* bill;
        int row;
        double refunded;
        double net;
        QString reason;
    } cases[] = {
        {weChat, 0, 59.00, 140.00, QString()},      {weChat, 1, 0, 0, skip::refund},
        {weChat, 2, 45.50, 74.50, QString()},       {weChat, 3, 0, 0, skip::refund},
        {weChat, 4, 30.00, 0, skip::refund},        {weChat, 5, 0, 0, skip::refund},
        {weChat, 6, 0, 500.00, skip::returned},     {weChat, 7, 0, 0, skip::refund},
        {weChat, 8, 0, 18.00, QString()},           {olderAlipay, 0, 120.50, 179.50, QString()},
        {olderAlipay, 1, 80.00, 0, skip::closed},   {newerAlipay, 0, 100.00, 160.00, QString()},
        {newerAlipay, 1, 0, 0, skip::refund},       {newerAlipay, 2, 0, 15.00, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bill).substr(0, 8) + " row " + std::to_string(c.row));
        // Each case reads its bill anew, so one case's rows cannot affect another's.
        const StatementContent s = readPaymentStatement(rowsOf(c.bill));
        ASSERT_NE(s.kind, StatementKind::Unknown);
        ASSERT_TRUE(s.problems.isEmpty()) << s.problems.join(QLatin1Char('\n')).toStdString();
        const StatementRow& row = s.rows.at(c.row);
        EXPECT_DOUBLE_EQ(row.refunded, c.refunded);
        EXPECT_EQ(row.skipReason, c.reason);
        // Net is checked only for kept rows and the returned transfer, whose net stays the full
        // 500.00.
        if (row.skipReason.isEmpty() || row.skipReason == skip::returned) {
            EXPECT_DOUBLE_EQ(row.netAmount(), c.net);
        }
        // A refund is never booked as income.
        if (row.skipReason == skip::refund && row.refunded == 0) {
            EXPECT_EQ(row.side, RowSide::Neither);
        }
    }
}

TEST(PaymentStatements, ABillResavedByASpreadsheetKeepsItsRowsApart)
{
    // Long numbers turned into 4.20E+27; seconds dropped; one number
    // repeated by the damage.
    const char* resaved =
        "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n"
        "2026/11/3 12:01,商户消费,面馆,牛肉面,支出,18,零钱,支付成功,4.20E+27,1.00E+20,/\n"
        "2026/11/3 12:01,商户消费,面馆,牛肉面,支出,18,零钱,支付成功,4.20E+27,1.00E+20,/\n"
        "2026/11/4 8:00,商户消费,地铁,/,支出,4,零钱,支付成功,4200000000000000000000000009,/,/\n"
        "2026/11/5 8:00,商户消费,地铁,/,支出,4,零钱,支付成功,4200000000000000000000000009,/,/\n"
        "2026/11/6 8:00,商户消费,超市,/,支出,9.9,零钱,支付成功,,/,/\n";
    // Both equal lunch rows are kept as rows rather than merged.
    const StatementContent s = readPaymentStatement(rowsOf(resaved));
    ASSERT_EQ(s.rows.size(), 5);
    QSet<QString> keys;
    for (const StatementRow& row : s.rows) {
        // In this bill every row is keyed by a fingerprint, not by its transaction number.
        EXPECT_TRUE(row.key.startsWith(QStringLiteral("fp|"))) << row.key.toStdString();
        keys.insert(row.key);
    }
    // The two identical lunches differ only in their occurrence counts, #1 and #2.
    EXPECT_EQ(keys.size(), 5); // the two equal lunches stay two
    // Books keep these texts: later imports must make them alike.
    EXPECT_EQ(s.rows.at(0).key, QStringLiteral("fp|2026-11-03 12:01|面馆|1800|out#1"));
    EXPECT_EQ(s.rows.at(1).key, QStringLiteral("fp|2026-11-03 12:01|面馆|1800|out#2"));
    EXPECT_EQ(s.rows.at(2).key, QStringLiteral("fp|2026-11-04 08:00|地铁|400|out#1"));
    EXPECT_EQ(s.rows.at(4).key, QStringLiteral("fp|2026-11-06 08:00|超市|990|out#1"));

    // The original bill's rows carry the same fingerprints.
    const char* original =
        "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n"
        "2026-11-03 12:01:05,商户消费,面馆,牛肉面,支出,¥18.00,零钱,支付成功,4200001\t,M1\t,/\n";
    const StatementContent o = readPaymentStatement(rowsOf(original));
    ASSERT_EQ(o.rows.size(), 1);
    // The intact bill keys by transaction number, but fingerprint() still matches the resaved row
    // because seconds and the currency sign are not part of it.
    EXPECT_EQ(o.rows.at(0).key, QStringLiteral("4200001"));
    EXPECT_EQ(o.rows.at(0).fingerprint(), s.rows.at(0).fingerprint());
}

// Files and rows that must not be booked, each with the file line a user
// finds it on.
TEST(PaymentStatements, RowsTheEntryDialogsWouldRefuseAreReportedByFileLine)
{
    const char* heading = "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n";
    const struct {
        const char* row;
        const char* problem;
    } cases[] = {
        {"2026-11-03 12:00:00,商户消费,某店,x,支出,¥99999999999999999999.99,零钱,支付成功,1\t,/,/\n",
         "第4行：金额无法识别"},
        {"2026-11-03 12:00:00,商户消费,某店,x,支出,¥0.001,零钱,支付成功,1\t,/,/\n", "第4行：金额无法识别"},
        {"2026-11-03 12:00:00,商户消费,某店,x,支出,¥0.00,零钱,支付成功,1\t,/,/\n", "第4行：金额为0.00，不能记账"},
        {"0001-01-01 12:00:00,商户消费,某店,x,支出,¥1.00,零钱,支付成功,1\t,/,/\n",
         "第4行：交易日期不在1900年至2100年之间"},
        {"9999-12-31 12:00:00,商户消费,某店,x,支出,¥1.00,零钱,支付成功,1\t,/,/\n",
         "第4行：交易日期不在1900年至2100年之间"},
        {"昨天,商户消费,某店,x,支出,¥1.00,零钱,支付成功,1\t,/,/\n", "第4行：交易时间无法识别"},
        {"2026-02-30 12:00:00,商户消费,某店,x,支出,¥1.00,零钱,支付成功,1\t,/,/\n", "第4行：交易时间无法识别"},
        {"2026-11-03 24:00:00,商户消费,某店,x,支出,¥1.00,零钱,支付成功,1\t,/,/\n", "第4行：交易时间无法识别"},
        {"2026-11-03 12:00:00,商户消费,某店,x,支出,¥12345678901234.00,零钱,支付成功,1\t,/,/\n",
         "第4行：金额无法识别"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // A quoted line break before the row: lines, not records, are counted.
        const QByteArray bill = QByteArray(heading) + "2026-11-02 12:00:00,商户消费,某店,\"两行\n商品\",支出,¥1.00,零钱,支付成功,9\t,/,/\n"
                                + c.row;
        const StatementContent s = readPaymentStatement(bill);
        EXPECT_EQ(s.rows.size(), 1);
        EXPECT_EQ(s.problems, QStringList{QString::fromUtf8(c.problem)});
    }

    // An unclosed quote: nothing of the file is taken.
    const StatementContent broken = readPaymentStatement(
        QByteArray(heading) + "2026-11-02 12:00:00,商户消费,某店,\"没有结束,支出,¥1.00,零钱,支付成功,9\t,/,/\n"
        + "2026-11-03 12:00:00,商户消费,某店,x,支出,¥1.00,零钱,支付成功,10\t,/,/\n");
    EXPECT_TRUE(broken.rows.isEmpty());
    // The error names the line of the open quote and states that nothing was imported.
    EXPECT_EQ(broken.error, QStringLiteral("第2行的引号没有结束，账单文件不完整，没有导入任何账单"));
}

TEST(BankStatements, OnlyMovesBetweenTheHouseholdsOwnCardsAreLeftOut)
{
    const char* csv = "交易日期,摘要,对方户名,交易金额\n"
                      "20261101,转出,房东张三,-3000.00\n"
                      "20261102,还款,某银行房贷,-4500.00\n"
                      "20261103,充值,中国移动,-100.00\n"
                      "20261104,转出,本人 6222021234567890,-2000.00\n"
                      "20261105,转入,招商银行尾号5678,1000.00\n"
                      "20261106,转出,建设银行(9999),-50.00\n";
    const BankFormat format = signedAmountFormat();
    StatementContent s = readBankStatement(rowsOf(csv), format);
    ASSERT_EQ(s.rows.size(), 6);
    for (const StatementRow& row : s.rows)
        EXPECT_EQ(row.skipReason, QString()) << "no card known: everything is spending or income";
    // Cards may be given with spaces. A counterpart with the first card's full number is matched,
    // and so is one naming the second card's last four digits; a card not in the list stays
    // spending.
    markOwnAccountMoves(s.rows, {QStringLiteral("6222 0212 3456 7890"), QStringLiteral("6214830000005678")});
    const QString expected[] = {QString(), QString(), QString(), skip::ownTransfer, skip::ownTransfer, QString()};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.rows.at(i).skipReason, expected[i]) << i;
}

} // namespace
