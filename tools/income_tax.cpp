#include "tools/income_tax.h"

#include "data/money.h"

#include <algorithm>
#include <span>

namespace velkin {

namespace {

struct Grade {
    double upTo; // each bound belongs to this grade
    double ratePercent;
    double quickDeduction;
};

constexpr double kAbove = 1e300;

constexpr Grade kWages[] = {
    {500, 5, 0},         {2000, 10, 25},       {5000, 15, 125},      {20000, 20, 375},    {40000, 25, 1375},
    {60000, 30, 3375},   {80000, 35, 6375},    {100000, 40, 10375},  {kAbove, 45, 15375},
};

constexpr Grade kBusiness[] = {
    {5000, 5, 0}, {10000, 10, 250}, {30000, 20, 1250}, {50000, 30, 4250}, {kAbove, 35, 6750},
};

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

} // namespace

double getTax(int kind, double amount)
{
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

double incomeTax(int position, double income, double threshold)
{
    // The getTax kind of each income kind.
    static constexpr int kTaxKind[] = {0, 1, 1, 2, 3, 4, 5, 5, 4};
    if (position < 0 || position >= int(std::size(kTaxKind)))
        return 0;
    const double amount = position == 0 ? MyRound(2, income - threshold) : income;
    return getTax(kTaxKind[position], amount);
}

} // namespace velkin
