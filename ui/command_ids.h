/*
 * Declares the string keys through which the main window and later windows register and look up
 * commands, grouped under the menu they belong to, followed by keys for start-up and exit steps
 * that other subsystems may supply. Lookups compare the string values, not the C++ names, so two
 * constants with equal values would be one command. Several values do not follow their names, for
 * example budget is "finace_budget" and restoreBackup is "reset", so code must refer to the
 * constants rather than build a string from a name.
 */
#pragma once

#include <QString>

namespace velkin {

// Identifiers of the main window's commands. Windows that arrive later
// register their opener under these (WindowRegistry); a command nobody has
// registered is shown disabled.
namespace action {
// 【文件】 and 【窗口】: handled by the main window itself.
inline const QString closeCurrent = QStringLiteral("close_current");
inline const QString closeAll = QStringLiteral("close_all");
// The value is "exit", not the name; the main window handles it together with the close and
// arrange commands above.
inline const QString exitSystem = QStringLiteral("exit");
inline const QString cascade = QStringLiteral("cascade");
inline const QString tileHorizontal = QStringLiteral("tile_horizontal");
inline const QString tileVertical = QStringLiteral("tile_vertical");
// One key per skin number, built on each call: skin(3) gives "skin_3". Nothing here limits which
// numbers are valid.
inline QString skin(int number) { return QStringLiteral("skin_%1").arg(number); }

// 【财务管理】
inline const QString payout = QStringLiteral("payout");
inline const QString income = QStringLiteral("income");
// The value differs from the name, so a registration that spells out the string instead of using
// this constant would not match.
inline const QString budget = QStringLiteral("finace_budget");
inline const QString debt = QStringLiteral("debt");
// Keyed "debt_rela"; separate from debt, so the two can be registered by different windows.
inline const QString debtRelation = QStringLiteral("debt_rela");
inline const QString bank = QStringLiteral("bank");
inline const QString transfer = QStringLiteral("transfer");
inline const QString importStatement = QStringLiteral("import_statement");
inline const QString importHistory = QStringLiteral("import_history");
inline const QString recycleBin = QStringLiteral("recycle_bin");
// 【财务查询】
inline const QString payoutQuery = QStringLiteral("payout_qry");
inline const QString incomeQuery = QStringLiteral("income_qry");
inline const QString bankQuery = QStringLiteral("bank_qry");
inline const QString transferQuery = QStringLiteral("transfer_qry");
// 【统计分析】
inline const QString warnResult = QStringLiteral("warn_result");
// The date, item and object analyses of payouts are each their own command, separate from the
// plain analysePayout key below.
inline const QString analysePayoutByDate = QStringLiteral("analysepayout_by_date");
inline const QString analysePayoutByItem = QStringLiteral("analysepayout_by_item");
inline const QString analysePayoutByObj = QStringLiteral("analysepayout_by_obj");
inline const QString analysePayout = QStringLiteral("analysepayout");
inline const QString analyseIncomeByDate = QStringLiteral("analyseincome_by_date");
inline const QString analyseIncomeByItem = QStringLiteral("analyseincome_by_item");
inline const QString analyseIncomeByObj = QStringLiteral("analyseincome_by_obj");
inline const QString analyseIncome = QStringLiteral("analyseincome");
inline const QString balanceDay = QStringLiteral("analyse_balance_day");
// The monthly balance uses "analyse_balance" with no suffix, while the daily one adds "_day".
inline const QString balanceMonth = QStringLiteral("analyse_balance");
inline const QString analyseBank = QStringLiteral("analysebank");
inline const QString autoerResult = QStringLiteral("autoer_result");
// 【设置】
inline const QString configure = QStringLiteral("configure");
inline const QString customToolbar = QStringLiteral("custom_toolbar");
inline const QString financeInitAmount = QStringLiteral("finance_ini_amt");
inline const QString item = QStringLiteral("item");
inline const QString family = QStringLiteral("family");
inline const QString bankResource = QStringLiteral("bank_res");
inline const QString backup = QStringLiteral("backup");
// Keyed "reset", not a restore-style name.
inline const QString restoreBackup = QStringLiteral("reset");
inline const QString account = QStringLiteral("account");
// 【向导】
inline const QString warn = QStringLiteral("warn");
inline const QString autoer = QStringLiteral("autoer");
// 【系统工具】
inline const QString diary = QStringLiteral("diary");
inline const QString tools = QStringLiteral("tools");
// The two tool groups are distinct keys, so each can have its own opener or be shown disabled
// alone.
inline const QString toolsGroup1 = QStringLiteral("tools_group_1");
inline const QString toolsGroup2 = QStringLiteral("tools_group_2");
inline const QString healthSelfTest = QStringLiteral("health_self_test");
inline const QString shortcutDesktop = QStringLiteral("shortcut_desktop");
inline const QString shortcutQuickLaunch = QStringLiteral("shortcut_quick_launch");
inline const QString shortcutProgramMenu = QStringLiteral("shortcut_program_menu");
// Each game is a separate command; one that is never registered stays disabled without affecting
// the others.
inline const QString gameHearts = QStringLiteral("game_hearts");
inline const QString gameSpider = QStringLiteral("game_spider");
inline const QString gameSolitaire = QStringLiteral("game_solitaire");
inline const QString gameFreeCell = QStringLiteral("game_freecell");
inline const QString gameMines = QStringLiteral("game_mines");
// 【帮助】 and the toolbar's download button.
inline const QString welcome = QStringLiteral("welcome");
inline const QString helpTopics = QStringLiteral("help_topics");
inline const QString about = QStringLiteral("about");
inline const QString contactAuthor = QStringLiteral("contact_author");
// onlineUpgrade and downloadPage are distinct keys even though both concern getting a new release.
inline const QString onlineUpgrade = QStringLiteral("online_upgrade");
inline const QString downloadPage = QStringLiteral("download_page");

// Steps of start-up and exit that other subsystems provide; run when
// registered, skipped otherwise.
inline const QString firstRunSetup = QStringLiteral("first_run_setup");     // modal, first login
inline const QString startupSchedules = QStringLiteral("startup_schedules"); // after login
inline const QString monthlyPostingAnalysis = QStringLiteral("monthly_posting_analysis"); // 1st of month
inline const QString exitSchedules = QStringLiteral("exit_schedules");       // during exit
// Distinct from warn and autoer, so what the welcome window offers and what the 【向导】 menu offers
// can be registered independently.
inline const QString warnWizard = QStringLiteral("warn_wizard");             // welcome window
inline const QString autoerWizard = QStringLiteral("autoer_wizard");         // welcome window
} // namespace action

} // namespace velkin
