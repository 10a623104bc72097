#include "data/query.h"
#include "data/failure_report.h"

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
const QString kKey = QStringLiteral("vk_seek_key");

QString quotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The statement as a subquery. The line breaks keep a trailing comment of
// the inner text from swallowing the outer part.
QString wrapped(const QString& sql, const QString& head, const QString& tail)
{
    return head + QStringLiteral("(\n") + sql + QStringLiteral("\n)") + tail;
}

// True when the statement sorts its rows itself: an ORDER BY outside every
// bracket and quote.
bool sortsItsRows(const QString& sql)
{
    static const QString kOrderBy = QStringLiteral("order by");
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 && (c == QLatin1Char('o') || c == QLatin1Char('O'))
                   && QStringView(sql).mid(i, kOrderBy.size()).compare(kOrderBy, Qt::CaseInsensitive) == 0
                   && (i == 0 || sql.at(i - 1).isSpace())) {
            return true;
        }
    }
    return false;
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

namespace {

struct Watch {
    LongWork* work;
    QElapsedTimer clock;
    bool* stopped;
};

// Windows past the nearest one read beyond which a jump looks its key up
// rather than skipping whole rows from there.
constexpr int kNearPages = 2;

// Virtual machine steps between two looks at the clock of a quick count.
constexpr int kDeadlineSteps = 1000;

struct Deadline {
    int ms;
    QElapsedTimer clock;
};

int pastDeadline(void* data)
{
    const auto* deadline = static_cast<const Deadline*>(data);
    return deadline->clock.elapsed() > deadline->ms ? 1 : 0;
}

int keepGoing(void* data)
{
    auto* watch = static_cast<Watch*>(data);
    if (watch->work->keepGoing(watch->clock.elapsed()))
        return 0;
    *watch->stopped = true;
    return 1;
}

} // namespace

template <typename Work>
auto Query::watched(Work work) const
{
    // One watch at a time: a window read while painting during a watch runs under it.
    if (!longWork_ || watching_ || !db_.isOpen())
        return work();
    watching_ = true;
    watchStopped_ = false;
    Watch watch{longWork_, {}, &watchStopped_};
    watch.clock.start();
    sqlite3_progress_handler(db_.handle(), windowing_.watchSteps, keepGoing, &watch);
    const auto done = qScopeGuard([&] {
        sqlite3_progress_handler(db_.handle(), 0, nullptr, nullptr);
        watching_ = false;
        watchStopped_ = false;
        watch.work->finished();
    });
    try {
        return work();
    } catch (const DbError&) {
        if (watchStopped_)
            throw QueryCancelled();
        throw;
    }
}

Query::Windowing Query::listWindowing()
{
    Windowing w;
    w.wholeLimit = 1000;
    w.pageSize = 100;
    w.cachedPages = 20;
    w.countInBackground = true;
    // About a frame or two: longer would be felt when the count goes on to
    // the background anyway.
    w.quickCountMs = 25;
    return w;
}

Query::Query(Database& db) : db_(db) {}

Query::~Query()
{
    dropSnapshot();
}

void Query::setSeekKey(const SeekKey& key)
{
    seekKey_ = key;
    if (!key.rowKey.isEmpty())
        rowKey_ = key.rowKey;
}

void Query::setSql(const QString& sql)
{
    sql_ = sql;
    countSql_.clear();
    seekKey_ = SeekKey();
}

QString Query::seekParam(int column)
{
    return kKey + QString::number(column);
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
    std::optional<BackgroundCount::Result> counted;
    try {
        counted = quickCount();
        watched([&] { loadFirstRows(counted); });
    } catch (...) {
        clearRows();
        throw;
    }
    open_ = true;
    recNo_ = count_ == 0 ? -1 : 0;
    if (!countKnown_)
        startCount();
}

std::optional<BackgroundCount::Result> Query::quickCount() const
{
    // Only a statement made for counting is tried: counting the list itself
    // computes every column, and a small list is known once it is read.
    if (windowing_.quickCountMs <= 0 || !windowing_.countInBackground || countSql_.isEmpty())
        return std::nullopt;
    Deadline deadline{windowing_.quickCountMs, {}};
    deadline.clock.start();
    sqlite3_progress_handler(db_.handle(), kDeadlineSteps, pastDeadline, &deadline);
    const auto off = qScopeGuard([this] { sqlite3_progress_handler(db_.handle(), 0, nullptr, nullptr); });
    BackgroundCount::Result counted = BackgroundCount::run(db_, countJob(false));
    // Not done in time (or not countable here): counted as before.
    if (!counted.ok)
        return std::nullopt;
    return counted;
}

