/*
 * Presents a Query as a flat Qt table. A listener registered in the constructor wraps each reload
 * and append of the query in Qt's reset and insert notifications, and changing_ is true during
 * those spans. The columns and their cached field indexes and kinds are rebuilt on every reload,
 * and data() reads them. Uncached rows are queued in pendingRows_, and a restarting single-shot
 * timer lets fetchPending load each query window once. Rows are coloured by a fixed priority, and
 * a cursor move repaints only the old and new rows.
 */
#include "data/query_model.h"

#include "data/row_colours.h"
#include "data/value_text.h"

#include <QScopeGuard>

namespace velkin {

QueryModel::QueryModel(Query& query, QObject* parent) : QAbstractTableModel(parent), query_(query)
{
    // Single shot, and restarted by every requestRow, so fetchPending runs only after fetchDelay_
    // milliseconds with no new requests.
    fetchTimer_.setSingleShot(true);
    connect(&fetchTimer_, &QTimer::timeout, this, &QueryModel::fetchPending);
    Query::Listener listener;
    // changing_ stays true from here until the reloaded callback ends, so fetchMore calls made
    // during the reset are deferred.
    listener.aboutToReload = [this] {
        changing_ = true;
        beginResetModel();
    };
    listener.reloaded = [this] {
        // Clears changing_ only when the lambda ends, so it is still true while currentRowChanged
        // handlers run.
        const auto done = qScopeGuard([this] { changing_ = false; });
        // Pending rows refer to the old result, so they are dropped and the timer is stopped
        // before the new result is shown.
        pendingRows_.clear();
        fetchTimer_.stop();
        // The fields may differ after a reload, so column positions, kinds and the today and mark
        // columns are resolved again.
        rebuildColumns();
        // No per-row repaint is needed here, because the reset already repaints every row.
        lastCurrentRow_ = query_.recNo();
        endResetModel();
        emit currentRowChanged(lastCurrentRow_);
    };
    listener.cursorMoved = [this] { onCursorMoved(); };
    listener.aboutToAppend = [this](int first, int last) {
        changing_ = true;
        beginInsertRows(QModelIndex(), first, last);
    };
    listener.appended = [this] {
        endInsertRows();
        changing_ = false;
    };
    // The id is kept so that the destructor removes exactly this listener.
    listenerId_ = query_.addListener(std::move(listener));
    rebuildColumns();
    lastCurrentRow_ = query_.recNo();
}

QueryModel::~QueryModel()
{
    query_.removeListener(listenerId_);
}

QString QueryModel::placeholder()
{
    return QStringLiteral("…");
}

void QueryModel::setColumns(const QList<GridColumn>& columns)
{
    // The reset is marked as changing so that a view's fetchMore during it is queued rather than
    // growing the query.
    changing_ = true;
    beginResetModel();
    defined_ = columns;
    rebuildColumns();
    endResetModel();
    changing_ = false;
    // Emitted only after the reset has ended, so views already see the new column count.
    emit columnsDefined();
}

void QueryModel::rebuildColumns()
{
    columns_.clear();
    if (defined_.isEmpty()) {
        for (const QString& field : query_.fieldNames())
            columns_ << GridColumn{field, field};
    } else {
        columns_ = defined_;
    }
    fieldIndexes_.clear();
    kinds_.clear();
    for (const GridColumn& c : columns_) {
        // A blank column gets -1, and data() then shows an empty string for it.
        fieldIndexes_ << (c.fieldName.isEmpty() ? -1 : query_.fieldIndex(c.fieldName));
        kinds_ << columnKind(c.fieldName);
    }
    // Re-resolved because the rule's field may now sit at another index or be absent.
    todayColumn_ = todayField_.isEmpty() ? -1 : query_.fieldIndex(todayField_);
    markColumn_ = markField_.isEmpty() ? -1 : query_.fieldIndex(markField_);
}

void QueryModel::setColumnTitle(int column, const QString& title)
{
    // Out-of-range columns and unchanged titles return early, so no header signal is sent for a
    // no-op.
    if (column < 0 || column >= columns_.size() || columns_.at(column).title == title)
        return;
    columns_[column].title = title;
    // Defined columns keep their titles over a reopen, as grid columns do.
    if (column < defined_.size())
        defined_[column].title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int QueryModel::columnOfField(const QString& fieldName) const
{
    // An empty name never matches, so it always gives -1.
    for (int i = 0; i < columns_.size(); ++i)
        if (!fieldName.isEmpty() && columns_.at(i).fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void QueryModel::setRowColours(const RowColours& colours)
{
    colours_ = colours;
    // Only the colour roles change; an empty model is skipped because index(-1, …) would be
    // invalid.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
}

void QueryModel::setTodayRule(const QString& fieldName, const QDate& today)
{
    todayField_ = fieldName;
    // A zero-padded year-month-day key that isToday compares with dateKey of the cell.
    todayKey_ = today.toString(QStringLiteral("yyyy-MM-dd"));
    todayColumn_ = todayField_.isEmpty() ? -1 : query_.fieldIndex(todayField_);
}

void QueryModel::setMarkRule(const QString& fieldName, const QColor& colour)
{
    markField_ = fieldName;
    markColour_ = colour;
    markColumn_ = markField_.isEmpty() ? -1 : query_.fieldIndex(markField_);
}

void QueryModel::setFormatter(Formatter formatter)
{
    formatter_ = std::move(formatter);
}

void QueryModel::setFetchDelay(int milliseconds)
{
    fetchDelay_ = milliseconds;
}

int QueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : query_.recordCount();
}

bool QueryModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && query_.canGrow();
}

void QueryModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid())
        return;
    // Asked while telling of a reset or of added rows: rows cannot be added
    // inside either.
    if (changing_) {
        // The queued call runs after the current notification returns; if changing_ is still true
        // then, it queues itself again.
        QMetaObject::invokeMethod(this, [this] { fetchMore(QModelIndex()); }, Qt::QueuedConnection);
        return;
    }
    query_.grow();
}

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid, child and out-of-range indexes, so the col lookups below stay in bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const int row = index.row();
    const int col = index.column();

    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        if (fieldIndexes_.at(col) < 0)
            return QString();
        // A negative delay skips the placeholder, and valueAt then reads the uncached row at once.
        if (!query_.isRowCached(row)) {
            if (fetchDelay_ >= 0) {
                requestRow(row);
                return placeholder();
            }
        }
        const QVariant value = query_.valueAt(row, fieldIndexes_.at(col));
        // A set formatter replaces cellText for every column.
        return formatter_ ? formatter_(columns_.at(col), value) : cellText(kinds_.at(col), value);
    }
    case Qt::TextAlignmentRole: {
        // Every kind other than Text is right-aligned.
        const bool numeric = kinds_.at(col) != ColumnKind::Text;
        return QVariant::fromValue(Qt::AlignVCenter | (numeric ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::BackgroundRole: {
        // An invalid colour gives no value, so the view's own palette shows.
        const QColor background = rowBackground(row);
        return background.isValid() ? QVariant(background) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor background = rowBackground(row);
        // The text colour is chosen from the same background, so it stays readable on it.
        return background.isValid() ? QVariant(readableTextColour(background)) : QVariant();
    }
    default:
        return QVariant();
    }
}

QColor QueryModel::rowBackground(int row) const
{
    // Priority: the current row, then today, then marked, then the grid colour, which may itself
    // be invalid.
    if (row == query_.recNo() && colours_.selection.isValid())
        return colours_.selection;
    if (colours_.today.isValid() && isToday(row))
        return colours_.today;
    if (markColour_.isValid() && isMarked(row))
        return markColour_;
    return colours_.grid;
}

bool QueryModel::isMarked(int row) const
{
    if (markColumn_ < 0 || !query_.isRowCached(row))
        return false;
    const QVariant value = query_.valueAt(row, markColumn_);
    // For example, 0, "0", "" and null leave a row unmarked, while 1 or "T" marks it. Uncached
    // rows are never marked until fetched.
    return value.isValid() && !value.isNull() && value.toString() != QLatin1String("0") && !value.toString().isEmpty();
}

bool QueryModel::isToday(int row) const
{
    if (todayColumn_ < 0 || !query_.isRowCached(row))
        return false;
    return dateKey(query_.valueAt(row, todayColumn_)) == todayKey_;
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Rows are numbered from 1 in the vertical header.
        if (role == Qt::DisplayRole && section >= 0 && section < rowCount())
            return section + 1;
        return QVariant();
    }
    if (section < 0 || section >= columns_.size())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return columns_.at(section).title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return QVariant();
}

