#pragma once

#include <QString>
#include <QStringList>

namespace velkin {

class AppContext;

// The user preferences the settings dialog edits, as it shows them. Colours
// are kept in the settings file's own form ("clFuchsia", "$00C08000", …) so
// that a colour nobody changed is written back as it was read.
struct SystemSettings {
    bool startAtLogon = true;      // [autoRun] autoRun: on unless "0"
    bool passwordFreeLogin = true; // [login] isPwd: on unless "1"
    bool hideLock = false;         // [hideLock] hideLock == "1"
    QString startWindow;           // [frmWhenStart]; "" for none of the list
    QString hotKey;                // [HotKey] showHotKey, "" for none
    bool showPassword = false;     // [showPassword] showPassword == "1"
    int hideMinute = 30;           // 0..30
    bool bookkeepingReminder = false; // [clockInTime] clockInTime == "1"
    int payoutMonths = 6;          // [DisplayCyc], each 1..6
    int incomeMonths = 6;
    int payoutQueryMonths = 6;
    int incomeQueryMonths = 6;
    bool textView = false;         // [viewModule] viewModule == "1"
    QString todayColour = QStringLiteral("99999");
    QString selectionColour = QStringLiteral("clblue");
    QString gridColour = QStringLiteral("clWindow");
    QString exportFolder;
    QString backupFolder;
    int backupMonths = 6;          // [bakCyc] bakCyc, 1..6
    int binKeepDays = 30;          // [trash] keepDays, 1..3650: "清空过期" of the recycle bin

    bool operator==(const SystemSettings&) const = default;
};

// The start windows offered, in the order shown.
QStringList startWindowChoices();

// What the settings file holds, with the values shown for missing keys.
SystemSettings loadSystemSettings(const AppContext& ctx);

// Writes every preference to the settings file (the running program picks
// up what it caches only when told). False when the file could not be
// written.
bool saveSystemSettings(AppContext& ctx, const SystemSettings& settings);

// The program's initial preferences ("还原默认值").
SystemSettings defaultSystemSettings(const AppContext& ctx);

} // namespace velkin
