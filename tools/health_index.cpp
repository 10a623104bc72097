#include "tools/health_index.h"

#include "data/money.h"

namespace velkin {

double bodyMassIndex(double heightCm, double weightKg)
{
    return MyRound(2, weightKg / (heightCm * heightCm) * 10000);
}

QString bodyMassComment(Sex sex, double v)
{
    // The bands of women lie one point below those of men, from "too heavy"
    // down; the joke bands at both ends differ only at the bottom.
    const double shift = sex == Sex::Female ? 1 : 0;
    if (v > 38)
        return QStringLiteral("你在开玩笑吧!!!哪有这种身材");
    if (v > 28 - shift)
        return QStringLiteral("你太重了!");
    if (v > 23 - shift)
        return QStringLiteral("你已经有些发福了，要多运动哦");
    if (v >= 20 - shift)
        return QStringLiteral("你的体重很标准，继续保持哦");
    if (v >= 15 - shift)
        return QStringLiteral("有些偏瘦了，要多注意营养啊！");
    if (v >= 11 - shift)
        return QStringLiteral("太瘦了！！！");
    return QStringLiteral("你在开玩笑吧!不可能存在的哦");
}

} // namespace velkin
