#pragma once

#include <QString>

namespace velkin {

// The bookkeeping reminder (velkin-timer) installed beside the program.
QString reminderProgramPath();

// Starts it in the background when it is installed; false when it is not
// there or does not start.
bool startReminderProgram();

// Ends the running reminder: call it once the user has recorded an entry
// by hand.
void stopReminderProgram();

} // namespace velkin