void Query::loadFirstRows(const std::optional<BackgroundCount::Result>& counted)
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
    fields_ = std::move(fields);
    if (loadThroughKeyCopy(counted))
        return;

    // One row beyond the limit tells a large result. Asking for only that
    // many lets SQLite keep just the top rows when it has to sort. A result
    // counted already needs no more than its first window.
    const bool large = counted && counted->count > windowing_.wholeLimit;
    const int firstRead = large ? windowing_.pageSize : std::max(windowing_.wholeLimit + 1, windowing_.pageSize);
    SqlParams params = params_;
    params.insert(kLimit, firstRead);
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
        if (watchStopped_)
            throw;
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

    if (!wrappable || (!large && rows.size() <= windowing_.wholeLimit)) {
        rows_ = std::move(rows);
        count_ = int(rows_.size());
        return;
    }

    windowed_ = true;
    for (const QString& key : seekKey_.fields) {
        const int column = fieldIndex(key);
        if (column < 0) {
            keyColumns_.clear();
            break;
        }
        keyColumns_ << column;
    }
    // A statement this slow to give its first rows will be about as slow
    // for every far window: this counts towards copying the result.
    fetchMs_ = clock.elapsed();
    const bool ended = rows.size() < firstRead;
    // Keep the first windows of what was just read.
    const int pageSize = windowing_.pageSize;
    int known = 0;
    for (int first = 0; first < rows.size() && pages_.size() < windowing_.cachedPages; first += pageSize) {
        Page page;
        page.first = first;
        page.rows = rows.mid(first, pageSize);
        if (page.rows.size() < pageSize && !ended)
            break; // a partial window would hide rows
        known += int(page.rows.size());
        page.lastUse = ++useClock_;
        pages_ << std::move(page);
    }
    if (ended) {
        count_ = int(rows.size());
        return;
    }
    if (large) {
        count_ = counted->count;
        totalsFields_ = counted->totalsFields;
        totals_ = counted->totals;
        return;
    }
    if (windowing_.countInBackground && canCountElsewhere()) {
        // The rows known so far; the count comes later.
        count_ = known;
        countKnown_ = false;
        return;
    }
    const BackgroundCount::Result here = BackgroundCount::run(db_, countJob(false));
    if (!here.ok)
        throw DbError(QStringLiteral("count: ") + QString::fromUtf8(sqlite3_errmsg(db_.handle())),
                      sqlite3_extended_errcode(db_.handle()));
    count_ = here.count;
    totalsFields_ = here.totalsFields;
    totals_ = here.totals;
}

BackgroundCount::Job Query::countJob(bool withKeys) const
{
    BackgroundCount::Job job;
    job.path = db_.path();
    job.now = db_.now();
    job.params = params_;
    job.pageSize = windowing_.pageSize;
    if (withKeys && canSeek()) {
        job.keysSql = keysStatement();
        job.countSql = countSql_;
    } else {
        job.countSql = countSql_.isEmpty() ? wrapped(sql_, QStringLiteral("select count(*) from "), QString())
                                           : countSql_;
    }
    return job;
}

QString Query::keysStatement() const
{
    if (!seekKey_.keysSql.isEmpty())
        return seekKey_.keysSql;
    QStringList keys;
    for (int column : keyColumns_)
        keys << quotedName(fields_.at(column));
    return wrapped(sql_, QStringLiteral("select ") + keys.join(QStringLiteral(", ")) + QStringLiteral(" from "),
                   QString());
}

bool Query::canCountElsewhere() const
{
    // Another connection would not see what this one has not committed.
    const QString& path = db_.path();
    return !path.isEmpty() && !path.startsWith(QLatin1Char(':')) && sqlite3_get_autocommit(db_.handle());
}

void Query::startCount()
{
    if (!counter_)
        counter_ = std::make_unique<BackgroundCount>();
    // The keys of every page come with a count this slow, so that a far
    // jump is a seek by the time the count is shown.
    counter_->start(countJob(true), [this](const BackgroundCount::Result& result) { applyCount(result); });
}

void Query::startPageEnds() const
{
    if (!pageEnds_.isEmpty() || (keyer_ && keyer_->isRunning()) || !canCountElsewhere())
        return;
    if (!keyer_)
        keyer_ = std::make_unique<BackgroundCount>();
    BackgroundCount::Job job = countJob(true);
    job.countSql.clear();
    keyer_->start(job, [this](const BackgroundCount::Result& keys) {
        if (keys.ok && open_ && windowed_)
            pageEnds_ = keys.pageEnds;
    });
}

