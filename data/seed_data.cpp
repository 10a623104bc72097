/*
 * Fills a new book with its starting rows in one transaction: the system account, the code
 * families and their values, the starter expense and income item trees with their number counters,
 * the monthly backup schedule and the default column layouts of the lists. The rows are kept in
 * constant tables; SeedWriter wraps the parameterized inserts into t_sys_item_type, t_sys_item,
 * t_sys_seq and t_sys_field, and insertSeedRows calls the steps in order. The inserts carry no "or
 * ignore", so they expect tables that hold none of these rows yet.
 */
#include "data/seed_data.h"

#include "data/database.h"

#include <QDate>
#include <QTime>

#include <span>
#include <vector>

namespace velkin {

namespace {

// Written both as the account row and as a value of the ZH family, so it is a login and a pickable
// code at once.
const char* const kSystemAccount = "ZH_001";
const char* const kSystemAccountName = "系统管理员";

// ------------------------------------------------------------ code families

enum class RootKind {
    // Root rows get item code, type and name of the family itself, and the family's values take
    // that code as their parent.
    Root,      // a root row (parent "0") named like the family, values below it
    Flat,      // no root row, values with parent "0": their lists read parent "0"
               // ('ZQ'), or read the whole family, where a root would show up ('XB')
    TypeOnly,  // only the family name; its rows live in another table ('CY')
};

// `type` is at once the item_type_cd, the root item's code and the prefix of every value code of
// the family.
struct CodeFamily {
    const char* type;
    const char* name;
    RootKind root;
};

// Also the table rootKindOf searches; a family must be listed here for its values to be placed as
// Flat.
const CodeFamily kFamilies[] = {
    {"SR", "收入", RootKind::Root},
    {"ZC", "支出", RootKind::Root},
    {"ZH", "登录帐户", RootKind::Root},
    {"CWFS", "财务方式", RootKind::Root},
    {"ZQ", "周期", RootKind::Flat},
    {"JH", "计划类型", RootKind::Root},
    {"ZT", "状态", RootKind::Root},
    {"CZ", "存蓄操作", RootKind::Root},
    {"ZWLX", "债务类型", RootKind::Root},
    {"KZ", "卡类型", RootKind::Root},
    {"HD", "存储方式", RootKind::Root},
    {"XB", "性别", RootKind::Flat},
    {"XSFS", "显示方式", RootKind::Root},
    {"CY", "家庭成员", RootKind::TypeOnly},
    {"TQ", "天气", RootKind::Root},
};

// A value of a code family; the family is the code's part before "_".
// The weight orders the pick lists that sort by it (payment ways, debt types)
// until usage counts take over.
struct CodeValue {
    const char* code;
    const char* name;
    // Written as the item's sort_height.
    double weight;
};

// Each code's family is read from its part before the first "_", e.g. "CWFS_02" is a CWFS value
// and "ZH_001" a ZH one.
const CodeValue kCodeValues[] = {
    {kSystemAccount, kSystemAccountName, 0},

    {"CWFS_01", "现金", 1.0},
    {"CWFS_02", "银行卡", 0.9}, // paid through a bank account: offers a savings entry
    {"CWFS_03", "信用卡", 0.8},
    {"CWFS_04", "微信支付", 0.7},
    {"CWFS_05", "支付宝", 0.6},
    {"CWFS_06", "其他方式", 0.1},

    // The budget window drops "天" from its list and preselects "月".
    // ZQ_05 is only offered by budgets, which read it as a calendar year.
    {"ZQ_01", "天", 0},
    {"ZQ_02", "周", 0},
    {"ZQ_03", "月", 0},
    {"ZQ_04", "季度", 0},
    {"ZQ_05", "年", 0},

    {"JH_01", "自动记帐", 0},
    {"JH_02", "数据库备份", 0},
    {"JH_03", "事件提醒", 0},

    {"ZT_01", "正常", 0},

    {"CZ_01", "存款", 0}, // CZ_01 and CZ_03 put money in, CZ_02 and CZ_04 take it out
    {"CZ_02", "取款", 0},
    {"CZ_03", "转入", 0},
    {"CZ_04", "转出", 0},

    {"ZWLX_01", "借出", 1.0},
    {"ZWLX_02", "借入", 0.9},
    {"ZWLX_03", "还入", 0.8}, // settles ZWLX_01 debts
    {"ZWLX_04", "还出", 0.7}, // settles ZWLX_02 debts

    {"KZ_01", "借记卡", 0},
    {"KZ_02", "信用卡", 0},
    {"KZ_03", "存折", 0},
    {"KZ_04", "存单", 0},

    {"HD_01", "活期", 0},
    {"HD_02", "定期", 0},
    {"HD_03", "定活两便", 0},
    {"HD_04", "零存整取", 0},
    {"HD_05", "通知存款", 0},

    {"XB_00", "未知", 0},
    {"XB_01", "男", 0},
    {"XB_02", "女", 0},

    {"XSFS_01", "表格", 0}, // [viewModule] "0"
    {"XSFS_02", "文本", 0}, // [viewModule] "1"

    {"TQ_01", "晴", 0},
    {"TQ_02", "多云", 0},
    {"TQ_03", "阴", 0},
    {"TQ_04", "小雨", 0},
    {"TQ_05", "中雨", 0},
    {"TQ_06", "大雨", 0},
    {"TQ_07", "雷阵雨", 0},
    {"TQ_08", "雪", 0},
    {"TQ_09", "雾", 0},
    {"TQ_10", "大风", 0},
};

// ------------------------------------------------------ starter item tree

// Weights follow the item dialogs' scale (1, 0.9 … 0): everyday items high,
// rare ones low, so a new book offers the likely items first.
struct FinanceItem {
    const char* name;
    // Written as sort_height, like the code values' weights.
    double weight;
};

// A group becomes a first-level item under the type's root; its children become second-level items
// under the group.
struct FinanceGroup {
    const char* name;
    double weight;
    std::vector<FinanceItem> children;
};

// Expense items (type ZC). Built anew on each call and returned by value; the group order fixes
// the group codes, e.g. 食品酒水 becomes ZC_01.
std::vector<FinanceGroup> expenditureTree()
{
    return {
        {"食品酒水", 1.0,
         {{"早午晚餐", 1.0}, {"买菜做饭", 0.9}, {"水果零食", 0.7}, {"烟酒茶叶", 0.4},
          {"饮料奶品", 0.5}, {"外出聚餐", 0.5}}},
        {"衣服饰品", 0.6,
         {{"衣服裤子", 0.7}, {"鞋帽包包", 0.5}, {"化妆饰品", 0.4}, {"洗衣干洗", 0.2}}},
        {"居家物业", 0.8,
         {{"日常用品", 0.9}, {"水电燃气", 0.7}, {"房租房贷", 0.6}, {"物业管理", 0.4},
          {"维修保养", 0.3}, {"家具家电", 0.2}}},
        {"行车交通", 0.8,
         {{"公交地铁", 0.8}, {"打车租车", 0.6}, {"加油充电", 0.6}, {"停车过路", 0.4},
          {"车辆保养", 0.2}, {"车辆保险", 0.1}}},
        {"交流通讯", 0.6,
         {{"手机话费", 0.7}, {"宽带上网", 0.5}, {"座机电话", 0.1}, {"邮寄快递", 0.3}}},
        {"休闲娱乐", 0.5,
         {{"运动健身", 0.4}, {"朋友聚会", 0.5}, {"旅游度假", 0.3}, {"电影演出", 0.3},
          {"宠物花草", 0.2}}},
        {"学习进修", 0.4,
         {{"书报杂志", 0.4}, {"培训进修", 0.3}, {"学杂费用", 0.3}, {"文具用品", 0.2},
          {"数码装备", 0.2}}},
        {"人情往来", 0.5,
         {{"送礼请客", 0.5}, {"孝敬长辈", 0.4}, {"红包礼金", 0.5}, {"慈善捐助", 0.1}}},
        {"医疗保健", 0.4,
         {{"药品费用", 0.5}, {"门诊挂号", 0.4}, {"住院治疗", 0.1}, {"体检费用", 0.2},
          {"保健用品", 0.2}}},
        {"金融保险", 0.3,
         {{"银行手续", 0.2}, {"保险费用", 0.3}, {"投资亏损", 0.1}, {"利息支出", 0.2},
          {"各项税费", 0.2}}},
        {"其他杂项", 0.2, {{"其他支出", 0.3}, {"意外丢失", 0.1}, {"烂帐损失", 0.1}}},
    };
}

// Income items (type SR), coded the same way: 职业收入 becomes SR_01 and its 工资收入 SR_0101.
std::vector<FinanceGroup> incomeTree()
{
    return {
        {"职业收入", 1.0,
         {{"工资收入", 1.0}, {"奖金收入", 0.7}, {"加班收入", 0.5}, {"兼职收入", 0.4},
          {"经营所得", 0.3}}},
        {"投资收入", 0.6,
         {{"利息收入", 0.6}, {"股票基金", 0.4}, {"理财收益", 0.4}, {"租金收入", 0.3}}},
        {"人情收入", 0.5, {{"礼金收入", 0.5}, {"红包收入", 0.4}, {"亲友资助", 0.2}}},
        {"补贴报销", 0.4, {{"福利补贴", 0.4}, {"报销款项", 0.4}, {"退税返还", 0.1}}},
        {"其他收入", 0.3,
         {{"中奖收入", 0.1}, {"退款返现", 0.3}, {"二手转让", 0.2}, {"意外来钱", 0.1}}},
    };
}

// ------------------------------------------------------- grid columns

// Placeholders of the ledger columns: {t} the table's column prefix
// ("payout"/"income"), {w} its word ("支出"/"收入").
struct GridColumn {
    // Name of the list's field after placeholders are filled; the ledger table's use them, the
    // fixed tables' do not.
    const char* field;
    const char* title;
    int width;
    // False writes display_flag 0 and sort position 0.
    bool shown;
};

// Expanded once per ledger module: for the payout grids "{t}_amt" becomes "payout_amt" and "{w}金额"
// becomes "支出金额".
const GridColumn kLedgerColumns[] = {
    {"{t}_no", "{w}编号", 75, true},
    {"create_date", "录入时间", 140, true},
    {"{t}_date", "{w}日期", 90, true},
    {"weekDay", "星期", 60, true},
    {"full_item_name", "{w}科目", 180, true},
    {"{t}_amt", "{w}金额", 80, true},
    {"finance_way_name", "财务方式", 80, true},
    {"member_name", "{w}对象", 90, true},
    {"account_name", "用户", 90, true},
    {"{t}_remark", "备注", 200, true},
    {"{t}_item_cd", "科目编号", 90, false},
};

struct LedgerGrid {
    const char* table;
    const char* prefix;
    const char* word;
    // Each module gets its own full copy of the columns, so the two windows keep separate layouts.
    const char* modules[2]; // the ledger window and the query window
};

// Two tables times two modules give four ledger grids of eleven rows each.
const LedgerGrid kLedgerGrids[] = {
    {"T_PAYOUT", "payout", "支出", {"4", "6"}},
    {"T_INCOME", "income", "收入", {"3", "5"}},
};

// Shared by both bank modules in kFixedGrids.
const GridColumn kBankColumns[] = {
    {"bank_no", "编号", 75, true},
    {"operate_date", "操作日期", 90, true},
    {"bank_name", "银行名称", 120, true},
    {"card_no", "卡号码", 150, true},
    {"member_name", "持卡人", 80, true},
    {"operate_type_name", "操作类型", 80, true},
    {"amt", "金额", 80, true},
    {"obj_name", "财务对象", 80, true},
    {"remark", "备注", 200, true},
    {"create_date", "录入日期", 90, false},
};

const GridColumn kBudgetColumns[] = {
    {"budget_cd", "预算编号", 75, true},
    {"item_name", "预算科目", 120, true},
    {"cyc_name", "预算周期", 70, true},
    {"obj_name", "预算对象", 80, true},
    {"budget_amt", "预算金额", 80, true},
    {"curr_amt", "实际金额", 80, true},
    {"over_amt", "超支金额", 80, true},
    {"over_rate", "超支比例", 80, true},
    {"warn_flag_name", "是否预警", 70, true},
    {"enabled_flag_name", "是否启用", 70, true},
    {"create_date", "创建时间", 140, true},
    {"remark", "备注", 200, true},
    {"item_cd", "科目编号", 90, false},
};

const GridColumn kDebtColumns[] = {
    {"debt_no", "债务编号", 80, true},
    {"debt_name", "债务名称", 120, true},
    {"debt_type_name", "债务类型", 70, true},
    {"debt_date", "债务日期", 90, true},
    {"debt_amt", "债务金额", 80, true},
    {"member_name", "债务对象", 80, true},
    {"debt_status_name", "状态", 60, true},
    {"create_date", "录入时间", 140, true},
    {"remark", "备注", 200, true},
    {"debt_type_cd", "类型编号", 80, false},
    {"obj_cd", "对象编号", 80, false},
};

const GridColumn kDebtRelationColumns[] = {
    {"main_debt_no", "债务编号", 80, true},
    {"main_debt_name", "债务名称", 120, true},
    {"main_debt_type_name", "债务类型", 70, true},
    {"main_debt_amt", "债务金额", 80, true},
    {"main_debt_date", "债务日期", 90, true},
    {"second_debt_no", "还款编号", 80, true},
    {"second_debt_name", "还款名称", 120, true},
    {"second_debt_type_name", "还款类型", 70, true},
    {"second_debt_amt", "还款金额", 80, true},
    {"second_debt_date", "还款日期", 90, true},
    {"main_debt_type_cd", "债务类型编号", 90, false},
    {"second_debt_type_cd", "还款类型编号", 90, false},
};

// Columns without placeholders, used as they stand; the span views the static arrays above, which
// outlive every use.
struct FixedGrid {
    const char* table;
    const char* module;
    std::span<const GridColumn> columns;
};

const FixedGrid kFixedGrids[] = {
    {"T_BANK", "13", kBankColumns},
    {"T_BANK", "14", kBankColumns},
    {"T_SYS_FINACE_BUDGET", "100", kBudgetColumns},
    {"T_DEBT", "101", kDebtColumns},
    {"T_DEBT_RELATION", "102", kDebtRelationColumns},
};

// ---------------------------------------------------------------- writers

QString text(const char* utf8)
{
    // Every constant string here is UTF-8 text, hence one conversion for all of them.
    return QString::fromUtf8(utf8);
}

// Holds a reference to the Database, so it must not outlive it; each method is one parameterized
// insert.
class SeedWriter {
public:
    explicit SeedWriter(Database& db) : db_(db) {}

