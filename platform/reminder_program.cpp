/*
 * Starts the reminder program found beside the running one, and stops it by its exact path.
 */
#include "platform/reminder_program.h"

#include "platform/sibling_process.h"

#include <QFileInfo>
#include <QProcess>

namespace velkin {

QString reminderProgramPath()
{
    return siblingExecutable(QStringLiteral("velkin-timer"));
}

bool startReminderProgram()
{
    const QString path = reminderProgramPath();
    // Checked first, so a missing program gives false without an attempt to start it.
    if (!QFileInfo(path).isExecutable())
        return false;
    return QProcess::startDetached(path, {});
}

void stopReminderProgram()
{
    KillTask(reminderProgramPath());
}

} // namespace velkin
