#pragma once

#include <QString>

namespace velkin {

// Full path of the running program's executable.
QString runningExecutable();

// Full path of a program installed beside the running one.
QString siblingExecutable(const QString& name);

// Ends (SIGTERM) every process of the current user, other than this one,
// whose executable is exactly `executablePath`. Processes of other users and
// programs that merely share the name are left alone. Returns how many
// processes were signalled.
int KillTask(const QString& executablePath);

} // namespace velkin
