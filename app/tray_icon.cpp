/*
 * Wraps a QSystemTrayIcon with a fixed three-item menu. Its actions and the double click only emit
 * signals, leaving the response to whoever connects them. show and isShown first check that the
 * desktop has a notification area.
 */
#include "app/tray_icon.h"

#include "app/app_icon.h"

#include <QSystemTrayIcon>

namespace velkin {

// The icon is a child of this object and is deleted with it.
TrayIcon::TrayIcon(QObject* parent) : QObject(parent), icon_(new QSystemTrayIcon(appIcon(), this))
{
    icon_->setToolTip(QStringLiteral("Velkin家庭财务管理系统"));
    QAction* settings = menu_.addAction(QStringLiteral("设置"), this, &TrayIcon::settingsRequested);
    // Object names let each action be found by name.
    settings->setObjectName(QStringLiteral("tray_settings"));
    QAction* restore = menu_.addAction(QStringLiteral("还原"), this, &TrayIcon::restoreRequested);
    restore->setObjectName(QStringLiteral("tray_restore"));
    menu_.addSeparator();
    QAction* exit = menu_.addAction(QStringLiteral("退出"), this, &TrayIcon::exitRequested);
    exit->setObjectName(QStringLiteral("tray_exit"));
    icon_->setContextMenu(&menu_);
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            emit restoreRequested();
    });
}

void TrayIcon::show()
{
    if (available())
        icon_->show();
}

void TrayIcon::hide()
{
    icon_->hide();
}

bool TrayIcon::isShown() const
{
    return available() && icon_->isVisible();
}

bool TrayIcon::available()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

} // namespace velkin
