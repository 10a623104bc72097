#include "data/row_colours.h"

#include "data/app_context.h"
#include "data/colour_text.h"

namespace velkin {

RowColours readRowColours(const AppContext& ctx, const std::optional<QColor>& fixedToday)
{
    const QString section = QStringLiteral("Color");
    RowColours colours;
    colours.grid = ctx.state().gridColor;
    colours.today = fixedToday ? *fixedToday
                               : todayRowColour(ctx.settings().GetIniValue(section, QStringLiteral("todayColor")));
    colours.selection = selectionColour(ctx.settings().GetIniValue(section, QStringLiteral("selColor")));
    return colours;
}

} // namespace velkin
