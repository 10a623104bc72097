/*
 * Tests the toolbox's calculation helpers: the key-by-key calculator, its free helper functions,
 * income tax by grade and by income kind, the body-mass index and its comments, and the diagnosis
 * ratios. The calculator keeps a running result on its display and builds an expression line as
 * keys arrive. The `press` helper feeds it a whole key string so each case reads as keystrokes.
 * The tax tests check both the grade table (`getTax`) and the per-kind wrapper (`incomeTax`),
 * which applies a threshold only for the first kind. All the numeric cases use bounds and
 * neighbouring values, so each band edge is fixed.
 */
#include "tools/calculator.h"
#include "tools/diagnosis.h"
#include "tools/health_index.h"
#include "tools/income_tax.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velkin;

namespace {

// Presses keys given as one text: digits, ".", operators "+-*/=", "n" for
// "+/-", "b" for Backspace.
Calculator::Outcome press(Calculator& calc, const QString& keys)
{
    // An empty key string returns `Done`. Only the outcome of the final key is returned, and
    // earlier outcomes are dropped.
    Calculator::Outcome last = Calculator::Outcome::Done;
    for (QChar key : keys) {
        if (key.isDigit())
            last = calc.pressDigit(QString(key));
        else if (key == QLatin1Char('.'))
            last = calc.pressPoint();
        else if (key == QLatin1Char('n'))
            last = calc.pressOperator(QStringLiteral("+/-"));
        else if (key == QLatin1Char('b'))
            last = calc.backspace();
        else
            last = calc.pressOperator(QString(key));
    }
    return last;
}

} // namespace

TEST(CalculatorTest, KeysGiveTheRunningResultAndTheExpressionLine)
{
    struct Case {
        const char* keys;
        const char* display;
        const char* expression;
    };
    // The display works strictly left to right: "2+3*4" gives 5 × 4 = 20. The expression line
    // brackets an earlier lower-priority part before `*` or `/`, giving "(2+3)*4", but leaves
    // "2*3+4" as it is. A second operator replaces the first, and a repeated "=" changes nothing.
    const Case cases[] = {
        {"2+3*4=", "20", "(2+3)*4"},
        {"2*3+4=", "10", "2*3+4"},
        {"5++", "5", "5+"},
        {"5+*", "5", "5*"},
        {"5n", "-5", "-(5)"},
        {"5+n", "-5", "-(5)"},
        {"2+3==", "5", "2+3"},
        {"10/4=", "2.5", "10/4"},
        {"1.5*2=", "3", "1.5*2"},
        {"7-9=", "-2", "7-9"},
        {"2+3=4", "4", "4"}, // a digit after "=" starts anew
        // Divisors between 0 and 1, and a point that starts an operand.
        {"9/0.5=", "18", "9/0.5"},
        {"9/.5=", "18", "9/0.5"},
        {".5+1=", "1.5", "0.5+1"},
        {"2+3=.5", "0.5", "0.5"},
        // "+/-" completes the pending operation before negating.
        {"2*3n", "-6", "-(2*3)"},
        {"2*3n=", "-6", "-(2*3)"},
        {"2*3n+1=", "-5", "-(2*3)+1"},
        {"2*3nn", "6", "-(-(2*3))"},
        // Backspace takes back what is being typed, nothing else.
        {"12b3+1=", "14", "13+1"},
        {"5+b", "5", "5+"},
        {"5+1=b", "6", "5+1"},
    };
    for (const Case& c : cases) {
        Calculator calc;
        press(calc, QString::fromLatin1(c.keys));
        EXPECT_EQ(calc.display(), QLatin1String(c.display)) << c.keys;
        EXPECT_EQ(calc.expression(), QLatin1String(c.expression)) << c.keys;
    }
}

