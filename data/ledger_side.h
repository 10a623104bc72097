#pragma once

#include <QString>

namespace velkin {

// What tells the two books apart. Expenditure and income share every
// routine and window; the differences are this data.
struct LedgerSide {
    QString table;        // "t_payout"
    QString prefix;       // "payout": column names are prefix + "_" + name
    QString itemType;     // "ZC": also the record-number counter and prefix
    QString word;         // "支出"
    QString entryModule;  // usage and column-settings code of the ledger window
    QString queryModule;  // … of the query window
    bool blanksRemoved;   // the income writer drops blanks from its texts

    // Windows.
    QString fieldTable;       // "T_PAYOUT": column settings of both list windows
    QString ledgerCaption;    // "财务支出"
    QString queryCaption;     // "财务支出查询"
    QString addCaption;       // "支出入账"
    QString editCaption;      // "支出编辑"
    QString statusWord;       // "消费": the ledger window's status line
    QString totalsName;       // "Payout": module texts currMon…Total, currDay…Total
    QString displayPeriodKey; // [DisplayCyc] key of the ledger window
    QString queryPeriodKey;   // [DisplayCyc] key of the query window's first list
    QString deleteQuestion;
    QString editButton;       // "修改"
    QString viewButton;       // "浏览"
    QString hintButtonHint;   // "科目提示"
    QString arrangeHint;      // "排列"
    QString editNotPositive;  // the edit dialog's refusal of an amount not above 0
    // The entry dialog disables an empty member list (rather than only
    // showing why it is empty).
    bool emptyMemberListDisabled;
    // The query window records the item and member it searches by each time
    // it builds a statement (twice a search) rather than once a search.
    bool queryHitsPerStatement;
    // The ledger window's list has the weekday after the payment way
    // (the query window's list always before it).
    bool displayWeekdayLast;

    QString column(const char* name) const { return prefix + QLatin1Char('_') + QLatin1String(name); }
    // Object names of the side's windows: "payout_frm", "payout_add_frm", …
    QString windowName(const char* kind) const { return prefix + QLatin1Char('_') + QLatin1String(kind); }
    QString exportPrefix() const { return word + QStringLiteral("数据导出_"); }

    static const LedgerSide& payout()
    {
        static const LedgerSide side{
            .table = QStringLiteral("t_payout"),
            .prefix = QStringLiteral("payout"),
            .itemType = QStringLiteral("ZC"),
            .word = QStringLiteral("支出"),
            .entryModule = QStringLiteral("4"),
            .queryModule = QStringLiteral("6"),
            .blanksRemoved = false,
            .fieldTable = QStringLiteral("T_PAYOUT"),
            .ledgerCaption = QStringLiteral("财务支出"),
            .queryCaption = QStringLiteral("财务支出查询"),
            .addCaption = QStringLiteral("支出入账"),
            .editCaption = QStringLiteral("支出编辑"),
            .statusWord = QStringLiteral("消费"),
            .totalsName = QStringLiteral("Payout"),
            .displayPeriodKey = QStringLiteral("Payout"),
            .queryPeriodKey = QStringLiteral("payoutQuery"),
            .deleteQuestion = QStringLiteral("你确认要永久删除这条帐务记录吗？"),
            .editButton = QStringLiteral("修改"),
            .viewButton = QStringLiteral("浏览"),
            .hintButtonHint = QStringLiteral("科目提示"),
            .arrangeHint = QStringLiteral("排列"),
            .editNotPositive = QStringLiteral("阀值必须大于0，请输入一个正确的值"),
            .emptyMemberListDisabled = false,
            .queryHitsPerStatement = true,
            .displayWeekdayLast = true,
        };
        return side;
    }
    static const LedgerSide& income()
    {
        static const LedgerSide side{
            .table = QStringLiteral("t_income"),
            .prefix = QStringLiteral("income"),
            .itemType = QStringLiteral("SR"),
            .word = QStringLiteral("收入"),
            .entryModule = QStringLiteral("3"),
            .queryModule = QStringLiteral("5"),
            .blanksRemoved = true,
            .fieldTable = QStringLiteral("T_INCOME"),
            .ledgerCaption = QStringLiteral("财务收入"),
            .queryCaption = QStringLiteral("财务收入查询"),
            .addCaption = QStringLiteral("收入入账"),
            .editCaption = QStringLiteral("财务数据编辑"),
            .statusWord = QStringLiteral("收入"),
            .totalsName = QStringLiteral("Income"),
            .displayPeriodKey = QStringLiteral("income"),
            .queryPeriodKey = QStringLiteral("incomeQuery"),
            .deleteQuestion = QStringLiteral("你确认要永久删除选择的帐务记录吗？"),
            .editButton = QStringLiteral("编辑"),
            .viewButton = QStringLiteral("察看"),
            .hintButtonHint = QStringLiteral("录入提示"),
            .arrangeHint = QStringLiteral("排列显示字段"),
            .editNotPositive = QStringLiteral("金额必须大于0，请输入一个正确的值"),
            .emptyMemberListDisabled = true,
            .queryHitsPerStatement = false,
            .displayWeekdayLast = false,
        };
        return side;
    }
};

} // namespace velkin
