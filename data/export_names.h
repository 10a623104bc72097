#pragma once

#include <QDate>
#include <QString>

namespace velkin {

class AppContext;

// Where exports and chart pictures are offered: [exportDate] excelFileDir
// (as the application state holds it, else as the settings give it), or
// appDir/exportDate/. The folder is created when missing.
QString exportFolder(AppContext& ctx);

// The base name a list window passes: its prefix and the date,
// e.g. "支出数据导出_2026-12-13".
QString exportBaseName(const QString& prefix, const QDate& date);

// Base name + "_" + the next "WJ" number, e.g. "支出数据导出_2026-12-13_WJ7".
// Every call draws a number.
QString exportDefaultName(AppContext& ctx, const QString& baseName);

// The file a chart picture is written to: the chosen name with ".bmp"
// appended, unless it already ends so (any letter case).
QString bitmapFileName(const QString& chosen);

} // namespace velkin
