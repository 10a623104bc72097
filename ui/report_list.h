#pragma once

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

    // Sorts by the column: descending first, then the other way each time.
    void sortByTitle(int column);
    // Paints the rows in their current order.
    void paintRows();

signals:
    void titleClicked(int column);

private:
    bool sortsItself_ = true;
    QList<int> rightAligned_;
    int sortedColumn_ = -1;
    Qt::SortOrder order_ = Qt::AscendingOrder;
};

} // namespace velkin
