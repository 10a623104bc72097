#pragma once

#include "data/write_mode.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velkin {

class AppContext;

// One warning rule: when the amount booked on an item (with its
// descendants) for a member within the current week or month passes the
// threshold, the user is warned.
struct WarnRule {
    QString number;       // "YJ" + counter, given on insert
    QString name;         // stored without blanks
    QString itemCd;
    QString memberCd;
    QString cycleCd;      // 'ZQ_02' week, 'ZQ_03' month ('ZQ_04', 'ZQ_05' also evaluated)
    double amount = 0;    // threshold in yuan
    bool everyTime = true; // '1': warn every time; '0': warn once
    QDate begin;
    QDate end;
    QString remark;       // written on insert only
};

// Writes a rule: Insert under a new "YJ" number (stored back into
// `rule`) for the logged-in account, status 'ZT_01', to be evaluated (warn
// again '1', not yet warned); Update sets name, item, dates, cycle,
// threshold, way and member by number and re-arms a warn-once rule that
// has warned; Delete by number. Names lose every blank. A failure is reported
// ("数据库异常！请联系软件开发者") and gives false, the table unchanged.
bool setWarn(AppContext& ctx, WriteMode mode, WarnRule& rule);

// Whether a rule already watches this item for this member.
bool warnRuleExists(AppContext& ctx, const QString& itemCd, const QString& memberCd);

// The rule of that number; nullopt when there is none or the book fails.
std::optional<WarnRule> loadWarnRule(AppContext& ctx, const QString& number);

// Marks a warn-once rule as having warned (1) or not (0); failures are
// ignored, as the next evaluation simply tries again.
void setWarnedFlag(AppContext& ctx, const QString& number, int flag);

} // namespace velkin
