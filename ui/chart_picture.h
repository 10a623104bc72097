#pragma once

#include <QString>

class QWidget;

namespace velkin {

class AppContext;
class FileDialogs;

// Saves a chart (any widget, as it is drawn now) as a bitmap, offered in
// the export folder under `defaultName`. The name gets ".bmp" unless the
// user typed it. "保存失败！" when it cannot be written. Returns the
// written path; "" when cancelled or failed.
QString saveAnalyChart(AppContext& ctx, QWidget* chart, const QString& defaultName, FileDialogs& dialogs);

} // namespace velkin
