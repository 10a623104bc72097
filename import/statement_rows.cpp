#include "import/statement_rows.h"

#include "data/money.h"
#include "data/number_text.h"

#include <QHash>

#include <cmath>

namespace velkin {

namespace {

// Heading texts differ in their brackets between exports: compare them
// with full-width brackets and blanks folded away.
QString headingKey(QString text)
{
    text.replace(QChar(0xFF08), QLatin1Char('(')).replace(QChar(0xFF09), QLatin1Char(')'));
    text.remove(QLatin1Char(' '));
    return text;
}

// Positions of a heading row's texts.
class Columns {
public:
    explicit Columns(const QStringList& heading)
    {
        for (int i = 0; i < heading.size(); ++i) {
            const QString key = headingKey(heading.at(i));
            if (!key.isEmpty() && !index_.contains(key))
                index_.insert(key, i);
        }
    }
    // The first of the names that the heading holds; -1 for none.
    int find(std::initializer_list<const char*> names) const
    {
        for (const char* name : names) {
            const auto it = index_.constFind(headingKey(QString::fromUtf8(name)));
            if (it != index_.cend())
                return it.value();
        }
        return -1;
    }
    bool has(std::initializer_list<const char*> names) const { return find(names) >= 0; }

private:
    QHash<QString, int> index_;
};

QString cell(const QStringList& row, int column)
{
    return column >= 0 && column < row.size() ? row.at(column) : QString();
}

// "¥1,234.50", "-35.00", "35.00元": the amount, nullopt for anything else.
std::optional<double> amountOf(QString text)
{
    for (const QChar c : {QChar(0x00A5), QChar(0xFFE5), QChar(u','), QChar(u' '), QChar(u'元')})
        text.remove(c);
    if (text.isEmpty())
        return std::nullopt;
    return parseDecimal(text);
}

QDateTime timeOf(const QString& text)
{
    static const char* const formats[] = {
        "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd H:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd H:mm",
        "yyyy/M/d HH:mm:ss",   "yyyy/M/d H:mm:ss",   "yyyy/M/d HH:mm",   "yyyy/M/d H:mm",
        "yyyy-MM-dd",          "yyyy/M/d",           "yyyyMMdd",         "yyyyMMdd HH:mm:ss",
        "yyyy.MM.dd",          "yyyy年M月d日"};
    const QString trimmed = text.simplified();
    for (const char* format : formats) {
        const QString pattern = QString::fromUtf8(format);
        QDateTime time = QDateTime::fromString(trimmed, pattern);
        if (time.isValid())
            return time;
        const QDate day = QDate::fromString(trimmed, pattern);
        if (day.isValid())
            return QDateTime(day, QTime(0, 0));
    }
    return {};
}

RowSide sideOf(const QString& text)
{
    if (text == QStringLiteral("支出"))
        return RowSide::Payout;
    if (text == QStringLiteral("收入"))
        return RowSide::Income;
    return RowSide::Neither;
}

bool containsAny(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (text.contains(QString::fromUtf8(word)))
            return true;
    return false;
}

// Moving money between the user's own accounts: neither spent nor earned.
bool isOwnTransfer(const QString& text)
{
    return containsAny(text, {"零钱提现", "零钱充值", "零钱通", "理财通", "余额宝", "信用卡还款", "还款", "提现",
                              "充值", "转账到银行卡", "转入", "转出"});
}

QString reasonOf(const StatementRow& row, const QString& kindText)
{
    const QString status = row.status;
    if (status.contains(QStringLiteral("失败")))
        return skip::failed;
    if (status.contains(QStringLiteral("关闭")))
        return skip::closed;
    if (status.contains(QStringLiteral("退款")) || kindText.contains(QStringLiteral("退款")))
        return skip::refund;
    if (row.side == RowSide::Neither)
        return isOwnTransfer(kindText + row.goods + row.counterpart) ? skip::ownTransfer : skip::neither;
    return {};
}

// Where each field of a payment app's bill sits.
struct PaymentLayout {
    int time, kind, counterpart, goods, side, amount, payment, status, transaction, refunded;
};

PaymentLayout layoutOf(const Columns& c)
{
    return {c.find({"交易时间", "交易创建时间", "付款时间"}),
            c.find({"交易类型", "交易分类", "类型"}),
            c.find({"交易对方"}),
            c.find({"商品", "商品名称", "商品说明"}),
            c.find({"收/支"}),
            c.find({"金额(元)", "金额"}),
            c.find({"支付方式", "收/付款方式"}),
            c.find({"当前状态", "交易状态"}),
            c.find({"交易单号", "交易订单号", "交易号"}),
            c.find({"成功退款(元)"})};
}

// Dashes, "共12笔记录" and the totals below end Alipay's table: lines with
// a filled cell or two rather than a transaction's many.
bool isSummaryLine(const QStringList& row)
{
    const QString first = row.value(0);
    if (first.startsWith(QStringLiteral("---")) || first.startsWith(QStringLiteral("共")))
        return true;
    int filled = 0;
    for (const QString& field : row)
        filled += field.isEmpty() ? 0 : 1;
    return filled < 3;
}

} // namespace

QString statementSourceName(StatementKind kind, const QString& bankFormat)
{
    switch (kind) {
    case StatementKind::WeChat:
        return QStringLiteral("wechat");
    case StatementKind::Alipay:
        return QStringLiteral("alipay");
    case StatementKind::Bank:
        return QStringLiteral("bank:") + bankFormat;
    case StatementKind::Unknown:
        break;
    }
    return {};
}

StatementKind recogniseStatement(const QList<QStringList>& rows, int* headingRow)
{
    for (int i = 0; i < rows.size(); ++i) {
        const Columns c(rows.at(i));
        if (!c.has({"收/支"}) || !c.has({"交易对方"}))
            continue;
        StatementKind kind = StatementKind::Unknown;
        if (c.has({"当前状态"}) && c.has({"交易单号"}) && c.has({"金额(元)"}))
            kind = StatementKind::WeChat;
        else if (c.has({"交易状态"}) && c.has({"交易号", "交易订单号"}) && c.has({"金额(元)", "金额"}))
            kind = StatementKind::Alipay;
        if (kind != StatementKind::Unknown) {
            if (headingRow)
                *headingRow = i;
            return kind;
        }
    }
    return StatementKind::Unknown;
}

StatementContent readPaymentStatement(const QList<QStringList>& rows)
{
    StatementContent out;
    int headingRow = -1;
    out.kind = recogniseStatement(rows, &headingRow);
    if (out.kind == StatementKind::Unknown)
        return out;
    out.heading = rows.at(headingRow);
    const PaymentLayout at = layoutOf(Columns(out.heading));
    for (int i = headingRow + 1; i < rows.size(); ++i) {
        const QStringList& fields = rows.at(i);
        if (isSummaryLine(fields) || fields.join(QString()).isEmpty())
            continue;
        StatementRow row;
        row.line = i + 1;
        row.time = timeOf(cell(fields, at.time));
        row.counterpart = cell(fields, at.counterpart);
        row.goods = cell(fields, at.goods);
        row.payment = cell(fields, at.payment);
        // "/" stands for nothing in WeChat's bills.
        for (QString* text : {&row.goods, &row.payment})
            if (*text == QLatin1String("/"))
                text->clear();
        row.side = sideOf(cell(fields, at.side));
        row.status = cell(fields, at.status);
        row.transactionNo = cell(fields, at.transaction);
        const std::optional<double> amount = amountOf(cell(fields, at.amount));
        if (!row.time.isValid() || !amount || row.transactionNo.isEmpty()) {
            out.problems << QStringLiteral("第%1行：%2").arg(row.line).arg(
                !row.time.isValid() ? QStringLiteral("交易时间无法识别")
                : !amount           ? QStringLiteral("金额无法识别")
                                    : QStringLiteral("没有交易单号"));
            continue;
        }
        row.amount = std::fabs(*amount);
        row.skipReason = reasonOf(row, cell(fields, at.kind));
        const std::optional<double> refunded = amountOf(cell(fields, at.refunded));
        if (row.skipReason.isEmpty() && refunded && *refunded > 0)
            row.skipReason = skip::refund;
        out.rows << row;
    }
    return out;
}

StatementContent readBankStatement(const QList<QStringList>& rows, const BankFormat& format)
{
    StatementContent out;
    QList<QString> wanted = {format.dateColumn, format.counterpartColumn, format.remarkColumn,
                             format.transactionColumn, format.amountColumn, format.debitColumn,
                             format.creditColumn};
    wanted.removeAll(QString());
    int headingRow = -1;
    for (int i = 0; i < rows.size() && headingRow < 0; ++i) {
        const QStringList& row = rows.at(i);
        bool all = !wanted.isEmpty();
        for (const QString& name : std::as_const(wanted))
            all = all && row.contains(name);
        if (all)
            headingRow = i;
    }
    if (headingRow < 0)
        return out;
    out.kind = StatementKind::Bank;
    out.heading = rows.at(headingRow);
    const auto at = [&](const QString& name) { return name.isEmpty() ? -1 : int(out.heading.indexOf(name)); };
    const int date = at(format.dateColumn), amountAt = at(format.amountColumn), debit = at(format.debitColumn),
              credit = at(format.creditColumn), counterpart = at(format.counterpartColumn),
              remark = at(format.remarkColumn), transaction = at(format.transactionColumn);
    // Rows without a number of their own are told apart by their content
    // and how often the same content came before in the file.
    QHash<QString, int> seen;
    for (int i = headingRow + 1; i < rows.size(); ++i) {
        const QStringList& fields = rows.at(i);
        if (fields.join(QString()).isEmpty())
            continue;
        StatementRow row;
        row.line = i + 1;
        row.time = timeOf(cell(fields, date));
        row.counterpart = cell(fields, counterpart);
        row.goods = cell(fields, remark);
        std::optional<double> signedAmount;
        if (amountAt >= 0) {
            signedAmount = amountOf(cell(fields, amountAt));
        } else {
            const auto out = amountOf(cell(fields, debit));
            const auto in = amountOf(cell(fields, credit));
            if (out && *out != 0)
                signedAmount = -std::fabs(*out);
            else if (in)
                signedAmount = std::fabs(*in);
            else if (out)
                signedAmount = 0.0;
        }
        if (!row.time.isValid() || !signedAmount) {
            // Totals and notes below the table are not transactions.
            if (!row.time.isValid() && i > headingRow + 1)
                continue;
            out.problems << QStringLiteral("第%1行：%2").arg(row.line).arg(
                !row.time.isValid() ? QStringLiteral("交易日期无法识别") : QStringLiteral("金额无法识别"));
            continue;
        }
        row.amount = std::fabs(*signedAmount);
        row.side = *signedAmount < 0 ? RowSide::Payout : *signedAmount > 0 ? RowSide::Income : RowSide::Neither;
        row.transactionNo = cell(fields, transaction);
        if (row.transactionNo.isEmpty()) {
            const QString content = QStringList{row.time.toString(Qt::ISODate), QString::number(*signedAmount, 'f', 2),
                                                row.counterpart, row.goods}
                                        .join(QLatin1Char('|'));
            row.transactionNo = content + QLatin1Char('#') + QString::number(++seen[content]);
        }
        if (row.side == RowSide::Neither)
            row.skipReason = skip::neither;
        else if (isOwnTransfer(row.goods + row.counterpart))
            row.skipReason = skip::ownTransfer;
        out.rows << row;
    }
    return out;
}

QStringList candidateHeading(const QList<QStringList>& rows)
{
    for (const QStringList& row : rows) {
        int filled = 0;
        for (const QString& field : row)
            filled += field.isEmpty() ? 0 : 1;
        if (filled >= 3)
            return row;
    }
    return {};
}

} // namespace velkin
