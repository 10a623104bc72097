#pragma once

#include <QString>

class QWidget;

namespace velkin {

class AppContext;
class ItemSelTargets;

// What the main window offers the windows it opens: the context, its
// commands, and the settings-driven values it holds.
class ShellServices {
public:
    virtual ~ShellServices() = default;

    virtual AppContext& context() = 0;
    // The main window: the parent of the program's dialogs.
    virtual QWidget* mainWindow() = 0;

    // Runs a main-window command as its menu entry does (usage hit, then
    // the opener registered for it); nothing for an unregistered command.
    virtual void runCommand(const QString& actionId) = 0;
    // Opens the child window of a command, or brings the open one to the
    // front, without a usage hit; `withInit` false leaves its init out.
    // Returns the window, nullptr when the command has no child window.
    virtual QWidget* openChild(const QString& actionId, bool withInit) = 0;
    // Whether something is registered for the command.
    virtual bool isAvailable(const QString& actionId) const = 0;

    // The windows that take an item from the item selection dialog.
    virtual ItemSelTargets& itemSelTargets() = 0;

    // After the settings were saved: re-read the grid colour and apply it to
    // the open windows, re-read the auto-hide interval.
    virtual void reloadGridColour() = 0;
    virtual void reloadAutoHideInterval() = 0;
    // Applies look 0..8 to the whole program, saves it and checks its menu item.
    virtual void applySkin(int number) = 0;
    // Grabs the hide hot key anew from its shortcut text ("" releases it);
    // false when the key could not be grabbed.
    virtual bool registerHideHotKey(const QString& text) = 0;

    // Closes every child window (each may refuse); true when none is left.
    virtual bool closeAllWindows() = 0;
    // The book was replaced under the open connection: the program goes on
    // with it when the logged-in account is still there, else the user
    // logs in again.
    virtual void bookReplaced() = 0;
};

} // namespace velkin
