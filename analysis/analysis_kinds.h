#pragma once

#include "analysis/analysis_statements.h"
#include "data/query_model.h"

#include <QList>
#include <QString>

namespace velkin {

// What tells the analysis windows apart: they are one window, and these
// are their differences.
struct AnalysisKind {
    enum class Chart { None, Line, Pie };

    QString actionId;
    const LedgerSide* side;
    AnalysisDimension dimension;
    QString objectName; // "Tanalysepayout_by_date_frm"
    QString targetName; // the item selection's name for it: "analysepayout_by_date_frm"
    QString caption;
    QString moduleCd;   // usage records of the chosen item and member
    bool itemAtStart;   // starts with the book's root item ("支出")
    bool recordsUse;    // records the item and member each analysis uses
    QString itemLabel;
    QList<GridColumn> columns;
    Chart chart;
    QString chartTitle;
    QString exportName; // default names, before today's date
    QString chartName;  // empty: the chart is not saved
};

// The eight analyses of the two books: by month, by item, by member, and
// month × item × member.
const QList<AnalysisKind>& analysisKinds();

} // namespace velkin
