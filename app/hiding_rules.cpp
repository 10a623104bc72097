/*
 * Small rules for hiding the main window: the auto-hide interval taken from its setting, whether
 * hiding is allowed right now, whether hiding locks the program, and the hint that tells the user
 * how to bring it back.
 */
#include "app/hiding_rules.h"

#include "data/app_context.h"

#include <limits>

namespace velkin {

int autoHideIntervalMs(const QString& hideMinuteValue)
{
    bool ok = false;
    const qint64 minutes = hideMinuteValue.trimmed().toLongLong(&ok);
    if (!ok)
        return 0;
    // The product is computed in 64 bits and then cut to 32: 99999 × 60000 = 5999940000, minus
    // 4294967296 gives 1704972704.
    const quint32 wrapped = quint32(minutes * 60000);
    constexpr quint32 timerLimit = quint32(std::numeric_limits<int>::max());
    // A wrapped value above INT_MAX is held at 2147483647; for example, 40000 minutes gives
    // 2400000000. A negative count wraps to a large unsigned value and is held at that limit too.
    return int(wrapped > timerLimit ? timerLimit : wrapped);
}

bool hidingAllowed(const AppState& state)
{
    return state.mainVisible && !state.dialogOpen;
}

bool hidingLocks(const AppContext& ctx)
{
    return ctx.settings().GetIniValue(QStringLiteral("hideLock"), QStringLiteral("hideLock"))
           == QLatin1String("1");
}

QString comeBackHint(bool inNotificationArea)
{
    return inNotificationArea ? QStringLiteral("双击屏幕右下角通知区域里的Velkin图标，即可重新显示程序。")
                              : QStringLiteral("点击任务栏上的Velkin按钮，即可重新显示程序。");
}

} // namespace velkin
