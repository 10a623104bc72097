#include "data/database.h"

#include "data/failure_report.h"
#include "data/sql_functions.h"

#include <sqlite3.h>

#include <mutex>

namespace velkin {

namespace {

// An insert that fires the month-total trigger journals a dozen pages per
// statement; SQLite's default moves such a statement journal to a new
// temporary file past 64 KiB, one file per entry in a posting run. So
// statement journals stay in memory. Not "up to a few megabytes, then
// disk": SQLite 3.40 fails such a spill with "database or disk is full"
// once a statement journals more than the limit (a big import, an undone
// one), and a statement journals at most the pages its transaction holds.
constexpr int kStatementJournalSpill = -1;

void configureSqliteOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Refused (and harmless) when SQLite was initialised before us.
        sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, kStatementJournalSpill);
    });
}

// Enough for every statement a window or writer reuses; a full cache
// simply prepares afresh.
constexpr int kStatementCacheSize = 128;

// A parameter's name without its ':', '@' or '$'.
template <typename View>
View bareName(View name)
{
    return !name.isEmpty() && (name.front() == QLatin1Char(':') || name.front() == QLatin1Char('@')
                               || name.front() == QLatin1Char('$'))
               ? name.sliced(1)
               : name;
}

// The value given for a statement's parameter, compared without copies:
// statements run by the thousand in bulk writes.
const QVariant* valueFor(const SqlParams& params, const char* rawName)
{
    const QLatin1StringView name = bareName(QLatin1StringView(rawName));
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (bareName(QStringView(it.key())).compare(name, Qt::CaseInsensitive) == 0)
            return &it.value();
    }
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- Statement

Statement::Statement(Database& db, const QString& sql)
    : db_(&db), sql_(sql), stmt_(db.borrow(sql, &cached_))
{
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), sql_(std::move(other.sql_)), stmt_(other.stmt_), cached_(other.cached_)
{
    other.stmt_ = nullptr;
}

Statement::~Statement()
{
    if (stmt_)
        db_->giveBack(sql_, stmt_, cached_);
}

void Statement::bind(const SqlParams& params)
{
    sqlite3_clear_bindings(stmt_);
    if (params.isEmpty())
        return;
    const int count = sqlite3_bind_parameter_count(stmt_);
    for (int i = 1; i <= count; ++i) {
        const char* rawName = sqlite3_bind_parameter_name(stmt_, i);
        if (!rawName)
            continue;
        // A parameter not given stays NULL, as an unbound parameter is.
        if (const QVariant* v = valueFor(params, rawName))
            bindAt(i, *v);
    }
}

void Statement::bindAt(int index, const QVariant& v)
{
    int rc = SQLITE_OK;
    if (v.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
            rc = sqlite3_bind_int64(stmt_, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index, v.toDouble());
            break;
        case QMetaType::QDate: {
            const QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8(); // yyyy-MM-dd
            rc = sqlite3_bind_text(stmt_, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            rc = sqlite3_bind_text(stmt_, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        db_->fail(QStringLiteral("bind"), sql_);
}

void Statement::rewind()
{
    sqlite3_reset(stmt_);
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    db_->fail(QStringLiteral("step"), sql_);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, column)),
                                   sqlite3_column_bytes(stmt_, column)));
    default:
        return QVariant(QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
            sqlite3_column_bytes(stmt_, column)));
    }
}

// ---------------------------------------------------------------- Database

Database::Database() = default;

Database::~Database()
{
    close();
}

bool Database::isReadOnly() const
{
    return db_ && sqlite3_db_readonly(db_, "main") == 1;
}

void Database::open(const QString& path)
{
    close();
    configureSqliteOnce();
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle))
                                       : QStringLiteral("out of memory");
        sqlite3_close(handle);
        throw DbError(QStringLiteral("open %1: %2").arg(path, message), rc);
    }
    db_ = handle;
    path_ = path;
    sqlite3_busy_timeout(db_, kBusyWaitMs);
    try {
        registerSqlFunctions(db_, this);
        exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        exec(QStringLiteral("PRAGMA synchronous=FULL"));
        exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
        // Ten years of books are a few hundred megabytes read in random
        // order by the lists: map the file rather than copy pages.
        exec(QStringLiteral("PRAGMA mmap_size=1073741824"));
        exec(QStringLiteral("PRAGMA cache_size=-32768"));
        // A file that is not a database fails here rather than later.
        scalar(QStringLiteral("select count(*) from sqlite_master"));
    } catch (...) {
        close();
        throw;
    }
}

