#pragma once

#include <QDate>
#include <QString>

namespace velkin {

// A window that lists a book's rows for criteria handed to it: the query
// windows, for the figures of the analyses and warnings.
class LedgerSearchTarget {
public:
    virtual ~LedgerSearchTarget() = default;
    // These dates, item (with its descendants; empty: every item) and
    // member (empty: every member), no amount limits, no remark.
    virtual void showSearch(const QDate& begin, const QDate& end, const QString& itemCd, const QString& memberCd) = 0;
};

} // namespace velkin
