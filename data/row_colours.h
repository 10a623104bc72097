#pragma once

#include "data/query_model.h"

#include <QColor>

#include <optional>

namespace velkin {

class AppContext;

// List colours as they stand now: the grid background of the application
// state, the today colour ([Color] todayColor, or `fixedToday` for windows
// that use their own) and the current-row colour ([Color] selColor).
RowColours readRowColours(const AppContext& ctx, const std::optional<QColor>& fixedToday = std::nullopt);

// Black or white, whichever reads better on `background` (by its perceived
// lightness), so that text on any painted row stays legible.
QColor readableTextColour(const QColor& background);

} // namespace velkin
