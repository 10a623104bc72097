#pragma once

#include <QString>

namespace velkin {

// Copies the program's HTML manual to appDir/help/ (refreshing a copy left
// by an older version) and returns its path; "" when it cannot be written.
QString installHelpManual(const QString& appDir);

} // namespace velkin
