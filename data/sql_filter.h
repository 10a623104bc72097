#pragma once

#include "data/database.h"
#include "data/query.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <utility>

namespace velkin {

class AppContext;

// A statement with the values bound to it.
struct SqlStatement {
    QString sql;
    SqlParams params;
    // How a list of the statement seeks its far windows; empty: it cannot.
    SeekKey seek;
};

// The rows a list shows: conditions joined by "and", each value bound under
// its own name, never spliced into the text.
class SqlFilter {
public:
    // `condition` has %1 where the value's placeholder goes.
    void add(const QString& condition, const QString& name, const QVariant& value);
    // `condition` already names its placeholder as :<name>.
    void addNamed(const QString& condition, const QString& name, const QVariant& value);
    // `column` on the days first..last. Half-open, so that an index on the
    // column serves and date-times of the last day are in. The values are
    // bound as <name>_from and <name>_before.
    void dates(const QString& column, const QDate& first, const QDate& last, const QString& name);
    // `column` containing `keyword` literally: % and _ match themselves.
    void contains(const QString& column, const QString& keyword, const QString& name);
    // Any of the columns containing `keyword` literally.
    void containsAny(const QStringList& columns, const QString& keyword, const QString& name);

    QString where() const;
    // The same with `leading` as the first condition.
    QString where(const QString& leading) const;
    const SqlParams& params() const { return params_; }

private:
    QStringList conditions_;
    SqlParams params_;
};

// Months N−1 before this one through the end of this month, N from
// [DisplayCyc] key (1 when absent or no number): first and last day.
std::pair<QDate, QDate> displayPeriod(const AppContext& ctx, const QString& key);

// The statement as plain text, its values written in as literals. Only for
// statements whose values the program itself produced (codes, dates).
QString inlineValues(const SqlStatement& statement);

} // namespace velkin
