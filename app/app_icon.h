#pragma once

#include <QIcon>
#include <QString>

namespace velkin {

// The program's icon: a green ledger book with a gold coin, in the sizes
// drawn from the installed scalable icon.
QIcon appIcon();

// The Icon= value for a launcher of the program at `executable`: the
// themed icon name when that install's icons are where desktops look, the
// installed icon file when they are elsewhere, and for a program that is
// not installed a copy saved as appDir/velkin.png ("" when it cannot be
// written).
QString launcherIcon(const QString& executable, const QString& appDir);

} // namespace velkin