TEST(CalculatorTest, DivisionByZeroAndEmptyExpressionsAreRefused)
{
    // A zero divisor is caught however it is typed ("0", "0.0", "00", ".0") and whichever key ends
    // it: "=", "+" or "+/-".
    for (const char* keys : {"9/0=", "9/0.0=", "9/00=", "9/0+", "9/.0=", "9/0n"}) {
        Calculator calc;
        EXPECT_EQ(press(calc, QString::fromLatin1(keys)), Calculator::Outcome::Message) << keys;
        EXPECT_EQ(calc.message(), QStringLiteral("不能除零")) << keys;
    }
    Calculator calc;
    // An operator with nothing typed yet is refused with a message.
    EXPECT_EQ(calc.pressOperator(QStringLiteral("+")), Calculator::Outcome::Message);
    EXPECT_EQ(calc.message(), QStringLiteral("计算表达式为空,请输入正确的表达式!"));

    Calculator bracket;
    press(bracket, QStringLiteral("5n"));
    // The digit is refused after ")" until an operator comes... unless it starts anew.
    EXPECT_EQ(bracket.pressDigit(QStringLiteral("3")), Calculator::Outcome::Message);
    EXPECT_EQ(bracket.message(), QStringLiteral("括号后面只能能操作符，不能跟数字！"));
}

TEST(CalculatorTest, TheDisplayTakesTwoDecimalsAndOnePoint)
{
    Calculator calc;
    press(calc, QStringLiteral("123.45"));
    // A third decimal is refused, leaving both lines unchanged. A second point is only ignored,
    // and Backspace removes the last digit from both lines.
    EXPECT_EQ(calc.pressDigit(QStringLiteral("6")), Calculator::Outcome::Refused);
    EXPECT_EQ(calc.display(), QStringLiteral("123.45"));
    EXPECT_EQ(calc.expression(), QStringLiteral("123.45"));
    EXPECT_EQ(calc.pressPoint(), Calculator::Outcome::Ignored);
    EXPECT_EQ(calc.backspace(), Calculator::Outcome::Done);
    EXPECT_EQ(calc.display(), QStringLiteral("123.4"));
    EXPECT_EQ(calc.expression(), QStringLiteral("123.4"));

    // A 12-character display still takes a 13th character, but a 13-character one takes no more. A
    // point on an empty display and a non-digit are both refused.
    EXPECT_TRUE(calcDisplayAccepts(QStringLiteral("123456789012"), QLatin1Char('3')));
    EXPECT_FALSE(calcDisplayAccepts(QStringLiteral("1234567890123"), QLatin1Char('4')));
    EXPECT_FALSE(calcDisplayAccepts(QString(), QLatin1Char('.')));
    EXPECT_FALSE(calcDisplayAccepts(QStringLiteral("1"), QLatin1Char('a')));

    calc.clear();
    EXPECT_EQ(calc.display(), QString());
    EXPECT_EQ(calc.expression(), QString());
}

TEST(CalculatorTest, SharedRoutines)
{
    EXPECT_EQ(getLastOpr(QStringLiteral("(2+3)*4")), QStringLiteral("*"));
    EXPECT_EQ(getLastOpr(QStringLiteral("12")), QString());
    EXPECT_EQ(isValidReg(1, QStringLiteral("-(5)"), QStringLiteral("1")), 1);
    // "9/0" and "9/05" give different codes, so only a divisor that is exactly zero is treated as
    // zero.
    EXPECT_EQ(isValidReg(1, QStringLiteral("9/0"), QStringLiteral("1")), 2);
    EXPECT_EQ(isValidReg(2, QString(), QStringLiteral("+")), 3);
    EXPECT_EQ(isValidReg(2, QStringLiteral("9/05"), QStringLiteral("+")), 0);
    // An operator after "2+3" adds brackets, but after "2*3" it does not. "+/-" after a trailing
    // operator drops that operator and wraps the rest, so "2*" becomes "-(2)".
    EXPECT_EQ(getCalcReg(2, QStringLiteral("2+3"), QStringLiteral("/")), QStringLiteral("(2+3)/"));
    EXPECT_EQ(getCalcReg(2, QStringLiteral("2*3"), QStringLiteral("/")), QStringLiteral("2*3/"));
    EXPECT_EQ(getCalcReg(2, QStringLiteral("2*"), QStringLiteral("+/-")), QStringLiteral("-(2)"));
    EXPECT_EQ(getCalcReg(1, QStringLiteral("-(2)"), QStringLiteral("5")), QStringLiteral("-(2)"));
    // The second number is the left operand: "/" gives 10 / 4 = 2.5, "+/-" negates 10, and an
    // unknown operator returns 10 unchanged.
    EXPECT_EQ(calcResult(QStringLiteral("/"), 4, 10), 2.5);
    EXPECT_EQ(calcResult(QStringLiteral("+/-"), 4, 10), -10);
    EXPECT_EQ(calcResult(QStringLiteral("?"), 4, 10), 10);
}

