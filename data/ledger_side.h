#pragma once

#include <QString>

namespace velkin {

// What tells the two books apart. Expenditure and income share every
// routine and window; the differences are this data.
struct LedgerSide {
    QString table;        // "t_payout"
    QString prefix;       // "payout": column names are prefix + "_" + name
    QString itemType;     // "ZC": also the record-number counter and prefix
    QString word;         // "支出"
    QString entryModule;  // usage and column-settings code of the ledger window
    QString queryModule;  // … of the query window
    bool blanksRemoved;   // the income writer drops blanks from its texts

    QString column(const char* name) const { return prefix + QLatin1Char('_') + QLatin1String(name); }

    static const LedgerSide& payout()
    {
        static const LedgerSide side{QStringLiteral("t_payout"), QStringLiteral("payout"), QStringLiteral("ZC"),
                                     QStringLiteral("支出"), QStringLiteral("4"), QStringLiteral("6"), false};
        return side;
    }
    static const LedgerSide& income()
    {
        static const LedgerSide side{QStringLiteral("t_income"), QStringLiteral("income"), QStringLiteral("SR"),
                                     QStringLiteral("收入"), QStringLiteral("3"), QStringLiteral("5"), true};
        return side;
    }
};

} // namespace velkin
