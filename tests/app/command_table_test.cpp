/*
 * Checks the static tables that build the main window's menus, toolbar and start window.
 * menuEntries() is one flat list in which each entry carries its full menu path, a caption and an
 * action id. The helpers below regroup that list by path and skip entries whose action id is
 * empty. findCommand() gives per-command data such as the usage-hit key and whether the window
 * opens with initialisation. toolbarButtons() lists the buttons with optional drop-downs, and
 * startWindowAction() maps the saved start-window text to an action id.
 */
#include "app/command_table.h"
#include "app/skins.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace velkin;

namespace {

// Takes the first path element of each entry in order of first appearance and drops repeats, so
// each top-level menu appears once although many entries share it.
QStringList topLevelMenus()
{
    QStringList menus;
    for (const MenuEntry& e : menuEntries()) {
        if (!menus.contains(e.menuPath.first()))
            menus << e.menuPath.first();
    }
    return menus;
}

// Matches the whole path exactly, so commands in deeper submenus are left out, and so are entries
// without an action id.
QStringList captionsUnder(const QStringList& path)
{
    QStringList captions;
    for (const MenuEntry& e : menuEntries()) {
        if (e.menuPath == path && !e.actionId.isEmpty())
            captions << e.caption;
    }
    return captions;
}

TEST(MenuEntries, TopLevelMenusInOrder)
{
    EXPECT_EQ(topLevelMenus(),
              (QStringList{QStringLiteral("【文件】"), QStringLiteral("【财务管理】"),
                           QStringLiteral("【财务查询】"), QStringLiteral("【统计分析】"),
                           QStringLiteral("【设置】"), QStringLiteral("【向导】"),
                           QStringLiteral("【系统工具】"), QStringLiteral("【窗口】"),
                           QStringLiteral("【帮助】")}));
    // windowMenuCaption() must give the same text the entries use for that menu.
    EXPECT_EQ(windowMenuCaption(), QStringLiteral("【窗口】"));
}

TEST(MenuEntries, SubmenusHoldTheirCommands)
{
    EXPECT_EQ(captionsUnder({QStringLiteral("【统计分析】"), QStringLiteral("收入分析")}),
              (QStringList{QStringLiteral("按时间分析"), QStringLiteral("按科目分析"),
                           QStringLiteral("按收入人分析"), QStringLiteral("综合分析")}));
    EXPECT_EQ(captionsUnder({QStringLiteral("【系统工具】"), QStringLiteral("系统游戏")}),
              (QStringList{QStringLiteral("红心大战"), QStringLiteral("蜘蛛纸牌"), QStringLiteral("纸牌"),
                           QStringLiteral("空档接龙"), QStringLiteral("扫雷")}));
    EXPECT_EQ(captionsUnder({QStringLiteral("【文件】")}),
              (QStringList{QStringLiteral("关闭当前窗口"), QStringLiteral("关闭所有窗口"),
                           QStringLiteral("退出系统")}));
}

TEST(MenuEntries, LooksMenuListsTheDefaultFirstAndEveryLookOnce)
{
    QList<int> numbers;
    for (const MenuEntry& e : menuEntries()) {
        if (e.menuPath == QStringList{QStringLiteral("【窗口】"), QStringLiteral("界面风格")}) {
            EXPECT_TRUE(e.checkable);
            // mid(5) drops the first five characters of the action id, and toInt() reads the rest
            // as the look number. The default, 4, comes first, then the others in ascending order
            // with 4 not repeated.
            numbers << e.actionId.mid(5).toInt();
        }
    }
    EXPECT_EQ(numbers, (QList<int>{4, 0, 1, 2, 3, 5, 6, 7, 8}));
}

TEST(MenuEntries, EachCommandAppearsOnceInTheMenus)
{
    QSet<QString> seen;
    // Entries without an action id are skipped, so only real commands must be unique.
    for (const MenuEntry& e : menuEntries()) {
        if (e.actionId.isEmpty())
            continue;
        EXPECT_FALSE(seen.contains(e.actionId)) << e.actionId.toStdString();
        seen.insert(e.actionId);
    }
}

TEST(Commands, UsageKeysAndInitFollowTheCommand)
{
    const struct {
        QString id;
        const char* key;
        bool init;
    } cases[] = {
        {action::payout, "payout_frm_n", true},
        {action::budget, "finace_budget_frm_n", false},
        {action::financeInitAmount, "finance_int_amt_frm_n", false},
        {action::item, "N45", true},
        {action::bankResource, "", true},
        {action::warn, "n30", true},
        {action::toolsGroup2, "tool_frm_2_n", false},
    };
    for (const auto& c : cases) {
        // Each case gives the expected usage-hit key, where empty means none, and whether the
        // command opens with initialisation.
        const Command* command = findCommand(c.id);
        ASSERT_NE(command, nullptr) << c.id.toStdString();
        EXPECT_EQ(command->hitKey, QLatin1String(c.key));
        EXPECT_EQ(command->withInit, c.init) << c.id.toStdString();
    }
    // action::account is an action id with no command entry, so the lookup gives null.
    EXPECT_EQ(findCommand(action::account), nullptr);
}

TEST(Toolbar, ButtonsInOrderWithTheirDropDowns)
{
    QStringList captions;
    for (const ToolbarButton& b : toolbarButtons())
        captions << b.caption;
    EXPECT_EQ(captions, (QStringList{QStringLiteral("账务录入"), QStringLiteral("账务预警"),
                                     QStringLiteral("预警设置"), QStringLiteral("自动记账"),
                                     QStringLiteral("账务查询"), QStringLiteral("账务分析"),
                                     QStringLiteral("收支平衡"), QStringLiteral("科目管理"),
                                     QStringLiteral("系统设置"), QStringLiteral("帮助手册"),
                                     QStringLiteral("联系作者"), QStringLiteral("在线升级"),
                                     QStringLiteral("百 宝 箱"), QStringLiteral("家庭记事"),
                                     QStringLiteral("退出系统")}));
    for (const ToolbarButton& b : toolbarButtons()) {
        // Only the settings button records no usage hit.
        EXPECT_EQ(b.recordsHit, b.actionId != action::configure) << b.caption.toStdString();
        // A button with a drop-down runs its first entry when clicked.
        if (!b.dropDown.isEmpty() && b.actionId != action::tools) {
            EXPECT_EQ(b.dropDown.first().actionId, b.actionId) << b.caption.toStdString();
        }
    }
}

TEST(StartWindow, SettingTextChoosesTheCommand)
{
    const struct {
        const char* text;
        QString action;
    } cases[] = {
        {"财务预警结果界面", action::warnResult}, {"99999", action::warnResult},
        {"财务支出入账界面", action::payout},     {"财务收入入账界面", action::income},
        {"银行存储入账界面", action::bank},       {"生活百宝箱界面", action::tools},
        {"系统主界面", QString()},                {"随便什么", QString()},
    };
    // The whole setting text is matched. "99999" also leads to the warning result, while the
    // main-window text and any unknown text give an empty id.
    for (const auto& c : cases)
        EXPECT_EQ(startWindowAction(QString::fromUtf8(c.text)), c.action) << c.text;
}

} // namespace