bool QueryModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()
        || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    // Returns true even when the title was unchanged.
    setColumnTitle(section, value.toString());
    return true;
}

void QueryModel::setCurrentRow(int row)
{
    // Only moves the query. The repaint and the signal come from the cursorMoved callback through
    // onCursorMoved.
    query_.setRecNo(row);
}

void QueryModel::onCursorMoved()
{
    // Both rows are repainted because the selection colour leaves one row and reaches the other.
    // For example, a move from 4 to 7 repaints rows 4 and 7.
    const int previous = lastCurrentRow_;
    lastCurrentRow_ = query_.recNo();
    emitRowChanged(previous);
    emitRowChanged(lastCurrentRow_);
    emit currentRowChanged(lastCurrentRow_);
}

void QueryModel::emitRowChanged(int row)
{
    // Skips -1 (no current row) and rows past the end after the result shrinks.
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1),
                     {Qt::BackgroundRole, Qt::ForegroundRole});
}

void QueryModel::requestRow(int row) const
{
    // A const method, so it works on mutable members. Each call restarts the timer, so steady
    // scrolling keeps delaying the fetch.
    pendingRows_.insert(row);
    fetchTimer_.start(fetchDelay_);
}

void QueryModel::fetchPending()
{
    // The set is emptied before fetching, so rows requested during the repaints below start a new
    // batch.
    const QSet<int> rows = std::exchange(pendingRows_, {});
    QSet<int> windows;
    for (int row : rows) {
        if (row >= rowCount())
            continue; // asked for before a reload
        // Rows in the same window are fetched once. For example, with 100-row windows, requests
        // for rows 120 and 150 both give first 100, and only the first of them reads.
        const auto [first, last] = query_.windowOf(row);
        if (windows.contains(first))
            continue;
        windows.insert(first);
        query_.valueAt(row, 0); // fetches the window
        // No roles are given, so placeholders, colours and alignment of the whole window all
        // refresh.
        if (columnCount() > 0)
            emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    }
}

} // namespace velkin
