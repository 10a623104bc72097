#pragma once

#include "data/write_mode.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velkin {

class AppContext;

// What the entry-time warning says about a new expenditure.
struct InsertWarning {
    QString itemCd;
    bool userRule = false; // against the member's rule, else last month
    double total = 0;      // booked so far plus the new amount
    double limit = 0;
    QString rate;          // "2%": the excess over the limit rounded up to a whole per cent, from fen
};

// Whether saving `amount` on the item for the member passes a limit: the
// member's rules on the item or an item above it, each over its period,
// else last month's spending on the item (an item without either is never
// warned); the nearest limit passed is told. Nothing when the total only
// reaches the limits, or when the user silenced the item for this month.
std::optional<InsertWarning> insertWarn(AppContext& ctx, const QString& itemCd, const QString& itemType,
                                        const QString& memberCd, double amount);

// Silences the item's entry-time warning for the month ("yyyyMM") of
// `today`. Insert writes; other modes do nothing. False after a reported
// failure ("帐户数据修改异常5！请联系软件开发者").
bool setInsertWarn(AppContext& ctx, WriteMode mode, const QString& itemCd, int flag, const QDate& today);

} // namespace velkin
