#pragma once

#include <QString>
#include <QStringList>

namespace velkin {

// Launchers (freedesktop .desktop files) for the program.

// Writes a launcher for `target` with its arguments, a description and an
// icon as `linkFile`, replacing an existing one; the working folder is the
// target's. False, writing nothing, when the name does not end in
// ".desktop" or the folder does not exist.
bool CreateLink(const QString& target, const QStringList& arguments, const QString& description,
                const QString& linkFile, const QString& iconPath);

// The user's desktop folders that exist: the one xdg-user-dir names and the
// English and Chinese default names, each once.
QStringList desktopFolders();

// Where launchers for the applications menu and the panels' launchers live:
// $XDG_DATA_HOME/applications (default ~/.local/share/applications).
QString applicationsFolder();

// Where each 创建快捷方式 command puts its launcher. The applications folder
// feeds both the menu and the panels' quick-launch lists, so 快速启动 and
// 程序菜单 write the same launcher there.
enum class ShortcutPlace { Desktop, QuickLaunch, ProgramMenu };

// Creates the launchers of one command; returns the files written.
QStringList createShortcuts(ShortcutPlace place, const QString& target, const QString& iconPath);

} // namespace velkin