void Query::applyCount(const BackgroundCount::Result& result)
{
    if (!open_ || !windowed_)
        return;
    if (!result.ok) {
        // The other connection could not read: count here instead.
        const BackgroundCount::Result here = BackgroundCount::run(db_, countJob(false));
        if (here.ok) {
            applyCount(here);
        } else {
            // What is known is all that can be shown.
            countKnown_ = true;
            notify(&Listener::counted);
        }
        return;
    }
    if (!result.pageEnds.isEmpty())
        pageEnds_ = result.pageEnds;
    totalsFields_ = result.totalsFields;
    totals_ = result.totals;
    setKnownCount(result.count);
}

void Query::setKnownCount(int count)
{
    countKnown_ = true;
    if (count > count_) {
        notifyAppend(count_, count - 1);
        count_ = count;
        notify(&Listener::appended);
    } else if (count < count_) {
        // Rows went away since the first ones were read: start over.
        notify(&Listener::aboutToReload);
        count_ = count;
        pages_.clear();
        recNo_ = count_ == 0 ? -1 : std::min(recNo_, count_ - 1);
        notify(&Listener::reloaded);
    }
    notify(&Listener::counted);
}

int Query::estimatedCount() const
{
    if (countKnown_ || !counter_)
        return count_;
    return std::max(count_, counter_->rowsSoFar());
}

void Query::ensureCount()
{
    if (countKnown_)
        return;
    std::optional<BackgroundCount::Result> result;
    if (counter_ && counter_->isRunning())
        result = counter_->wait();
    applyCount(result ? *result : BackgroundCount::run(db_, countJob(false)));
}

void Query::grow()
{
    if (!canGrow())
        return;
    const int first = count_;
    Page page;
    try {
        page = watched([&] { return fetchPage(first); });
    } catch (const QueryCancelled&) {
        return; // stopped by the user: the rows known so far stay
    }
    const int got = int(page.rows.size());
    if (got < windowing_.pageSize) {
        // The end: the count is known now; the totals may still come.
        countKnown_ = true;
    }
    if (got > 0) {
        cachePage(std::move(page));
        notifyAppend(first, first + got - 1);
        count_ = first + got;
        notify(&Listener::appended);
    }
    if (countKnown_)
        notify(&Listener::counted);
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
    // A count still running belongs to the rows going away.
    if (counter_)
        counter_->cancel();
    if (keyer_)
        keyer_->cancel();
    countKnown_ = true;
    keyColumns_.clear();
    pageEnds_.clear();
    totalsFields_.clear();
    totals_.clear();
    dropSnapshot();
    fetchMs_ = 0;
    snapshotFailed_ = false;
    keyCopyFailed_ = false;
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
    if (row >= count_ && canGrow()) {
        // Past the rows known so far: the next window, or the count.
        if (row < count_ + windowing_.pageSize)
            grow();
        else
            ensureCount();
    }
    if (count_ == 0)
        return;
    const int clamped = std::clamp(row, 0, count_ - 1);
    if (clamped == recNo_)
        return;
    recNo_ = clamped;
    notify(&Listener::cursorMoved);
}

void Query::last()
{
    ensureCount();
    setRecNo(count_ - 1);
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
    try {
        return cachePage(watched([&] { return fetchPage(first); }));
    } catch (const QueryCancelled&) {
        // Stopped by the user: blanks, as a failed window, until reopened.
        Page stopped;
        stopped.first = first;
        return cachePage(std::move(stopped));
    }
}

const Query::Page& Query::cachePage(Page page) const
{
    if (pages_.size() >= windowing_.cachedPages) {
        const auto oldest = std::min_element(pages_.begin(), pages_.end(), [](const Page& a, const Page& b) {
            return a.lastUse < b.lastUse;
        });
        pages_.erase(oldest);
    }
    page.lastUse = ++useClock_;
    pages_ << std::move(page);
    return pages_.last();
}

