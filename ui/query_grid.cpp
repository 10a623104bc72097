/*
 * Shows a QueryModel in a read-only QTableView and keeps the view's current row and the query's
 * cursor in step. Before a model reset, the header's order, widths and hidden flags are saved in
 * layout_. After the reset they are put back when the field list is unchanged; otherwise the
 * model's column definitions are applied. naturalWidths_ keeps the widths the user or the settings
 * gave, since the stretched last column is drawn wider than its own.
 */
#include "ui/query_grid.h"

#include "data/row_colours.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace velkin {

namespace {

constexpr int kRowsAtLeast = 3;

} // namespace

QSize QueryGrid::minimumSizeHint() const
{
    const QSize least = QTableView::minimumSizeHint();
    // Frame on both sides, the title row, kRowsAtLeast rows and a horizontal scroll bar. For
    // example, frame 1, titles 24, rows 3 × 22 and bar 16 give 2 + 24 + 66 + 16 = 108.
    const int height = 2 * frameWidth() + horizontalHeader()->sizeHint().height()
                       + kRowsAtLeast * verticalHeader()->defaultSectionSize()
                       + horizontalScrollBar()->sizeHint().height();
    return {least.width(), std::max(least.height(), height)};
}

QueryGrid::QueryGrid(QWidget* parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("DBGrid1"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setWordWrap(false);
    setAlternatingRowColors(false);
    // Fixed row heights keep a million rows as cheap as a hundred.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // No empty strip right of the columns on a wide screen.
    horizontalHeader()->setStretchLastSection(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &QueryGrid::titleClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // The last shown column gets its size from stretching, so that size is not recorded as the
        // user's width.
        if (logical != lastVisibleSection())
            naturalWidths_.insert(logical, size);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowDoubleClicked(index.row());
    });
}

void QueryGrid::setQueryModel(QueryModel* model)
{
    // Dropping every connection from the old model keeps its resets and cursor moves from reaching
    // this grid.
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    setModel(model);
    if (!model)
        return;
    // After the view's own handlers, which reset the header.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &QueryGrid::rememberLayout);
    connect(model, &QAbstractItemModel::modelReset, this, &QueryGrid::restoreLayout);
    connect(model, &QueryModel::columnsDefined, this, &QueryGrid::applyDefinedColumns);
    connect(model, &QueryModel::currentRowChanged, this, &QueryGrid::followCursor);
    // A row the user picks becomes the query's cursor. If the model reports that back,
    // followCursor finds the row already current and stops, so the two do not loop.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && model_)
                    model_->setCurrentRow(current.row());
            });
    // Lays out the columns and moves to the cursor row at once, since the model may already hold
    // data.
    applyDefinedColumns();
    followCursor(model->query().recNo());
}

