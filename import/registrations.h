#pragma once

namespace velkin {

class WindowRegistry;

// "导入账单" and "导入记录".
void registerImportWindow(WindowRegistry& registry);

} // namespace velkin
