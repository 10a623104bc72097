#include "data/memo_listing.h"

#include "data/app_context.h"
#include "data/column_kinds.h"
#include "data/prompter.h"
#include "data/query.h"
#include "data/value_text.h"

namespace velkin {

namespace {

// Amounts are right-aligned in a field this wide, so that the points of
// amounts up to a billion yuan stand one above the other.
constexpr int kAmountWidth = 12;

} // namespace

QStringList memoListing(const Query& query, const QString& word)
{
    const QString rule(78, QLatin1Char('-'));
    const QString headLeft(36, QLatin1Char('-'));
    const QString headRight(60, QLatin1Char('-'));

    QStringList lines;
    QString previousDate;
    query.forEachRow([&](int row, const QVariantList& values) {
        const auto text = [&](int column) { return valueText(values.value(column)); };
        const QString key = dateKey(values.value(2));
        const QString date = key.isEmpty() ? text(2) : key;
        if (row == 0 || date != previousDate) {
            if (row > 0)
                lines << rule;
            lines << headLeft + date + word + QStringLiteral("明细") + headRight;
            previousDate = date;
        }
        lines << word + QStringLiteral("编号：") + text(0)
              << QStringLiteral("录入时间：") + text(1)
              << QStringLiteral("发起时间：") + text(2)
              << word + QStringLiteral("科目：") + text(3)
              << word + QStringLiteral("金额：")
                     + cellText(ColumnKind::Money, values.value(4)).rightJustified(kAmountWidth)
              << word + QStringLiteral("对象：") + text(5)
              << QStringLiteral("登录用户：") + text(6)
              << word + QStringLiteral("备注：") + text(7)
              << QStringLiteral(" ");
        return true;
    });
    lines << rule;
    return lines;
}

std::optional<QString> setDataToMemo(AppContext& ctx, const Query& query, const QString& word)
{
    try {
        return memoListing(query, word).join(QLatin1Char('\n'));
    } catch (const DbError&) {
        ctx.prompter().error(kSystemTitle, QStringLiteral("数据库异常！请联系软件开发者"));
        return std::nullopt;
    }
}

} // namespace velkin
