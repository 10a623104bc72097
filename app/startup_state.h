#pragma once

#include <QString>

namespace velkin {

class AppContext;

// Fills the application state that the settings and today's date give:
// separator, export folder, warning mode, the date values and the grid
// colour. Reads only the settings file, never the database.
void loadStartupState(AppContext& ctx);

// Name of a warning mode: "0" 系统自动预警, "1" 用户自定义预警,
// "-1" 混合模式预警, anything else "".
QString warnModuleName(const QString& warnModule);

// Re-reads [Color] gridBGColor into the state's grid colour (a missing key
// is the window colour).
void reloadGridColour(AppContext& ctx);

} // namespace velkin
