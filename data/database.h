#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace velkin {

// Named parameters, e.g. {{"p1", code}, {"p2", amount}}. Names are matched
// without regard to case and with or without the leading colon.
using SqlParams = QVariantMap;

// How long a connection waits for another process's lock on the book (a
// start, a backup or the reminder beside it) before it gives up.
inline constexpr int kBusyWaitMs = 5000;

// A failed database call. Besides its text it keeps what a bug report
// needs: SQLite's extended result code (0 when the failure is ours) and the
// statement that failed, when there was one.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, int code = 0, const QString& statement = QString())
        : std::runtime_error(message.toStdString()), message_(message), code_(code),
          statement_(statement) {}
    const QString& message() const { return message_; }
    int code() const { return code_; }
    const QString& statement() const { return statement_; }

private:
    QString message_;
    int code_;
    QString statement_;
};

class Database;

// A prepared statement borrowed from the database's cache (or prepared
// afresh when the cached one is busy). Reset and returned on destruction.
class Statement {
public:
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;

    void bind(const SqlParams& params);
    // One parameter by its position (from 1). Throws DbError.
    void bindAt(int index, const QVariant& value);
    // Back to before the first row, to run again with new values.
    void rewind();
    // Advances to the next row; false when done. Throws DbError.
    bool step();
    int columnCount() const;
    QString columnName(int column) const;
    QVariant value(int column) const;
    bool isNull(int column) const;

private:
    Database* db_;
    QString sql_;
    sqlite3_stmt* stmt_;
    bool cached_;
};

// The one SQLite connection of the program.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating when missing) the file. Throws DbError.
    void open(const QString& path);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // Whether the open file only takes reads (no write permission on it).
    bool isReadOnly() const;
    const QString& path() const { return path_; }

    // What the SQL function vk_now() returns; the system clock by default.
    void setNowSource(std::function<QDateTime()> now);
    QDateTime now() const;

    // Runs one statement (or, without parameters, several separated by ';').
    // Throws DbError.
    void exec(const QString& sql, const SqlParams& params = {});
    // First column of the first row, or an invalid QVariant when no row.
    QVariant scalar(const QString& sql, const SqlParams& params = {});
    // Rows changed by the last INSERT/UPDATE/DELETE.
    int changes() const;

    sqlite3* handle() const { return db_; }

private:
    friend class Statement;
    friend class Transaction;

    sqlite3_stmt* borrow(const QString& sql, bool* cached);
    void giveBack(const QString& sql, sqlite3_stmt* stmt, bool cached);
    bool makeRoomInCache();
    [[noreturn]] void fail(const QString& what, const QString& sql = QString()) const;
    void clearCache();

    sqlite3* db_ = nullptr;
    QString path_;
    std::function<QDateTime()> now_;
    struct CachedStatement {
        sqlite3_stmt* stmt = nullptr;
        bool busy = false;
        quint64 lastUse = 0;
    };
    QHash<QString, CachedStatement> cache_;
    quint64 useCounter_ = 0;
    int transactionDepth_ = 0;
};

// All-or-nothing work on several rows. Rolls back on destruction unless
// commit() was called; nests through savepoints.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& db_;
    int level_;
    bool done_ = false;
};

} // namespace velkin
