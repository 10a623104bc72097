#pragma once

#include <QString>

namespace velkin {

class AppContext;
struct AppState;

// Interval of the auto-hide timer for [hideMinute] hideMinute: the minutes
// times 60000 in 32-bit arithmetic, as the setting has always been read, so
// the missing-key value "99999" gives 1704972704 ms (about 19.7 days).
// Results beyond what a timer can hold are held at its limit. 0 (also for a
// text that is not a number) means the window never hides itself.
int autoHideIntervalMs(const QString& hideMinuteValue);

// Whether the main window may hide itself now (auto-hide timer, hot key) and
// whether losing the focus arms the auto-hide timer: only while it is shown
// and no modal dialog is open.
bool hidingAllowed(const AppState& state);

// How the user brings the hidden program back: the icon in the
// notification area when there is one, else the task bar (the window was
// minimised).
QString comeBackHint(bool inNotificationArea);

// Whether hiding locks the program ([hideLock] hideLock "1"): coming back
// then asks for the password.
bool hidingLocks(const AppContext& ctx);

} // namespace velkin