void Database::close()
{
    clearCache();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    transactionDepth_ = 0;
}

void Database::setNowSource(std::function<QDateTime()> now)
{
    now_ = std::move(now);
}

QDateTime Database::now() const
{
    return now_ ? now_() : QDateTime::currentDateTime();
}

void Database::exec(const QString& sql, const SqlParams& params)
{
    if (!db_)
        throw DbError(QStringLiteral("database not open"));
    if (params.isEmpty() && sql.contains(QLatin1Char(';'))) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = QString::fromUtf8(message);
            sqlite3_free(message);
            throw DbError(text, sqlite3_extended_errcode(db_), sql);
        }
        return;
    }
    Statement st(*this, sql);
    st.bind(params);
    while (st.step()) {
    }
}

QVariant Database::scalar(const QString& sql, const SqlParams& params)
{
    Statement st(*this, sql);
    st.bind(params);
    if (!st.step())
        return QVariant();
    return st.value(0);
}

int Database::changes() const
{
    return db_ ? sqlite3_changes(db_) : 0;
}

sqlite3_stmt* Database::borrow(const QString& sql, bool* cached)
{
    if (!db_)
        throw DbError(QStringLiteral("database not open"));
    auto it = cache_.find(sql);
    if (it != cache_.end() && !it->busy) {
        it->busy = true;
        it->lastUse = ++useCounter_;
        *cached = true;
        return it->stmt;
    }
    const bool cacheIt = it == cache_.end() && (cache_.size() < kStatementCacheSize || makeRoomInCache());
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(db_, text.constData(), int(text.size()),
                                      cacheIt ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(QStringLiteral("prepare"), sql);
    }
    if (!stmt) // only blanks or a comment
        throw DbError(QStringLiteral("empty statement"), 0, sql);
    if (cacheIt)
        cache_.insert(sql, CachedStatement{stmt, true, ++useCounter_});
    *cached = cacheIt;
    return stmt;
}

void Database::giveBack(const QString& sql, sqlite3_stmt* stmt, bool cached)
{
    const auto it = cache_.find(sql);
    if (!cached || it == cache_.end() || it->stmt != stmt) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    it->busy = false;
}

// Drops the least recently used idle statement; false when all are busy.
bool Database::makeRoomInCache()
{
    auto oldest = cache_.end();
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
        if (!it->busy && (oldest == cache_.end() || it->lastUse < oldest->lastUse))
            oldest = it;
    if (oldest == cache_.end())
        return false;
    sqlite3_finalize(oldest->stmt);
    cache_.erase(oldest);
    return true;
}

void Database::clearCache()
{
    // A statement still in use is finalized when its Statement gives it back.
    for (auto& entry : cache_)
        if (!entry.busy)
            sqlite3_finalize(entry.stmt);
    cache_.clear();
}

void Database::fail(const QString& what, const QString& sql) const
{
    throw DbError(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db_))),
                  sqlite3_extended_errcode(db_), sql);
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db) : db_(db), level_(db.transactionDepth_)
{
    if (level_ == 0)
        db_.exec(QStringLiteral("BEGIN IMMEDIATE"));
    else
        db_.exec(QStringLiteral("SAVEPOINT vk_sp%1").arg(level_));
    ++db_.transactionDepth_;
}

Transaction::~Transaction()
{
    if (done_ || !db_.isOpen())
        return;
    try {
        if (level_ == 0) {
            db_.exec(QStringLiteral("ROLLBACK"));
        } else {
            db_.exec(QStringLiteral("ROLLBACK TO vk_sp%1").arg(level_));
            db_.exec(QStringLiteral("RELEASE vk_sp%1").arg(level_));
        }
    } catch (const DbError& e) {
        // Nothing more can be done; SQLite has rolled back on its own.
        logDbFailure(e);
    }
    --db_.transactionDepth_;
}

void Transaction::commit()
{
    if (done_)
        return;
    if (level_ == 0)
        db_.exec(QStringLiteral("COMMIT"));
    else
        db_.exec(QStringLiteral("RELEASE vk_sp%1").arg(level_));
    done_ = true;
    --db_.transactionDepth_;
}

} // namespace velkin
