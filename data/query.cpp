#include "data/query.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>

namespace velkin {

namespace {

// Parameter names of our own; they cannot clash with the :p1… of a window.
const QString kLimit = QStringLiteral("vk_window_limit");
const QString kOffset = QStringLiteral("vk_window_offset");

// The statement as a subquery. The line breaks keep a trailing comment of
// the inner text from swallowing the outer part.
QString wrapped(const QString& sql, const QString& head, const QString& tail)
{
    return head + QStringLiteral("(\n") + sql + QStringLiteral("\n)") + tail;
}

QVariantList readRow(const Statement& st, int columns)
{
    QVariantList row;
    row.reserve(columns);
    for (int c = 0; c < columns; ++c)
        row << st.value(c);
    return row;
}

} // namespace

Query::Query(Database& db) : db_(db) {}

Query::~Query()
{
    dropSnapshot();
}

void Query::setSql(const QString& sql)
{
    sql_ = sql;
    countSql_.clear();
}

void Query::bindValue(const QString& name, const QVariant& value)
{
    params_.insert(name, value);
}

void Query::setWindowing(const Windowing& windowing)
{
    windowing_ = windowing;
    windowing_.pageSize = std::max(1, windowing_.pageSize);
    windowing_.cachedPages = std::max(1, windowing_.cachedPages);
    windowing_.wholeLimit = std::max(0, windowing_.wholeLimit);
}

void Query::open()
{
    notify(&Listener::aboutToReload);
    const auto reloaded = qScopeGuard([this] { notify(&Listener::reloaded); });
    clearRows();
    try {
        loadFirstRows();
    } catch (...) {
        clearRows();
        throw;
    }
    open_ = true;
    recNo_ = count_ == 0 ? -1 : 0;
}

void Query::loadFirstRows()
{
    QStringList fields;
    {
        // Prepared only: the column names as the statement itself gives them
        // (a subquery would rename duplicates).
        Statement st(db_, sql_);
        for (int c = 0; c < st.columnCount(); ++c)
            fields << st.columnName(c);
    }
    const int columns = int(fields.size());

    // One row beyond the limit tells a large result. Asking for only that
    // many lets SQLite keep just the top rows when it has to sort.
    SqlParams params = params_;
    params.insert(kLimit, windowing_.wholeLimit + 1);
    QList<QVariantList> rows;
    bool wrappable = true;
    QElapsedTimer clock;
    clock.start();
    try {
        Statement st(db_, wrapped(sql_, QStringLiteral("select * from "),
                                  QStringLiteral(" limit :") + kLimit));
        st.bind(params);
        while (st.step())
            rows << readRow(st, columns);
    } catch (const DbError&) {
        // Not a plain select (a pragma, say): read it whole as it is.
        wrappable = false;
    }
    if (!wrappable) {
        rows.clear();
        Statement st(db_, sql_);
        st.bind(params_);
        while (st.step())
            rows << readRow(st, columns);
    }

    fields_ = std::move(fields);
    if (!wrappable || rows.size() <= windowing_.wholeLimit) {
        rows_ = std::move(rows);
        count_ = int(rows_.size());
        return;
    }

    const QVariant total = db_.scalar(
        countSql_.isEmpty() ? wrapped(sql_, QStringLiteral("select count(*) from "), QString()) : countSql_,
        params_);
    windowed_ = true;
    count_ = total.toInt();
    // A statement this slow to give its first rows and count will be about
    // as slow for every far window: this counts towards copying the result.
    fetchMs_ = clock.elapsed();
    // Keep the first windows of what was just read.
    const int pageSize = windowing_.pageSize;
    for (int first = 0; first < rows.size() && pages_.size() < windowing_.cachedPages;
         first += pageSize) {
        Page page;
        page.first = first;
        page.rows = rows.mid(first, pageSize);
        if (page.rows.size() < pageSize && first + page.rows.size() < count_)
            break; // a partial window would hide rows
        page.lastUse = ++useClock_;
        pages_ << std::move(page);
    }
}

void Query::close()
{
    if (!open_) {
        clearRows();
        return;
    }
    notify(&Listener::aboutToReload);
    clearRows();
    notify(&Listener::reloaded);
}

void Query::clearRows()
{
    dropSnapshot();
    fetchMs_ = 0;
    snapshotFailed_ = false;
    open_ = false;
    windowed_ = false;
    fields_.clear();
    rows_.clear();
    pages_.clear();
    count_ = 0;
    recNo_ = -1;
}

int Query::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Query::setRecNo(int row)
{
    if (count_ == 0)
        return;
    const int clamped = std::clamp(row, 0, count_ - 1);
    if (clamped == recNo_)
        return;
    recNo_ = clamped;
    notify(&Listener::cursorMoved);
}

QVariant Query::value(int column) const
{
    return valueAt(recNo_, column);
}

QVariant Query::value(const QString& field) const
{
    return value(fieldIndex(field));
}

QVariant Query::valueAt(int row, int column) const
{
    if (row < 0 || row >= count_ || column < 0 || column >= fields_.size())
        return QVariant();
    if (!windowed_)
        return rows_.at(row).at(column);
    const Page& page = pageFor(row);
    const int offset = row - page.first;
    return offset < page.rows.size() ? page.rows.at(offset).value(column) : QVariant();
}

QVariantList Query::rowAt(int row) const
{
    if (row < 0 || row >= count_)
        return {};
    if (!windowed_)
        return rows_.at(row);
    const Page& page = pageFor(row);
    return page.rows.value(row - page.first);
}

bool Query::isRowCached(int row) const
{
    if (!windowed_)
        return true;
    return std::any_of(pages_.cbegin(), pages_.cend(), [&](const Page& p) {
        return row >= p.first && row < p.first + windowing_.pageSize;
    });
}

std::pair<int, int> Query::windowOf(int row) const
{
    if (!windowed_)
        return {0, std::max(0, count_ - 1)};
    const int first = row / windowing_.pageSize * windowing_.pageSize;
    return {first, std::min(count_, first + windowing_.pageSize) - 1};
}

int Query::cachedRowCount() const
{
    if (!windowed_)
        return int(rows_.size());
    int rows = 0;
    for (const Page& p : pages_)
        rows += int(p.rows.size());
    return rows;
}

const Query::Page& Query::pageFor(int row) const
{
    const int first = row / windowing_.pageSize * windowing_.pageSize;
    for (Page& p : pages_) {
        if (p.first == first) {
            p.lastUse = ++useClock_;
            return p;
        }
    }
    if (pages_.size() >= windowing_.cachedPages) {
        const auto oldest = std::min_element(pages_.begin(), pages_.end(), [](const Page& a, const Page& b) {
            return a.lastUse < b.lastUse;
        });
        pages_.erase(oldest);
    }
    pages_ << fetchPage(first);
    return pages_.last();
}

Query::Page Query::fetchPage(int first) const
{
    if (snapshot_.isEmpty() && !snapshotFailed_ && windowing_.snapshotAfterMs >= 0
        && fetchMs_ >= windowing_.snapshotAfterMs)
        takeSnapshot();

    Page page;
    page.first = first;
    page.lastUse = ++useClock_;
    QString sql;
    SqlParams params;
    if (!snapshot_.isEmpty()) {
        sql = QStringLiteral("select * from temp.%1 where rowid > :%2 order by rowid limit :%3")
                  .arg(snapshot_, kOffset, kLimit);
    } else {
        sql = wrapped(sql_, QStringLiteral("select * from "),
                      QStringLiteral(" limit :") + kLimit + QStringLiteral(" offset :") + kOffset);
        params = params_;
    }
    params.insert(kLimit, windowing_.pageSize);
    params.insert(kOffset, first);
    QElapsedTimer clock;
    clock.start();
    try {
        Statement st(db_, sql);
        st.bind(params);
        while (st.step())
            page.rows << readRow(st, int(fields_.size()));
    } catch (const DbError&) {
        // Kept empty, so a painting grid does not ask again and again; the
        // rows read as blanks until the list is reopened.
        page.rows.clear();
    }
    fetchMs_ += clock.elapsed();
    return page;
}

void Query::takeSnapshot() const
{
    // Inside a transaction a rollback would take the copy away again.
    if (!db_.isOpen() || !sqlite3_get_autocommit(db_.handle()))
        return;
    // One name per query, so its statements are prepared once.
    static std::atomic<int> serial{0};
    if (snapshotName_.isEmpty())
        snapshotName_ = QStringLiteral("vk_list_%1").arg(++serial);
    try {
        db_.exec(QStringLiteral("create temp table %1 as ").arg(snapshotName_)
                     + wrapped(sql_, QStringLiteral("select * from "), QString()),
                 params_);
        snapshot_ = snapshotName_;
    } catch (const DbError&) {
        snapshotFailed_ = true;
    }
}

void Query::dropSnapshot()
{
    if (snapshot_.isEmpty())
        return;
    if (db_.isOpen()) {
        try {
            db_.exec(QStringLiteral("drop table if exists temp.") + snapshot_);
        } catch (const DbError&) {
            // Left to the end of the connection.
        }
    }
    snapshot_.clear();
}

void Query::forEachRow(const std::function<bool(int, const QVariantList&)>& visit) const
{
    if (!windowed_) {
        for (int row = 0; row < rows_.size(); ++row)
            if (!visit(row, rows_.at(row)))
                return;
        return;
    }
    // The copy, when there is one, is the same rows without sorting again.
    Statement st(db_, snapshot_.isEmpty() ? sql_ : QStringLiteral("select * from temp.%1 order by rowid").arg(snapshot_));
    st.bind(snapshot_.isEmpty() ? params_ : SqlParams());
    const int columns = int(fields_.size());
    for (int row = 0; row < count_ && st.step(); ++row)
        if (!visit(row, readRow(st, columns)))
            return;
}

bool Query::locate(const QString& field, const QString& prefix)
{
    const int column = fieldIndex(field);
    if (column < 0)
        return false;
    int found = -1;
    forEachRow([&](int row, const QVariantList& values) {
        if (values.at(column).toString().startsWith(prefix)) {
            found = row;
            return false;
        }
        return true;
    });
    if (found < 0)
        return false;
    setRecNo(found);
    return true;
}

int Query::addListener(Listener listener)
{
    const int id = nextListenerId_++;
    listeners_ << std::make_pair(id, std::move(listener));
    return id;
}

void Query::removeListener(int id)
{
    listeners_.removeIf([id](const auto& entry) { return entry.first == id; });
}

void Query::notify(std::function<void()> Listener::*which) const
{
    // A copy: a listener may add or remove listeners.
    const auto listeners = listeners_;
    for (const auto& entry : listeners)
        if (entry.second.*which)
            (entry.second.*which)();
}

} // namespace velkin
