#pragma once

#include "data/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace velkin {

// A statement with its named parameters and its rows, plus a current-row
// cursor. Reopening runs the same text again.
//
// Small results are loaded whole. A result with more rows than the whole
// limit is read in windows instead: the row count comes from a count query
// and rows are fetched a page at a time (LIMIT/OFFSET) into a small cache
// of recently used pages, so memory stays bounded whatever the size of the
// book. OFFSET makes SQLite run a sorted statement again for every far
// window; once such fetches have cost enough, the result is copied in its
// order into a temporary table (kept on disk by SQLite) and windows are
// read from it by position. Both kinds look the same from outside.
class Query {
public:
    // Told around every (re)open and close, and after every cursor move.
    struct Listener {
        std::function<void()> aboutToReload;
        std::function<void()> reloaded;
        std::function<void()> cursorMoved;
    };

    // How large results are read.
    struct Windowing {
        int wholeLimit = 5000; // results up to this many rows are loaded whole
        int pageSize = 1000;   // rows per fetched window
        int cachedPages = 4;   // windows kept
        // Milliseconds of window fetches after which the result is copied
        // to a temporary table; negative: never.
        int snapshotAfterMs = 1500;
    };

    explicit Query(Database& db);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Database& database() const { return db_; }

    void setSql(const QString& sql);
    // A statement (same parameters) whose first column counts the rows, for
    // a large result: cheaper than counting the listing itself, which
    // computes every column. Cleared by setSql.
    void setCountSql(const QString& sql) { countSql_ = sql; }
    const QString& sql() const { return sql_; }
    void bindValue(const QString& name, const QVariant& value);
    void setParams(const SqlParams& params) { params_ = params; }
    const SqlParams& params() const { return params_; }
    void clearParams() { params_.clear(); }

    void setWindowing(const Windowing& windowing);
    const Windowing& windowing() const { return windowing_; }

    // Runs the statement and loads its rows (or counts them and keeps the
    // first windows); the cursor goes to the first row. Throws DbError (the
    // query is then closed).
    void open();
    void close();
    bool isOpen() const { return open_; }
    // True when the rows are read in windows rather than held whole.
    bool isWindowed() const { return windowed_; }

    int recordCount() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    int fieldCount() const { return int(fields_.size()); }
    const QStringList& fieldNames() const { return fields_; }
    // Column index by name, without regard to case; -1 when absent.
    int fieldIndex(const QString& name) const;

    // Cursor. recNo() is 0-based, -1 when there are no rows.
    int recNo() const { return recNo_; }
    void setRecNo(int row);
    void first() { setRecNo(0); }
    void last() { setRecNo(recordCount() - 1); }
    void next() { setRecNo(recNo_ + 1); }
    void prior() { setRecNo(recNo_ - 1); }
    // At (or, with no rows, before) the first / last row.
    bool bof() const { return count_ == 0 || recNo_ <= 0; }
    bool eof() const { return count_ == 0 || recNo_ >= count_ - 1; }

    // Values of the current row (invalid when there is none). A row outside
    // the cached windows is fetched; a failed fetch reads as invalid values.
    QVariant value(int column) const;
    QVariant value(const QString& field) const;
    QVariant valueAt(int row, int column) const;
    QVariantList rowAt(int row) const;

    // True when the row can be read without going to the database.
    bool isRowCached(int row) const;
    // First and last row of the window holding `row`.
    std::pair<int, int> windowOf(int row) const;
    // Rows held in memory right now.
    int cachedRowCount() const;
    // True once a windowed result reads its windows from a temporary copy.
    bool hasSnapshot() const { return !snapshot_.isEmpty(); }

    // Calls visit for every row from the first, in order, until it returns
    // false. A windowed result is read straight from the database rather
    // than through the cache. Throws DbError.
    void forEachRow(const std::function<bool(int row, const QVariantList& values)>& visit) const;

    // Moves to the first row whose field begins with the text; false (cursor
    // unchanged) when none does. Throws DbError for a windowed result.
    bool locate(const QString& field, const QString& prefix);

    // Returns an id for removeListener.
    int addListener(Listener listener);
    void removeListener(int id);

private:
    struct Page {
        int first = 0;
        QList<QVariantList> rows;
        quint64 lastUse = 0;
    };

    void clearRows();
    void loadFirstRows();
    const Page& pageFor(int row) const;
    Page fetchPage(int first) const;
    void takeSnapshot() const;
    void dropSnapshot();
    void notify(std::function<void()> Listener::*which) const;

    Database& db_;
    QString sql_;
    QString countSql_;
    SqlParams params_;
    Windowing windowing_;
    bool open_ = false;
    bool windowed_ = false;
    QStringList fields_;
    int count_ = 0;
    QList<QVariantList> rows_; // a result held whole
    mutable QList<Page> pages_; // windows of a large result
    mutable quint64 useClock_ = 0;
    mutable qint64 fetchMs_ = 0;      // time spent fetching windows
    mutable QString snapshot_;        // temporary table holding the result
    mutable QString snapshotName_;
    mutable bool snapshotFailed_ = false;
    int recNo_ = -1;
    QList<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
};

} // namespace velkin
