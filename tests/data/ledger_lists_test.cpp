/*
 * Checks inlineValues, which writes named parameter values into SQL text as literals. It also
 * checks LedgerFilter, which builds a where clause and a parameter map for one ledger side.
 */
#include "data/ledger_lists.h"

#include <QDate>

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(LedgerLists, InlinedValuesAreLiteralsAndQuotedTextIsLeftAlone)
{
    // Several rules are checked here. Names match without regard to case, so :ACCOUNT takes
    // account, and text inside quotes is left alone. Quotes in strings are doubled, dates become
    // 'yyyy-MM-dd', and numbers go in bare. A name with no value, such as :unknown, stays as
    // written.
    const SqlStatement statement{
        QStringLiteral("select ':account', a.x from t a where a.account = :ACCOUNT and a.d >= :from"
                       " and a.amt > :amt and a.n = :n and a.y like :kw escape '\\' and a.z = :unknown"),
        {{"account", "O'Brien"}, {"from", QDate(2026, 12, 1)}, {"amt", 12.5}, {"n", 3}, {"kw", "%a\\_%"}}};
    EXPECT_EQ(inlineValues(statement),
              QStringLiteral("select ':account', a.x from t a where a.account = 'O''Brien' and a.d >= '2026-12-01'"
                             " and a.amt > 12.5 and a.n = 3 and a.y like '%a\\_%' escape '\\' and a.z = :unknown"));
}

TEST(LedgerLists, AFilterBindsEveryValueUnderItsOwnName)
{
    LedgerFilter rows(LedgerSide::income());
    // The column account_cd is written as a.income_account_cd, prefixed for the income side.
    rows.on("account_cd", QStringLiteral("="), QStringLiteral("account"), QStringLiteral("ZH_001"));
    // The name "month" yields month_from and month_before. The end day 2026-12-31 becomes the
    // exclusive bound 2027-01-01. A filter with no conditions gives an empty string rather than "
    // where".
    rows.dates(QStringLiteral("a.income_date"), QDate(2026, 12, 1), QDate(2026, 12, 31), QStringLiteral("month"));
    EXPECT_EQ(rows.where(), QStringLiteral(" where a.income_account_cd = :account and a.income_date >= :month_from"
                                           " and a.income_date < :month_before"));
    EXPECT_EQ(rows.params().value(QStringLiteral("month_before")).toDate(), QDate(2027, 1, 1));
    EXPECT_EQ(LedgerFilter(LedgerSide::payout()).where(), QString());
}

} // namespace
} // namespace velkin
