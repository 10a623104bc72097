/*
 * Writes a query's rows as lines of text under date headings. When a row's date differs from the
 * row before it, a dashed heading opens a new group; each layout line then gives a label and its
 * column's value, and a one-space line ends the entry. ledgerMemoLayout supplies the ledger lists'
 * eight lines. setDataToMemo joins the listing with newlines, and on a DbError it tells the user
 * and returns nullopt.
 */
#include "data/memo_listing.h"

#include "data/app_context.h"
#include "data/column_kinds.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "data/query.h"
#include "data/value_text.h"

namespace velkin {

namespace {

// Amounts are right-aligned in a field this wide, so that the points of
// amounts up to a billion yuan stand one above the other.
constexpr int kAmountWidth = 12;

} // namespace

MemoLayout ledgerMemoLayout(const QString& word)
{
    return MemoLayout{word, 2,
                      {
                          {word + QStringLiteral("编号："), 0},
                          {QStringLiteral("录入时间："), 1},
                          {QStringLiteral("发起时间："), 2},
                          {word + QStringLiteral("科目："), 3},
                          {word + QStringLiteral("金额："), 4, true},
                          {word + QStringLiteral("对象："), 5},
                          {QStringLiteral("登录用户："), 6},
                          {word + QStringLiteral("备注："), 7},
                      }};
}

QStringList memoListing(const Query& query, const MemoLayout& layout)
{
    const QString rule(78, QLatin1Char('-'));
    const QString headLeft(36, QLatin1Char('-'));
    const QString headRight(60, QLatin1Char('-'));

    QStringList lines;
    QString previousDate;
    query.forEachRow([&](int row, const QVariantList& values) {
        const QVariant dateValue = values.value(layout.dateColumn);
        const QString key = dateKey(dateValue);
        // The date key groups the rows. When the key is empty, the value's own text serves as both
        // the heading and the value compared.
        const QString date = key.isEmpty() ? valueText(dateValue) : key;
        // Only neighbouring rows are compared, so a date gets a single heading only if the
        // statement keeps its rows together. Row 0 always gets a heading, even when its date is
        // empty.
        if (row == 0 || date != previousDate) {
            if (row > 0)
                lines << rule;
            lines << headLeft + date + layout.word + QStringLiteral("明细") + headRight;
            previousDate = date;
        }
        for (const MemoLine& line : layout.lines) {
            const QVariant value = values.value(line.column);
            // Money is padded on the left to kAmountWidth. A longer amount is not cut.
            lines << line.label
                         + (line.money ? cellText(ColumnKind::Money, value).rightJustified(kAmountWidth)
                                       : valueText(value));
        }
        lines << QStringLiteral(" ");
        return true;
    });
    // With no rows, the listing is this one rule alone.
    lines << rule;
    return lines;
}

std::optional<QString> setDataToMemo(AppContext& ctx, const Query& query, const MemoLayout& layout)
{
    try {
        return memoListing(query, layout).join(QLatin1Char('\n'));
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return std::nullopt;
    }
}

} // namespace velkin
