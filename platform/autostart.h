#pragma once

#include <QString>

namespace velkin {

// Starting the program when the user logs in: an XDG autostart entry,
// $XDG_CONFIG_HOME/autostart/velkin.desktop (default ~/.config/autostart).
QString autostartFile();

// Writes the entry for `target` (making the folder) or removes it. False
// when the entry could not be written or removed.
bool setStartAtLogon(bool on, const QString& target, const QString& iconPath);

} // namespace velkin
