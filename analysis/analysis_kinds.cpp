/*
 * Builds the table of analysis window descriptions once and hands out a reference to it. kindsOf
 * turns one Book (a ledger side with its titles, module codes and action ids) into four
 * AnalysisKind values: by month, by item, by member and combined. analysisKinds joins the payout
 * book's four with the income book's four. Each kind stores the address of its book's LedgerSide,
 * and windows keep references into the static list, so the list lives until the program ends.
 */
#include "analysis/analysis_kinds.h"

#include "ui/command_ids.h"

namespace velkin {

namespace {

// The words of one book.
struct Book {
    // Kinds keep &side, so the LedgerSide referred to must live at least as long as the static
    // table.
    const LedgerSide& side;
    QString name;      // "payout", as in the window names
    QString sumTitle;  // "消费总额"
    QString avgTitle;  // "每天平均消费额"
    QString itemLabel; // of the by-month and by-item windows
    // kindsOf indexes entries 0 to 2, so exactly three are needed.
    QStringList modules; // by month, by item, by member
    // kindsOf indexes entries 0 to 3, so exactly four are needed.
    QStringList actions; // by month, by item, by member, combined
};

QList<AnalysisKind> kindsOf(const Book& b)
{
    const QString word = b.side.word;
    // Only "ZC" counts as payout. For payout, the by-item and by-member kinds start with the root
    // item chosen (itemAtStart). The month and combined kinds never do.
    const bool payout = b.side.itemType == QLatin1String("ZC");
    // For example, name "payout" with kind "_by_date_frm" gives "analysepayout_by_date_frm". The
    // object name adds a leading 'T'.
    const auto name = [&](const char* kind) { return QStringLiteral("analyse%1%2").arg(b.name, QLatin1String(kind)); };
    const QString sumColumn = QStringLiteral("sum_amt");
    // The by-month kind records item and member use and draws a line chart. Its chartName is
    // empty, so its window gets no save-chart button.
    AnalysisKind byMonth{b.actions[0], &b.side, AnalysisDimension::Month, QLatin1Char('T') + name("_by_date_frm"),
                         name("_by_date_frm"), QStringLiteral("家庭财务%1按时间分析").arg(word), b.modules[0], false, true,
                         b.itemLabel,
                         {{QStringLiteral("mo"), QStringLiteral("统计月份"), 110},
                          {sumColumn, b.sumTitle, 130},
                          {QStringLiteral("avg_amt"), b.avgTitle, 130}},
                         AnalysisKind::Chart::Line, QStringLiteral("家庭财务%1按时间统计分析结果").arg(word),
                         word + QStringLiteral("按时间分析数据导出_"), QString()};
    AnalysisKind byItem{b.actions[1], &b.side, AnalysisDimension::Item, QLatin1Char('T') + name("_by_item_frm"),
                        name("_by_item_frm"), QStringLiteral("家庭财务%1按科目分析").arg(word), b.modules[1], payout, true,
                        b.itemLabel,
                        {{QStringLiteral("item_name"), QStringLiteral("科目"), 180}, {sumColumn, b.sumTitle, 130}},
                        AnalysisKind::Chart::Pie, QStringLiteral("家庭财务%1按科目分析").arg(word),
                        word + QStringLiteral("按科目分析数据导出_"), word + QStringLiteral("按科目图形分析结果_")};
    // The member kind always labels the item field "科目：" rather than the book's own itemLabel.
    AnalysisKind byMember{b.actions[2], &b.side, AnalysisDimension::Member, QLatin1Char('T') + name("_by_obj_frm"),
                          name("_by_obj_frm"), QStringLiteral("家庭财务%1按对象分析").arg(word), b.modules[2], payout, true,
                          QStringLiteral("科目："),
                          {{QStringLiteral("item_name"), QStringLiteral("对象"), 180}, {sumColumn, b.sumTitle, 130}},
                          AnalysisKind::Chart::Pie, QStringLiteral("家庭财务%1按对象分析").arg(word),
                          word + QStringLiteral("按分析对象数据导出_"), word + QStringLiteral("按对象图形分析结果_")};
    // The combined kind uses module "8" for both books. It records no use, has no chart, and
    // reuses the by-member export name.
    AnalysisKind combined{b.actions[3], &b.side, AnalysisDimension::Combined, QLatin1Char('T') + name("_frm"),
                          name("_frm"), QStringLiteral("家庭财务%1综合分析").arg(word), QStringLiteral("8"), false, false,
                          QStringLiteral("科目："),
                          {{QStringLiteral("year_month"), QStringLiteral("统计月份"), 110},
                           {QStringLiteral("item_name"), QStringLiteral("科目"), 160},
                           {QStringLiteral("member_name"), QStringLiteral("对象"), 110},
                           {sumColumn, b.sumTitle, 130}},
                          AnalysisKind::Chart::None, QString(), word + QStringLiteral("按分析对象数据导出_"), QString()};
    // The order month, item, member, combined is the order in which analysisKinds lists each
    // book's kinds.
    return {byMonth, byItem, byMember, combined};
}

} // namespace

const QList<AnalysisKind>& analysisKinds()
{
    // Initialising the function-local static runs once, on the first call, and C++ makes that
    // initialisation thread-safe.
    static const QList<AnalysisKind> kinds = [] {
        const Book payout{LedgerSide::payout(),
                          QStringLiteral("payout"),
                          QStringLiteral("消费总额"),
                          QStringLiteral("每天平均消费额"),
                          QStringLiteral("科目："),
                          {QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12")},
                          {action::analysePayoutByDate, action::analysePayoutByItem, action::analysePayoutByObj,
                           action::analysePayout}};
        const Book income{LedgerSide::income(),
                          QStringLiteral("income"),
                          QStringLiteral("收入总额"),
                          QStringLiteral("每天平均收入额"),
                          QStringLiteral("科    目："),
                          {QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("11")},
                          {action::analyseIncomeByDate, action::analyseIncomeByItem, action::analyseIncomeByObj,
                           action::analyseIncome}};
        // The result holds the payout kinds first, then the income kinds: eight in all.
        return kindsOf(payout) + kindsOf(income);
    }();
    return kinds;
}

} // namespace velkin