void QueryGrid::setMultiSelect(bool multi)
{
    multiSelect_ = multi;
    setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> QueryGrid::selectedRows() const
{
    QList<int> rows;
    if (!multiSelect_ || !selectionModel())
        return rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << index.row();
    // selectedRows() comes in the order rows were picked; sorting gives top to bottom, so picks 7,
    // 2, 5 give 2, 5, 7.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<GridColumn> QueryGrid::gridColumns() const
{
    QList<GridColumn> columns;
    if (!model_)
        return columns;
    const QHeaderView* header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        GridColumn column = model_->column(logical);
        column.visible = !header->isSectionHidden(logical);
        if (column.visible)
            column.width = naturalWidth(logical);
        columns << column;
    }
    return columns;
}

int QueryGrid::naturalWidth(int logical) const
{
    return naturalWidths_.value(logical, horizontalHeader()->sectionSize(logical));
}

int QueryGrid::lastVisibleSection() const
{
    const QHeaderView* header = horizontalHeader();
    for (int visual = header->count() - 1; visual >= 0; --visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            return logical;
    }
    return -1;
}

void QueryGrid::applyColours(const RowColours& colours)
{
    QPalette p = palette();
    if (colours.grid.isValid()) {
        p.setColor(QPalette::Base, colours.grid);
        p.setColor(QPalette::Text, readableTextColour(colours.grid));
    }
    if (colours.selection.isValid()) {
        p.setColor(QPalette::Highlight, colours.selection);
        p.setColor(QPalette::HighlightedText, readableTextColour(colours.selection));
    }
    setPalette(p);
    if (model_)
        model_->setRowColours(colours);
}

QStringList QueryGrid::fieldNames() const
{
    QStringList fields;
    if (model_)
        for (const GridColumn& c : model_->columns())
            fields << c.fieldName;
    return fields;
}

void QueryGrid::rememberLayout()
{
    const QHeaderView* header = horizontalHeader();
    // fields is kept so that restoreLayout can tell whether the reset brought the same columns
    // back.
    layout_ = HeaderLayout{fieldNames(), {}, {}, {}};
    for (int i = 0; i < header->count(); ++i) {
        layout_.logicalByVisual << header->logicalIndex(i); // i as a screen position
        layout_.widths << naturalWidth(i);                  // i as a column
        layout_.hidden << header->isSectionHidden(i);
    }
}

void QueryGrid::restoreLayout()
{
    QHeaderView* header = horizontalHeader();
    // A changed field list or column count means the saved indices no longer fit, so the defined
    // layout is applied instead.
    if (layout_.fields != fieldNames() || layout_.widths.size() != header->count()) {
        applyDefinedColumns();
        return;
    }
    for (int logical = 0; logical < layout_.widths.size(); ++logical) {
        // Hidden columns are only hidden and shown ones are resized; either way the saved width
        // goes into naturalWidths_.
        if (layout_.hidden.at(logical))
            header->setSectionHidden(logical, true);
        else
            header->resizeSection(logical, layout_.widths.at(logical));
        naturalWidths_.insert(logical, layout_.widths.at(logical));
    }
    // Places each saved logical column at its screen position, left to right. Positions already
    // filled lie left of the moved section and do not shift. For example, saved order 2, 0, 1
    // moves column 2 to position 0, then column 0 to position 1, which leaves column 1 at position
    // 2.
    for (int visual = 0; visual < layout_.logicalByVisual.size(); ++visual)
        header->moveSection(header->visualIndex(layout_.logicalByVisual.at(visual)), visual);
}

void QueryGrid::applyDefinedColumns()
{
    if (!model_)
        return;
    QHeaderView* header = horizontalHeader();
    naturalWidths_.clear();
    for (int logical = 0; logical < model_->columnCount(); ++logical) {
        // Puts each column back at its own screen position and undoes any move by the user, using
        // the same left-to-right placement as restoreLayout.
        header->moveSection(header->visualIndex(logical), logical);
        const GridColumn& c = model_->column(logical);
        header->setSectionHidden(logical, !c.visible);
        const int width = c.width > 0 ? c.width : header->defaultSectionSize();
        header->resizeSection(logical, width);
        naturalWidths_.insert(logical, width);
    }
}

void QueryGrid::followCursor(int row)
{
    // An out-of-range cursor, such as -1 on an empty query, or a model with no columns leaves the
    // view as it is.
    if (!model_ || row < 0 || row >= model_->rowCount() || model_->columnCount() == 0)
        return;
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() == row)
        return;
    int column = current.isValid() ? current.column() : horizontalHeader()->logicalIndex(0);
    if (column < 0)
        column = 0;
    const QModelIndex target = model_->index(row, column);
    // In multi-select the current row moves without touching the user's selection; otherwise that
    // row alone is selected.
    selectionModel()->setCurrentIndex(target, multiSelect_ ? QItemSelectionModel::NoUpdate
                                                           : QItemSelectionModel::ClearAndSelect
                                                                 | QItemSelectionModel::Rows);
    scrollTo(target);
}

} // namespace velkin
