#include "import/statement_rows.h"

#include "data/date_utils.h"
#include "data/money.h"
#include "data/number_text.h"
#include "import/statement_text.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>
#include <numeric>
#include <tuple>
#include <vector>
#include <cmath>
#include <optional>
#include <utility>

namespace velkin {

QStringList skip::all()
{
    return {refund, returned, failed, closed, ownTransfer, neither, imported, unticked};
}

namespace {

// Appends the number with at least `width` digits, zeros in front.
void appendPadded(QString& text, int number, int width)
{
    const QString digits = QString::number(number);
    for (qsizetype i = digits.size(); i < width; ++i)
        text += QLatin1Char('0');
    text += digits;
}

QString fingerprintContent(const StatementRow& row)
{
    // Written out by hand: a formatted QDateTime costs more than all the
    // rest of a row's reading.
    const char* direction = row.side == RowSide::Payout ? "out" : row.side == RowSide::Income ? "in" : "none";
    QString text;
    text.reserve(40 + row.counterpart.size());
    text += QLatin1String("fp|");
    if (row.time.isValid()) {
        const QDate date = row.time.date();
        const QTime time = row.time.time();
        appendPadded(text, date.year(), 4);
        text += QLatin1Char('-');
        appendPadded(text, date.month(), 2);
        text += QLatin1Char('-');
        appendPadded(text, date.day(), 2);
        text += QLatin1Char(' ');
        appendPadded(text, time.hour(), 2);
        text += QLatin1Char(':');
        appendPadded(text, time.minute(), 2);
    }
    text += QLatin1Char('|');
    text += row.counterpart;
    text += QLatin1Char('|');
    text += QString::number(qRound64(row.amount * 100));
    text += QLatin1Char('|');
    text += QLatin1String(direction);
    return text;
}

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

// Texts that repeat on many rows (statuses, payment ways, counterparts)
// share one copy, so a large bill takes little memory.
class TextPool {
public:
    QString operator()(const QString& text)
    {
        if (text.size() > 64)
            return text;
        const auto it = pool_.constFind(text);
        if (it != pool_.cend())
            return *it;
        pool_.insert(text);
        return text;
    }

private:
    QSet<QString> pool_;
};

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "¥12.34", "35.00": the form nearly every row writes, read without the
// general checks. nullopt for anything else, which the checks then decide.
std::optional<double> plainAmountOf(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QChar(0x00A5) || text[i] == QChar(0xFFE5)))
        ++i;
    qint64 fen = 0;
    int digits = 0;
    for (; i < n && isAsciiDigit(text[i]); ++i, ++digits) {
        // Longer ones are the general checks' to refuse, before they overflow here.
        if (digits == 12)
            return std::nullopt;
        fen = fen * 10 + (text[i].unicode() - '0');
    }
    if (digits == 0)
        return std::nullopt;
    fen *= 100;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        int decimals = 0;
        for (int scale = 10; i < n && decimals < 2 && isAsciiDigit(text[i]); ++i, ++decimals, scale /= 10)
            fen += scale * (text[i].unicode() - '0');
        if (decimals == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    return double(fen) / 100.0;
}

// An amount as the entry dialogs would take it (at most thirteen digits
// before the point and two after), with its sign: "¥1,234.50", "-35.00",
// "35.00元". nullopt for anything else.
std::optional<double> amountOf(QString text)
{
    if (const std::optional<double> plain = plainAmountOf(text))
        return plain;
    for (const QChar c : {QChar(0x00A5), QChar(0xFFE5), QChar(u','), QChar(u' '), QChar(u'元')})
        text.remove(c);
    if (text.isEmpty() || text.size() > 24)
        return std::nullopt;
    double sign = 1;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        sign = text.startsWith(QLatin1Char('-')) ? -1 : 1;
        text.remove(0, 1);
    }
    const std::optional<QString> box = amountBoxText(text);
    if (!box || box->isEmpty())
        return std::nullopt;
    const std::optional<double> value = parseDecimal(*box);
    if (!value)
        return std::nullopt;
    return sign * *value;
}

