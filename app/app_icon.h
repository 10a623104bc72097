#pragma once

#include <QIcon>
#include <QString>

namespace velkin {

// The program's icon: a green ledger book with a gold coin.
QIcon appIcon();

// Writes the icon as a PNG (for launchers); false when it cannot be written.
bool saveAppIconPng(const QString& path);

} // namespace velkin
