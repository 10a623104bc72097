#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace velkin {

class ShellServices;

// How a command's child window (one instance at most, inside the main
// window) is made and refreshed.
struct ChildWindowSpec {
    // Creates the window (not yet shown); the main window takes ownership.
    std::function<QWidget*(ShellServices&)> create;
    // Run once after the new window is shown, when the command says "init".
    std::function<void(QWidget*)> init;
    // Run when the command finds the window already open (it is brought to
    // the front first), e.g. to recompute its list.
    std::function<void(QWidget*)> reactivate;
    // Run after either, e.g. to select a page.
    std::function<void(QWidget*)> afterOpen;
    // Commands sharing a key share the one window; empty: the action id.
    QString windowKey;
};

// Runs a modal dialog or a plain action.
using CommandHandler = std::function<void(ShellServices&)>;

// What each command of the main window does. The shell registers its own
// commands; each subsystem registers its windows under the ids of
// command_table.h, all before the main window is built. Commands with
// nothing registered are shown disabled.
class WindowRegistry {
public:
    enum class Kind { Child, Dialog, Action };
    struct Entry {
        Kind kind = Kind::Action;
        ChildWindowSpec child;
        CommandHandler run;
    };

    // A child window opened by the window-opening protocol.
    void registerChild(const QString& actionId, ChildWindowSpec spec);
    // A modal dialog.
    void registerDialog(const QString& actionId, CommandHandler open);
    // Anything else (open a web page, start a program, …).
    void registerAction(const QString& actionId, CommandHandler run);

    const Entry* find(const QString& actionId) const;
    bool contains(const QString& actionId) const { return entries_.contains(actionId); }

private:
    QHash<QString, Entry> entries_;
};

} // namespace velkin
