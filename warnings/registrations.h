#pragma once

namespace velkin {

class WindowRegistry;

// The warning results window under its commands.
void registerWarnResultWindows(WindowRegistry& registry);

} // namespace velkin
