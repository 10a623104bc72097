#pragma once

namespace velkin {

class WindowRegistry;

// "导入账单".
void registerImportWindow(WindowRegistry& registry);

} // namespace velkin
