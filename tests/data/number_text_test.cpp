/*
 * Checks parseDecimal, which reads a trimmed plain decimal with an optional sign and accepts
 * full-width digits, the full-width point or the ideographic full stop. Also checks plainDigits,
 * which turns only full-width digits and points into ASCII.
 */
#include "data/number_text.h"

#include <gtest/gtest.h>

#include <optional>

using namespace velkin;

TEST(NumberTextTest, AcceptsOnlyFinitePlainDecimals)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Either side of the point may be empty, but not both. Exponents, hex, grouping commas and a
    // space after the sign give nullopt.
    const Case cases[] = {
        {"12", 12},
        {"12.5", 12.5},
        {" 12.50 ", 12.5},
        {".5", 0.5},
        {"5.", 5},
        {"-3", -3},
        {"+3", 3},
        {"１２３．４５", 123.45}, // full-width digits and point
        {"１２。５", 12.5},       // the ideographic full stop an input method gives for "."
        {"－１", -1},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1e308", std::nullopt},
        {"1E3", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1,000", std::nullopt},
        {"1.2.3", std::nullopt},
        {"12a", std::nullopt},
        {"- 1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDecimal(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(NumberTextTest, RefusesDigitStringsBeyondADouble)
{
    // 400 nines overflow a double, so they are refused rather than read as infinity.
    EXPECT_EQ(parseDecimal(QString(400, QLatin1Char('9'))), std::nullopt);
}

TEST(NumberTextTest, PlainDigitsLeavesOtherTextAlone)
{
    EXPECT_EQ(plainDigits(QStringLiteral("￥１，２３４．５０元")), QStringLiteral("￥1，234.50元"));
}
