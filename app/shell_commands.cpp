/*
 * Registers the shell's commands with the WindowRegistry. Dialog commands build their dialog on
 * the stack, parented to the main window, and run it with exec(). Plain actions come from small
 * factories that copy their argument into a CommandHandler lambda, so one factory serves several
 * commands. Handlers return nothing: failures reach the user through the context's prompter. The
 * restore command tells the shell afterwards, calling bookReplaced only when the dialog reports a
 * restore.
 */
#include "app/shell_commands.h"

#include "app/about_unt.h"
#include "app/account_unt.h"
#include "app/app_icon.h"
#include "app/backup_unt.h"
#include "app/command_table.h"
#include "app/configure_unt.h"
#include "app/first_set_unt.h"
#include "app/help_manual.h"
#include "app/help_window.h"
#include "app/reset_unt.h"
#include "app/system_games.h"
#include "app/web_links.h"
#include "app/welcome_unt.h"
#include "data/app_context.h"
#include "data/prompter.h"
#include "platform/desktop_shortcuts.h"
#include "platform/html_viewer.h"
#include "ui/open_link.h"
#include "ui/shell_services.h"
#include "ui/window_registry.h"

#include <QCoreApplication>
#include <QUrl>

namespace velkin {

namespace {

// The address is captured by value because the handler runs long after this call returns.
CommandHandler openWebPage(const QString& address)
{
    return [address](ShellServices& shell) { openLink(shell.context().prompter(), QUrl(address)); };
}

// The address is looked up each time the command runs, not at registration; an empty address shows
// kNoWebPage instead of opening a link.
CommandHandler openWebPage(WebPage page)
{
    return [page](ShellServices& shell) {
        const QString address = webPage(shell.context(), page);
        if (address.isEmpty())
            shell.context().prompter().information(kSystemTitle, kNoWebPage);
        else
            openLink(shell.context().prompter(), QUrl(address));
    };
}

// A non-empty result from createShortcuts means success. Otherwise the message names the folders
// that were tried: the desktop folders for Desktop, and the applications folder for both
// QuickLaunch and ProgramMenu. With no folder found at all, a separate message says so.
CommandHandler createLaunchers(ShortcutPlace place)
{
    return [place](ShellServices& shell) {
        const QString program = QCoreApplication::applicationFilePath();
        if (!createShortcuts(place, program, launcherIcon(program, shell.context().appDir())).isEmpty())
            return;
        const QStringList folders =
            place == ShortcutPlace::Desktop ? desktopFolders() : QStringList{applicationsFolder()};
        shell.context().prompter().information(
            kSystemTitle, folders.isEmpty()
                              ? QStringLiteral("没有找到桌面文件夹，无法创建快捷方式。")
                              : QStringLiteral("无法在%1中创建快捷方式，请检查该文件夹是否可以写入。")
                                    .arg(folders.join(QStringLiteral("、"))));
    };
}

// The action id also selects the game, so a single factory serves all five game commands.
CommandHandler startGame(const QString& actionId)
{
    return [actionId](ShellServices& shell) {
        if (!startSystemGame(actionId))
            shell.context().prompter().information(kSystemTitle, QStringLiteral("系统游戏不存在！"));
    };
}

// installHelpManual returns the manual's path, or an empty string when it could not be written;
// the error then names the help folder under appDir.
void openHelp(ShellServices& shell)
{
    const QString manual = installHelpManual(shell.context().appDir());
    if (manual.isEmpty()) {
        shell.context().prompter().error(
            kSystemTitle, QStringLiteral("Unable to write to %1help").arg(shell.context().appDir()));
        return;
    }
    // Without a browser xdg-open would fail out of sight: the program shows
    // the manual itself.
    if (desktopOpensWebPages() && desktopUrlOpener()(QUrl::fromLocalFile(manual)))
        return;
    // Fallback when the desktop cannot open the file: a modal window over the main window shows
    // the manual itself.
    HelpWindow help(shell.context(), manual, shell.mainWindow());
    help.exec();
}

} // namespace

void registerShellCommands(WindowRegistry& registry)
{
    registry.registerDialog(action::account, [](ShellServices& shell) {
        Taccount_frm dialog(shell.context(), shell.mainWindow());
        dialog.exec();
    });
    registry.registerDialog(action::welcome, [](ShellServices& shell) {
        Twelcome_frm dialog(shell, shell.mainWindow());
        dialog.exec();
    });
    registry.registerDialog(action::configure, [](ShellServices& shell) {
        Tconfigure_frm dialog(shell, shell.mainWindow());
        dialog.exec();
    });
    registry.registerDialog(action::firstRunSetup, [](ShellServices& shell) {
        Tfirst_set_frm dialog(shell, shell.mainWindow());
        dialog.exec();
    });
    registry.registerDialog(action::backup, [](ShellServices& shell) {
        Tbackup_frm dialog(shell.context(), shell.mainWindow());
        dialog.exec();
    });
    // bookReplaced runs only after the dialog has closed and only when a restore succeeded; a
    // cancelled or failed restore leaves the shell as it was.
    registry.registerDialog(action::restoreBackup, [](ShellServices& shell) {
        Treset_frm dialog(shell, shell.mainWindow());
        dialog.exec();
        if (dialog.restored())
            shell.bookReplaced();
    });
    registry.registerDialog(action::about, [](ShellServices& shell) {
        Tabout_frm dialog(shell.context(), shell.mainWindow());
        dialog.exec();
    });

    // openHelp needs no argument, so it is registered directly rather than through a factory.
    registry.registerAction(action::helpTopics, openHelp);
    registry.registerAction(action::contactAuthor, openWebPage(WebPage::Project));
    registry.registerAction(action::downloadPage, openWebPage(WebPage::Download));
    registry.registerAction(action::healthSelfTest, openWebPage(kHealthSelfTestPage));

    registry.registerAction(action::shortcutDesktop, createLaunchers(ShortcutPlace::Desktop));
    registry.registerAction(action::shortcutQuickLaunch, createLaunchers(ShortcutPlace::QuickLaunch));
    registry.registerAction(action::shortcutProgramMenu, createLaunchers(ShortcutPlace::ProgramMenu));

    // Each id is registered once, with a handler that starts the matching game.
    for (const QString& game : {action::gameHearts, action::gameSpider, action::gameSolitaire,
                                action::gameFreeCell, action::gameMines})
        registry.registerAction(game, startGame(game));
}

} // namespace velkin
