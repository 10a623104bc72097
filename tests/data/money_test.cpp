/*
 * Pins down the money helpers: MyRound, the capital-numeral wording of upperN and convertAMT,
 * formatMoney in both directions, the per-key moneyValidCheck and the whole-text amountBoxText.
 * Each test walks a table of small case structs and names the failing input through SCOPED_TRACE
 * or a streamed message. formatMoney displays when given a symbol and parses when given an empty
 * one, and the round-trip test chains the two calls.
 */
#include "data/money.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

using namespace velkin;

namespace {

// One rounding case: decimal places, the input and the expected result.
struct RoundCase {
    int decimals;
    double value;
    double expected;
};

struct AmountCase {
    double value;
    const char* expected;
};

struct TextCase {
    const char* input;
    const char* expected;
};

// One keystroke case: the box text before the key, the key, and whether it is let through.
struct KeyCase {
    const char* textBefore;
    char key;
    bool accepted;
};

} // namespace

TEST(MoneyRound, HalfAwayFromZeroThroughFifteenDigitText)
{
    // Halves go away from zero for both signs. The decision follows the value's fifteen-digit
    // text, so a stored value a hair under a half still rounds up.
    const RoundCase cases[] = {
        {2, 2.345, 2.35},   // 234.49999999999997 prints as 234.5
        {2, -2.345, -2.35},
        {2, 2.3449, 2.34},
        {0, 2.5, 3},
        {0, -2.5, -3},
        {0, 2.4999, 2},
        {2, 1.005, 1.01},   // stored just below 1.005
        {2, 0.125, 0.13},
        {2, 0, 0},
        {2, 0.004, 0},
        {2, 0.005, 0.01},
        {2, 12, 12},
        {2, 305008060201.07, 305008060201.07},
        {2, 999999999999.994, 999999999999.99},
        {3, 1.0005, 1.001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "MyRound(" << c.decimals << ", " << c.value << ")");
        EXPECT_DOUBLE_EQ(MyRound(c.decimals, c.value), c.expected);
    }
}

TEST(MoneyRound, ValuesOutsideThePrintableRangeStaySound)
{
    // Tiny values of either sign round to zero. 1e16, which is beyond fifteen digits, comes back
    // unchanged.
    EXPECT_EQ(MyRound(2, 1e-9), 0.0);
    EXPECT_EQ(MyRound(2, -1e-9), 0.0);
    EXPECT_DOUBLE_EQ(MyRound(0, 1e16), 1e16);
}

