/*
 * Converts between the settings file and the SystemSettings that the dialog edits.
 * loadSystemSettings reads each key through small helpers that clamp numbers and supply fallbacks.
 * saveSystemSettings writes the same keys back with the same encodings. defaultSystemSettings
 * gives the restore-defaults values, which differ from the missing-key fallbacks used when
 * loading.
 */
#include "app/system_settings.h"

#include "data/app_context.h"
#include "data/ini_file.h"
#include "data/recycle_bin.h"

namespace velkin {

namespace {

QString read(const AppContext& ctx, const char* section, const char* key)
{
    return ctx.settings().GetIniValue(QLatin1String(section), QLatin1String(key));
}

// A number within [low, high]; the shown default for anything else.
int number(const AppContext& ctx, const char* section, const char* key, int low, int high, int fallback)
{
    // Text that is not a whole number, or is out of range, gives the fallback: hideMinute "45"
    // gives 30, and " 3 " gives 3.
    bool ok = false;
    const int value = read(ctx, section, key).trimmed().toInt(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}

QString folder(const AppContext& ctx, const char* section, const char* key, const QString& fallback)
{
    const QString value = read(ctx, section, key);
    // An empty value counts as missing, so a folder is never empty.
    return value == kMissingValue || value.isEmpty() ? fallback : value;
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QStringList startWindowChoices()
{
    return {QStringLiteral("财务预警结果界面"), QStringLiteral("财务支出入账界面"), QStringLiteral("财务收入入账界面"),
            QStringLiteral("银行存储入账界面"), QStringLiteral("系统主界面"), QStringLiteral("生活百宝箱界面")};
}

SystemSettings loadSystemSettings(const AppContext& ctx)
{
    SystemSettings s;
    // The flags differ in polarity: startAtLogon is on for a missing key, and passwordFreeLogin is
    // the opposite of isPwd, which saveSystemSettings writes back inverted.
    s.startAtLogon = read(ctx, "autoRun", "autoRun") != QLatin1String("0");
    s.passwordFreeLogin = read(ctx, "login", "isPwd") != QLatin1String("1");
    s.hideLock = read(ctx, "hideLock", "hideLock") == QLatin1String("1");
    const QString start = read(ctx, "frmWhenStart", "frmWhenStart");
    // A value that is not among the offered windows, a missing key included, becomes "".
    s.startWindow = startWindowChoices().contains(start) ? start : QString();
    const QString hotKey = read(ctx, "HotKey", "showHotKey");
    s.hotKey = hotKey == kMissingValue ? QString() : hotKey;
    s.showPassword = read(ctx, "showPassword", "showPassword") == QLatin1String("1");
    s.hideMinute = number(ctx, "hideMinute", "hideMinute", 0, 30, 30);
    s.bookkeepingReminder = read(ctx, "clockInTime", "clockInTime") == QLatin1String("1");
    s.payoutMonths = number(ctx, "DisplayCyc", "payout", 1, 6, 6);
    s.incomeMonths = number(ctx, "DisplayCyc", "income", 1, 6, 6);
    s.payoutQueryMonths = number(ctx, "DisplayCyc", "payoutQuery", 1, 6, 6);
    s.incomeQueryMonths = number(ctx, "DisplayCyc", "incomeQuery", 1, 6, 6);
    s.textView = read(ctx, "viewModule", "viewModule") == QLatin1String("1");
    // Unlike the other two colours, a missing todayColor keeps the missing-key value itself rather
    // than a named fallback.
    s.todayColour = read(ctx, "Color", "todayColor");
    const QString selection = read(ctx, "Color", "selColor");
    s.selectionColour = selection == kMissingValue ? QStringLiteral("clblue") : selection;
    const QString grid = read(ctx, "Color", "gridBGColor");
    s.gridColour = grid == kMissingValue ? QStringLiteral("clWindow") : grid;
    s.exportFolder = folder(ctx, "exportDate", "excelFileDir", ctx.appDir() + QStringLiteral("exportDate/"));
    s.backupFolder = folder(ctx, "fileName", "backUpFile", ctx.appDir() + QStringLiteral("database/back/"));
    s.backupMonths = number(ctx, "bakCyc", "bakCyc", 1, 6, 6);
    s.binKeepDays = binKeepDays(ctx);
    return s;
}

bool saveSystemSettings(AppContext& ctx, const SystemSettings& s)
{
    IniFile& ini = ctx.settings();
    // Each field goes back to the key it was read from; an empty startWindow or hotKey is written
    // as empty text.
    const QList<std::tuple<const char*, const char*, QString>> values = {
        {"autoRun", "autoRun", flag(s.startAtLogon)},
        {"frmWhenStart", "frmWhenStart", s.startWindow},
        {"hideMinute", "hideMinute", QString::number(s.hideMinute)},
        {"hideLock", "hideLock", flag(s.hideLock)},
        {"clockInTime", "clockInTime", flag(s.bookkeepingReminder)},
        {"showPassword", "showPassword", flag(s.showPassword)},
        {"login", "isPwd", flag(!s.passwordFreeLogin)},
        {"HotKey", "showHotKey", s.hotKey},
        {"Color", "todayColor", s.todayColour},
        {"Color", "selColor", s.selectionColour},
        {"Color", "gridBGColor", s.gridColour},
        {"viewModule", "viewModule", flag(s.textView)},
        {"DisplayCyc", "payout", QString::number(s.payoutMonths)},
        {"DisplayCyc", "income", QString::number(s.incomeMonths)},
        {"DisplayCyc", "payoutQuery", QString::number(s.payoutQueryMonths)},
        {"DisplayCyc", "incomeQuery", QString::number(s.incomeQueryMonths)},
        {"exportDate", "excelFileDir", s.exportFolder},
        {"fileName", "backUpFile", s.backupFolder},
        {"bakCyc", "bakCyc", QString::number(s.backupMonths)},
        {"trash", "keepDays", QString::number(s.binKeepDays)},
    };
    bool ok = true;
    for (const auto& [section, key, value] : values)
        ok = ini.setIniValue(QLatin1String(section), QLatin1String(key), value) && ok;
    return ok;
}

SystemSettings defaultSystemSettings(const AppContext& ctx)
{
    // These are the restore-defaults values, and several differ from loadSystemSettings'
    // missing-key fallbacks, e.g. hideMinute is 1 here but 30 there.
    SystemSettings s;
    s.startAtLogon = false;
    s.passwordFreeLogin = true;
    s.hideLock = true;
    s.startWindow = QStringLiteral("财务预警结果界面");
    s.hotKey = QStringLiteral("F8");
    s.showPassword = true;
    s.hideMinute = 1;
    s.bookkeepingReminder = true;
    s.payoutMonths = 1;
    s.incomeMonths = 1;
    s.payoutQueryMonths = 6;
    s.incomeQueryMonths = 6;
    s.textView = false;
    s.todayColour = QStringLiteral("clFuchsia");
    s.selectionColour = QStringLiteral("$00C08000");
    s.gridColour = QStringLiteral("clwindow");
    s.exportFolder = ctx.appDir() + QStringLiteral("exportDate/");
    s.backupFolder = ctx.appDir() + QStringLiteral("database/back/");
    s.backupMonths = 1;
    s.binKeepDays = 30;
    return s;
}

} // namespace velkin