std::optional<std::pair<int, QVariantList>> Query::keyBefore(int first) const
{
    if (first <= 0)
        return std::nullopt;
    int at = -1;
    QVariantList key;
    const int page = first / windowing_.pageSize;
    if (first % windowing_.pageSize == 0 && page - 1 < pageEnds_.size()) {
        at = first - 1;
        key = pageEnds_.at(page - 1);
    } else {
        // The nearest window before it that is in memory.
        const Page* nearest = nullptr;
        for (const Page& p : pages_) {
            const int end = p.first + int(p.rows.size());
            if (!p.rows.isEmpty() && end <= first && (!nearest || end > nearest->first + nearest->rows.size()))
                nearest = &p;
        }
        const int nearestEnd = nearest ? nearest->first + int(nearest->rows.size()) : 0;
        if (first - nearestEnd > kNearPages * windowing_.pageSize) {
            // Far from every row read: skip through the keys alone (an index
            // gives them) rather than through whole rows, and step every
            // page's last key in the background for the jumps to come.
            startPageEnds();
            if (auto far = keyAt(first - 1)) {
                at = first - 1;
                key = std::move(*far);
            }
        }
        if (at < 0) {
            if (!nearest)
                return std::nullopt;
            at = nearestEnd - 1;
            for (int column : keyColumns_)
                key << nearest->rows.last().value(column);
        }
    }
    // A null compares as unknown: such a key cannot be sought past.
    if (key.size() != keyColumns_.size()
        || std::any_of(key.cbegin(), key.cend(), [](const QVariant& v) { return v.isNull(); }))
        return std::nullopt;
    return std::make_pair(at, key);
}

std::optional<QVariantList> Query::keyAt(int row) const
{
    SqlParams params = params_;
    params.insert(kOffset, row);
    Statement st(db_, wrapped(keysStatement(), QStringLiteral("select * from "),
                              QStringLiteral(" limit 1 offset :") + kOffset));
    st.bind(params);
    if (!st.step())
        return std::nullopt;
    QVariantList key;
    for (int c = 0; c < st.columnCount(); ++c)
        key << st.value(c);
    return key;
}

Query::Page Query::fetchPage(int first) const
{
    if (!canSeek() && snapshot_.isEmpty()) {
        // Past the windows read one after another, a list with a row key is
        // copied as its keys rather than skipped through.
        const bool far = first > windowing_.pageSize * windowing_.cachedPages;
        const bool copied = far && takeKeyCopy();
        if (!copied && !snapshotFailed_ && windowing_.snapshotAfterMs >= 0 && fetchMs_ >= windowing_.snapshotAfterMs)
            takeSnapshot();
    }

    Page page;
    page.first = first;
    page.lastUse = ++useClock_;
    const int pageSize = windowing_.pageSize;
    QElapsedTimer clock;
    clock.start();
    const auto spent = qScopeGuard([&] { fetchMs_ += clock.elapsed(); });

    if (canSeek()) {
        if (const auto before = keyBefore(first)) {
            // An index seek to the key of the row before, then (mostly) no skipping.
            const auto& [at, key] = *before;
            SqlParams params = params_;
            QStringList columns;
            QStringList values;
            for (int i = 0; i < key.size(); ++i) {
                const QString name = seekParam(i);
                columns << quotedName(fields_.at(keyColumns_.at(i)));
                values << QLatin1Char(':') + name;
                params.insert(name, key.at(i));
            }
            params.insert(kLimit, pageSize);
            params.insert(kOffset, first - at - 1);
            const QString seekTail = QStringLiteral(" limit :%1 offset :%2").arg(kLimit, kOffset);
            const QString sql = !seekKey_.sql.isEmpty()
                ? wrapped(seekKey_.sql, QStringLiteral("select * from "), seekTail)
                : wrapped(sql_, QStringLiteral("select * from "),
                          QStringLiteral(" where (%1) %2 (%3)")
                                  .arg(columns.join(QStringLiteral(", ")),
                                       seekKey_.descending ? QStringLiteral("<") : QStringLiteral(">"),
                                       values.join(QStringLiteral(", ")))
                              + seekTail);
            // A short window before the known end means the key did not tell
            // the rows apart: read it by position instead.
            if (readPage(page, sql, params)
                && (page.rows.size() == pageSize || !countKnown_ || first + page.rows.size() >= count_))
                return page;
        }
    }

    QString sql;
    SqlParams params;
    if (snapshotKeys_) {
        sql = keyCopyStatement(QStringLiteral(" where k.rowid > :%1 order by k.rowid limit :%2").arg(kOffset, kLimit));
        params = params_;
    } else if (!snapshot_.isEmpty()) {
        sql = QStringLiteral("select * from temp.%1 where rowid > :%2 order by rowid limit :%3")
                  .arg(snapshot_, kOffset, kLimit);
    } else {
        sql = wrapped(sql_, QStringLiteral("select * from "),
                      QStringLiteral(" limit :") + kLimit + QStringLiteral(" offset :") + kOffset);
        params = params_;
    }
    params.insert(kLimit, pageSize);
    params.insert(kOffset, first);
    readPage(page, sql, params);
    return page;
}

