#pragma once

#include <functional>

class QObject;

namespace velkin {

// Runs `action` (in the event loop, never at once) when no modal window is
// open, so that windows the program opens by itself (the start window's
// entry dialog, the welcome window, a first add dialog) come one after the
// other instead of stacking where only the top one takes clicks. Dropped
// when `context` is gone first.
void whenNoModalWindow(QObject* context, std::function<void()> action);

} // namespace velkin
