/*
 * Decides whether a new expenditure warrants the entry-time warning, and records the user's wish
 * to silence an item for a month in t_sys_insert_warn, keyed by item and "yyyyMM" month.
 * insertWarn reads the limits from itemAmtWarnings and checks that table only once a limit is
 * passed.
 */
#include "warnings/insert_warn.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/money.h"
#include "data/prompter.h"
#include "warnings/warn_evaluation.h"

#include <algorithm>

namespace velkin {

namespace {

QString monthKey(const QDate& day)
{
    return day.toString(QStringLiteral("yyyyMM"));
}

} // namespace

std::optional<InsertWarning> insertWarn(AppContext& ctx, const QString& itemCd, const QString& itemType,
                                        const QString& memberCd, double amount)
{
    const std::optional<QList<ItemAmtWarn>> measures = itemAmtWarnings(ctx, itemCd, itemType, memberCd);
    if (!measures)
        return std::nullopt;
    // The nearest limit the entry passes.
    const auto passed = std::find_if(measures->cbegin(), measures->cend(), [amount](const ItemAmtWarn& m) {
        const double limit = MyRound(2, m.limit);
        // Both sides are rounded to two decimals first: with 950.00 booked and a limit of 1000, an
        // amount of 50.004 totals 1000.00 and is not warned, while 50.01 is; a limit of 0 or below
        // never counts.
        return MyRound(2, m.current + amount) > limit && limit > 0;
    });
    // The first passing measure, in the order itemAmtWarnings gives, is the one told.
    if (passed == measures->cend())
        return std::nullopt;
    try {
        const bool silenced =
            ctx.db()
                .scalar(QStringLiteral("select exists(select 1 from t_sys_insert_warn where item_cd = :p1 and warn_month = :p2)"),
                        {{"p1", itemCd}, {"p2", monthKey(ctx.clock().today())}})
                .toBool();
        if (silenced)
            return std::nullopt;
    } catch (const DbError& e) {
        // A failed lookup is reported and no warning is shown.
        reportDbFailure(ctx.prompter(), e);
        return std::nullopt;
    }
    InsertWarning w;
    w.itemCd = itemCd;
    w.userRule = passed->kind == QLatin1String("USER");
    w.total = MyRound(2, passed->current + amount);
    w.limit = MyRound(2, passed->limit);
    // The evaluation's rule: the excess rounded up to a whole per cent, in fen.
    w.rate = excessText(w.total, w.limit, itemType);
    return w;
}

bool setInsertWarn(AppContext& ctx, WriteMode mode, const QString& itemCd, int flag, const QDate& today)
{
    if (mode != WriteMode::Insert)
        return true;
    try {
        ctx.db().exec(QStringLiteral("insert into t_sys_insert_warn (item_cd, warn_month, warn_flag) values (:p1, :p2, :p3)"),
                      {{"p1", itemCd}, {"p2", monthKey(today)}, {"p3", flag}});
        return true;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e, kWarnSaveFailure);
        return false;
    }
}

} // namespace velkin
