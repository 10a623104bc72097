#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace velkin {

// Where a statement comes from, as its heading row shows.
enum class StatementKind { Unknown, WeChat, Alipay, Bank };

// "wechat", "alipay", "bank:<format name>": kept with each imported row so
// that the same transaction is never booked twice.
QString statementSourceName(StatementKind kind, const QString& bankFormat = QString());

// Which book a row goes to.
enum class RowSide { Payout, Income, Neither };

// Why a row is left unticked by default ("" when it is booked). The order
// here is the order a summary counts them in.
namespace skip {
inline const QString refund = QStringLiteral("退款");
inline const QString returned = QStringLiteral("转账已退还");
inline const QString failed = QStringLiteral("交易失败");
inline const QString closed = QStringLiteral("交易关闭");
inline const QString ownTransfer = QStringLiteral("本人账户间转账");
inline const QString neither = QStringLiteral("不计收支");
inline const QString imported = QStringLiteral("已导入");
inline const QString unticked = QStringLiteral("未勾选");
QStringList all();
} // namespace skip

// One transaction of a statement, as the preview shows it.
struct StatementRow {
    int line = 0;              // line of the file it starts on, for messages
    RowSide side = RowSide::Neither;
    QDateTime time;
    QString counterpart;
    QString goods;             // goods or remark
    double amount = 0;         // yuan, positive, as the statement gives it
    double refunded = 0;       // yuan refunded since, at most the amount
    QString payment;           // the statement's payment way text
    QString transactionNo;     // the statement's own number; "" when none
    QString key;               // how later imports know it: the number while intact, else the fingerprint
    int occurrence = 1;        // how many rows of the file up to this one share its fingerprint
    QString status;            // the statement's own status text
    QString skipReason;        // why it is unticked by default

    // What is left to book once refunds are taken off, rounded to the fen.
    double netAmount() const;
    // Time to the minute, counterpart, amount and direction, counted
    // within the file: what survives a spreadsheet's resave.
    QString fingerprint() const;
};

} // namespace velkin

// Moved by memory copy when a list of a large statement grows.
Q_DECLARE_TYPEINFO(velkin::StatementRow, Q_RELOCATABLE_TYPE);

namespace velkin {

// The columns of a bank's CSV export, chosen by the user and kept under a
// name: heading texts as they appear in the file.
struct BankFormat {
    QString name;
    QString dateColumn;
    QString amountColumn;       // signed: negative is expenditure
    QString debitColumn;        // or two columns: money out …
    QString creditColumn;       // … and money in
    QString counterpartColumn;
    QString remarkColumn;
    QString transactionColumn;  // empty: a key is made from the row itself

    bool operator==(const BankFormat&) const = default;
};

// What reading a statement gives.
struct StatementContent {
    StatementKind kind = StatementKind::Unknown;
    QStringList heading;       // the heading row
    QList<StatementRow> rows;
    QStringList problems;      // rows that cannot be booked: "第N行：why"
    QString error;             // the file as a whole cannot be trusted: nothing of it is booked
};

// Recognises a WeChat Pay or Alipay bill by its heading row (their summary
// lines come before and after the table) and reads its transactions:
// refunds taken off the payments they belong to, rows whose number is
// damaged known by their fingerprint. Unknown kind when it is neither.
StatementContent readPaymentStatement(const QByteArray& bytes);

// Reads a bank's CSV with the user's column choice: the heading row is the
// first that holds every chosen column.
StatementContent readBankStatement(const QByteArray& bytes, const BankFormat& format);

// The first record that looks like a heading (three or more filled cells),
// to offer its texts as column choices.
QStringList candidateHeading(const QByteArray& bytes);

// Leaves out the bank rows that move money to or from one of the
// household's own cards: the row names the card's number, or its last four
// digits in masked form ("****1234", "尾号1234", "(1234)").
void markOwnAccountMoves(QList<StatementRow>& rows, const QStringList& cardNumbers);

} // namespace velkin