TEST(MoneyCapitals, UpperNMapsDigitsOnly)
{
    // Only a single ASCII digit maps to a capital numeral. Empty text, two digits, a point or a
    // sign all give empty text.
    const TextCase cases[] = {
        {"0", "零"}, {"1", "壹"}, {"2", "贰"}, {"3", "叁"}, {"4", "肆"},
        {"5", "伍"}, {"6", "陆"}, {"7", "柒"}, {"8", "捌"}, {"9", "玖"},
        {"", ""}, {"a", ""}, {"10", ""}, {".", ""}, {"-", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(upperN(QString::fromUtf8(c.input)).toStdString(), c.expected);
    }
}

TEST(MoneyCapitals, ConvertAmtGivesExactWording)
{
    // Zeros inside or between groups collapse to one 零, and an all-zero group writes no unit, so
    // 100000001 gives 壹亿零壹. Whole amounts end in 整, a zero jiao before fen writes 零, and with no
    // integer part the wording starts at 元.
    const AmountCase cases[] = {
        {12, "壹拾贰元整"},
        {12.5, "壹拾贰元伍角"},
        {12.05, "壹拾贰元零伍分"},
        {1005.05, "壹仟零伍元零伍分"},
        {10010, "壹万零壹拾元整"},
        {100000001, "壹亿零壹元整"},
        {-3.2, "负叁元贰角"},
        {305008060201.07, "叁仟零伍拾亿零捌佰零陆万零贰佰零壹元零柒分"},
        {10001000, "壹仟万壹仟元整"},
        {0, "元整"},
        {0.5, "元伍角"},
        {0.05, "元零伍分"},
        {0.55, "元伍角伍分"},
        {10000, "壹万元整"},
        {100000000, "壹亿元整"},
        {1234.567, "壹仟贰佰叁拾肆元伍角柒分"},   // rounded to two decimals first
        {999999999999.99, "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value);
        EXPECT_EQ(convertAMT(c.value).toStdString(), c.expected);
    }
}

TEST(MoneyCapitals, ConvertAmtRefusesTwelveDigitOverflow)
{
    const std::string tooLarge = "超出了最大数额，无法转换";
    // The limit holds for both signs and for the infinities. NaN alone gives an empty string
    // instead of the message.
    EXPECT_EQ(convertAMT(1000000000000).toStdString(), tooLarge);
    EXPECT_EQ(convertAMT(-1000000000000).toStdString(), tooLarge);
    EXPECT_EQ(convertAMT(999999999999.996).toStdString(), tooLarge);   // rounds up to 10^12
    EXPECT_EQ(convertAMT(1e20).toStdString(), tooLarge);                // prints with an exponent
    EXPECT_EQ(convertAMT(std::numeric_limits<double>::infinity()).toStdString(), tooLarge);
    EXPECT_EQ(convertAMT(-std::numeric_limits<double>::infinity()).toStdString(), tooLarge);
    EXPECT_EQ(convertAMT(std::nan("")), QString());
}

TEST(MoneyFormat, DisplayGroupsThousandsAndKeepsFraction)
{
    // Groups of three digits are split by commas, and a minus sign sits after the symbol. ".00" is
    // added only when there is no fraction, so a one-digit fraction stays as it is: 1234.5 shows
    // as ￥1,234.5. Empty text shows as 0.00, and ".5" gains a leading 0.
    const TextCase cases[] = {
        {"0", "￥0.00"},
        {"3004567", "￥3,004,567.00"},
        {"-1234", "￥-1,234.00"},
        {"1234.5", "￥1,234.5"},
        {"1234", "￥1,234.00"},
        {"123", "￥123.00"},
        {"-123", "￥-123.00"},
        {"123456", "￥123,456.00"},
        {"1234567.89", "￥1,234,567.89"},
        {".5", "￥0.5"},
        {"", "￥0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(formatMoney(QStringLiteral("￥"), QString::fromUtf8(c.input)).toStdString(), c.expected);
    }
}

TEST(MoneyFormat, ParseStripsSymbolSeparatorsBlanksAndZeroFraction)
{
    // Parsing drops the symbol, the commas and the surrounding blanks. 12.50 keeps its trailing
    // zero because only an all-zero fraction is removed.
    const TextCase cases[] = {
        {"￥1,234.00", "1234"},
        {"12.50", "12.50"},
        {"￥ -1,234.56 ", "-1234.56"},
        {"￥0.00", "0"},
        {"12.005", "12.005"},   // only a whole ".00" fraction is dropped
        {"1,000.001", "1000.001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(formatMoney(QString(), QString::fromUtf8(c.input)).toStdString(), c.expected);
    }
}

TEST(MoneyFormat, DisplayThenParseRoundTrips)
{
    for (const char* plain : {"0", "1234", "-1234567", "12.50", "1000000.05"}) {
        SCOPED_TRACE(plain);
        const QString shown = formatMoney(QStringLiteral("￥"), QString::fromLatin1(plain));
        // Compared as numbers. For example, 1234 shows as ￥1,234.00 and parses back to 1234.
        EXPECT_EQ(formatMoney(QString(), shown).toDouble(), QString::fromLatin1(plain).toDouble());
    }
}

TEST(MoneyKeyCheck, AcceptsDigitsOneDotAndTwoDecimals)
{
    // A digit is accepted while there are fewer than thirteen integer characters and fewer than
    // two decimals. A dot is accepted once, after at least one digit. Backspace is always
    // accepted.
    const KeyCase cases[] = {
        {"", '5', true},
        {"", '0', true},
        {"12", '.', true},
        {"12.", '3', true},
        {"12.3", '4', true},
        {"123456789012", '3', true},   // twelve integer characters: one more fits
        {"123456789012.5", '1', true},
        {"", '\b', true},
        {"12.34", '\b', true},         // backspace is never limited
        {"1234567890123", '\b', true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.textBefore << "\" + " << int(c.key));
        EXPECT_EQ(moneyValidCheck(QString::fromLatin1(c.textBefore), QLatin1Char(c.key)), c.accepted);
    }
}

TEST(MoneyKeyCheck, RefusesThirdDecimalSecondDotLeadingDotSignsAndLetters)
{
    const KeyCase cases[] = {
        {"12.34", '5', false},          // third decimal
        {"12.34", '.', false},
        {"12.3", '.', false},           // second dot
        {"12.", '.', false},
        {"", '.', false},               // dot in an empty box
        {"1234567890123", '4', false},  // thirteen integer characters
        {"1234567890123", '.', false},
        {"", '-', false},
        {"12", '-', false},
        {"", '+', false},
        {"12", 'a', false},
        {"12", 'E', false},
        {"12", ' ', false},
        {"12", ',', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.textBefore << "\" + " << c.key);
        EXPECT_EQ(moneyValidCheck(QString::fromLatin1(c.textBefore), QLatin1Char(c.key)), c.accepted);
    }
}

TEST(MoneyKeyCheck, RefusesNonAsciiDigits)
{
    // Keys count only as ASCII digits and an ASCII dot, even though amountBoxText converts these
    // full-width forms.
    EXPECT_FALSE(moneyValidCheck(QString(), QChar(0xFF15)));   // full-width 5
    EXPECT_FALSE(moneyValidCheck(QStringLiteral("1"), QChar(0x3002)));   // ideographic full stop
}

TEST(MoneyBoxText, TakesWholeTextsThatCouldHaveBeenTyped)
{
    // Returns the cleaned text, or nullopt when the text could not have been typed. Full-width
    // digits, the full-width point and the ideographic full stop become ASCII. Leading zeros
    // shrink to the one before a point. The thirteen-integer, two-decimal and one-dot limits of
    // moneyValidCheck still apply.
    const struct {
        const char* text;
        std::optional<QString> kept;
    } cases[] = {
        {"", QString()},
        {"0", QStringLiteral("0")},
        {"1234.56", QStringLiteral("1234.56")},
        {"12.", QStringLiteral("12.")},
        {"0.5", QStringLiteral("0.5")},
        {"015", QStringLiteral("15")},            // the zero shown for nothing, then 1 and 5
        {"00.5", QStringLiteral("0.5")},
        {"1234567890123", QStringLiteral("1234567890123")},
        {"123456789012.99", QStringLiteral("123456789012.99")},
        {"１２３．４５", QStringLiteral("123.45")},  // as an input method types them
        {"１２。５", QStringLiteral("12.5")},
        {"1e308", std::nullopt},                  // never 1308
        {"1E3", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"－５", std::nullopt},
        {".5", std::nullopt},
        {"1.234", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,234", std::nullopt},
        {"￥12", std::nullopt},
        {" 12", std::nullopt},
        {"12\b", std::nullopt},
        {"12345678901234", std::nullopt},
        {"1234567890123.5", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(amountBoxText(QString::fromUtf8(c.text)), c.kept) << c.text;

    // A box for amounts below 0 takes one leading minus sign.
    const struct {
        const char* text;
        std::optional<QString> kept;
    } signedCases[] = {
        {"-", QStringLiteral("-")},
        {"-200", QStringLiteral("-200")},
        {"-015.5", QStringLiteral("-15.5")},
        {"－２００", QStringLiteral("-200")},
        {"200", QStringLiteral("200")},
        {"--5", std::nullopt},
        {"5-", std::nullopt},
        {"-.5", std::nullopt},
        {"+5", std::nullopt},
        {"-1.234", std::nullopt},
    };
    for (const auto& c : signedCases)
        EXPECT_EQ(amountBoxText(QString::fromUtf8(c.text), true), c.kept) << c.text;
}