    void itemType(const QString& type, const QString& name)
    {
        db_.exec(QStringLiteral("insert into t_sys_item_type (item_type_cd, item_type_name) "
                                "values (:p1, :p2)"),
                 {{"p1", type}, {"p2", name}});
    }

    // Shipped items carry no creation time: they were not entered today,
    // whatever day the book was made.
    void item(const QString& code, const QString& name, const QString& parent,
              const QString& type, double weight)
    {
        db_.exec(QStringLiteral(
                     "insert into t_sys_item (item_cd, item_name, parent_item_cd, item_type_cd, "
                     "max_value, sort_height, item_remark, create_date, enable_flag) "
                     "values (:p1, :p2, :p3, :p4, 0, :p5, '', null, 1)"),
                 {{"p1", code}, {"p2", name}, {"p3", parent}, {"p4", type}, {"p5", weight}});
    }

    // The counter from which the next code or number of that prefix is drawn:
    // the last value handed out.
    void sequence(const QString& prefix, int lastValue)
    {
        // Seeds a counter with the last value already used, so the next number drawn from it
        // follows the shipped rows.
        db_.exec(QStringLiteral("insert into t_sys_seq (seq_type, curr_value) values (:p1, :p2)"),
                 {{"p1", prefix}, {"p2", lastValue}});
    }

