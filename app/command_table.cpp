/*
 * Holds the static description of the main window's commands. It records which action ids have a
 * usage-hit key and an init step, the menu bar entries in display order, the toolbar buttons with
 * their drop-down lists, and the mapping from the saved start-window text to a command. Each list
 * is built once on first use and returned by reference. CommandBars turns the menu and toolbar
 * lists into widgets, while findCommand is consulted when a command runs.
 */
#include "app/command_table.h"

#include "app/skins.h"
#include "data/ini_file.h"

namespace velkin {

namespace {

// The 【】 brackets are part of the captions, and kWindow also serves as the window menu's cache key
// in CommandBars.
const QString kFile = QStringLiteral("【文件】");
const QString kFinance = QStringLiteral("【财务管理】");
const QString kQuery = QStringLiteral("【财务查询】");
const QString kAnalysis = QStringLiteral("【统计分析】");
const QString kSettings = QStringLiteral("【设置】");
const QString kWizards = QStringLiteral("【向导】");
const QString kTools = QStringLiteral("【系统工具】");
const QString kWindow = QStringLiteral("【窗口】");
const QString kHelp = QStringLiteral("【帮助】");

// A function-local static, initialised once on the first call, with thread-safe initialisation in
// C++11, and kept until exit.
const QList<Command>& commands()
{
    // For example, payout has hit key payout_frm_n with withInit true, and budget has
    // finace_budget_frm_n with withInit left false. An empty hitKey, as for importHistory, records
    // no hit. Action ids missing from this table, such as closeAll or the skins, make findCommand
    // return nullptr.
    static const QList<Command> table = {
        {action::payout, QStringLiteral("payout_frm_n"), true},
        {action::income, QStringLiteral("income_frm_n"), true},
        {action::budget, QStringLiteral("finace_budget_frm_n")},
        {action::debt, QStringLiteral("debt_frm_n")},
        {action::debtRelation, QStringLiteral("debt_rela_frm_n")},
        {action::bank, QStringLiteral("bank_frm_n"), true},
        {action::payoutQuery, QStringLiteral("payout_qry_frm_n"), true},
        {action::incomeQuery, QStringLiteral("income_qry_frm_n"), true},
        {action::bankQuery, QStringLiteral("bank_qry_frm_n"), true},
        {action::warnResult, QStringLiteral("warn_result_frm_n"), true},
        {action::analysePayoutByDate, QStringLiteral("analysepayout_by_date_frm_n"), true},
        {action::analysePayoutByItem, QStringLiteral("analysepayout_by_item_frm_n"), true},
        {action::analysePayoutByObj, QStringLiteral("analysepayout_by_obj_frm_n"), true},
        {action::analysePayout, QStringLiteral("analysepayout_frm_n"), true},
        {action::analyseIncomeByDate, QStringLiteral("analyseincome_by_date_frm_n"), true},
        {action::analyseIncomeByItem, QStringLiteral("analyseincome_by_item_frm_n"), true},
        {action::analyseIncomeByObj, QStringLiteral("analyseincome_by_obj_frm_n"), true},
        {action::analyseIncome, QStringLiteral("analyseincome_frm_n"), true},
        {action::balanceDay, QStringLiteral("analyse_balance_day_frm_n")},
        {action::balanceMonth, QStringLiteral("analyse_balance_frm_n")},
        {action::analyseBank, QStringLiteral("analysebank_frm_n"), true},
        {action::autoerResult, QStringLiteral("autoer_result_frm_n")},
        {action::configure, QStringLiteral("configure_frm_n")},
        {action::importStatement, QStringLiteral("import_frm_n")},
        {action::importHistory, QString(), true},
        {action::recycleBin, QString(), true},
        {action::financeInitAmount, QStringLiteral("finance_int_amt_frm_n")},
        {action::item, QStringLiteral("N45"), true},
        {action::family, QStringLiteral("N65"), true},
        {action::bankResource, QString(), true},
        {action::warn, QStringLiteral("n30"), true},
        {action::autoer, QStringLiteral("n31"), true},
        {action::diary, QStringLiteral("diary_frm_n")},
        {action::tools, QStringLiteral("n90")},
        {action::toolsGroup1, QStringLiteral("tool_frm_1_n")},
        {action::toolsGroup2, QStringLiteral("tool_frm_2_n")},
    };
    return table;
}

MenuEntry separator(const QStringList& path)
{
    // An empty caption and an empty actionId mark a separator, which CommandBars adds to the menu
    // named by path.
    return {path, QString(), QString()};
}

// Each submenu caption is held once in a local, so every entry of a submenu carries the identical
// path and lands in the same cached menu.
QList<MenuEntry> buildMenuEntries()
{
    const QString debtMenu = QStringLiteral("债务管理");
    const QString savingsMenu = QStringLiteral("存蓄账务管理");
    const QString savingsQueryMenu = QStringLiteral("存蓄账务查询");
    const QString payoutAnalysis = QStringLiteral("支出分析");
    const QString incomeAnalysis = QStringLiteral("收入分析");
    const QString toolbox = QStringLiteral("生活百宝箱");
    const QString shortcuts = QStringLiteral("创建快捷方式");
    const QString games = QStringLiteral("系统游戏");
    const QString looks = QStringLiteral("界面风格");

    // This order fixes the order of menus and items: CommandBars creates a menu the first time its
    // path appears, so 【文件】 comes first on the menu bar. The two 综合分析 items sit under different
    // submenus, so their paths, and therefore their menus, differ.
    QList<MenuEntry> m = {
        {{kFile}, QStringLiteral("关闭当前窗口"), action::closeCurrent},
        {{kFile}, QStringLiteral("关闭所有窗口"), action::closeAll},
        separator({kFile}),
        {{kFile}, QStringLiteral("退出系统"), action::exitSystem},

        {{kFinance}, QStringLiteral("支出账务管理"), action::payout},
        {{kFinance}, QStringLiteral("收入账务管理"), action::income},
        {{kFinance}, QStringLiteral("导入账单"), action::importStatement},
        {{kFinance}, QStringLiteral("导入记录"), action::importHistory},
        {{kFinance}, QStringLiteral("回收站"), action::recycleBin},
        {{kFinance}, QStringLiteral("财务预算管理"), action::budget},
        separator({kFinance}),
        {{kFinance, debtMenu}, QStringLiteral("债务基本信息管理"), action::debt},
        {{kFinance, debtMenu}, QStringLiteral("债务关系管理"), action::debtRelation},
        {{kFinance, savingsMenu}, QStringLiteral("银行账务管理"), action::bank},
        {{kFinance, savingsMenu}, QStringLiteral("转账管理"), action::transfer},

        {{kQuery}, QStringLiteral("支出账务查询"), action::payoutQuery},
        {{kQuery}, QStringLiteral("收入账务查询"), action::incomeQuery},
        {{kQuery, savingsQueryMenu}, QStringLiteral("银行账务数据查询"), action::bankQuery},
        {{kQuery, savingsQueryMenu}, QStringLiteral("转账数据查询"), action::transferQuery},

        {{kAnalysis}, QStringLiteral("财务预警分析"), action::warnResult},
        separator({kAnalysis}),
        {{kAnalysis, payoutAnalysis}, QStringLiteral("按时间分析"), action::analysePayoutByDate},
        {{kAnalysis, payoutAnalysis}, QStringLiteral("按科目分析"), action::analysePayoutByItem},
        {{kAnalysis, payoutAnalysis}, QStringLiteral("按支出对象分析"), action::analysePayoutByObj},
        {{kAnalysis, payoutAnalysis}, QStringLiteral("综合分析"), action::analysePayout},
        {{kAnalysis, incomeAnalysis}, QStringLiteral("按时间分析"), action::analyseIncomeByDate},
        {{kAnalysis, incomeAnalysis}, QStringLiteral("按科目分析"), action::analyseIncomeByItem},
        {{kAnalysis, incomeAnalysis}, QStringLiteral("按收入人分析"), action::analyseIncomeByObj},
        {{kAnalysis, incomeAnalysis}, QStringLiteral("综合分析"), action::analyseIncome},
        {{kAnalysis}, QStringLiteral("日收支平衡统计"), action::balanceDay},
        {{kAnalysis}, QStringLiteral("月收支平衡统计"), action::balanceMonth},
        {{kAnalysis}, QStringLiteral("银行存蓄综合分析"), action::analyseBank},
        separator({kAnalysis}),
        {{kAnalysis}, QStringLiteral("自动记账智能分析"), action::autoerResult},

        {{kSettings}, QStringLiteral("系统设置"), action::configure},
        {{kSettings}, QStringLiteral("自定义工具栏...."), action::customToolbar},
        separator({kSettings}),
        {{kSettings}, QStringLiteral("财务初始金额设置"), action::financeInitAmount},
        {{kSettings}, QStringLiteral("财务科目编辑"), action::item},
        {{kSettings}, QStringLiteral("家庭成员编辑"), action::family},
        {{kSettings}, QStringLiteral("帐户资料编辑"), action::bankResource},
        separator({kSettings}),
        {{kSettings}, QStringLiteral("数据备份"), action::backup},
        {{kSettings}, QStringLiteral("数据还原"), action::restoreBackup},
        separator({kSettings}),
        {{kSettings}, QStringLiteral("用户管理"), action::account},

        {{kWizards}, QStringLiteral("财务预警设置向导"), action::warn},
        {{kWizards}, QStringLiteral("录入任务计划向导"), action::autoer},

        {{kTools}, QStringLiteral("家庭记事本"), action::diary},
        {{kTools, toolbox}, QStringLiteral("家庭小工具"), action::toolsGroup1},
        {{kTools, toolbox}, QStringLiteral("家庭财务诊断"), action::toolsGroup2},
        {{kTools, toolbox}, QStringLiteral("家庭疾病自测"), action::healthSelfTest},
        separator({kTools}),
        {{kTools, shortcuts}, QStringLiteral("桌面快捷方式"), action::shortcutDesktop},
        {{kTools, shortcuts}, QStringLiteral("快速启动"), action::shortcutQuickLaunch},
        {{kTools, shortcuts}, QStringLiteral("程序菜单"), action::shortcutProgramMenu},
        {{kTools, games}, QStringLiteral("红心大战"), action::gameHearts},
        {{kTools, games}, QStringLiteral("蜘蛛纸牌"), action::gameSpider},
        {{kTools, games}, QStringLiteral("纸牌"), action::gameSolitaire},
        {{kTools, games}, QStringLiteral("空档接龙"), action::gameFreeCell},
        {{kTools, games}, QStringLiteral("扫雷"), action::gameMines},

        {{kWindow}, QStringLiteral("层叠窗口"), action::cascade},
        {{kWindow}, QStringLiteral("横向平铺"), action::tileHorizontal},
        {{kWindow}, QStringLiteral("纵向平铺"), action::tileVertical},
        separator({kWindow}),
    };
    // Adds one checkable entry per look, in skinMenuOrder's order, under 【窗口】/界面风格 after the
    // separator; the checkable flag puts each one into the exclusive skin group.
    for (int number : skinMenuOrder())
        m.append({{kWindow, looks}, skinName(number), action::skin(number), true});

    // Help is appended after the looks, so it becomes the last top-level menu.
    m.append({{kHelp}, QStringLiteral("欢迎屏幕"), action::welcome});
    m.append({{kHelp}, QStringLiteral("帮助主题"), action::helpTopics});
    m.append({{kHelp}, QStringLiteral("关于..."), action::about});
    m.append(separator({kHelp}));
    m.append({{kHelp}, QStringLiteral("联系作者"), action::contactAuthor});
    m.append({{kHelp}, QStringLiteral("在线升级"), action::onlineUpgrade});
    return m;
}

QList<ToolbarButton> buildToolbar()
{
    // Each button lists its caption, the action its own click runs, a freedesktop icon name,
    // whether that click records a hit, and its drop-down entries. 账务录入 runs payout and also lists
    // it first among its entries. 系统设置 is the only button whose click records no hit, and 在线升级
    // runs downloadPage rather than the menu's onlineUpgrade.
    return {
        {QStringLiteral("账务录入"), action::payout, QStringLiteral("accessories-text-editor"), true,
         {{QStringLiteral("支出录入"), action::payout},
          {QStringLiteral("收入录入"), action::income},
          {QStringLiteral("银行存蓄录入"), action::bank},
          {QStringLiteral("导入账单"), action::importStatement}}},
        {QStringLiteral("账务预警"), action::warnResult, QStringLiteral("dialog-warning"), true,
         {{QStringLiteral("帐务预警结果"), action::warnResult},
          {QStringLiteral("帐务预警设置"), action::warn}}},
        {QStringLiteral("预警设置"), action::warn, QStringLiteral("preferences-system-notifications"),
         true, {}},
        {QStringLiteral("自动记账"), action::autoer, QStringLiteral("appointment-new"), true,
         {{QStringLiteral("自动记帐设置"), action::autoer},
          {QStringLiteral("自动记帐职能分析"), action::autoerResult}}},
        {QStringLiteral("账务查询"), action::payoutQuery, QStringLiteral("system-search"), true,
         {{QStringLiteral("支出检索"), action::payoutQuery},
          {QStringLiteral("收入检索"), action::incomeQuery},
          {QStringLiteral("银行存蓄检索"), action::bankQuery}}},
        {QStringLiteral("账务分析"), action::analysePayout, QStringLiteral("x-office-spreadsheet"), true,
         {{QStringLiteral("支出统计分析"), action::analysePayout},
          {QStringLiteral("收入统计分析"), action::analyseIncome},
          {QStringLiteral("银行存蓄统计分析"), action::analyseBank}}},
        {QStringLiteral("收支平衡"), action::balanceMonth, QStringLiteral("accessories-calculator"), true,
         {{QStringLiteral("月收支平衡"), action::balanceMonth},
          {QStringLiteral("日收支平衡"), action::balanceDay}}},
        {QStringLiteral("科目管理"), action::item, QStringLiteral("document-properties"), true, {}},
        {QStringLiteral("系统设置"), action::configure, QStringLiteral("preferences-system"), false, {}},
        {QStringLiteral("帮助手册"), action::helpTopics, QStringLiteral("help-browser"), true, {}},
        {QStringLiteral("联系作者"), action::contactAuthor, QStringLiteral("mail-message-new"), true, {}},
        {QStringLiteral("在线升级"), action::downloadPage, QStringLiteral("system-software-update"),
         true, {}},
        {QStringLiteral("百 宝 箱"), action::tools, QStringLiteral("applications-utilities"), true,
         {{QStringLiteral("家庭小工具"), action::toolsGroup1},
          {QStringLiteral("家庭财务诊断"), action::toolsGroup2},
          {QStringLiteral("家庭疾病自测"), action::healthSelfTest}}},
        {QStringLiteral("家庭记事"), action::diary, QStringLiteral("x-office-document"), true, {}},
        {QStringLiteral("退出系统"), action::exitSystem, QStringLiteral("application-exit"), true, {}},
    };
}

} // namespace

// A linear scan of the command table; the returned pointer refers into the static table and stays
// valid until exit.
const Command* findCommand(const QString& actionId)
{
    for (const Command& command : commands()) {
        if (command.actionId == actionId)
            return &command;
    }
    return nullptr;
}

const QList<MenuEntry>& menuEntries()
{
    // Built on the first call and reused, so every caller sees the same list and the skin names
    // are read only once.
    static const QList<MenuEntry> entries = buildMenuEntries();
    return entries;
}

QString windowMenuCaption()
{
    // CommandBars looks up the window menu by this caption, which is also its cache key.
    return kWindow;
}

const QList<ToolbarButton>& toolbarButtons()
{
    // Built once, like menuEntries, and shared by every caller.
    static const QList<ToolbarButton> buttons = buildToolbar();
    return buttons;
}

QString startWindowAction(const QString& frmWhenStart)
{
    // Matches the saved frmWhenStart text exactly. For example, "财务支出入账界面" gives action::payout.
    // kMissingValue, which the backup dialog treats like an empty setting, also maps to
    // warnResult, so it behaves like 财务预警结果界面.
    static const QList<QPair<QString, QString>> table = {
        {QStringLiteral("财务预警结果界面"), action::warnResult},
        {kMissingValue, action::warnResult},
        {QStringLiteral("财务支出入账界面"), action::payout},
        {QStringLiteral("财务收入入账界面"), action::income},
        {QStringLiteral("银行存储入账界面"), action::bank},
        {QStringLiteral("生活百宝箱界面"), action::tools},
    };
    for (const auto& [text, id] : table) {
        if (frmWhenStart == text)
            return id;
    }
    return {};
}

} // namespace velkin
