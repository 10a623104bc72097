#pragma once

#include "data/ledger_side.h"
#include "data/write_mode.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace velkin {

class AppContext;

// One expenditure or income row as the writers take it.
struct LedgerEntry {
    QString no; // record number; drawn on insert
    QDate date;
    QString itemCd;
    double amount = 0;
    QString memberCd;
    QString remark;
    QString isAuto = QStringLiteral("0");
    QString wayCd;
};

// Writes a row of one book: Insert under a new record number (stored back
// into `entry`) for the logged-in account, Update the row (moving it to the
// logged-in account and stamping it now), or Delete it. A database failure is reported
// ("数据录入异常，请重启后重新录入或者联系软件开发者！") and gives false, so
// that a dialog can keep what the user typed.
bool writeLedger(AppContext& ctx, const LedgerSide& side, WriteMode mode, LedgerEntry& entry);

// New rows of one book written at once, inside the caller's transaction:
// numbered from one reservation of the counter (stored back into each
// entry), for the logged-in account. For bulk writers such as the posting
// run; blanks are kept. `progress` (when given) hears the number written
// so far every `progressEvery` rows. Throws DbError.
inline constexpr qsizetype kLedgerProgressEvery = 5000;
void insertLedgerRows(AppContext& ctx, const LedgerSide& side, QList<LedgerEntry>& entries,
                      const std::function<void(qsizetype)>& progress = {},
                      qsizetype progressEvery = kLedgerProgressEvery);

// New rows of one book written one by one inside the caller's transaction,
// numbered from one reservation of the counter for exactly `count` rows:
// for a bulk writer that makes its rows as it goes rather than holding
// them all. finish() once the last row is written. Throws DbError.
class LedgerRowWriter {
public:
    LedgerRowWriter(AppContext& ctx, const LedgerSide& side, qsizetype count);
    ~LedgerRowWriter();
    LedgerRowWriter(const LedgerRowWriter&) = delete;
    LedgerRowWriter& operator=(const LedgerRowWriter&) = delete;

    // Writes the row for the logged-in account; its number is stored back.
    void add(LedgerEntry& entry);
    // The number the k-th row written takes.
    QString numberAt(qsizetype k) const;
    void finish();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

inline bool setPayout(AppContext& ctx, WriteMode mode, LedgerEntry& entry)
{
    return writeLedger(ctx, LedgerSide::payout(), mode, entry);
}

inline bool setIncomme(AppContext& ctx, WriteMode mode, LedgerEntry& entry)
{
    return writeLedger(ctx, LedgerSide::income(), mode, entry);
}

} // namespace velkin
