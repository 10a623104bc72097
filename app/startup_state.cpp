/*
 * Fills AppState at start-up from the settings file and the clock. Each value comes from one
 * [section] key through setting, the warning mode's name is derived from its code, and the grid
 * colour can also be reloaded on its own.
 */
#include "app/startup_state.h"

#include "data/app_context.h"
#include "data/colour_text.h"
#include "data/date_utils.h"

namespace velkin {

namespace {

QString setting(const AppContext& ctx, const char* section, const char* key)
{
    return ctx.settings().GetIniValue(QLatin1String(section), QLatin1String(key));
}

} // namespace

QString warnModuleName(const QString& warnModule)
{
    if (warnModule == QLatin1String("0"))
        return QStringLiteral("系统自动预警");
    if (warnModule == QLatin1String("1"))
        return QStringLiteral("用户自定义预警");
    if (warnModule == QLatin1String("-1"))
        return QStringLiteral("混合模式预警");
    return QString();
}

void reloadGridColour(AppContext& ctx)
{
    ctx.state().gridColor = gridBackgroundColour(setting(ctx, "Color", "gridBGColor"));
}

void loadStartupState(AppContext& ctx)
{
    AppState& state = ctx.state();
    state.mainVisible = true;
    state.splitStr = setting(ctx, "split", "splitStr");
    state.excelFileDir = isNull(setting(ctx, "exportDate", "excelFileDir"), kMissingValue,
                                ctx.appDir() + QStringLiteral("exportDate/"));
    state.warnModule = setting(ctx, "warnModule", "warnModule");
    state.warnModuleName = warnModuleName(state.warnModule);

    // Assigns only the DateParts part of the state from today's date; the fields set above are
    // kept.
    static_cast<DateParts&>(state) = datePartsOf(ctx.clock().today());

    reloadGridColour(ctx);
}

} // namespace velkin
