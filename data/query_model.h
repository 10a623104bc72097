#pragma once

#include "data/column_kinds.h"
#include "data/query.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>

namespace velkin {

// One column of a list grid.
struct GridColumn {
    QString fieldName; // query column shown; empty: a blank column
    QString title;
    int width = 0;     // pixels; 0: the view's default
    bool visible = true;

    bool operator==(const GridColumn&) const = default;
};

// Backgrounds of a list grid, read from the settings once per refresh.
struct RowColours {
    QColor grid;      // every cell
    QColor today;     // rows created today; invalid: not marked
    QColor selection; // the current row
};

// A Query shown in a QTableView. Columns come from the window's settings
// rows, or, when it defines none, are every column of the query under its
// name. The query's cursor is the model's current row: moving either moves
// the other (the view is linked by QueryGrid).
//
// Rows of a windowed query that are not cached are shown as a placeholder
// and fetched once scrolling settles, so dragging through a million rows
// fetches only where the view stops. While a large result is still being
// counted, the rows known so far are shown and more are read as the view
// reaches their end (fetchMore); the rest are inserted when the count
// arrives. The query must outlive the model.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Formatter = std::function<QString(const GridColumn& column, const QVariant& value)>;

    explicit QueryModel(Query& query, QObject* parent = nullptr);
    ~QueryModel() override;

    Query& query() const { return query_; }

    // An empty list shows every query column.
    void setColumns(const QList<GridColumn>& columns);
    bool hasDefinedColumns() const { return !defined_.isEmpty(); }
    // The columns shown, in model order.
    const QList<GridColumn>& columns() const { return columns_; }
    const GridColumn& column(int column) const { return columns_.at(column); }
    void setColumnTitle(int column, const QString& title);
    // First column showing the field (case ignored); -1 when none.
    int columnOfField(const QString& fieldName) const;
    // What the column holds, from its field (columnKind).
    ColumnKind columnKindAt(int column) const { return kinds_.value(column, ColumnKind::Text); }

    void setRowColours(const RowColours& colours);
    const RowColours& rowColours() const { return colours_; }
    // Rows whose field (a date or date-time) falls on `today` get the today
    // colour; an empty field name marks none.
    void setTodayRule(const QString& fieldName, const QDate& today);
    // Rows whose field is set (not 0, not empty: a totals row, say) get
    // `colour`; an empty field name marks none.
    void setMarkRule(const QString& fieldName, const QColor& colour);
    // Display text of values; cellText by the column's kind when none is set.
    void setFormatter(Formatter formatter);
    // Milliseconds of quiet before uncached rows are fetched; a negative
    // delay fetches at once.
    void setFetchDelay(int milliseconds);

    // What an uncached row shows until it is fetched.
    static QString placeholder();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

public slots:
    // Moves the query's cursor.
    void setCurrentRow(int row);
    // Fetches the rows asked for while they were not cached.
    void fetchPending();

signals:
    // The query's cursor moved (also after a reload).
    void currentRowChanged(int row);
    // setColumns gave new columns: a view lays them out afresh rather than
    // keeping its widths and order, as it does over a reload.
    void columnsDefined();

private:
    void rebuildColumns();
    void onCursorMoved();
    void requestRow(int row) const;
    bool isToday(int row) const;
    bool isMarked(int row) const;
    // Invalid when the view's own background shows.
    QColor rowBackground(int row) const;
    void emitRowChanged(int row);

    Query& query_;
    int listenerId_ = 0;
    QList<GridColumn> defined_;
    QList<GridColumn> columns_;
    QList<int> fieldIndexes_; // query column of each model column, -1 for none
    QList<ColumnKind> kinds_;
    RowColours colours_;
    QString todayField_;
    int todayColumn_ = -1;
    QString todayKey_;
    QString markField_;
    int markColumn_ = -1;
    QColor markColour_;
    Formatter formatter_;
    int lastCurrentRow_ = -1;
    int fetchDelay_ = 30;
    bool changing_ = false;
    mutable QSet<int> pendingRows_;
    mutable QTimer fetchTimer_;
};

} // namespace velkin
