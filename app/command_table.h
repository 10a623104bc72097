#pragma once

#include "ui/command_ids.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velkin {

// What running a command involves besides its opener.
struct Command {
    QString actionId;
    QString hitKey;        // usage-hit key under module "1"; empty records nothing
    bool withInit = false; // a child window runs its init after creation
};

// The command of an action; nullptr for an action that has no menu command.
const Command* findCommand(const QString& actionId);

// One entry of the menu bar, in display order. `menuPath` names the menus
// above the entry, the top-level menu first. An empty actionId with an
// empty caption is a separator.
struct MenuEntry {
    QStringList menuPath;
    QString caption;
    QString actionId;
    bool checkable = false; // one of a group of which one is checked (skins)
};
const QList<MenuEntry>& menuEntries();

// Caption of the window menu, to which the list of open child windows is
// appended.
QString windowMenuCaption();

// Toolbar, left to right. Clicking a button runs its action; a button with a
// drop-down list shows these entries beside it.
struct ToolbarEntry {
    QString caption;
    QString actionId;
};
struct ToolbarButton {
    QString caption;
    QString actionId;
    QString iconName;       // freedesktop icon name
    bool recordsHit = true; // false: the click records no usage hit
    QList<ToolbarEntry> dropDown;
};
const QList<ToolbarButton>& toolbarButtons();

// The command that [frmWhenStart] frmWhenStart opens after login; empty for
// none ("系统主界面" and unknown texts).
QString startWindowAction(const QString& frmWhenStart);

} // namespace velkin
