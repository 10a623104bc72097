#pragma once

#include <QIcon>
#include <QTreeWidget>

namespace velkin {

// A report-style list: rows painted alternately light sky blue and white,
// and a click on a column title sorting by that column's text without
// regard to case (the first click descending, each next one reversing).
class ReportList : public QTreeWidget {
    Q_OBJECT
public:
    explicit ReportList(QWidget* parent = nullptr);

    // A list that keeps its own order (rows pinned last, say) sorts its
    // data itself on `titleClicked` and lists it again.
    void setSortsItself(bool sorts) { sortsItself_ = sorts; }

    void setColumnTitles(const QStringList& titles);
    // Adds a row of texts; `data` rides along with it (UserRole of column 0).
    QTreeWidgetItem* addRow(const QStringList& texts, const QVariant& data = QVariant());
    // Columns whose texts are right-aligned (money).
    void setRightAligned(const QList<int>& columns) { rightAligned_ = columns; }

    // A list of records: one row per record (its cells, carrying its key),
    // then a last row `newCaption` without key that stands for a new one.
    struct Record {
        QStringList cells;
        QString key;
    };
    void showRecords(const QList<Record>& records, const QIcon& icon, const QString& newCaption, const QIcon& newIcon);
    // The key a row carries; "" for none (the new-record row, no row).
    static QString keyOf(const QTreeWidgetItem* row);

    // Sorts by the column: descending first, then the other way each time.
    void sortByTitle(int column);
    // Paints the rows in their current order.
    void paintRows();

signals:
    void titleClicked(int column);
    // A double click on a row, told once the view is done with the click,
    // so that the list may be refilled in answer.
    void recordActivated(const QString& key);
    // A right click: on a row (made current) or on the empty area ("").
    void recordMenuRequested(const QString& key, const QPoint& globalPos);

private:
    bool sortsItself_ = true;
    QList<int> rightAligned_;
    int sortedColumn_ = -1;
    Qt::SortOrder order_ = Qt::AscendingOrder;
};

} // namespace velkin
