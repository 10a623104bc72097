/*
 * Shows flat rows of texts in a QTreeWidget, each row keeping a key in the user-role data of
 * column 0, and turns header clicks, right clicks and double clicks into signals that carry those
 * keys. sortByTitle and showRecords both end with paintRows, since the stripes follow row position
 * and must be redone after any reorder or refill.
 */
#include "ui/report_list.h"

#include <QHeaderView>
#include <QTimer>

namespace velkin {

namespace {

const QColor kLightSkyBlue(135, 206, 250);

// Compares texts without regard to case.
class ReportRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

ReportList::ReportList(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    header()->setSectionsClickable(true);
    // The mark appears with the first sort.
    header()->setSortIndicatorShown(false);
    // With sortsItself_ false the list leaves the sort to whoever answers titleClicked, which is
    // emitted either way.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (sortsItself_)
            sortByTitle(column);
        emit titleClicked(column);
    });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTreeWidgetItem* row = itemAt(at);
        if (row)
            setCurrentItem(row);
        // itemAt and the signal both use viewport coordinates; off any row, row is null and the
        // key is empty.
        emit recordMenuRequested(keyOf(row), viewport()->mapToGlobal(at));
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row) {
        // The key is read now, because a receiver that refills the list would delete the row
        // before the queued call runs.
        QTimer::singleShot(0, this, [this, key = keyOf(row)] { emit recordActivated(key); });
    });
}

void ReportList::showRecords(const QList<Record>& records, const QIcon& icon, const QString& newCaption,
                             const QIcon& newIcon)
{
    setUpdatesEnabled(false);
    clear();
    for (const Record& record : records)
        addRow(record.cells, record.key)->setIcon(0, icon);
    // Expects setColumnTitles to have run, so there is a column 0 for the caption; the other cells
    // hold a space.
    QStringList blanks(columnCount(), QStringLiteral(" "));
    blanks[0] = newCaption;
    addRow(blanks)->setIcon(0, newIcon);
    paintRows();
    setUpdatesEnabled(true);
}

QString ReportList::keyOf(const QTreeWidgetItem* row)
{
    return row ? row->data(0, Qt::UserRole).toString() : QString();
}

void ReportList::setColumnTitles(const QStringList& titles)
{
    setColumnCount(int(titles.size()));
    setHeaderLabels(titles);
    for (int c = 0; c < titles.size(); ++c)
        headerItem()->setTextAlignment(c, Qt::AlignCenter);
}

QTreeWidgetItem* ReportList::addRow(const QStringList& texts, const QVariant& data)
{
    auto* row = new ReportRow(this, texts);
    row->setData(0, Qt::UserRole, data);
    // Alignment is applied only when a row is created, so the columns must be set before the rows
    // are added.
    for (int c : std::as_const(rightAligned_))
        row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

void ReportList::sortByTitle(int column)
{
    // From the start, a click on column 2 sorts descending, a second click on 2 ascending, a third
    // descending again; a click on another column restarts at descending.
    order_ = column == sortedColumn_ && order_ == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
    sortedColumn_ = column;
    header()->setSortIndicatorShown(true);
    sortItems(column, order_);
    paintRows();
}

void ReportList::paintRows()
{
    for (int r = 0; r < topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = topLevelItem(r);
        // Even positions are sky blue and odd ones white.
        const QBrush brush(r % 2 == 0 ? kLightSkyBlue : QColor(Qt::white));
        for (int c = 0; c < columnCount(); ++c) {
            row->setBackground(c, brush);
            row->setForeground(c, QBrush(Qt::black));
        }
    }
}

} // namespace velkin
