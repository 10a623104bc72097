#include "data/app_context.h"
#include "data/installation.h"
#include "data/password_hash.h"
#include "data/schema.h"
#include "support/fake_prompter.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace velkin;
using velkin::test::FakePrompter;

namespace {

class FirstStartTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakePrompter prompter;
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0))};
    AppContext ctx{dir.path(), prompter, clock};
};

TEST_F(FirstStartTest, CreatesSettingsFoldersAndASeededBook)
{
    ASSERT_TRUE(installMissingFiles(ctx));
    ASSERT_TRUE(openDatabase(ctx));
    EXPECT_TRUE(prompter.messages.isEmpty());

    for (const char* sub : {"database/back", "exportDate"})
        EXPECT_TRUE(QDir(dir.filePath(QString::fromLatin1(sub))).exists()) << sub;
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("database/4m_V1.2.db"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("database/4m_V1.2.db.new"))));

    IniFile& ini = ctx.settings();
    EXPECT_EQ(ini.GetIniValue(QStringLiteral("login"), QStringLiteral("isFirstLogin")), QStringLiteral("1"));
    EXPECT_EQ(ini.GetIniValue(QStringLiteral("welcome"), QStringLiteral("isWelcome")), QStringLiteral("1"));
    EXPECT_EQ(ini.GetIniValue(QStringLiteral("frmWhenStart"), QStringLiteral("frmWhenStart")),
              QStringLiteral("财务预警结果界面"));
    EXPECT_EQ(ini.GetIniValue(QStringLiteral("exportDate"), QStringLiteral("excelFileDir")),
              ctx.appDir() + QStringLiteral("exportDate/"));

    Database& db = ctx.db();
    EXPECT_EQ(db.scalar(QStringLiteral("pragma user_version")).toInt(), kSchemaVersion);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t_sys_account where account_cd = 'ZH_001'")).toInt(), 1);
}

TEST_F(FirstStartTest, InitialPasswordIsStoredOnlyAsAHashOfTheSetting)
{
    ASSERT_TRUE(installMissingFiles(ctx));
    ASSERT_TRUE(openDatabase(ctx));
    const QString initial = initialPassword(ctx);
    EXPECT_EQ(initial, QStringLiteral("907318"));
    const QString stored =
        ctx.db().scalar(QStringLiteral("select account_pwd from t_sys_account where account_cd = 'ZH_001'")).toString();
    EXPECT_FALSE(stored.contains(initial));
    EXPECT_TRUE(verifyPassword(stored, initial));
    EXPECT_FALSE(verifyPassword(stored, QStringLiteral("907319")));
}

TEST_F(FirstStartTest, ABookMadeWithAnotherInitialPasswordUsesIt)
{
    QDir(dir.path()).mkpath(QStringLiteral("."));
    ctx.settings().setIniValue(QStringLiteral("login"), QStringLiteral("initPwd"), QStringLiteral("246810"));
    ASSERT_TRUE(installMissingFiles(ctx));
    ASSERT_TRUE(openDatabase(ctx));
    const QString stored = ctx.db().scalar(QStringLiteral("select account_pwd from t_sys_account")).toString();
    EXPECT_TRUE(verifyPassword(stored, QStringLiteral("246810")));
}

TEST_F(FirstStartTest, KeptSettingsWithoutTheInitialPasswordStillGiveANewBookOne)
{
    ctx.settings().setIniValue(QStringLiteral("login"), QStringLiteral("isFirstLogin"), QStringLiteral("1"));
    ASSERT_TRUE(installMissingFiles(ctx));
    ASSERT_TRUE(openDatabase(ctx));
    const QString stored = ctx.db().scalar(QStringLiteral("select account_pwd from t_sys_account")).toString();
    EXPECT_TRUE(verifyPassword(stored, QStringLiteral("907318")));
}

TEST_F(FirstStartTest, LaterStartsKeepWhatIsThere)
{
    ASSERT_TRUE(installMissingFiles(ctx));
    ctx.settings().setIniValue(QStringLiteral("login"), QStringLiteral("isFirstLogin"), QStringLiteral("0"));
    ASSERT_TRUE(openDatabase(ctx));
    ctx.db().exec(QStringLiteral("insert into t_payout (payout_no, payout_amt) values ('ZC1', 5)"));
    ctx.db().close();

    ASSERT_TRUE(installMissingFiles(ctx));
    ASSERT_TRUE(openDatabase(ctx));
    EXPECT_EQ(ctx.settings().GetIniValue(QStringLiteral("login"), QStringLiteral("isFirstLogin")), QStringLiteral("0"));
    EXPECT_EQ(ctx.db().scalar(QStringLiteral("select count(*) from t_payout")).toInt(), 1);
}

TEST_F(FirstStartTest, UnusableBookIsReportedAndTheProgramGoesOn)
{
    ASSERT_TRUE(installMissingFiles(ctx));
    QFile book(ctx.databasePath());
    ASSERT_TRUE(book.open(QIODevice::WriteOnly | QIODevice::Truncate));
    book.write(QByteArray(8192, '\x7f'));
    book.close();

    EXPECT_FALSE(openDatabase(ctx));
    EXPECT_FALSE(ctx.db().isOpen());
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("系统提示"));
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("数据库连接异常阿"));
}

TEST_F(FirstStartTest, UnwritableFolderIsReported)
{
    // A file where the data folder should be: nothing can be created there.
    QFile blocker(dir.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppContext blocked(blocker.fileName(), prompter, clock);
    EXPECT_FALSE(installMissingFiles(blocked));
    ASSERT_FALSE(prompter.messages.isEmpty());
    EXPECT_TRUE(prompter.lastText().startsWith(QStringLiteral("Unable to write to ")));
}

TEST_F(FirstStartTest, AppDirComesFromVelkinHome)
{
    qputenv("VELKIN_HOME", "/tmp/somewhere");
    EXPECT_EQ(defaultAppDir(), QStringLiteral("/tmp/somewhere/"));
    qunsetenv("VELKIN_HOME");
    EXPECT_EQ(defaultAppDir(), QDir::homePath() + QStringLiteral("/.local/share/velkin/"));
}

TEST(SchemaTest, CalendarTablesCoverEveryMonthAndDayFrom1980Through2050)
{
    test::TestContext t;
    Database& db = t.db();
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t_sys_months")).toInt(), 71 * 12);
    EXPECT_EQ(db.scalar(QStringLiteral("select min(year_month) || '|' || max(year_month) from t_sys_months")).toString(),
              QStringLiteral("1980-01|2050-12"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t_sys_days")).toInt(),
              QDate(1980, 1, 1).daysTo(QDate(2050, 12, 31)) + 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t_sys_days where day1 = '2024-02-29'")).toInt(), 1);
}

TEST(SchemaTest, InsertWithoutEntryTimeStampsNow)
{
    test::TestContext t;
    t.db().exec(QStringLiteral("insert into t_payout (payout_no) values ('ZC1')"));
    t.db().exec(QStringLiteral("insert into t_item_hit (module_cd, item_cd) values ('1', 'x')"));
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_TRUE(t.db().scalar(QStringLiteral("select create_date from t_payout")).toString().startsWith(now));
    EXPECT_TRUE(t.db().scalar(QStringLiteral("select hit_date from t_item_hit")).toString().startsWith(now));
}

} // namespace
