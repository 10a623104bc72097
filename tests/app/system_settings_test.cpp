/*
 * Checks the round trip between SystemSettings and the settings file init1.ini through
 * loadSystemSettings, saveSystemSettings and defaultSystemSettings, including how values are
 * encoded in the file. setBackupSchedule is checked against the backup row of the t_sys_autoer
 * table, both when the row exists and when it must be created.
 */
#include "app/system_settings.h"
#include "data/ini_file.h"
#include "schedules/backup_schedule.h"
#include "support/test_context.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace velkin;

namespace {

// Each test gets an installed test context; the helpers read one settings value or one column of
// the backup row.
class SystemSettingsTest : public ::testing::Test {
protected:
    test::TestContext t;

    QString ini(const char* section, const char* key)
    {
        return t.settings().GetIniValue(QLatin1String(section), QLatin1String(key));
    }
    QVariant backupColumn(const char* column)
    {
        // The column name is pasted into the SQL with arg, and only the row with autoer_type_cd
        // 'JH_02' is read.
        return t.db().scalar(
            QStringLiteral("select %1 from t_sys_autoer where autoer_type_cd = 'JH_02'").arg(QLatin1String(column)));
    }
};

TEST_F(SystemSettingsTest, MissingOrUnusableValuesShowTheirDefaults)
{
    // An empty settings file: every key missing.
    QFile file(t.appDir() + QStringLiteral("init1.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Only three keys get values: hideMinute 45 is out of range and reads as 30, payout "zwei" is
    // not a number and income 0 is refused, both reading as 6 months.
    file.write("[hideMinute]\nhideMinute=45\n[DisplayCyc]\npayout=zwei\nincome=0\n");
    file.close();

    const SystemSettings s = loadSystemSettings(t.ctx());
    // Keys absent from the file give these values, which differ from the saved defaults checked
    // further down.
    EXPECT_TRUE(s.startAtLogon);
    EXPECT_TRUE(s.passwordFreeLogin);
    EXPECT_FALSE(s.hideLock);
    EXPECT_EQ(s.startWindow, QString());
    EXPECT_EQ(s.hotKey, QString());
    EXPECT_EQ(s.hideMinute, 30); // 45 is beyond the box's range
    EXPECT_EQ(s.payoutMonths, 6);
    EXPECT_EQ(s.incomeMonths, 6);
    EXPECT_EQ(s.todayColour, QStringLiteral("99999"));
    EXPECT_EQ(s.selectionColour, QStringLiteral("clblue"));
    EXPECT_EQ(s.gridColour, QStringLiteral("clWindow"));
    // Both folders are derived from the context's appDir when no value is stored.
    EXPECT_EQ(s.exportFolder, t.appDir() + QStringLiteral("exportDate/"));
    EXPECT_EQ(s.backupFolder, t.appDir() + QStringLiteral("database/back/"));
    EXPECT_EQ(s.backupMonths, 6);
}

TEST_F(SystemSettingsTest, SavedSettingsReadBackAsTheyWereAndInTheFilesOwnForm)
{
    SystemSettings s = loadSystemSettings(t.ctx());
    s.startAtLogon = false;
    s.passwordFreeLogin = false;
    s.hideLock = true;
    s.startWindow = QStringLiteral("生活百宝箱界面");
    s.hotKey = QStringLiteral("Ctrl+Alt+H");
    s.hideMinute = 0;
    s.payoutMonths = 2;
    s.incomeQueryMonths = 5;
    s.textView = true;
    s.todayColour = QStringLiteral("$0000FF00");
    s.exportFolder = QStringLiteral("/tmp/导出");
    s.backupMonths = 3;
    ASSERT_TRUE(saveSystemSettings(t.ctx(), s));

    // Reading back yields an equal SystemSettings, so every field changed above survived the save.
    EXPECT_EQ(loadSystemSettings(t.ctx()), s);
    EXPECT_EQ(ini("autoRun", "autoRun"), QStringLiteral("0"));
    // The file stores inverted or coded values: passwordFreeLogin false is written as isPwd "1",
    // and textView true as viewModule "1".
    EXPECT_EQ(ini("login", "isPwd"), QStringLiteral("1"));
    EXPECT_EQ(ini("viewModule", "viewModule"), QStringLiteral("1"));
    EXPECT_EQ(ini("Color", "todayColor"), QStringLiteral("$0000FF00"));
    // Colours not changed in the struct keep the text already in the file.
    EXPECT_EQ(ini("Color", "gridBGColor"), QStringLiteral("clWindow")); // untouched colours stay as written
    EXPECT_EQ(ini("bakCyc", "bakCyc"), QStringLiteral("3"));
}

TEST_F(SystemSettingsTest, DefaultsAreTheProgramsInitialPreferences)
{
    // The defaults differ from the missing-key values: autoRun is "0" where a missing key reads as
    // start at logon, and hideMinute is "1" where a missing key reads as 30.
    ASSERT_TRUE(saveSystemSettings(t.ctx(), defaultSystemSettings(t.ctx())));
    EXPECT_EQ(ini("autoRun", "autoRun"), QStringLiteral("0"));
    EXPECT_EQ(ini("frmWhenStart", "frmWhenStart"), QStringLiteral("财务预警结果界面"));
    EXPECT_EQ(ini("hideMinute", "hideMinute"), QStringLiteral("1"));
    EXPECT_EQ(ini("HotKey", "showHotKey"), QStringLiteral("F8"));
    EXPECT_EQ(ini("Color", "selColor"), QStringLiteral("$00C08000"));
    EXPECT_EQ(ini("DisplayCyc", "payout"), QStringLiteral("1"));
    EXPECT_EQ(ini("DisplayCyc", "incomeQuery"), QStringLiteral("6"));
    EXPECT_EQ(ini("exportDate", "excelFileDir"), t.appDir() + QStringLiteral("exportDate/"));
    EXPECT_EQ(ini("bakCyc", "bakCyc"), QStringLiteral("1"));
}

TEST_F(SystemSettingsTest, TheBackupScheduleTakesTheIntervalAndKeepsItsDates)
{
    // Dates are set first so the test can show setBackupSchedule changes the interval but keeps
    // both dates.
    t.db().exec(QStringLiteral("update t_sys_autoer set begin_date = '2026-01-31', lately_date = '2026-05-31'"
                               " where autoer_type_cd = 'JH_02'"));
    ASSERT_TRUE(setBackupSchedule(t.ctx(), 3));
    EXPECT_EQ(backupColumn("count(1)").toInt(), 1);
    EXPECT_EQ(backupColumn("cyc_days").toInt(), 3);
    // The row keeps one backup row with unit ZQ_03 and account ZH_001 alongside the new interval.
    EXPECT_EQ(backupColumn("cyc_unit").toString(), QStringLiteral("ZQ_03"));
    EXPECT_EQ(backupColumn("begin_date").toString(), QStringLiteral("2026-01-31"));
    EXPECT_EQ(backupColumn("lately_date").toString(), QStringLiteral("2026-05-31"));
    EXPECT_EQ(backupColumn("account_cd").toString(), QStringLiteral("ZH_001"));
}

TEST_F(SystemSettingsTest, AMissingBackupScheduleIsMadeAnew)
{
    // With every schedule row deleted, setBackupSchedule inserts a new backup row dated the test
    // clock's day.
    t.db().exec(QStringLiteral("delete from t_sys_autoer"));
    ASSERT_TRUE(setBackupSchedule(t.ctx(), 2));
    EXPECT_EQ(backupColumn("count(1)").toInt(), 1);
    EXPECT_EQ(backupColumn("autoer_name").toString(), QStringLiteral("数据库备份"));
    EXPECT_EQ(backupColumn("cyc_days").toInt(), 2);
    EXPECT_EQ(backupColumn("begin_date").toString(), QStringLiteral("2026-12-13"));
    EXPECT_EQ(backupColumn("lately_date").toString(), QStringLiteral("2026-12-13"));
}

} // namespace
