/*
 * Computes personal income tax from progressive grade tables and flat-rate formulas, chosen by a
 * tax kind. incomeTax maps a page position to a kind through kTaxKind and subtracts the threshold
 * for wages only. It then passes the amount to getTax, which rejects non-finite input, rounds the
 * raw tax to two decimals and floors it at zero. taxRule uses the same mapping to pick its
 * sentence.
 */
#include "tools/income_tax.h"

#include "data/money.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace velkin {

namespace {

struct Grade {
    double upTo; // each bound belongs to this grade
    double ratePercent;
    double quickDeduction;
};

constexpr double kAbove = 1e300;

// Wages: the monthly table of the income tax law in force since 1 January
// 2019.
constexpr Grade kWages[] = {
    {3000, 3, 0},      {12000, 10, 210},  {25000, 20, 1410},  {35000, 25, 2660},
    {55000, 30, 4410}, {80000, 35, 7160}, {kAbove, 45, 15160},
};

constexpr Grade kBusiness[] = {
    {5000, 5, 0}, {10000, 10, 250}, {30000, 20, 1250}, {50000, 30, 4250}, {kAbove, 35, 6750},
};

// Takes the first grade whose bound reaches x and applies its rate less the quick deduction: for
// 10000 that is the 12000 grade, so 10000 × 10% − 210 = 790. A negative x lands in the first grade
// and gives a negative result, which getTax clamps.
double progressive(std::span<const Grade> grades, double x)
{
    for (const Grade& grade : grades) {
        if (x <= grade.upTo)
            return x * grade.ratePercent / 100 - grade.quickDeduction;
    }
    return 0;
}

double rawTax(int kind, double x)
{
    switch (kind) {
    case 0:
        return progressive(kWages, x);
    case 1:
        return progressive(kBusiness, x);
    case 2:
        // Above 4000 a fifth of the amount is deducted instead of 800, so 5000 gives 4000 × 20% =
        // 800; kind 3 below takes 70% of that, 560.
        return x <= 800 ? 0 : x <= 4000 ? (x - 800) * 0.2 : (x - 0.2 * x) * 0.2;
    case 3:
        return x <= 800 ? 0 : x <= 4000 ? (x - 800) * 0.2 * 0.7 : x * 0.8 * 0.2 * 0.7;
    case 4:
        return x <= 800 ? 0 : x <= 4000 ? (x - 800) * 0.2 : x * 0.8 * 0.2;
    case 5:
        return x * 0.2;
    default:
        return 0;
    }
}

// The getTax kind of each income kind, by its position on the page.
constexpr int kTaxKind[] = {0, 1, 1, 2, 3, 4, 5, 5, 4};

bool knownPosition(int position)
{
    return position >= 0 && position < int(std::size(kTaxKind));
}

} // namespace

std::optional<double> getTax(int kind, double amount)
{
    if (!std::isfinite(amount))
        return std::nullopt;
    return std::max(0.0, MyRound(2, rawTax(kind, amount)));
}

const QStringList& incomeKinds()
{
    static const QStringList kinds = {
        QStringLiteral("工资、薪金所得"),
        QStringLiteral("个体工商户生产、经营所得"),
        QStringLiteral("对企事业单位的承包经营、承租经营所得"),
        QStringLiteral("劳务报酬所得"),
        QStringLiteral("稿酬所得"),
        QStringLiteral("特许权使用所得"),
        QStringLiteral("利息、股息、红利所得"),
        QStringLiteral("偶然所得（如：中奖、中彩）"),
        QStringLiteral("个人拍卖所得"),
    };
    return kinds;
}

std::optional<double> incomeTax(int position, double income, double threshold)
{
    if (!knownPosition(position) || !std::isfinite(income) || !std::isfinite(threshold))
        return std::nullopt;
    // Wages of 8000 over a threshold of 5000 leave 3000, taxed at 3%, which gives 90. Positions 1
    // and 2 both use the business table.
    const double amount = position == 0 ? MyRound(2, income - threshold) : income;
    return getTax(kTaxKind[position], amount);
}

QString taxRule(int position)
{
    if (!knownPosition(position))
        return {};
    // Chooses by tax kind, not position, so positions sharing a kind share a sentence; kind 5
    // falls to the default.
    switch (kTaxKind[position]) {
    case 0:
        return QStringLiteral("按2019年1月1日起施行的个人所得税法计算：月收入减除起征金额后，"
                              "适用3%至45%的七级超额累进税率（月度税率表）。");
    case 1:
        return QStringLiteral("按5%至35%的五级超额累进税率计算。");
    case 2:
    case 4:
        return QStringLiteral("每次收入不超过4000元的减除800元，超过的减除20%，按20%的比例税率计算。");
    case 3:
        return QStringLiteral("每次收入不超过4000元的减除800元，超过的减除20%，按20%的比例税率计算并减征30%。");
    default:
        return QStringLiteral("按收入全额的20%计算。");
    }
}

} // namespace velkin
