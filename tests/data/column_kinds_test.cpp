/*
 * Checks how a field name picks a column kind and how a value is turned into cell text for each
 * kind. Money columns are recognised case-insensitively by amount-like field names, numbers by
 * count and height names, everything else is text; money is printed with exactly two decimals.
 */
#include "data/column_kinds.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(ColumnKinds, TheBooksAmountsAreMoneyCountsAreNumbers)
{
    // "max_value" is money while "max_value_text" is text, so the match is on the whole name
    // pattern, not any substring; an empty name falls back to Text.
    const struct {
        const char* field;
        ColumnKind kind;
    } cases[] = {
        {"payout_amt", ColumnKind::Money}, {"INCOME_AMT", ColumnKind::Money}, {"amt", ColumnKind::Money},
        {"sum_amt", ColumnKind::Money},    {"avg_amt", ColumnKind::Money},    {"max_value", ColumnKind::Money},
        {"budget_amt", ColumnKind::Money}, {"account_amt2", ColumnKind::Money}, {"second_debt_amt", ColumnKind::Money},
        {"cnt", ColumnKind::Number},       {"sort_height", ColumnKind::Number},
        {"payout_no", ColumnKind::Text},   {"max_value_text", ColumnKind::Text}, {"payout_remark", ColumnKind::Text},
        {"", ColumnKind::Text},
    };
    for (const auto& c : cases)
        EXPECT_EQ(columnKind(QString::fromLatin1(c.field)), c.kind) << c.field;
}

TEST(ColumnKinds, MoneyShowsTwoDecimalsRoundedToTheFen)
{
    const struct {
        double amount;
        const char* text;
    } cases[] = {
        {30, "30.00"}, {12.5, "12.50"}, {12800, "12800.00"}, {2.345, "2.35"}, {-2.345, "-2.35"},
        {0.1 + 0.2, "0.30"}, {-0.001, "0.00"}, {1e12, "1000000000000.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(moneyText(c.amount), QLatin1String(c.text)) << c.amount;
}

TEST(ColumnKinds, CellTextFollowsTheKind)
{
    EXPECT_EQ(cellText(ColumnKind::Money, 30), QStringLiteral("30.00"));
    // Numeric strings are formatted like numbers, a null value gives empty text and non-numeric
    // text passes through unchanged.
    EXPECT_EQ(cellText(ColumnKind::Money, QStringLiteral("12.5")), QStringLiteral("12.50"));
    EXPECT_EQ(cellText(ColumnKind::Money, QVariant()), QString());
    EXPECT_EQ(cellText(ColumnKind::Money, QStringLiteral("无")), QStringLiteral("无"));
    EXPECT_EQ(cellText(ColumnKind::Number, qlonglong(3)), QStringLiteral("3"));
    EXPECT_EQ(cellText(ColumnKind::Text, 12.5), QStringLiteral("12.5"));
}

} // namespace
} // namespace velkin
