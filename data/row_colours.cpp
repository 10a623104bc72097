#include "data/row_colours.h"

#include "data/app_context.h"
#include "data/colour_text.h"

#include <cmath>

namespace velkin {

namespace {

// One sRGB channel as linear light.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Relative luminance: how light the eye finds the colour (yellow light,
// blue dark), which hue-blind lightness gets wrong.
double luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

} // namespace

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

QColor readableTextColour(const QColor& background)
{
    // Above this luminance black contrasts more than white does.
    constexpr double kBlackFrom = 0.179;
    return luminance(background) > kBlackFrom ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace velkin
