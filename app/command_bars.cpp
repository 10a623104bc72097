/*
 * Builds the main window's menu bar and toolbar from the command table and turns every click into
 * one triggered(actionId, recordHit) signal. Menus are created on demand and cached by path. Menu
 * and drop-down actions are collected per action id, and toolbar buttons keep their id as a
 * property, so updateAvailability can enable or disable everything by id. Checkable menu entries
 * form one skin group that checkSkin drives.
 */
#include "app/command_bars.h"

#include "app/command_table.h"

#include <QActionGroup>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace velkin {

namespace {

constexpr int kToolIconSize = 32;

// The theme has some icons at 24 and 48 pixels only; drawing every button
// from the large one scaled down keeps the row even and sharp.
QIcon toolbarIcon(const QString& name)
{
    const QIcon themed = QIcon::fromTheme(name);
    // A name the theme lacks returns the null icon, leaving the button without one.
    if (themed.isNull())
        return themed;
    const QPixmap large = themed.pixmap(QSize(48, 48));
    QIcon icon;
    icon.addPixmap(large.scaled(kToolIconSize, kToolIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return icon;
}

} // namespace

// Parented to the window, so it is deleted along with the window.
CommandBars::CommandBars(QMainWindow* window) : QObject(window)
{
    buildMenus(window);
    buildToolBar(window);
}

QMenu* CommandBars::menuFor(QMainWindow* window, const QStringList& path)
{
    // Menus are cached under their joined path, so the looks submenu is stored as "【窗口】/界面风格".
    // Recursion creates the parent path first, so a submenu never exists without its parent.
    const QString key = path.join(QLatin1Char('/'));
    if (QMenu* menu = menus_.value(key))
        return menu;
    QMenu* menu = nullptr;
    if (path.size() == 1) {
        menu = window->menuBar()->addMenu(path.first());
    } else {
        menu = menuFor(window, path.mid(0, path.size() - 1))->addMenu(path.last());
    }
    menu->setObjectName(QStringLiteral("menu_") + key);
    menus_.insert(key, menu);
    return menu;
}

QAction* CommandBars::commandAction(QObject* parent, const QString& caption,
                                    const QString& actionId, bool recordHit)
{
    auto* act = new QAction(caption, parent);
    connect(act, &QAction::triggered, this,
            [this, actionId, recordHit] { emit triggered(actionId, recordHit); });
    // One action id can gather several actions, such as a menu item and a toolbar drop-down entry,
    // and they are enabled or disabled together.
    actions_[actionId].append(act);
    return act;
}

void CommandBars::buildMenus(QMainWindow* window)
{
    skinGroup_ = new QActionGroup(this);
    // ExclusiveOptional allows no entry to be checked, which checkSkin needs when no look matches.
    skinGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const MenuEntry& entry : menuEntries()) {
        QMenu* menu = menuFor(window, entry.menuPath);
        if (entry.actionId.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QAction* act = commandAction(menu, entry.caption, entry.actionId, true);
        act->setObjectName(entry.actionId);
        if (entry.checkable) {
            act->setCheckable(true);
            skinGroup_->addAction(act);
        }
        menu->addAction(act);
    }
    // The window menu is top-level, so its cache key is its caption alone; the pointer is null if
    // no entry names that menu.
    windowMenu_ = menus_.value(windowMenuCaption());
}

void CommandBars::buildToolBar(QMainWindow* window)
{
    toolBar_ = window->addToolBar(QStringLiteral("工具栏"));
    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    toolBar_->setIconSize(QSize(kToolIconSize, kToolIconSize));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar_->setMovable(true);
    toolBar_->setFloatable(true);
    for (const ToolbarButton& spec : toolbarButtons()) {
        auto* button = new QToolButton(toolBar_);
        button->setObjectName(QStringLiteral("tb_") + spec.actionId);
        button->setText(spec.caption);
        button->setIcon(toolbarIcon(spec.iconName));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setProperty("actionId", spec.actionId);
        // Buttons emit triggered directly rather than through a QAction. They are therefore absent
        // from actions_ and are enabled through buttons_ and their actionId property instead.
        connect(button, &QToolButton::clicked, this, [this, id = spec.actionId, hit = spec.recordsHit] {
            emit triggered(id, hit);
        });
        if (!spec.dropDown.isEmpty()) {
            auto* menu = new QMenu(button);
            for (const ToolbarEntry& entry : spec.dropDown) {
                // Drop-down entries always record a hit, even under a button whose own click
                // records none.
                QAction* act = commandAction(menu, entry.caption, entry.actionId, true);
                act->setObjectName(QStringLiteral("tbm_") + entry.actionId);
                menu->addAction(act);
            }
            button->setMenu(menu);
            // MenuButtonPopup keeps the button's main part running its own action, while the arrow
            // opens the list.
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        toolBar_->addWidget(button);
        buttons_ << button;
    }
}

void CommandBars::updateAvailability(const std::function<bool(const QString&)>& available)
{
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        // available is asked once per action id and once more per toolbar button.
        const bool enabled = available(it.key());
        for (QAction* act : it.value())
            act->setEnabled(enabled);
    }
    for (QToolButton* button : buttons_)
        button->setEnabled(available(button->property("actionId").toString()));
}

void CommandBars::checkSkin(int number)
{
    for (QAction* act : skinGroup_->actions())
        act->setChecked(act->objectName() == action::skin(number));
}

} // namespace velkin
