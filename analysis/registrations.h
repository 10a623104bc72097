#pragma once

namespace velkin {

class WindowRegistry;

// The analysis windows under their commands.
void registerAnalysisWindows(WindowRegistry& registry);

} // namespace velkin