    void field(const QString& table, const QString& module, const QString& fieldName,
               const QString& title, int width, bool shown, int sort)
    {
        // The flag is stored as the integer 1 or 0.
        db_.exec(QStringLiteral(
                     "insert into t_sys_field (table_name, module_cd, field_name, display_name, "
                     "column_width, display_flag, sort) values (:p1, :p2, :p3, :p4, :p5, :p6, :p7)"),
                 {{"p1", table},
                  {"p2", module},
                  {"p3", fieldName},
                  {"p4", title},
                  {"p5", width},
                  {"p6", shown ? 1 : 0},
                  {"p7", sort}});
    }

    // For the inserts the writer has no method for: the account and the backup schedule.
    Database& db() { return db_; }

private:
    Database& db_;
};

// A type not listed in kFamilies is taken as Root, so its values would be placed under a root item
// of that code.
RootKind rootKindOf(const QString& type)
{
    for (const CodeFamily& family : kFamilies) {
        if (type == QLatin1String(family.type))
            return family.root;
    }
    return RootKind::Root;
}

// The account code and name are the constants also written as the ZH value; the password comes
// only as the hash the caller gives.
void insertAccount(SeedWriter& out, const QString& passwordHash)
{
    out.db().exec(QStringLiteral("insert into t_sys_account (account_cd, account_name, account_pwd) "
                                 "values (:p1, :p2, :p3)"),
                  {{"p1", text(kSystemAccount)},
                   {"p2", text(kSystemAccountName)},
                   {"p3", passwordHash}});
}

// Family rows go in first, so each Root family's root item is there under parent "0" before its
// values name it as their parent.
void insertCodeFamilies(SeedWriter& out)
{
    for (const CodeFamily& family : kFamilies) {
        out.itemType(text(family.type), text(family.name));
        if (family.root == RootKind::Root)
            out.item(text(family.type), text(family.name), QStringLiteral("0"), text(family.type), 0);
    }
    for (const CodeValue& value : kCodeValues) {
        const QString code = text(value.code);
        // section() with 0, 0 keeps the text before the first "_"; a code without "_" would be its
        // own family.
        const QString type = code.section(QLatin1Char('_'), 0, 0);
        // Flat values hang under "0" like roots, e.g. XB_01 and ZQ_03; values of a Root family,
        // such as CWFS_01, hang under "CWFS".
        const QString parent = rootKindOf(type) == RootKind::Root ? type : QStringLiteral("0");
        out.item(code, text(value.name), parent, type, value.weight);
    }
}

// Codes follow the item editor's scheme: type + "_" + two digits below the
// root, parent code + two digits below that. The counters are set to the
// serials used, so items added later continue the numbering.
void insertFinanceTree(SeedWriter& out, const QString& type, const std::vector<FinanceGroup>& tree)
{
    // Zero-pads to two digits: 3 gives "03", 12 gives "12"; a 100th entry would give three digits
    // and break the two-digit scheme.
    const auto serial = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const QString firstLevelPrefix = type + QLatin1Char('_');
    int groupNo = 0;
    for (const FinanceGroup& group : tree) {
        // The first expense group gets ZC_01, and its third child ZC_0103, the group code followed
        // by the child's serial.
        const QString groupCode = firstLevelPrefix + serial(++groupNo);
        out.item(groupCode, text(group.name), type, type, group.weight);
        int childNo = 0;
        for (const FinanceItem& child : group.children)
            out.item(groupCode + serial(++childNo), text(child.name), groupCode, type, child.weight);
        // The group's counter ends at its child count, e.g. 食品酒水 has six children, so the counter
        // ZC_01 holds 6.
        out.sequence(groupCode, childNo);
    }
    // Counter of first-level codes: "ZC_" ends at 11 groups and "SR_" at 5.
    out.sequence(firstLevelPrefix, groupNo);
}

// The one backup schedule, as the settings dialog writes it: monthly from
// today, so the first copy is made a month after installation.
void insertBackupSchedule(SeedWriter& out, const QDateTime& now)
{
    // Begin and last-run dates are today, so the monthly cycle is counted from the day the book is
    // made.
    const QString today = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    // The creation time is today's midnight in 'yyyy-MM-dd HH:mm:ss', the date-time form the
    // tables store.
    const QString midnight =
        QDateTime(now.date(), QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The schedule is of type JH_02 with cycle unit ZQ_03, open until 2999-12-31, with status
    // ZT_01, owned by the system account, carrying no item or amount.
    out.db().exec(
        QStringLiteral(
            "insert into t_sys_autoer (autoer_no, autoer_name, item_cd, item_type_cd, create_date, "
            "begin_date, end_date, lately_date, lately_status, cyc_unit, cyc_days, run_days, "
            "pause_days, autoer_status, account_cd, amt, obj_cd, remark, autoer_type_cd, "
            "finance_way_cd) values (:p1, :p2, '', '', :p3, :p4, '2999-12-31', :p4, 'ZT_01', "
            "'ZQ_03', 1, 1, 0, 'ZT_01', :p5, 0, '', '', 'JH_02', '')"),
        {{"p1", QStringLiteral("JH1")},
         {"p2", QStringLiteral("数据库备份")},
         {"p3", midnight},
         {"p4", today},
         {"p5", text(kSystemAccount)}});
    // The JH counter starts at 1, the serial of the "JH1" row just written, so the next schedule
    // continues from there.
    out.sequence(QStringLiteral("JH"), 1);
}

void insertGridColumns(SeedWriter& out, const QString& table, const QString& module,
                       std::span<const GridColumn> columns, const QString& prefix = {},
                       const QString& word = {})
{
    // With the empty defaults of the fixed grids both placeholders become "", and their patterns,
    // which contain none, pass unchanged.
    const auto fill = [&](const char* pattern) {
        return text(pattern)
            .replace(QLatin1String("{t}"), prefix)
            .replace(QLatin1String("{w}"), word);
    };
    // Shown columns are numbered 1, 2, … in array order, and hidden ones get 0: the ledger's ten
    // shown columns take 1 to 10, and its item code column 0.
    int position = 0;
    for (const GridColumn& column : columns) {
        out.field(table, module, fill(column.field), fill(column.title), column.width,
                  column.shown, column.shown ? ++position : 0);
    }
}

// Table names are written in upper case, the form the grids' rows are stored under.
void insertGridSettings(SeedWriter& out)
{
    for (const LedgerGrid& grid : kLedgerGrids) {
        for (const char* module : grid.modules)
            insertGridColumns(out, text(grid.table), text(module), kLedgerColumns,
                              text(grid.prefix), text(grid.word));
    }
    for (const FixedGrid& grid : kFixedGrids)
        insertGridColumns(out, text(grid.table), text(grid.module), grid.columns);
}

} // namespace

// All seeding runs in one transaction committed at the end. Code families come before the item
// trees, as the roots SR and ZC that the groups name as parents are made by insertCodeFamilies.
void insertSeedRows(Database& db, const QString& initialPasswordHash, const QDateTime& now)
{
    Transaction tx(db);
    SeedWriter out(db);
    insertAccount(out, initialPasswordHash);
    insertCodeFamilies(out);
    insertFinanceTree(out, QStringLiteral("ZC"), expenditureTree());
    insertFinanceTree(out, QStringLiteral("SR"), incomeTree());
    insertBackupSchedule(out, now);
    insertGridSettings(out);
    tx.commit();
}

} // namespace velkin
