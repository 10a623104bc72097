#pragma once

#include "ui/shell_services.h"
#include "masterdata/item_selection.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QWidget>

namespace velkin::test {

// The main window as the master-data windows see it: a context, a widget
// that parents the program's dialogs, the item selection targets, and a
// record of the child windows asked for.
class FakeShell final : public ShellServices {
public:
    explicit FakeShell(AppContext& ctx) : ctx_(ctx) {}

    AppContext& context() override { return ctx_; }
    QWidget* mainWindow() override { return &main_; }
    void runCommand(const QString& actionId) override { commands << actionId; }
    QWidget* openChild(const QString& actionId, bool withInit) override
    {
        opened << qMakePair(actionId, withInit);
        return children.value(actionId);
    }
    bool isAvailable(const QString&) const override { return false; }
    ItemSelTargets& itemSelTargets() override { return targets_; }
    void reloadGridColour() override {}
    void reloadAutoHideInterval() override {}
    void applySkin(int) override {}
    bool registerHideHotKey(const QString& text) override
    {
        hotKeys << text;
        return true;
    }
    bool closeAllWindows() override
    {
        ++windowClosings;
        return closeWindowsAnswer;
    }
    void bookReplaced() override { ++bookReplacements; }

    QStringList hotKeys;
    int windowClosings = 0;
    bool closeWindowsAnswer = true;
    int bookReplacements = 0;

    QStringList commands;
    QList<QPair<QString, bool>> opened;
    // What openChild gives for a command (nullptr when not listed).
    QHash<QString, QWidget*> children;

private:
    AppContext& ctx_;
    ItemSelTargets targets_;
    QWidget main_;
};

// A target that records what it is handed.
class RecordingTarget final : public ItemSelTarget {
public:
    void setSelectedItem(const QString& c, const QString& name) override
    {
        code = c;
        fullName = name;
    }
    void closeForItemEditing() override { ++closings; }

    QString code;
    QString fullName;
    int closings = 0;
};

} // namespace velkin::test
