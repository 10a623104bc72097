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
    // member (empty: every member), no amount limits, no remark; the rows
    // of the logged-in account, or with `everyAccount` of every account.
    virtual void showSearch(const QDate& begin, const QDate& end, const QString& itemCd, const QString& memberCd,
                            bool everyAccount = false) = 0;
};

} // namespace velkin
