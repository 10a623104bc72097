#pragma once

#include "data/query_model.h"

#include <QHash>
#include <QList>
#include <QTableView>

namespace velkin {

// The grid of a list window: a read-only row-selecting table over a
// QueryModel whose current row is the query's cursor, both ways. Column
// widths, order and hidden columns survive a reopen of the query; new
// columns from the settings are laid out as defined.
class QueryGrid : public QTableView {
    Q_OBJECT
public:
    explicit QueryGrid(QWidget* parent = nullptr);

    void setQueryModel(QueryModel* model);
    QueryModel* queryModel() const { return model_; }

    // Several rows selectable (Ctrl/Shift); otherwise the selection is the
    // current row.
    void setMultiSelect(bool multi);
    // Selected rows in order; empty unless several rows can be selected.
    QList<int> selectedRows() const;

    // The columns as the user sees them: in screen order, with their
    // current widths (the last one, stretched to the grid's edge, with its
    // own), hidden ones flagged.
    QList<GridColumn> gridColumns() const;

    // Background of the whole grid and of selected rows.
    void applyColours(const RowColours& colours);

    // Room for the titles and a few rows: a window squeezed smaller (tiled
    // with others) would show no data at all.
    QSize minimumSizeHint() const override;

signals:
    void titleClicked(int column);
    void rowDoubleClicked(int row);

private:
    struct HeaderLayout {
        QStringList fields;
        QList<int> logicalByVisual;
        QList<int> widths;
        QList<bool> hidden;
    };

    void rememberLayout();
    void restoreLayout();
    void applyDefinedColumns();
    void followCursor(int row);
    QStringList fieldNames() const;
    // Logical index of the rightmost shown column; -1 when none.
    int lastVisibleSection() const;
    // A column's width as the user or the settings gave it; the last column
    // is drawn wider, stretched to the grid's edge.
    int naturalWidth(int logical) const;

    QueryModel* model_ = nullptr;
    HeaderLayout layout_;
    QHash<int, int> naturalWidths_; // by logical index
    bool multiSelect_ = false;
};

} // namespace velkin