TEST(IncomeTaxTest, EveryGradeAndItsBound)
{
    struct Case {
        int kind;
        double amount;
        double tax;
    };
    // Examples for the first kind: 3000 is taxed at 3% to give 90. The next yuan is taxed at 10%,
    // giving 90.1, and 12000 gives 90 + 9000 × 0.1 = 990. A negative amount gives 0, not an empty
    // result.
    const Case cases[] = {
        // Wages above the threshold, by the monthly table in force since
        // 2019: each bound belongs to the lower grade.
        {0, -500, 0},         {0, 0, 0},            {0, 3000, 90},        {0, 3001, 90.1},
        {0, 10000, 790},      {0, 12000, 990},      {0, 12001, 990.2},    {0, 25000, 3590},
        {0, 25001, 3590.25},  {0, 35000, 6090},     {0, 35001, 6090.3},   {0, 55000, 12090},
        {0, 55001, 12090.35}, {0, 80000, 20840},    {0, 80001, 20840.45},
        // Business income.
        {1, 5000, 250},       {1, 5001, 250.1},    {1, 10000, 750},      {1, 10001, 750.2},
        {1, 30000, 4750},     {1, 30001, 4750.3},  {1, 50000, 10750},    {1, 50001, 10750.35},
        // Service fees, author's fees, royalties, interest.
        {2, 800, 0},          {2, 4000, 640},      {2, 5000, 800},
        {3, 800, 0},          {3, 3000, 308},      {3, 4000, 448},       {3, 5000, 560},
        {4, 800, 0},          {4, 4000, 640},      {4, 5000, 800},
        {5, 10000, 2000},     {5, 0.05, 0.01},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(getTax(c.kind, c.amount).value_or(-1), c.tax) << c.kind << " " << c.amount;
}

TEST(IncomeTaxTest, AmountsThatAreNoNumberAreRefused)
{
    const double notNumbers[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity()};
    // NaN and both infinities are refused whether they come as the amount or as the threshold.
    for (const double x : notNumbers) {
        EXPECT_FALSE(getTax(0, x).has_value());
        EXPECT_FALSE(getTax(5, x).has_value());
        EXPECT_FALSE(incomeTax(0, x, kDefaultTaxThreshold).has_value());
        EXPECT_FALSE(incomeTax(0, 15000, x).has_value());
        EXPECT_FALSE(incomeTax(3, x, 0).has_value());
    }
}

TEST(IncomeTaxTest, EachIncomeKindUsesItsRule)
{
    // Positions 0 to 8 are valid, so position 9 below gives no value.
    ASSERT_EQ(incomeKinds().size(), 9);
    struct Case {
        int position;
        double income;
        double threshold;
        double tax;
    };
    // The threshold is subtracted before the grades are applied: 5000 − 2000 = 3000 gives 90.
    // Income below the threshold gives 0, never a negative tax.
    const Case cases[] = {
        {0, 15000, kDefaultTaxThreshold, 790},
        {0, 5000, kDefaultTaxThreshold, 0},
        {0, 4000, kDefaultTaxThreshold, 0},
        {0, 5000, 2000, 90},
        {1, 6000, 2000, 350}, // the threshold is for wages only
        {2, 6000, 0, 350},
        {3, 3000, 0, 440},
        {4, 3000, 0, 308},
        {5, 3000, 0, 440},
        {6, 10000, 0, 2000},
        {7, 10000, 0, 2000},
        {8, 5000, 0, 800},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(incomeTax(c.position, c.income, c.threshold).value_or(-1), c.tax) << c.position;
    EXPECT_FALSE(incomeTax(9, 5000, 0).has_value());
    EXPECT_TRUE(taxRule(0).contains(QStringLiteral("2019")));
    EXPECT_FALSE(taxRule(4).isEmpty());
}

TEST(HealthIndexTest, IndexAndTheBandsOfEachSex)
{
    // 70 / 1.75² = 22.857, rounded to two decimals. The same index reads as normal for a man but
    // heavy for a woman.
    EXPECT_DOUBLE_EQ(bodyMassIndex(175, 70), 22.86);
    EXPECT_EQ(bodyMassComment(Sex::Male, 22.86), QStringLiteral("你的体重很标准，继续保持哦"));
    EXPECT_EQ(bodyMassComment(Sex::Female, 22.86), QStringLiteral("你已经有些发福了，要多运动哦"));

    struct Case {
        double v;
        const char16_t* male;
        const char16_t* female;
    };
    // Pairs such as 38 and 38.01, or 20 and 19.99, fix which band each bound belongs to. The
    // female bands sit lower than the male ones.
    const Case cases[] = {
        {38.01, u"你在开玩笑吧!!!哪有这种身材", u"你在开玩笑吧!!!哪有这种身材"},
        {38, u"你太重了!", u"你太重了!"},
        {28, u"你已经有些发福了，要多运动哦", u"你太重了!"},
        {27, u"你已经有些发福了，要多运动哦", u"你已经有些发福了，要多运动哦"},
        {23, u"你的体重很标准，继续保持哦", u"你已经有些发福了，要多运动哦"},
        {22, u"你的体重很标准，继续保持哦", u"你的体重很标准，继续保持哦"},
        {20, u"你的体重很标准，继续保持哦", u"你的体重很标准，继续保持哦"},
        {19.99, u"有些偏瘦了，要多注意营养啊！", u"你的体重很标准，继续保持哦"},
        {19, u"有些偏瘦了，要多注意营养啊！", u"你的体重很标准，继续保持哦"},
        {15, u"有些偏瘦了，要多注意营养啊！", u"有些偏瘦了，要多注意营养啊！"},
        {14, u"太瘦了！！！", u"有些偏瘦了，要多注意营养啊！"},
        {11, u"太瘦了！！！", u"太瘦了！！！"},
        {10, u"你在开玩笑吧!不可能存在的哦", u"太瘦了！！！"},
        {9.99, u"你在开玩笑吧!不可能存在的哦", u"你在开玩笑吧!不可能存在的哦"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bodyMassComment(Sex::Male, c.v), QString::fromUtf16(c.male)) << c.v;
        EXPECT_EQ(bodyMassComment(Sex::Female, c.v), QString::fromUtf16(c.female)) << c.v;
    }
}

TEST(DiagnosisTest, RatiosArePercentagesOfTheLastAmount)
{
    const auto& pages = diagnosisRatios();
    ASSERT_EQ(pages.size(), 6);
    // 3000 of 10000 gives 30%. Three amounts give −12.5%, which equals −1000 over the last amount,
    // 8000. 1 of 3 is rounded to 33.33%.
    EXPECT_EQ(diagnose(pages[0], {3000, 10000}), QStringLiteral("30%"));
    EXPECT_EQ(diagnose(pages[1], {8000, 9000, 8000}), QStringLiteral("-12.5%"));
    EXPECT_EQ(diagnose(pages[2], {1, 3}), QStringLiteral("33.33%"));
    EXPECT_EQ(diagnose(pages[5], {30000, 6000}), QStringLiteral("500%"));
    EXPECT_EQ(diagnose(pages[0], {0, 10000}), QStringLiteral("0%"));
    // A last amount of zero, or one that is zero after rounding to the fen, gives no value.
    EXPECT_FALSE(diagnose(pages[0], {3000, 0}).has_value());
    // Amounts count to the fen: 0.004 is nothing.
    EXPECT_FALSE(diagnose(pages[3], {3000, 0.004}).has_value());
    EXPECT_EQ(pages[5].caption, QStringLiteral("诊断指标之七：流动比率"));
    EXPECT_EQ(pages[4].entry, QStringLiteral("诊断六：偿付比例"));
}
