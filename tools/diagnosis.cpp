/*
 * Holds the ratio pages of the financial diagnosis and computes a page's result text.
 * diagnosisRatios builds the six pages once, each with its labels, zero message and a ratio
 * function over the amounts in field order; diagnose rounds the amounts, refuses a zero last
 * amount or a wrong count, and formats the ratio as a percentage.
 */
#include "tools/diagnosis.h"

#include "data/money.h"

namespace velkin {

namespace {

// Used by every two-amount page; diagnose has already checked that a[1], the last amount, is not
// zero.
double quotient(const QList<double>& a)
{
    return a[0] / a[1];
}

} // namespace

const QList<DiagnosisRatio>& diagnosisRatios()
{
    static const QList<DiagnosisRatio> pages = {
        {QStringLiteral("诊断二：负债收入比率"), QStringLiteral("诊断二：负债收入比率"), QStringLiteral("负债收入比率=家庭债务支出/当月收入"),
         {QStringLiteral("家庭债务支出："), QStringLiteral("当月总体收入：")},
         QStringLiteral("当月总体收入不能为零，请输入一个大于零的金额！"), quotient},
        {QStringLiteral("诊断三：盈余比率"), QStringLiteral("诊断三：盈余比率"), QStringLiteral("盈余比率=（当月收入－当月支出）/当月总收入（税后）"),
         {QStringLiteral("当月收入："), QStringLiteral("当月支出："), QStringLiteral("当月总收入（税后）：")},
         QStringLiteral("当月总收入（税后）不能为零，请输入一个大于零的金额！"),
         [](const QList<double>& a) { return (a[0] - a[1]) / a[2]; }},
        {QStringLiteral("诊断四：投资净资产比"), QStringLiteral("诊断四：投资净资产比"), QStringLiteral("投资与净资产的比例=投资资产/净资产"),
         {QStringLiteral("投资资产："), QStringLiteral("净资产：")},
         QStringLiteral("净资产不能为零，请输入一个大于零的金额！"), quotient},
        {QStringLiteral("诊断五：负债总资产比"), QStringLiteral("诊断五：负债总资产比"), QStringLiteral("负债与总资产的比例＝债务/总资产"),
         {QStringLiteral("债务："), QStringLiteral("总资产：")},
         QStringLiteral("总资产不能为零，请输入一个大于零的金额！"), quotient},
        {QStringLiteral("诊断六：偿付比例"), QStringLiteral("诊断六：偿付比例"), QStringLiteral("偿付比例＝净资产/总资产"),
         {QStringLiteral("净资产："), QStringLiteral("总资产：")},
         QStringLiteral("总资产不能为零，请输入一个大于零的金额！"), quotient},
        {QStringLiteral("诊断七：流动比率"), QStringLiteral("诊断指标之七：流动比率"), QStringLiteral("流动比率＝流动资产/每月总支出（税后）"),
         {QStringLiteral("流动资产："), QStringLiteral("每月总支出（税后）：")},
         QStringLiteral("每月总支出（税后）不能为零，请输入一个大于零的金额！"), quotient},
    };
    return pages;
}

std::optional<QString> diagnose(const DiagnosisRatio& page, const QList<double>& amounts)
{
    // A wrong number of amounts also gives nullopt, which callers treat like a zero denominator.
    if (amounts.size() != page.fieldLabels.size())
        return std::nullopt;
    QList<double> fen;
    for (double amount : amounts)
        fen << MyRound(2, amount);
    // The check comes after rounding, so an amount that rounds to zero is refused too.
    if (fen.back() == 0)
        return std::nullopt;
    const double percent = MyRound(2, page.ratio(fen) * 100);
    // Example: 3000 over 10000 gives 30, shown as "30%". -0.0 compares equal to 0, so a negative
    // zero prints as "0%".
    return QString::number(percent == 0 ? 0.0 : percent, 'g', 15) + QLatin1Char('%');
}

} // namespace velkin