bool Query::readPage(Page& page, const QString& sql, const SqlParams& params) const
{
    page.rows.clear();
    try {
        Statement st(db_, sql);
        st.bind(params);
        while (st.step())
            page.rows << readRow(st, int(fields_.size()));
        return true;
    } catch (const DbError& e) {
        if (watchStopped_)
            throw;
        logDbFailure(e);
        // Kept empty, so a painting grid does not ask again and again; the
        // rows read as blanks until the list is reopened.
        page.rows.clear();
        return false;
    }
}

bool Query::canCopyHere() const
{
    // Inside a transaction a rollback would take the copy away again.
    if (!db_.isOpen() || !sqlite3_get_autocommit(db_.handle()))
        return false;
    // One name per query, so its statements are prepared once.
    static std::atomic<int> serial{0};
    if (snapshotName_.isEmpty())
        snapshotName_ = QStringLiteral("vk_list_%1").arg(++serial);
    return true;
}

void Query::takeSnapshot() const
{
    if (!canCopyHere())
        return;
    try {
        db_.exec(QStringLiteral("create temp table %1 as ").arg(snapshotName_)
                     + wrapped(sql_, QStringLiteral("select * from "), QString()),
                 params_);
        snapshot_ = snapshotName_;
    } catch (const DbError& e) {
        if (!watchStopped_)
            logDbFailure(e);
        snapshotFailed_ = true;
    }
}

bool Query::takeKeyCopy() const
{
    if (rowKey_.isEmpty() || keyCopyFailed_ || fieldIndex(rowKey_) < 0 || !canCopyHere())
        return false;
    try {
        // The rows' positions are the copy's rowids, 1 up, in the list's order.
        db_.exec(QStringLiteral("create temp table %1 as ").arg(snapshotName_)
                     + wrapped(sql_, QStringLiteral("select %1 as vk_key from ").arg(quotedName(rowKey_)), QString()),
                 params_);
    } catch (const DbError& e) {
        if (watchStopped_)
            throw;
        logDbFailure(e);
        keyCopyFailed_ = true;
        return false;
    }
    snapshot_ = snapshotName_;
    snapshotKeys_ = true;
    return true;
}

QString Query::keyCopyStatement(const QString& tail) const
{
    return QStringLiteral("select l.* from temp.%1 k join ").arg(snapshot_)
           + wrapped(sql_, QString(), QStringLiteral(" l on l.%1 = k.vk_key").arg(quotedName(rowKey_))) + tail;
}

bool Query::loadThroughKeyCopy(const std::optional<BackgroundCount::Result>& counted)
{
    // Worth it for a sorted list only: its first window already costs the
    // sort, and every far one would cost it again.
    if (rowKey_.isEmpty() || !seekKey_.isEmpty() || !sortsItsRows(sql_) || !takeKeyCopy())
        return false;
    const int count = db_.scalar(QStringLiteral("select coalesce(max(rowid), 0) from temp.") + snapshot_).toInt();
    if (count <= windowing_.wholeLimit) {
        dropSnapshot(); // a small list is read whole as it is
        return false;
    }
    windowed_ = true;
    count_ = count;
    cachePage(fetchPage(0));
    if (counted) {
        totalsFields_ = counted->totalsFields;
        totals_ = counted->totals;
    } else if (!countSql_.isEmpty()) {
        // The totals beside the count are still to come.
        if (windowing_.countInBackground && canCountElsewhere()) {
            countKnown_ = false;
        } else {
            const BackgroundCount::Result here = BackgroundCount::run(db_, countJob(false));
            totalsFields_ = here.totalsFields;
            totals_ = here.totals;
        }
    }
    return true;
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
    snapshotKeys_ = false;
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
    const QString sql = snapshotKeys_ ? keyCopyStatement(QStringLiteral(" order by k.rowid"))
        : snapshot_.isEmpty()         ? sql_
                                      : QStringLiteral("select * from temp.%1 order by rowid").arg(snapshot_);
    Statement st(db_, sql);
    st.bind(snapshot_.isEmpty() || snapshotKeys_ ? params_ : SqlParams());
    const int columns = int(fields_.size());
    for (int row = 0; (!countKnown_ || row < count_) && st.step(); ++row)
        if (!visit(row, readRow(st, columns)))
            return;
}

bool Query::locate(const QString& field, const QString& prefix)
{
    const int column = fieldIndex(field);
    if (column < 0)
        return false;
    // The row found may lie past the ones known so far.
    ensureCount();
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

void Query::notifyAppend(int first, int last) const
{
    const auto listeners = listeners_;
    for (const auto& entry : listeners)
        if (entry.second.aboutToAppend)
            entry.second.aboutToAppend(first, last);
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
