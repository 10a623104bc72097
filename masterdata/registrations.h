#pragma once

namespace velkin {

class WindowRegistry;

// The item window and the family member window, under their commands.
void registerMasterDataWindows(WindowRegistry& registry);

} // namespace velkin
