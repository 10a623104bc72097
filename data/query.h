#pragma once

#include "data/background_count.h"
#include "data/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace velkin {

// Told while a statement of a list runs long on the window's thread; the
// work is interrupted when keepGoing returns false.
class LongWork {
public:
    virtual ~LongWork() = default;
    virtual bool keepGoing(qint64 elapsedMs) = 0;
    // The statement ended, finished or interrupted.
    virtual void finished() = 0;
};

// The statement was interrupted through LongWork.
class QueryCancelled : public DbError {
public:
    QueryCancelled() : DbError(QStringLiteral("cancelled")) {}
};

// Result columns a list is ordered by, all one way, that tell each row
// apart: a far window is read by seeking past the last key before it.
struct SeekKey {
    QStringList fields;
    bool descending = false;
    // The statement with the seek as its own condition (Query::seekParam),
    // for when SQLite would not use a seek from outside; empty: the list's
    // statement is wrapped.
    QString sql;
    // The keys alone, one row per row of the list in its order (same
    // parameters): the background count steps it to find each page's last
    // key without computing the list's other columns; empty: the list's
    // statement is wrapped.
    QString keysSql;
    // A result column that tells each row apart and by which the statement
    // finds a row through an index (a record number), whatever the order;
    // empty: none. See Query::setSeekKey.
    QString rowKey;
    bool isEmpty() const { return fields.isEmpty(); }
};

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
//
// A list ordered by a seek key (an order an index serves) is never copied:
// a far window is read by seeking past the key of the row before it.
//
// A list with a row key but no seek key (sorted by a title click, say) is
// copied as its keys alone, in order: when it is sorted, at open (the sort
// the user waits for once), else at the first far window. A window is then
// a lookup of its rows by key, whatever the order and the distance.
//
// A window counts a large result in the background: open() then shows
// the first rows at once, recordCount() is the rows known so far and grows
// as more are read (grow()) or when the count arrives.
class Query {
public:
    // Told around every (re)open and close, and after every cursor move.
    struct Listener {
        std::function<void()> aboutToReload;
        std::function<void()> reloaded;
        std::function<void()> cursorMoved;
        // Rows first..last are about to be added / have been added.
        std::function<void(int first, int last)> aboutToAppend;
        std::function<void()> appended;
        // The count of a large result became known.
        std::function<void()> counted;
    };

    // How large results are read.
    struct Windowing {
        int wholeLimit = 5000; // results up to this many rows are loaded whole
        int pageSize = 1000;   // rows per fetched window
        int cachedPages = 4;   // windows kept
        // Milliseconds of window fetches after which the result is copied
        // to a temporary table; negative: never.
        int snapshotAfterMs = 1500;
        // Count a large result on a connection of its own after open()
        // rather than in it.
        bool countInBackground = false;
        // Milliseconds open() lets the count statement (setCountSql) run on
        // this connection first: a count an index gives that fast is shown
        // at once, and only the first window is read. 0: count later.
        int quickCountMs = 0;
        // Virtual machine steps between two looks at a long statement
        // (setLongWork).
        int watchSteps = 20000;
    };

    // How the list windows read their lists: up to a thousand rows whole;
    // larger lists show their first rows at once with their count when the
    // count is quick, else count in the background.
    static Windowing listWindowing();

    explicit Query(Database& db);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Database& database() const { return db_; }

    void setSql(const QString& sql);
    // A statement (same parameters) whose first column counts the rows, for
    // a large result: cheaper than counting the listing itself, which
    // computes every column. Its other columns are totals (totals()).
    // Cleared by setSql.
    void setCountSql(const QString& sql) { countSql_ = sql; }
    // The order the statement's ORDER BY gives, when an index serves it.
    // Cleared by setSql. Its row key, when it names one, stays until another
    // is given: a sort of the list keeps its columns.
    void setSeekKey(const SeekKey& key);
    const SeekKey& seekKey() const { return seekKey_; }
    // The parameter a seek statement binds the key's column to.
    static QString seekParam(int column);
    const QString& sql() const { return sql_; }
    const QString& countSql() const { return countSql_; }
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
    // False while a large result is counted in the background.
    bool isCountKnown() const { return countKnown_; }
    // What the count will be near, while it is not known.
    int estimatedCount() const;
    // Waits for the count (or counts here). Throws DbError.
    void ensureCount();
    // True when more rows may follow the ones known so far.
    bool canGrow() const { return open_ && !countKnown_; }
    // Reads the next window of a result still being counted.
    void grow();
    // The count statement's row, once a large result is counted with one.
    const QStringList& totalsFields() const { return totalsFields_; }
    const QVariantList& totals() const { return totals_; }

