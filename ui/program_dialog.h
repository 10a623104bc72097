#pragma once

#include "ui/shell_services.h"

#include <QString>
#include <QWidget>

namespace velkin {

// A dialog of the main window, made on first use (by `make`, given the main
// window as parent) and found again by object name, so that every window
// that opens it shares the one instance.
template <typename Dialog, typename Make>
Dialog* programDialog(ShellServices& shell, const QString& name, Make make)
{
    QWidget* owner = shell.mainWindow();
    if (auto* dialog = owner->findChild<Dialog*>(name, Qt::FindDirectChildrenOnly))
        return dialog;
    return make(owner);
}

} // namespace velkin