// "2026-11-03 12:00:00", as payment apps write it, read without a format
// parser (that costs more than the rest of the row); nullopt for any other
// text, which the parser then reads.
std::optional<QDateTime> isoTimeOf(const QString& text)
{
    static constexpr char pattern[] = "0000-00-00 00:00:00";
    if (text.size() != qsizetype(sizeof(pattern) - 1))
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (pattern[i] == '0' ? !isAsciiDigit(text[i]) : text[i] != QLatin1Char(pattern[i]))
            return std::nullopt;
    const auto number = [&text](qsizetype from, qsizetype size) {
        int value = 0;
        for (qsizetype i = from; i < from + size; ++i)
            value = value * 10 + (text[i].unicode() - '0');
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

// The time as the statement writes it, kept as written: no time zone is
// looked up (that would cost a file check per row), since only the date
// and the clock reading are ever used.
QDateTime timeOf(const QString& text)
{
    if (const std::optional<QDateTime> iso = isoTimeOf(text))
        return *iso;
    static const char* const dateFormats[] = {"yyyy-MM-dd", "yyyy/M/d", "yyyyMMdd", "yyyy.MM.dd", "yyyy年M月d日"};
    static const char* const timeFormats[] = {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"};
    if (text.size() > 40)
        return {};
    const QString trimmed = text.simplified();
    const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
    const QString datePart = space < 0 ? trimmed : trimmed.left(space);
    const QString timePart = space < 0 ? QString() : trimmed.mid(space + 1);
    QDate date;
    for (const char* format : dateFormats) {
        date = QDate::fromString(datePart, QString::fromUtf8(format));
        if (date.isValid())
            break;
    }
    if (!date.isValid())
        return {};
    QTime time(0, 0);
    if (!timePart.isEmpty()) {
        time = QTime();
        for (const char* format : timeFormats) {
            time = QTime::fromString(timePart, QString::fromLatin1(format));
            if (time.isValid())
                break;
        }
        if (!time.isValid())
            return {};
    }
    return QDateTime(date, time, Qt::UTC);
}

// Why a row's date or amount cannot be booked; "" when both are sound.
QString timeProblem(const QDateTime& time)
{
    if (!time.isValid())
        return QStringLiteral("交易时间无法识别");
    if (!isEntryDate(time.date()))
        return QStringLiteral("交易日期不在1900年至2100年之间");
    return {};
}

QString problemAt(int line, const QString& why)
{
    return QStringLiteral("第%1行：%2").arg(line).arg(why);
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

// Moving money between the user's own accounts in a payment app: neither
// spent nor earned.
bool isOwnTransfer(const QString& text)
{
    return containsAny(text, {"零钱提现", "零钱充值", "零钱通", "理财通", "余额宝", "信用卡还款", "还款", "提现",
                              "充值", "转账到银行卡", "转入", "转出"});
}

// A bill number a spreadsheet has turned into a rounded number
// ("4.20E+27"): it no longer tells transactions apart.
bool isExponentForm(const QString& number)
{
    // [+-]?[0-9.]+[eE][+-]?[0-9]+, written out: it is asked of every row.
    qsizetype i = 0;
    const qsizetype n = number.size();
    const auto sign = [&] {
        if (i < n && (number[i] == QLatin1Char('+') || number[i] == QLatin1Char('-')))
            ++i;
    };
    const auto run = [&](bool dots) {
        const qsizetype from = i;
        while (i < n && (isAsciiDigit(number[i]) || (dots && number[i] == QLatin1Char('.'))))
            ++i;
        return i > from;
    };
    sign();
    if (!run(true) || i == n || (number[i] != QLatin1Char('e') && number[i] != QLatin1Char('E')))
        return false;
    ++i;
    sign();
    return run(false) && i == n;
}

// What a row's fingerprint is made of, compared field by field: equal
// exactly when the fingerprints' texts are.
auto fingerprintFields(const StatementRow& row)
{
    const qint64 minute = row.time.isValid() ? row.time.date().toJulianDay() * 1440 + row.time.time().hour() * 60
                                                   + row.time.time().minute()
                                             : std::numeric_limits<qint64>::min();
    return std::make_tuple(minute, qRound64(row.amount * 100), int(row.side), QStringView(row.counterpart));
}

// Gives each row the key later imports know it by: its own number while
// that is intact, else its fingerprint. Fingerprints count equal rows of
// the file, so no two rows of one file ever share a key. Equal rows are
// found by sorting positions rather than through texts built for every
// row: a large bill's keys take no memory beyond the rows.
void assignKeys(QList<StatementRow>& rows)
{
    std::vector<int> order(size_t(rows.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&rows](int a, int b) {
        return fingerprintFields(rows.at(a)) < fingerprintFields(rows.at(b));
    });
    for (size_t k = 0; k < order.size(); ++k) {
        StatementRow& row = rows[order[k]];
        const bool same = k > 0 && fingerprintFields(rows.at(order[k - 1])) == fingerprintFields(row);
        row.occurrence = same ? rows.at(order[k - 1]).occurrence + 1 : 1;
    }
    // A number repeated within the file tells its rows apart no better.
    std::stable_sort(order.begin(), order.end(),
                     [&rows](int a, int b) { return rows.at(a).transactionNo < rows.at(b).transactionNo; });
    for (size_t k = 0; k < order.size(); ++k) {
        StatementRow& row = rows[order[k]];
        const QString& no = row.transactionNo;
        const bool repeated = (k > 0 && rows.at(order[k - 1]).transactionNo == no)
                              || (k + 1 < order.size() && rows.at(order[k + 1]).transactionNo == no);
        const bool intact = !no.isEmpty() && !isExponentForm(no) && !repeated;
        row.key = intact ? no : row.fingerprint();
    }
}

// Where each field of a payment app's bill sits.
struct PaymentLayout {
    int time, kind, counterpart, goods, side, amount, payment, status, transaction, merchant, refunded;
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
            c.find({"商户单号", "商家订单号"}),
            c.find({"成功退款(元)"})};
}

StatementKind kindOfHeading(const QStringList& heading)
{
    const Columns c(heading);
    if (!c.has({"收/支"}) || !c.has({"交易对方"}))
        return StatementKind::Unknown;
    if (c.has({"当前状态"}) && c.has({"交易单号"}) && c.has({"金额(元)"}))
        return StatementKind::WeChat;
    if (c.has({"交易状态"}) && c.has({"交易号", "交易订单号"}) && c.has({"金额(元)", "金额"}))
        return StatementKind::Alipay;
    return StatementKind::Unknown;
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

// A row that gives money back for an earlier payment ("美团-退款",
// "退款-衣服", "退款成功"): the payment is booked net of it instead.
bool isRefundRow(const QString& kind, const QString& goods, const QString& status)
{
    return kind.contains(QStringLiteral("退款")) || goods.startsWith(QStringLiteral("退款"))
           || status.contains(QStringLiteral("退款成功"));
}

// What a payment's status says was refunded: "已全额退款" all of it,
// "已退款(￥12.00)" or "已部分退款￥12.00" that much; nullopt when it says
// nothing, or names no figure (the refund rows tell then).
std::optional<double> refundInStatus(const QString& status, double amount, bool* named)
{
    *named = false;
    if (!status.contains(QStringLiteral("退款")))
        return std::nullopt;
    *named = true;
    if (status.contains(QStringLiteral("全额")))
        return amount;
    static const QRegularExpression figure(QStringLiteral(R"(([0-9][0-9,]*(?:\.[0-9]+)?))"));
    const QRegularExpressionMatch m = figure.match(status);
    if (!m.hasMatch())
        return std::nullopt;
    return amountOf(m.captured(1));
}

// The number a refund row shares with its payment: Alipay writes the
// payment's number with a suffix after "_".
QString baseNumber(const QString& number)
{
    const qsizetype cut = number.indexOf(QLatin1Char('_'));
    return cut > 0 ? number.left(cut) : number;
}

// A payment and what the statement says of its refunds.
struct RefundFacts {
    QString merchantNo;
    bool statusNamesRefund = false;
    bool figureKnown = false;  // the refund column or status gave the figure
    bool isRefund = false;     // the row is itself a refund
};

// Takes refunds off the payments they belong to, matched through the
// payment's number or its merchant order number, where the payment does not
// carry the refunded figure itself. A payment refunded in full is left out.
void netRefunds(QList<StatementRow>& rows, const QList<RefundFacts>& facts)
{
    QHash<QString, int> byNumber;
    QHash<QString, int> byMerchant;
    for (int i = 0; i < rows.size(); ++i) {
        if (facts.at(i).isRefund)
            continue;
        if (!rows.at(i).transactionNo.isEmpty())
            byNumber.insert(rows.at(i).transactionNo, i);
        if (!facts.at(i).merchantNo.isEmpty())
            byMerchant.insert(facts.at(i).merchantNo, i);
    }
    QList<double> fromRows(rows.size(), 0.0);
    for (int i = 0; i < rows.size(); ++i) {
        if (!facts.at(i).isRefund)
            continue;
        int payment = byNumber.value(baseNumber(rows.at(i).transactionNo), -1);
        if (payment < 0 && !facts.at(i).merchantNo.isEmpty())
            payment = byMerchant.value(baseNumber(facts.at(i).merchantNo), -1);
        if (payment >= 0)
            fromRows[payment] += rows.at(i).amount;
    }
    for (int i = 0; i < rows.size(); ++i) {
        StatementRow& row = rows[i];
        const RefundFacts& f = facts.at(i);
        if (f.isRefund)
            continue;
        if (!f.figureKnown) {
            // A status that names a refund without its figure and no refund
            // row to tell it: refunded in full.
            row.refunded = fromRows.at(i) > 0 ? fromRows.at(i) : f.statusNamesRefund ? row.amount : 0.0;
        }
        row.refunded = double(std::min(qRound64(row.refunded * 100), qRound64(row.amount * 100))) / 100.0;
        if (row.refunded > 0 && row.skipReason.isEmpty() && row.netAmount() <= 0)
            row.skipReason = skip::refund;
    }
}

QString reasonOf(const StatementRow& row, const QString& kindText)
{
    const QString& status = row.status;
    if (status.contains(QStringLiteral("失败")))
        return skip::failed;
    if (status.contains(QStringLiteral("关闭")) && !status.contains(QStringLiteral("退款")))
        return skip::closed;
    if (status.contains(QStringLiteral("退还")))
        return skip::returned;
    if (row.side == RowSide::Neither)
        return isOwnTransfer(kindText + row.goods + row.counterpart) ? skip::ownTransfer : skip::neither;
    return {};
}

// Hands each record of the file to `take` until it returns false; an
// unclosed quote becomes the content's error and empties it.
template <class Take>
void readRecords(const QByteArray& bytes, StatementContent& out, Take take)
{
    CsvReader reader(bytes);
    CsvRecord record;
    while (reader.next(record))
        if (!take(record))
            return;
    if (reader.unclosedQuoteLine() > 0) {
        out.error = QStringLiteral("第%1行的引号没有结束，账单文件不完整，没有导入任何账单")
                        .arg(reader.unclosedQuoteLine());
        out.rows.clear();
    }
}

} // namespace

double StatementRow::netAmount() const
{
    // In whole fen: amounts come with two decimals at most.
    return double(std::max<qint64>(0, qRound64(amount * 100) - qRound64(refunded * 100))) / 100.0;
}

QString StatementRow::fingerprint() const
{
    return fingerprintContent(*this) + QLatin1Char('#') + QString::number(occurrence);
}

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

StatementContent readPaymentStatement(const QByteArray& bytes)
{
    StatementContent out;
    PaymentLayout at{};
    QList<RefundFacts> facts;
    TextPool pool;
    readRecords(bytes, out, [&](const CsvRecord& record) {
        const QStringList& fields = record.fields;
        if (out.kind == StatementKind::Unknown) {
            out.kind = kindOfHeading(fields);
            if (out.kind != StatementKind::Unknown) {
                out.heading = fields;
                at = layoutOf(Columns(fields));
            }
            return true;
        }
        if (isSummaryLine(fields))
            return true;
        StatementRow row;
        row.line = record.line;
        row.time = timeOf(cell(fields, at.time));
        row.counterpart = pool(cell(fields, at.counterpart));
        row.goods = cell(fields, at.goods);
        row.payment = pool(cell(fields, at.payment));
        // "/" stands for nothing in WeChat's bills.
        for (QString* text : {&row.goods, &row.payment})
            if (*text == QLatin1String("/"))
                text->clear();
        row.side = sideOf(cell(fields, at.side));
        row.status = pool(cell(fields, at.status));
        row.transactionNo = cell(fields, at.transaction);
        const std::optional<double> amount = amountOf(cell(fields, at.amount));
        QString problem = timeProblem(row.time);
        if (problem.isEmpty() && !amount)
            problem = QStringLiteral("金额无法识别");
        if (problem.isEmpty() && *amount == 0 && row.side != RowSide::Neither)
            problem = QStringLiteral("金额为0.00，不能记账");
        if (!problem.isEmpty()) {
            out.problems << problemAt(row.line, problem);
            return true;
        }
        row.amount = std::fabs(*amount);
        const QString kindText = cell(fields, at.kind);
        RefundFacts f;
        f.merchantNo = cell(fields, at.merchant);
        if (f.merchantNo == QLatin1String("/"))
            f.merchantNo.clear();
        f.isRefund = isRefundRow(kindText, row.goods, row.status);
        if (f.isRefund) {
            // Its money is taken off the payment, never booked as income.
            row.side = RowSide::Neither;
            row.skipReason = skip::refund;
        } else {
            row.skipReason = reasonOf(row, kindText);
            if (at.refunded >= 0) {
                const std::optional<double> refunded = amountOf(cell(fields, at.refunded));
                f.figureKnown = refunded.has_value();
                row.refunded = refunded ? std::fabs(*refunded) : 0.0;
            }
            bool named = false;
            const std::optional<double> inStatus = refundInStatus(row.status, row.amount, &named);
            f.statusNamesRefund = named;
            if (inStatus && !f.figureKnown) {
                f.figureKnown = true;
                row.refunded = std::fabs(*inStatus);
            }
        }
        out.rows << row;
        facts << f;
        return true;
    });
    if (out.kind == StatementKind::Unknown || !out.error.isEmpty())
        return out;
    netRefunds(out.rows, facts);
    assignKeys(out.rows);
    return out;
}

StatementContent readBankStatement(const QByteArray& bytes, const BankFormat& format)
{
    StatementContent out;
    QList<QString> wanted = {format.dateColumn, format.counterpartColumn, format.remarkColumn,
                             format.transactionColumn, format.amountColumn, format.debitColumn,
                             format.creditColumn};
    wanted.removeAll(QString());
    if (wanted.isEmpty())
        return out;
    int date = -1, amountAt = -1, debit = -1, credit = -1, counterpart = -1, remark = -1, transaction = -1;
    bool first = true;
    TextPool pool;
    readRecords(bytes, out, [&](const CsvRecord& record) {
        const QStringList& fields = record.fields;
        if (out.kind == StatementKind::Unknown) {
            for (const QString& name : std::as_const(wanted))
                if (!fields.contains(name))
                    return true;
            out.kind = StatementKind::Bank;
            out.heading = fields;
            const auto at = [&](const QString& name) {
                return name.isEmpty() ? -1 : int(out.heading.indexOf(name));
            };
            date = at(format.dateColumn);
            amountAt = at(format.amountColumn);
            debit = at(format.debitColumn);
            credit = at(format.creditColumn);
            counterpart = at(format.counterpartColumn);
            remark = at(format.remarkColumn);
            transaction = at(format.transactionColumn);
            return true;
        }
        const bool firstRow = std::exchange(first, false);
        StatementRow row;
        row.line = record.line;
        row.time = timeOf(cell(fields, date));
        row.counterpart = pool(cell(fields, counterpart));
        row.goods = cell(fields, remark);
        std::optional<double> signedAmount;
        bool amountBad = false;
        if (amountAt >= 0) {
            signedAmount = amountOf(cell(fields, amountAt));
            amountBad = !signedAmount;
        } else {
            const QString outText = cell(fields, debit);
            const QString inText = cell(fields, credit);
            const auto paid = amountOf(outText);
            const auto received = amountOf(inText);
            amountBad = (!outText.isEmpty() && !paid) || (!inText.isEmpty() && !received) || (!paid && !received);
            if (paid && *paid != 0)
                signedAmount = -std::fabs(*paid);
            else if (received)
                signedAmount = std::fabs(*received);
            else if (paid)
                signedAmount = 0.0;
        }
        QString problem = timeProblem(row.time);
        // Totals and notes below the table are not transactions.
        if (!row.time.isValid() && !firstRow)
            return true;
        if (problem.isEmpty() && amountBad)
            problem = QStringLiteral("金额无法识别");
        if (!problem.isEmpty()) {
            out.problems << problemAt(row.line, problem);
            return true;
        }
        row.amount = std::fabs(*signedAmount);
        row.side = *signedAmount < 0 ? RowSide::Payout : *signedAmount > 0 ? RowSide::Income : RowSide::Neither;
        row.transactionNo = cell(fields, transaction);
        if (row.side == RowSide::Neither)
            row.skipReason = skip::neither;
        out.rows << row;
        return true;
    });
    if (out.kind == StatementKind::Bank && out.error.isEmpty())
        assignKeys(out.rows);
    return out;
}

QStringList candidateHeading(const QByteArray& bytes)
{
    CsvReader reader(bytes);
    CsvRecord record;
    while (reader.next(record)) {
        int filled = 0;
        for (const QString& field : std::as_const(record.fields))
            filled += field.isEmpty() ? 0 : 1;
        if (filled >= 3)
            return record.fields;
    }
    return {};
}

void markOwnAccountMoves(QList<StatementRow>& rows, const QStringList& cardNumbers)
{
    struct Card {
        QString number;
        QStringList masked;
    };
    QList<Card> cards;
    for (const QString& number : cardNumbers) {
        QString digits = number;
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (digits.size() < 4)
            continue;
        const QString last = digits.right(4);
        cards << Card{digits,
                      {QLatin1Char('*') + last, QStringLiteral("尾号") + last, QLatin1Char('(') + last + QLatin1Char(')'),
                       QChar(0xFF08) + last + QChar(0xFF09)}};
    }
    if (cards.isEmpty())
        return;
    for (StatementRow& row : rows) {
        if (row.side == RowSide::Neither || !row.skipReason.isEmpty())
            continue;
        const QString text = row.counterpart + QLatin1Char(' ') + row.goods;
        QString digits = text;
        digits.remove(QLatin1Char(' '));
        for (const Card& card : std::as_const(cards)) {
            bool own = digits.contains(card.number);
            for (const QString& masked : card.masked)
                own = own || text.contains(masked);
            if (own) {
                row.skipReason = skip::ownTransfer;
                break;
            }
        }
    }
}

} // namespace velkin