    // Told while open() or a window fetch runs long; null: nobody.
    void setLongWork(LongWork* work) { longWork_ = work; }
    bool isEmpty() const { return count_ == 0; }
    int fieldCount() const { return int(fields_.size()); }
    const QStringList& fieldNames() const { return fields_; }
    // Column index by name, without regard to case; -1 when absent.
    int fieldIndex(const QString& name) const;

    // Cursor. recNo() is 0-based, -1 when there are no rows.
    int recNo() const { return recNo_; }
    void setRecNo(int row);
    void first() { setRecNo(0); }
    // To the last row, counting the rows first when need be.
    void last();
    void next() { setRecNo(recNo_ + 1); }
    void prior() { setRecNo(recNo_ - 1); }
    // At (or, with no rows, before) the first / last row.
    bool bof() const { return count_ == 0 || recNo_ <= 0; }
    bool eof() const { return count_ == 0 || (countKnown_ && recNo_ >= count_ - 1); }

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
    // than through the cache (past the rows known so far, when it is still
    // being counted). Throws DbError.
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
    std::optional<BackgroundCount::Result> quickCount() const;
    void loadFirstRows(const std::optional<BackgroundCount::Result>& counted);
    void startPageEnds() const;
    QString keysStatement() const;
    std::optional<QVariantList> keyAt(int row) const;
    bool canCountElsewhere() const;
    void startCount();
    void applyCount(const BackgroundCount::Result& result);
    void setKnownCount(int count);
    BackgroundCount::Job countJob(bool withKeys) const;
    void notifyAppend(int first, int last) const;
    const Page& pageFor(int row) const;
    const Page& cachePage(Page page) const;
    Page fetchPage(int first) const;
    bool readPage(Page& page, const QString& sql, const SqlParams& params) const;
    bool canSeek() const { return !keyColumns_.isEmpty(); }
    // Key of the row before `first` and where it is, when one is known.
    std::optional<std::pair<int, QVariantList>> keyBefore(int first) const;
    // Runs work with the long-work watch on the connection.
    template <typename Work> auto watched(Work work) const;
    void takeSnapshot() const;
    bool takeKeyCopy() const;
    bool canCopyHere() const;
    bool loadThroughKeyCopy(const std::optional<BackgroundCount::Result>& counted);
    QString keyCopyStatement(const QString& tail) const;
    void dropSnapshot();
    void notify(std::function<void()> Listener::*which) const;

    Database& db_;
    QString sql_;
    QString countSql_;
    SeekKey seekKey_;
    QList<int> keyColumns_; // result columns of the seek key; empty: no seeking
    SqlParams params_;
    Windowing windowing_;
    bool open_ = false;
    bool windowed_ = false;
    QStringList fields_;
    int count_ = 0;
    bool countKnown_ = true;
    mutable QList<QVariantList> pageEnds_; // seek key of each page's last row, from the background
    QStringList totalsFields_;
    QVariantList totals_;
    std::unique_ptr<BackgroundCount> counter_;
    mutable std::unique_ptr<BackgroundCount> keyer_; // page ends, stepped at the first far jump
    LongWork* longWork_ = nullptr;
    mutable bool watching_ = false;
    mutable bool watchStopped_ = false;
    QList<QVariantList> rows_; // a result held whole
    mutable QList<Page> pages_; // windows of a large result
    mutable quint64 useClock_ = 0;
    mutable qint64 fetchMs_ = 0;      // time spent fetching windows
    mutable QString snapshot_;        // temporary table holding the result
    mutable QString snapshotName_;
    mutable bool snapshotFailed_ = false;
    QString rowKey_;
    mutable bool snapshotKeys_ = false; // the copy holds the row keys alone
    mutable bool keyCopyFailed_ = false;
    int recNo_ = -1;
    QList<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
};

} // namespace velkin
