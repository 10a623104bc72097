#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace velkin {

// The menu bar and toolbar of the main window, built from the command table.
class CommandBars final : public QObject {
    Q_OBJECT
public:
    explicit CommandBars(QMainWindow* window);

    // Enables exactly the commands for which `available` is true.
    void updateAvailability(const std::function<bool(const QString&)>& available);

    QMenu* windowMenu() const { return windowMenu_; }
    QToolBar* toolBar() const { return toolBar_; }
    // Checks the look's menu item (none for -1).
    void checkSkin(int number);
    // The menu, toolbar and drop-down actions of a command.
    QList<QAction*> actionsOf(const QString& actionId) const { return actions_.value(actionId); }

signals:
    // A command was chosen; recordHit is false for the buttons that record
    // no usage hit.
    void triggered(const QString& actionId, bool recordHit);

private:
    void buildMenus(QMainWindow* window);
    void buildToolBar(QMainWindow* window);
    QMenu* menuFor(QMainWindow* window, const QStringList& path);
    QAction* commandAction(QObject* parent, const QString& caption, const QString& actionId,
                           bool recordHit);

    QHash<QString, QMenu*> menus_;
    QHash<QString, QList<QAction*>> actions_;
    QList<QToolButton*> buttons_;
    QActionGroup* skinGroup_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QToolBar* toolBar_ = nullptr;
};

} // namespace velkin
