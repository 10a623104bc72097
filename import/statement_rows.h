#pragma once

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

// Why a row is left unticked by default ("" when it is booked).
namespace skip {
inline const QString refund = QStringLiteral("退款");
inline const QString failed = QStringLiteral("交易失败");
inline const QString closed = QStringLiteral("交易关闭");
inline const QString ownTransfer = QStringLiteral("本人账户间转账");
inline const QString neither = QStringLiteral("不计收支");
inline const QString imported = QStringLiteral("已导入");
} // namespace skip

// One transaction of a statement, as the preview shows it.
struct StatementRow {
    int line = 0;              // 1-based line of the file, for messages
    QDateTime time;
    QString counterpart;
    QString goods;             // goods or remark
    RowSide side = RowSide::Neither;
    double amount = 0;         // yuan, positive
    QString payment;           // the statement's payment way text
    QString transactionNo;
    QString status;            // the statement's own status text
    QString skipReason;        // why it is unticked by default
};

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
    QStringList problems;      // lines that could not be read, with why
};

// Finds the heading row of a WeChat Pay or Alipay bill among the rows of
// the file (their summary lines come before and after the table).
StatementKind recogniseStatement(const QList<QStringList>& rows, int* headingRow = nullptr);

// Reads a WeChat Pay or Alipay bill; Unknown kind when it is neither.
StatementContent readPaymentStatement(const QList<QStringList>& rows);

// Reads a bank's CSV with the user's column choice: the heading row is the
// first that holds every chosen column.
StatementContent readBankStatement(const QList<QStringList>& rows, const BankFormat& format);

// The first rows that look like a heading (three or more filled cells), to
// offer their texts as column choices.
QStringList candidateHeading(const QList<QStringList>& rows);

} // namespace velkin
